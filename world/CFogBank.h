#pragma once
#include <cstdint>

#include "services/theImageIds.h"
#include "world/CSunbeams.h"
#include "world/WeatherView.h"

class CEnvironmentalSound;
class kivImage;
class kivScreen;

// Weather kind 4: four layers of drifting fog puffs in world pixels; nearer layers are
// denser, drift faster and move more with the camera. Fog mutes the ambient sounds until
// the weather changes.
class CFogBank {
public:
    static constexpr int kLayers = 4;
    static constexpr int kPuffsPerLayer = 64;
    static constexpr int kImageId = eImage_map_fog;

    struct Puff {
        float x = 0.0f;  // world
        float y = 0.0f;
        RisingAlpha shimmer;
    };

    void LoadImages();
    void Start(CEnvironmentalSound& ambient);
    void Update(uint32_t now);
    void Draw(kivScreen& screen, const WeatherView& view, float strength);

    const Puff& GetPuff(int layer, int i) const { return m_puffs[layer][i]; }
    void SetImage(kivImage* image) { m_image = image; }

private:
    static void Place(Puff& puff);

    Puff m_puffs[kLayers][kPuffsPerLayer];
    kivImage* m_image = nullptr;
    ParticleShift m_shift;
};
