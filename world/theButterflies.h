#pragma once
#include <cstdint>

#include "services/theImageIds.h"

class kivImageGrid;

// The nine butterflies of the house world. They rest at spots along the edge of the
// yard, flutter between neighbouring spots in fine daytime weather, and leave over the
// nearest edge when it rains, night falls or the player comes close. The weather and
// daylight come through theWildlifeLinks.
//
// Game thread only.
class theButterflies {
public:
    static constexpr int kCount = 9;
    static constexpr int kSpotCount = 20;
    static constexpr int kImage = eImage_butterflygreen;
    static constexpr int kScatterRange = 150;

    enum State : int32_t { kFlying = 1, kResting = 2, kWandering = 3, kBeforeSpawn = 6 };

    struct Butterfly {
        uint8_t active = 0;
        float x = 0, y = 0;
        int32_t width = 0, height = 0;  // drawn size
        int32_t spot = -1;
        float targetX = 0, targetY = 0;
        float velocityX = 0, velocityY = 0;
        int32_t colour = 0;  // image row 0..4
        int32_t wingFrame = 0;
        int32_t counter = 0;
        int32_t size = 100;  // percent
        int32_t state = kBeforeSpawn;
    };
    struct SpotPoint {
        int16_t x, y;
    };
    struct Spot {
        uint8_t first;  // index into the point table
        uint8_t count;
    };
    static const Spot kSpots[kSpotCount];
    static const SpotPoint kSpotPoints[];
    static const int kSpotPointCount;

    // Made on first use; the butterflies take their spots at once.
    static theButterflies& GetInstance();

    theButterflies();

    void Scatter(int x, int y);
    void Update();
    void Draw();

    const Butterfly& Get(int i) const { return m_butterflies[i]; }
    Butterfly& GetForTest(int i) { return m_butterflies[i]; }
    void PickSpot(int index);
    void FlyAway(int index, bool instant);

private:
    void Behave(int index);
    void Steer(Butterfly& b);
    void EnsureImage();

    Butterfly m_butterflies[kCount];
    kivImageGrid* m_grid = nullptr;
};
