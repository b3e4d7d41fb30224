/*
 * Moves a fixed pool of rain streaks in view coordinates and hands some of them to the screen as
 * one custom draw call. Start scatters the streaks, and Update then moves the whole pool, adds
 * splashes and sets the volume. Draw first copies the lines into m_call, then shifts the drawn
 * streaks with the view and restarts strays. The callbacks in kRainDraw read that call's bytes
 * back as lines.
 */
#include "world/CRainfall.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/kivLayerCache.h"
#include "engine/kivMixRows.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "services/theSoundBank.h"
#include "world/CCamera.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

namespace {

constexpr uint32_t kStreakColour = 0xFF7F7F7Fu;  // (127, 127, 127)
constexpr int32_t kWrapExtra = 60;
constexpr int32_t kEdgeMargin = 20;
constexpr int32_t kRestartWidth = 800;
constexpr int kSplashesPerStrength = 128;

// The cast cuts toward zero, so a strength worth less than one streak gives none. Draw clamps the
// result.
int StreakCount(float strength) { return static_cast<int>(strength * CRainfall::kStreakCount); }

using StreakLine = CRainfall::StreakLine;

// Each line of a call's bytes in turn (the bytes need not be aligned for a line).
template <class F>
void ForLines(const uint8_t* data, uint32_t bytes, F f) {
    // A remainder shorter than a whole line is left unread.
    for (uint32_t at = 0; at + sizeof(StreakLine) <= bytes; at += sizeof(StreakLine)) {
        StreakLine l;
        std::memcpy(&l, data + at, sizeof l);
        f(l);
    }
}

void DrawStreaks(SDL_Surface* target, const kivRect& recorded, const kivRect& draw, const uint8_t* data,
                 uint32_t bytes) {
    const FadingLineBatch streaks(target, recorded, draw, kStreakColour);
    ForLines(data, bytes, [&](const StreakLine& l) { streaks.Line(l.x0, l.y0, l.x1, l.y1, l.head, l.tail); });
}

// The pixels the streaks put down, which are all a change of the rain changes.
void StreakPixels(const kivRect& recorded, const uint8_t* data, uint32_t bytes, std::vector<uint32_t>* out) {
    ForLines(data, bytes, [&](const StreakLine& l) { FadingLineBatch::Pixels(recorded, l.x0, l.y0, l.x1, l.y1, out); });
}

void DrawStreakPixels(SDL_Surface* target, const kivRect& recorded, const kivPixelSet& set, const uint8_t* data,
                      uint32_t bytes) {
    FadingLineBatch streaks(target, recorded, recorded, kStreakColour);
    streaks.Only(&set);
    ForLines(data, bytes, [&](const StreakLine& l) { streaks.Line(l.x0, l.y0, l.x1, l.y1, l.head, l.tail); });
}

int64_t StreakPixelCount(const uint8_t* data, uint32_t bytes) {
    int64_t n = 0;
    // Counts the steps along the longer axis plus the starting pixel, without clipping: (0, 0) to
    // (10, 40) gives 41.
    ForLines(data, bytes, [&](const StreakLine& l) { n += std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0)) + 1; });
    return n;
}

void StreakMixes(const SDL_Surface* target, const kivRect& recorded, const uint8_t* data, uint32_t bytes,
                 kivMixRows* out) {
    // Gather has to run first, because its clip goes into each line added.
    const kivRect clip = FadingLineBatch::Gather(target, recorded, kStreakColour, out);
    ForLines(data, bytes,
             [&](const StreakLine& l) { out->AddFadingLine(clip, l.x0, l.y0, l.x1, l.y1, l.head, l.tail); });
}

constexpr kivCustomDraw kRainDraw = {&DrawStreaks, nullptr, nullptr, &StreakPixels, &StreakPixelCount, &DrawStreakPixels,
                                     true,         nullptr, &StreakMixes};

}  // namespace

void CRainfall::Start(theSoundBank* sound) {
    for (Streak& s : m_streaks) {
        WorldPoint p;
        g_Camera.RandomViewPoint(p);
        // Both ends start equal, so a streak has no length until Update moves it.
        s.x = s.previousX = p.x;
        s.y = s.previousY = p.y;
        const int sx = 10 + RandomInt(2);
        const int sy = 20 + RandomInt(40);
        s.speedX = sx;
        s.speedY = sy;
    }
    if (sound) sound->PlaySound(kSoundId, true, 1.0f);
}

void CRainfall::Update(const WeatherView& view, float strength, theSoundBank& sound) {
    for (Streak& s : m_streaks) {
        // Wrapping before the previous point is saved keeps the line from spanning the jump: with
        // a view from 0 to 600, y 610 becomes -50, and a speed of 45 then gives a line from -50 to
        // -5. Streaks beyond the count Draw handles rely on this to come back; x is put back only
        // by Draw.
        if (s.y > view.rect.bottom) s.y -= view.Height() + kWrapExtra;
        s.previousX = s.x;
        s.previousY = s.y;
        s.x += s.speedX;
        s.y += s.speedY;
    }
    const int live = g_floatingAnims.CountKind(kSplashKind) + g_floatingAnims.CountKind(kRingKind);
    // At most one try per call: strength 0.5 allows it while fewer than 64 are live, strength 0
    // never.
    if (strength * kSplashesPerStrength > live) AddSplash(view);
    sound.SetVolume(kSoundId, strength);
}

// Open ground splashes, water rings; anything else stays dry.
void CRainfall::AddSplash(const WeatherView& view) {
    WorldPoint p;
    g_Camera.RandomViewPoint(p);
    // The walk map and the animations take world coordinates, so the view origin is added.
    const int32_t x = p.x + view.originX;
    const int32_t y = p.y + view.originY;
    const int kind = g_WalkMap.GetKindAt(x, y);
    if (kind == Code(eGround::Grass))
        g_floatingAnims.Add(kSplashKind, x, y, 1, false, eFloatMotion_None, 3, true);
    else if (kind == 4 || kind == Code(eGround::Water))
        g_floatingAnims.Add(kRingKind, x, y, 1, false, eFloatMotion_None, 1, true);
}

void CRainfall::Draw(kivScreen& screen, const WeatherView& view, float strength) {
    const WorldPoint shift = m_shift.Take(view);
    // The upper limit keeps the index inside m_streaks; a negative count ends as an empty call.
    const int count = std::min(StreakCount(strength), kStreakCount);
    m_call.resize(static_cast<size_t>(std::max(count, 0)));
    const kivRect& r = view.rect;
    m_drawn = 0;
    for (int i = 0; i < count; ++i) {
        const Streak& s = m_streaks[i];
        // The head value grows with the fall speed: 30 gives 0.35, while the tail stays at 0.
        m_call[i] = {s.x, s.y, s.previousX, s.previousY, s.speedY * 0.7f / 60.0f, 0.0f};
        // Counts only streaks with both ends in view, though the others are submitted too.
        m_drawn += kivrect::Holds(r, s.x, s.y) && kivrect::Holds(r, s.previousX, s.previousY);
    }
    screen.DrawCustom(&kRainDraw, view.rect, m_call.data(), static_cast<uint32_t>(m_call.size() * sizeof(StreakLine)));
    // A streak may stray up to a margin past the view's left and top edges before it starts again.
    const kivRect kept{r.left - kEdgeMargin, r.top - kEdgeMargin, r.right, r.bottom};
    for (int i = 0; i < count; ++i) {
        Streak& s = m_streaks[i];
        // Moving both ends alike keeps the line's length and slant. The lines are already copied,
        // so the shift shows from the next Draw on.
        s.x += shift.x;
        s.y += shift.y;
        s.previousX += shift.x;
        s.previousY += shift.y;
        if (kivrect::Holds(kept, s.x, s.y)) continue;
        const int x = RandomInt(kRestartWidth);
        const int y = RandomInt(view.Height());
        s.x = x;
        s.y = y;
        // One step back along the speed, so that another Draw before the next Update still has a
        // full line.
        s.previousX = x - s.speedX;
        s.previousY = y - s.speedY;
    }
}
