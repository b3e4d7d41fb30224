#pragma once
#include <cstdint>

#include "engine/kivEventHandler.h"
#include "services/theImageIds.h"
#include "world/theItemIds.h"

class CWalkMap;
class kivImage;
class kivImageGrid;

// The ball the player throws into the house world with a flick of the pointer: it flies,
// bounces, rolls to a stop and rebounds off the walls of the walk map. Whether it is out
// and where it rests live in the family record (household entry 3); the flight itself
// is rebuilt at run time.
//
// Game thread only.
class theToyBall {
public:
    static constexpr int kRingSize = 10;
    static constexpr int kHitHalf = 15;
    static constexpr int kHitSlack = 5;
    static constexpr float kDropHeight = 60.0f;
    // A ball that keeps rebounding inside a wall pocket stops on its last free pixel.
    static constexpr int kMaxCollisionSteps = 16;
    static constexpr int kShadowImage = eImage_ball_shadow;
    static constexpr int kItemImage = eImage_InventoryItems;

    static theToyBall& Get();

    // Plugs the ball into the family's reset and load and the draw list. Start-up.
    static void ConnectToGame();

    theToyBall();

    // Screen point of the release; the pointer is there now.
    void Throw(int screenX, int screenY);
    // Once per main-screen update, with the pointer's screen position.
    void Update();
    void UpdateWithPointer(kivPoint pointer);
    // Loading step: the pictures of the ball and its shadow.
    void LoadImages();
    // Forgets the image table's pictures when the table goes at shutdown.
    void ReleaseImages();
    void QueueDraw();
    void Draw();
    // The marker drawn under the ball while the player drags it out of the bar.
    void DrawAimMarker(int screenX, int screenY);
    int HitTest(int screenX, int screenY) const;
    void Deactivate();
    void Reset();
    // Family load: the ball goes back to its saved resting place when it was out.
    void LoadFromRecord();

    bool IsActive() const;
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetHeight() const { return m_height; }
    float GetSpeedX() const { return m_speedX; }
    float GetSpeedY() const { return m_speedY; }
    float GetVerticalSpeed() const { return m_verticalSpeed; }
    bool IsInFlight() const { return m_inFlight != 0; }
    bool IsMoving() const { return m_speedX != 0.0f || m_speedY != 0.0f || m_verticalSpeed != 0.0f; }
    kivRect GetHitBox() const { return {m_hitLeft, m_hitTop, m_hitRight, m_hitBottom}; }

    // Tests run the ball over a map of their own (null: the game's walk map).
    void SetWalkMap(const CWalkMap* map) { m_map = map; }

private:
    void StepVertical();
    void StepHorizontal(float& coordinate, float& speed) const;
    bool CollisionStep(int& fromX, int& fromY, bool first);
    bool IsWall(int x, int y) const;
    void StoreRestingPlace();
    const CWalkMap& Map() const;

    float m_x = 0, m_y = 0;
    float m_previousX = 0, m_previousY = 0;
    float m_apex = 0;
    float m_speedY = 0, m_speedX = 0;
    float m_verticalSpeed = 0;
    float m_height = 0;
    float m_acceleration = 0;
    uint8_t m_inFlight = 0;
    int32_t m_hitLeft = 0, m_hitTop = 0, m_hitRight = 0, m_hitBottom = 0;
    uint32_t m_updates = 0;
    uint32_t m_ringIndex = 0;
    kivPoint m_ring[kRingSize] = {};
    const CWalkMap* m_map = nullptr;
    kivImage* m_shadow = nullptr;
    kivImageGrid* m_items = nullptr;
};
