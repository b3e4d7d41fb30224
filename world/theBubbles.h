#pragma once
#include <cstdint>

#include "services/theImageIds.h"

class kivImageGrid;

// Bath and sink foam: an emitter that sends up to 200 bubbles drifting and popping over
// the house world.
//
// Game thread only.
class theBubbles {
public:
    static constexpr int kCapacity = 200;
    static constexpr int kFrameCount = 10;
    static constexpr uint32_t kSpawnIntervalMs = 100;
    static constexpr int kImageA = eImage_bubbles1;
    static constexpr int kImageB = eImage_bubbles2;

    struct Bubble {
        int32_t image = kImageA;  // image-table id
        uint8_t alive = 0;
        int32_t delay = 0;  // updates before the frames start to advance
        int32_t x = 0, y = 0;
        int32_t frame = 0;
        int32_t frameCount = kFrameCount;
        float speedX = 0, speedY = 0;
        float offsetX = 0, offsetY = 0;
        int32_t scale = 100;  // percent
    };

    static theBubbles& Get();

    // Clears the bubbles when a family is reset. Start-up.
    static void ConnectToGame();

    // Loading step: the two bubble strips.
    void LoadImages();
    // Forgets the image table's pictures when the table goes at shutdown.
    void ReleaseImages();
    void StartEmitter(int x, int y);
    void StopEmitter() { m_emitterOn = 0; }
    // Once per main-screen frame, on the tick clock.
    void Update();
    void UpdateAt(uint32_t nowMs);
    void Draw();
    void Clear();
    // n bubbles at a world point drifting by (b, a) per update on top of their own speed.
    void Spawn(int x, int y, int n, float a, float b);

    bool IsEmitterOn() const { return m_emitterOn != 0; }
    int GetUsedCount() const { return m_used; }
    const Bubble& GetBubble(int i) const { return m_bubbles[i]; }

private:
    void StepBubble(Bubble& b);

    uint8_t m_emitterOn = 0;
    int32_t m_emitterX = 0, m_emitterY = 0;
    uint32_t m_nextSpawn = 0;
    int32_t m_used = 0;
    Bubble m_bubbles[kCapacity];
    kivImageGrid* m_grids[2] = {};
};
