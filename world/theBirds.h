#pragma once
#include <cstdint>
#include <functional>

#include "services/theImageIds.h"

class kivImageGrid;

// The wildlife's view of the world, wired up at start-up. Unset links fall back to the
// camera (in view) and the game's walk map (open ground).
struct theWildlifeLinks {
    static theWildlifeLinks& Get();
    void Clear() { *this = theWildlifeLinks(); }

    std::function<bool(int x, int y)> isInView;
    std::function<bool(int x, int y)> isOpenGround;
    // Weather kind 0..5 (0 clear, 1 sunbeams); unset: clear.
    std::function<int()> weatherKind;
    // Unset: always day.
    std::function<bool()> isDaytime;
};

// Up to nine birds that sometimes visit the yard as a flock: they fly in, perch, hop,
// peck and turn, and fly off upward when startled.
//
// Game thread only.
class theBirds {
public:
    static constexpr int kCapacity = 9;
    static constexpr int kAreaCount = 4;
    static constexpr int kFlightUpdates = 100;
    static constexpr int kPointTries = 40;
    static constexpr int kBirdImage = eImage_bird;
    static constexpr int kShadowImage = eImage_bird_shadow;

    enum State : int32_t { kPerched = 1, kStartled = 2, kFlying = 3 };
    enum Behaviour : int32_t { kIdle = 0, kHop = 1, kPeck = 2 };
    enum Facing : int32_t { kRight = 0, kLeft = 3 };

    struct Bird {
        int32_t x = 0, y = 0;
        int32_t targetX = 0, targetY = 0;
        int32_t fixedX = 0, fixedY = 0;  // position x 100
        int32_t stepX = 0, stepY = 0;    // added to the fixed position each update
        uint8_t active = 0;
        uint8_t flock = 0;
        int32_t counter = 0;
        int32_t perchTimer = 0;  // updates
        int32_t frame = 0;
        float scale = 1.0f;  // 0.80..1.19
        int32_t facing = kRight;
        int32_t state = kPerched;
        int32_t behaviour = kIdle;
        int32_t behaviourAfterLanding = kIdle;
        int32_t hopHeight = 0;
    };
    struct Area {
        int32_t left, top, right, bottom;
    };

    static theBirds& Get();

    // Clears the birds when a family is reset, and draws them from the draw list. Start-up.
    static void ConnectToGame();

    void LoadImages();
    // Forgets the image table's pictures when the table goes at shutdown.
    void ReleaseImages();
    // A visit of the house world: most of the time no birds come; force always tries.
    void Reset(bool force);
    // No birds, disabled.
    void Clear();
    bool FlyIn(int x, int y, int behaviourAfterLanding);
    bool PlacePerched(int x, int y, bool flock);
    int ScareBirds(int x, int y, int radius);
    void Update();
    void QueueDraw();
    void DrawBird(int slot);

    bool IsEnabled() const { return m_enabled != 0; }
    int CountActive() const;
    const Bird& GetBird(int slot) const { return m_birds[slot]; }
    Bird& GetBirdForTest(int slot) { return m_birds[slot]; }
    const Area& GetArea(int i) const { return m_areas[i]; }

private:
    int FreeSlot() const;
    static float RandomScale();
    static void StartPerch(Bird& b);
    void UpdatePerched(Bird& b);
    void Hop(Bird& b);
    static void Peck(Bird& b);
    static void Startle(Bird& b);
    static void UpdateStartled(Bird& b);
    static void UpdateFlying(Bird& b);

    Bird m_birds[kCapacity];
    Area m_areas[kAreaCount] = {};
    int32_t m_areaCount = 0;
    uint8_t m_enabled = 0;
    kivImageGrid* m_birdGrid = nullptr;
    kivImageGrid* m_shadow = nullptr;
};
