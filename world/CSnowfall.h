#pragma once
#include <cstdint>

#include "services/theImageIds.h"
#include "world/WeatherView.h"

class CDrawList;
class kivImage;
class kivScreen;

// Weather kind 5: four layers of flakes falling in screen pixels (farther layers smaller,
// fainter and slower), and flakes that settle on open ground and melt away.
class CSnowfall {
public:
    static constexpr int kLayers = 4;
    static constexpr int kFlakesPerLayer = 32;
    static constexpr int kSettledCount = 256;
    static constexpr int kImageId = eImage_snowflake;
    static constexpr int kDrawListKind = 11;

    struct Flake {
        float x = 0.0f, y = 0.0f;  // screen
        float driftX = 0.0f;
        float fallSpeed = 0.0f;
        float phase = 0.0f;
    };
    struct SettledFlake {
        uint8_t free = 1;
        int32_t x = 0, y = 0;  // world
        float alpha = 0.0f;
        int32_t layer = 0;
    };

    void LoadImages();
    void Reset();
    // Melts every settled flake at once (a new family's house has none).
    void MeltSettled();
    void Update(const WeatherView& view, float strength);
    void Draw(kivScreen& screen, const WeatherView& view, float strength);
    // Settled flakes share one depth, so all of them are one draw-list entry (kind 11)
    // whose callback is DrawSettled.
    void QueueDraw(CDrawList& list) const;
    // Every settled flake in slot order, drawn through the draw list as one batch; each
    // melts a little once drawn.
    void DrawSettled();
    // One settled flake alone, drawn and melted as DrawSettled does it.
    void DrawFlake(int index);

    const Flake& GetFlake(int layer, int i) const { return m_flakes[layer][i]; }
    Flake& EditFlake(int layer, int i) { return m_flakes[layer][i]; }
    const SettledFlake& GetSettled(int i) const { return m_settled[i]; }
    int CountSettled() const;
    void SetImage(kivImage* image) { m_image = image; }

    static int LayerPercent(int layer);
    static float LayerOpacity(int layer);

private:
    void Settle(int32_t worldX, int32_t worldY, int layer);
    void Melt(int index);
    static void Restart(Flake& flake);

    Flake m_flakes[kLayers][kFlakesPerLayer];
    SettledFlake m_settled[kSettledCount];
    kivImage* m_image = nullptr;
    ParticleShift m_shift;
};
