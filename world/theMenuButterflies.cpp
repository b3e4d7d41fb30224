/*
 * Steers a small swarm of menu butterflies and draws them around areas that must stay readable.
 * SetMode gives the whole swarm one aim. Update adds each velocity on every call but picks a new
 * one only on some beats, so the butterflies coast in between. SteerTo and Wander make that choice
 * with random error, and reaching the home point turns a homing butterfly into a resting one. Draw
 * cuts the keep-clear areas out of each sprite and paints the pieces left. Call Reset before the
 * first frame, since a new object has the whole swarm at 0, 0.
 */
#include "world/theMenuButterflies.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivImage.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"

namespace {

std::unique_ptr<theMenuButterflies> g_menuButterflies;

// Updates per beat. SteerTo and Wander run only on a beat, so a moving butterfly holds its heading
// for at least 6 updates.
constexpr int kRestingBeat = 101;
constexpr int kMovingBeat = 6;
constexpr int kAimJitter = 120;
constexpr float kSteerDivisor = 80.0f;
constexpr float kMaxSpeed = 5.0f;
constexpr float kArrival = 6.0f;
constexpr int kOffScreen = 40;

// The live screen's size wins, then the game state's; the fixed size stands when neither object
// exists, so both outputs are set in every case.
void ScreenSize(int* width, int* height) {
    *width = theGameState::kWidth;
    *height = theGameState::kHeight;
    if (kivScreen* screen = kivScreen::GetInstance()) {
        *width = screen->GetWidth();
        *height = screen->GetHeight();
    } else if (kivGameState* state = kivGameState::GetInstance()) {
        *width = state->GetWidth();
        *height = state->GetHeight();
    }
}

float Clamp(float v) { return v < -kMaxSpeed ? -kMaxSpeed : v > kMaxSpeed ? kMaxSpeed : v; }

float Jitter() { return static_cast<float>(kAimJitter - RandomInt(2 * kAimJitter)); }

}  // namespace

theMenuButterflies& theMenuButterflies::GetInstance() {
    // The constructor is private, out of std::make_unique's reach, hence reset with new. After
    // DestroyInstance the next call builds a fresh object, so no reference may be kept across it.
    if (!g_menuButterflies) g_menuButterflies.reset(new theMenuButterflies());
    return *g_menuButterflies;
}

void theMenuButterflies::DestroyInstance() { g_menuButterflies.reset(); }

void theMenuButterflies::Reset() {
    for (Butterfly& b : m_butterflies) {
        b = Butterfly{};
        b.x = static_cast<float>(632 + RandomInt(120));
        b.y = static_cast<float>(495 + RandomInt(60));
        b.colour = RandomInt(5);
        b.size = 50 + RandomInt(50);
        b.mode = kRest;
        b.homeX = b.x;
        b.homeY = b.y;
    }
    // Sends the cluster just placed towards the screen edges, replacing the mode and home points
    // set in the loop.
    SetMode(kLeave);
}

void theMenuButterflies::SetMode(int mode) {
    int width, height;
    ScreenSize(&width, &height);
    for (Butterfly& b : m_butterflies) {
        b.mode = mode;
        // Only kLeave picks new home points. Other modes keep the old ones, so kHome flies to
        // whichever point was set last.
        if (mode != kLeave) continue;
        b.homeX = static_cast<float>(RandomInt(width));
        b.homeY = static_cast<float>(RandomInt(height));
        // Pushes one coordinate 40 pixels past a side and leaves the other random along it. On a
        // screen 800 wide the default case gives homeX 840.
        switch (RandomInt(4)) {
            case 0: b.homeY = -kOffScreen; break;
            case 1: b.homeY = static_cast<float>(height + kOffScreen); break;
            case 2: b.homeX = -kOffScreen; break;
            default: b.homeX = static_cast<float>(width + kOffScreen); break;
        }
    }
}

void theMenuButterflies::Update(int pointerX, int pointerY) {
    for (Butterfly& b : m_butterflies) {
        b.x += b.velocityX;
        b.y += b.velocityY;
        if (++b.counter < (b.mode == kRest ? kRestingBeat : kMovingBeat)) continue;
        b.counter = 0;
        b.wingFrame += RandomInt(3);
        // A sum past 1 falls back to 0, so a beat may leave the wings as they were.
        if (b.wingFrame > 1) b.wingFrame = 0;
        // About half the beats end here, so a heading can last for several of them.
        if (RandomInt(100) >= 50) continue;
        switch (b.mode) {
            case kFollow:
                if (RandomInt(100) < 70)
                    SteerTo(b, static_cast<float>(pointerX), static_cast<float>(pointerY));
                else
                    Wander(b);
                break;
            case kHome:
            case kLeave: SteerTo(b, b.homeX, b.homeY); break;
            case kWander: Wander(b); break;
            default: break;
        }
    }
}

void theMenuButterflies::RestWhenHome(Butterfly& b) {
    // The test is a square, not a circle, and the butterfly stays where it is without snapping to
    // the point. Velocity must become zero because Update goes on adding it in kRest too.
    if (std::fabs(b.x - b.homeX) > kArrival || std::fabs(b.y - b.homeY) > kArrival) return;
    b.mode = kRest;
    b.velocityX = b.velocityY = 0.0f;
}

void theMenuButterflies::SteerTo(Butterfly& b, float x, float y) {
    const float aimX = x + Jitter();
    const float aimY = y + Jitter();
    // Speed grows with distance: a point 160 pixels away gives 2 pixels per update, and from 400
    // pixels on Clamp holds it at 5.
    b.velocityX = (aimX - b.x) / kSteerDivisor;
    b.velocityY = (aimY - b.y) / kSteerDivisor;
    const bool homing = b.mode == kHome || b.mode == kLeave;
    if (!homing) {
        b.velocityX *= static_cast<float>(1 + RandomInt(2));
        b.velocityY *= static_cast<float>(1 + RandomInt(2));
    }
    b.velocityX = Clamp(b.velocityX);
    b.velocityY = Clamp(b.velocityY);
    // Must come last, as arrival zeroes the velocity worked out above.
    if (homing) RestWhenHome(b);
}

void theMenuButterflies::Wander(Butterfly& b) {
    const float aimX = b.x + Jitter();
    const float aimY = b.y + Jitter();
    // The butterfly's own position cancels out, leaving pure jitter. It needs no Clamp: 120 / 80
    // is 1.5, doubled at most to 3, below kMaxSpeed.
    b.velocityX = (aimX - b.x) / kSteerDivisor;
    b.velocityY = (aimY - b.y) / kSteerDivisor;
    if (b.mode != kHome) {
        b.velocityX *= static_cast<float>(1 + RandomInt(2));
        b.velocityY *= static_cast<float>(1 + RandomInt(2));
    }
    if (b.mode == kHome) RestWhenHome(b);
}

namespace {

// Adds to `out` what is left of `r` once `area` is taken out: up to four pieces.
void TakeOut(const kivRect& r, const kivRect& area, std::vector<kivRect>& out) {
    if (!kivrect::Overlap(r, area)) {
        out.push_back(r);
        return;
    }
    if (area.top > r.top) out.push_back({r.left, r.top, r.right, area.top});
    if (area.bottom < r.bottom) out.push_back({r.left, area.bottom, r.right, r.bottom});
    // The side pieces span only the rows between the top and bottom bands, so no two pieces
    // overlap. Taking {20, 30, 60, 80} out of {0, 0, 100, 100} leaves a band above row 30, one
    // from row 80, and two sides over rows 30 to 80.
    const int top = std::max(r.top, area.top), bottom = std::min(r.bottom, area.bottom);
    if (area.left > r.left) out.push_back({r.left, top, area.left, bottom});
    if (area.right < r.right) out.push_back({area.right, top, r.right, bottom});
}

// What is left of `sprite` once every area is taken out, into `pieces`; `rest` is room to work in.
void VisiblePieces(const kivRect& sprite, std::span<const kivRect> keepClear, std::vector<kivRect>& pieces,
                   std::vector<kivRect>& rest) {
    pieces.assign(1, sprite);
    for (const kivRect& area : keepClear) {
        // Each area cuts what the earlier ones left. The swap hands the result to the next round
        // and keeps the memory of both buffers.
        rest.clear();
        for (const kivRect& piece : pieces) TakeOut(piece, area, rest);
        pieces.swap(rest);
    }
}

}  // namespace

void theMenuButterflies::Draw(std::span<const kivRect> keepClear) {
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // Asked for again on each call until the image table delivers it.
    if (!m_grid) {
        theImageTable* images = theImageTable::GetInstance();
        m_grid = images ? images->GetImageGrid(kImage) : nullptr;
        if (!m_grid) return;
    }
    const kivRect oldClip = screen->GetClipRect();
    for (int i = 0; i < kCount; ++i) {
        const Butterfly& b = m_butterflies[i];
        // A resting butterfly has no velocity to face along, so its index decides and neighbours
        // look opposite ways.
        const bool facing = b.mode == kRest ? i % 2 == 0 : b.velocityX >= 0.0f;
        // Four cells per colour, two wing frames for each facing: colour 2, frame 1, facing set
        // gives 1 + 8 + 2 = 11.
        const int cell = b.wingFrame + b.colour * 4 + (facing ? 2 : 0);
        const int x = static_cast<int>(b.x), y = static_cast<int>(b.y);
        if (keepClear.empty()) {
            screen->DrawCellAlphaScaled(m_grid, x, y, cell, 1.0f, b.size, false);
            continue;
        }
        // A pixel more than the scaled cell, so that no rounding lets an edge through.
        const kivRect sprite = {x, y, x + (m_grid->GetCellWidth() * b.size + 99) / 100 + 1,
                                y + (m_grid->GetCellHeight() * b.size + 99) / 100 + 1};
        VisiblePieces(sprite, keepClear, m_pieces, m_rest);
        // The whole cell is drawn once per piece with the clip narrowed to it. The pieces are
        // disjoint, so no pixel is blended twice, and meeting oldClip keeps within the clip the
        // caller had set.
        for (const kivRect& piece : m_pieces) {
            const kivRect clip = kivrect::Meet(piece, oldClip);
            if (kivrect::Empty(clip)) continue;
            screen->SetClipRect(clip.left, clip.top, clip.right, clip.bottom);
            screen->DrawCellAlphaScaled(m_grid, x, y, cell, 1.0f, b.size, false);
        }
    }
    screen->SetClipRect(oldClip.left, oldClip.top, oldClip.right, oldClip.bottom);
}
