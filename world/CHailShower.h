#pragma once
#include <cstdint>

#include "services/theImageIds.h"

class CDrawList;
class kivImage;

// Hailstones lying in the world that melt away. No weather kind drops them; a shower
// started elsewhere adds stones with AddStone.
class CHailShower {
public:
    static constexpr int kStoneCount = 256;
    static constexpr int kImageId = eImage_hailstone;
    static constexpr int kDrawListKind = 10;

    struct Stone {
        uint8_t dead = 1;
        int32_t x = 0, y = 0;  // world
        float alpha = 0.0f;
    };

    void LoadImages();
    // The slot used, or -1 when every stone lies already.
    int AddStone(int32_t x, int32_t y);
    void Clear();
    // The stones share one depth, so the whole shower is one draw-list entry (kind 10)
    // whose callback is DrawShower.
    void QueueDraw(CDrawList& list) const;
    // Every lying stone in index order, drawn through the draw list as one batch; each
    // melts a little once drawn.
    void DrawShower();
    // One stone alone, drawn and melted as DrawShower does it.
    void DrawStone(int index);

    int GetCount() const { return m_count; }
    const Stone& GetStone(int i) const { return m_stones[i]; }
    void SetImage(kivImage* image) { m_image = image; }

    static int StonePercent(int index) { return (index % 4 + 1) * 5 + 80; }

private:
    void Melt(int index);

    Stone m_stones[kStoneCount];
    int m_count = 0;
    kivImage* m_image = nullptr;
};
