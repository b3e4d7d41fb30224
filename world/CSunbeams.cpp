#include "world/CSunbeams.h"

#include <algorithm>

#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/WeatherView.h"

namespace {

constexpr float kStep = 0.005f;
constexpr int32_t kRiseAbove = 300;
constexpr int32_t kWorldPixels = 2048;
constexpr int32_t kFullBeamDepth = -120;  // screen y above which a beam shows fully

// 100 / (r + 100) in whole numbers is 1 only for r = 0: the alpha usually turns at the
// middle and only now and then runs to full or out. (As a fraction the turn would lie
// above 1 and a clamped alpha would never turn.)
int RareWhole() { return 100 / (RandomInt(100) + 100); }

}  // namespace

bool RisingAlpha::Step(uint32_t now) {
    if (rising) {
        alpha += kStep;
        if (alpha >= RareWhole() + 0.5f) {
            if (holdUntil == 0) {
                holdUntil = now + RandomInt(4) + 1;
            } else if (now > holdUntil) {
                rising = 0;
            }
        }
    } else {
        alpha -= kStep;
        if (alpha <= 0.5f - RareWhole()) {
            rising = 1;
            holdUntil = 0;
        }
    }
    alpha = std::min(alpha, 1.0f);
    return alpha > 0.0f;
}

void PlaceParticleAbove(int32_t* x, int32_t* y) {
    const int32_t px = std::clamp(RandomInt(kWorldPixels), 0, kWorldPixels - 1);
    const int32_t py = std::clamp(RandomInt(kWorldPixels), 0, kWorldPixels - 1);
    *x = px;
    *y = py - kRiseAbove;
}

void CSunbeams::LoadImages() { m_image = theImageTable::GetInstance()->GetImageGrid(kImageId); }

void CSunbeams::Place(Beam& beam) {
    PlaceParticleAbove(&beam.x, &beam.y);
    beam.shimmer = RisingAlpha{};
}

void CSunbeams::Reset() {
    for (Beam& beam : m_beams) Place(beam);
}

void CSunbeams::Update(uint32_t now) {
    for (Beam& beam : m_beams)
        if (!beam.shimmer.Step(now)) Place(beam);
}

void CSunbeams::Draw(kivScreen& screen, const WeatherView& view, float strength) {
    if (!m_image) return;
    for (const Beam& beam : m_beams) {
        const int32_t sy = beam.y - view.originY;
        if (sy >= 1) continue;
        const float factor = sy < kFullBeamDepth ? 1.0f : static_cast<float>(sy) / kFullBeamDepth;
        screen.DrawCellAlpha(m_image, beam.x - view.originX, sy, 0, beam.shimmer.alpha * factor * strength);
    }
}
