/*
 * Recycles a fixed set of fog puffs, which are placed anew rather than created or destroyed.
 * Update drifts them left and Draw paints them. Both change the stored positions, so the camera's
 * share of the movement is added only when Draw runs.
 */
#include "world/CFogBank.h"

#include "engine/kivScreen.h"
#include "services/theImageTable.h"
#include "world/CEnvironmentalSound.h"

namespace {

constexpr float kDriftPerLayer = 0.2f;
constexpr float kOpacityPerLayer = 0.25f;
constexpr float kParallax = 0.075f;

}  // namespace

void CFogBank::LoadImages() { m_image = theImageTable::GetInstance()->GetImage(kImageId); }

void CFogBank::Place(Puff& puff) {
    int32_t x = 0, y = 0;
    PlaceParticleAbove(&x, &y);
    puff.x = static_cast<float>(x);
    puff.y = static_cast<float>(y);
    puff.shimmer = RisingAlpha{};
}

void CFogBank::Start(CEnvironmentalSound& ambient) {
    for (auto& layer : m_puffs)
        for (Puff& puff : layer) Place(puff);
    ambient.PauseAll();
}

void CFogBank::Update(uint32_t now) {
    for (int l = 0; l < kLayers; ++l) {
        for (Puff& puff : m_puffs[l]) {
            // A puff whose shimmer ends gets a new place and a fresh shimmer, and still drifts in
            // this same step: 0.2 pixels in layer 0, 0.8 in layer 3.
            if (!puff.shimmer.Step(now)) Place(puff);
            puff.x -= (l + 1) * kDriftPerLayer;
        }
    }
}

void CFogBank::Draw(kivScreen& screen, const WeatherView& view, float strength) {
    const WorldPoint shift = m_shift.Take(view);
    for (int l = 0; l < kLayers; ++l) {
        for (Puff& puff : m_puffs[l]) {
            if (m_image)
                screen.DrawImageAlpha(m_image, static_cast<int>(puff.x) - view.originX,
                                      static_cast<int>(puff.y) - view.originY,
                                      (l + 1) * kOpacityPerLayer * puff.shimmer.alpha * strength);
            puff.x += (l + 1) * shift.x * kParallax;
            puff.y += (l + 1) * shift.y * kParallax;
        }
    }
}
