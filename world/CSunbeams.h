#pragma once
#include <cstdint>

#include "services/theImageIds.h"

class kivImageGrid;
class kivScreen;
struct WeatherView;

// An opacity that rises, holds for a few seconds near its top, falls and rises again.
// Sunbeams and fog puffs both shimmer this way.
struct RisingAlpha {
    float alpha = 0.0f;
    uint32_t holdUntil = 0;  // game seconds, 0 = no hold
    uint8_t rising = 1;

    // One update; false once the alpha has run out and its particle must be placed anew.
    bool Step(uint32_t now);
};

// A random world point moved 300 pixels up, where sunbeams and fog puffs begin.
void PlaceParticleAbove(int32_t* x, int32_t* y);

// Weather kind 1: shafts of light that hang down from the top of the view.
class CSunbeams {
public:
    static constexpr int kBeamCount = 64;
    static constexpr int kImageId = eImage_sunbeam;

    struct Beam {
        int32_t x = 0;  // world
        int32_t y = 0;
        RisingAlpha shimmer;
    };

    void LoadImages();
    void Reset();
    void Update(uint32_t now);
    // Daytime only; the caller decides.
    void Draw(kivScreen& screen, const WeatherView& view, float strength);

    const Beam& GetBeam(int i) const { return m_beams[i]; }
    void SetImage(kivImageGrid* image) { m_image = image; }

private:
    static void Place(Beam& beam);

    Beam m_beams[kBeamCount];
    kivImageGrid* m_image = nullptr;
};
