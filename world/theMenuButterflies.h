#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/kivEventHandler.h"
#include "services/theImageIds.h"

class kivImageGrid;

// The twelve butterflies of the menu screen, in screen pixels: they follow the pointer,
// wander, fly to a home point (off screen in mode 2) and rest there.
//
// Game thread only.
class theMenuButterflies {
public:
    static constexpr int kCount = 12;
    static constexpr int kImage = eImage_butterflygreen;

    enum Mode : int32_t { kFollow = 0, kHome = 1, kLeave = 2, kRest = 3, kWander = 4 };

    struct Butterfly {
        float x = 0, y = 0;
        int32_t unused[2] = {0, 0};
        float homeX = 0, homeY = 0;
        float velocityX = 0, velocityY = 0;
        int32_t colour = 0;
        int32_t wingFrame = 0;
        int32_t counter = 0;
        int32_t size = 100;  // percent
        int32_t mode = kRest;
    };

    // Made on first use; DestroyInstance at shutdown.
    static theMenuButterflies& GetInstance();
    static void DestroyInstance();

    void Reset();
    void SetMode(int mode);
    void Update(int pointerX, int pointerY);
    // Leaves out every part of a butterfly inside the areas given: the menu draws them
    // over its buttons, and they must seem to fly behind what the player reads.
    void Draw(std::span<const kivRect> keepClear = {});

    const Butterfly& Get(int i) const { return m_butterflies[i]; }
    Butterfly& GetForTest(int i) { return m_butterflies[i]; }

private:
    theMenuButterflies() = default;
    void SteerTo(Butterfly& b, float x, float y);
    void Wander(Butterfly& b);
    static void RestWhenHome(Butterfly& b);

    Butterfly m_butterflies[kCount];
    kivImageGrid* m_grid = nullptr;
    // Where Draw cuts each butterfly into the pieces that show, kept so that a frame
    // allocates nothing.
    std::vector<kivRect> m_pieces, m_rest;
};
