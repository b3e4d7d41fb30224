/*
 * Moves and draws falling flakes, their number per layer set by the weather's strength. Update
 * lets a flake that is low enough over open grass take a free settled slot and start again at the
 * top. Draw shows the falling flakes, then shifts them with the view. Settled flakes go through
 * the draw list, and drawing one is also what melts it until its slot is free again.
 */
#include "world/CSnowfall.h"

#include <cmath>

#include "engine/kivGameState.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "world/CCamera.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

constexpr int32_t kWrapExtra = 60;
constexpr int32_t kEdgeMargin = 20;
constexpr float kParallax = 0.075f;
constexpr float kPi = 3.141592f;
constexpr int kDrawLayer = 3;

int ScreenWidth() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetWidth() : 1024;
}

int FlakeCount(float strength) { return static_cast<int>(strength * CSnowfall::kFlakesPerLayer); }

// Farther layers fall and drift more slowly.
float LayerSpeed(int layer) { return 1.0f - layer * 0.5f / 3.0f; }

bool IsOutside(const WeatherView& view, float x, float y) {
    return x < view.rect.left - kEdgeMargin || x >= view.rect.right || y < view.rect.top - kEdgeMargin ||
           y >= view.rect.bottom;
}

}  // namespace

// Layers 0 to 3 give 100, 83, 66 and 50, the fraction being cut off.
int CSnowfall::LayerPercent(int layer) { return static_cast<int>(100.0f - layer * 50.0f / 3.0f); }

float CSnowfall::LayerOpacity(int layer) { return 1.0f - layer * 0.4f / 3.0f; }

void CSnowfall::LoadImages() { m_image = theImageTable::GetInstance()->GetImage(kImageId); }

void CSnowfall::Restart(Flake& flake) {
    flake.x = static_cast<float>(RandomInt(ScreenWidth()));
    flake.y = 0.0f;
}

void CSnowfall::Reset() {
    for (auto& layer : m_flakes) {
        for (Flake& f : layer) {
            WorldPoint p;
            g_Camera.RandomViewPoint(p);
            const int speed = 2 + RandomInt(6);
            f = Flake{static_cast<float>(p.x), static_cast<float>(p.y), 0.0f, static_cast<float>(speed), 0.0f};
        }
    }
    for (SettledFlake& s : m_settled) s = SettledFlake{};
}

void CSnowfall::MeltSettled() {
    for (SettledFlake& s : m_settled) s = SettledFlake{};
}

void CSnowfall::Update(const WeatherView& view, float strength) {
    const int count = FlakeCount(strength);
    const int quarter = view.Height() / 4;
    for (int l = 0; l < kLayers; ++l) {
        // The second bound keeps a strength above 1 from running past the layer's array.
        for (int i = 0; i < count && i < kFlakesPerLayer; ++i) {
            Flake& f = m_flakes[l][i];
            if (f.y > view.rect.bottom) f.y -= view.Height() + kWrapExtra;
            f.driftX = RandomInt(4) * std::sin(f.phase);
            f.x += f.driftX * LayerSpeed(l);
            f.y += f.fallSpeed * LayerSpeed(l);
            f.phase += RandomInt(4) * 2.0f * kPi / 60.0f;
            // Nearer layers must fall farther before they may settle. In a view 600 high a quarter
            // is 150, so layer 0 waits until it is below 450 plus 0 to 149, and layer 3 only below
            // 0 to 149.
            if (f.y <= (3 - l) * quarter + RandomInt(quarter)) continue;
            const int32_t wx = static_cast<int32_t>(f.x) + view.originX;
            const int32_t wy = static_cast<int32_t>(f.y) + view.originY;
            WalkCell cell;
            g_WalkMap.GetCellAt(wx, wy, cell);
            if (cell.kind != Code(eGround::Grass) || cell.blocked) continue;
            Settle(wx, wy, l);
            Restart(f);
        }
    }
}

// With no free slot nothing is stored, yet the caller restarts the falling flake all the same, so
// a full table only means that it vanishes.
void CSnowfall::Settle(int32_t worldX, int32_t worldY, int layer) {
    for (SettledFlake& s : m_settled) {
        if (!s.free) continue;
        s = SettledFlake{0, worldX, worldY, 1.0f, layer};
        return;
    }
}

int CSnowfall::CountSettled() const {
    int n = 0;
    for (const SettledFlake& s : m_settled) n += s.free ? 0 : 1;
    return n;
}

void CSnowfall::Draw(kivScreen& screen, const WeatherView& view, float strength) {
    const WorldPoint shift = m_shift.Take(view);
    const int count = FlakeCount(strength);
    kivBatchItem items[kLayers * kFlakesPerLayer];
    int drawn = 0;
    for (int l = 0; l < kLayers; ++l) {
        for (int i = 0; i < count && i < kFlakesPerLayer; ++i) {
            Flake& f = m_flakes[l][i];
            // The item is filled before the shift below, so a camera move shows in the flakes one
            // draw later.
            items[drawn++] = {static_cast<int>(f.x), static_cast<int>(f.y), LayerPercent(l), LayerOpacity(l), true};
            // The shift grows with the layer: 0.075 of the view's shift for layer 0, 0.3 for layer
            // 3.
            f.x += (l + 1) * shift.x * kParallax;
            f.y += (l + 1) * shift.y * kParallax;
            if (IsOutside(view, f.x, f.y)) Restart(f);
        }
    }
    if (m_image) screen.DrawImageBatch(m_image, items, drawn);
}

void CSnowfall::QueueDraw(CDrawList& list) const {
    if (CountSettled() > 0) list.Add(kDrawListKind, 0, kDrawLayer, 0);
}

void CSnowfall::DrawSettled() {
    kivBatchItem items[kSettledCount];
    int drawn = 0;
    for (int i = 0; i < kSettledCount; ++i) {
        const SettledFlake& s = m_settled[i];
        if (s.free) continue;
        if (m_image) items[drawn++] = g_DrawList.ScaledItem(s.x, s.y, LayerPercent(s.layer) / 100.0f, s.alpha, false);
        // Melting runs even without an image, so slots still come free.
        Melt(i);
    }
    if (drawn > 0) g_DrawList.DrawImageBatch(m_image, items, drawn);
}

void CSnowfall::DrawFlake(int index) {
    if (index < 0 || index >= kSettledCount || m_settled[index].free) return;
    const SettledFlake& s = m_settled[index];
    if (m_image) g_DrawList.DrawImageScaled(m_image, s.x, s.y, LayerPercent(s.layer) / 100.0f, s.alpha, false);
    Melt(index);
}

void CSnowfall::Melt(int index) {
    SettledFlake& s = m_settled[index];
    // One draw takes 10 to 24 parts of 1600, so a flake that settled at 1.0 lasts between 67 and
    // 160 draws.
    s.alpha -= (RandomInt(15) + 10) / 1600.0f;
    if (s.alpha <= 0.0f) s.free = 1;
}
