#pragma once
#include <cstdint>
#include <functional>

#include "activities/CActivityTable.h"
#include "villagers/CPetAnimTable.h"
#include "world/CPathFinder.h"
#include "world/WorldPoint.h"

// One pet command: id 0 is a free slot; a11 is the time budget in seconds, a deadline
// in play-clock seconds once started, 1 when the command has finished.
struct PetCommand {
    int32_t id = 0;
    int32_t a[11] = {};  // a[0] = a1 .. a[10] = a11

    int32_t& Arg(int n) { return a[n - 1]; }
    int32_t Arg(int n) const { return a[n - 1]; }
};
static_assert(sizeof(PetCommand) == 48, "a pet command is 48 bytes");

enum ePetCommand : int32_t {
    ePetCmd_Stop = 0,
    ePetCmd_Wander = 1,
    ePetCmd_HoldPose = 2,
    ePetCmd_WalkTo = 3,
    ePetCmd_PathStep = 4,
    ePetCmd_FollowVillager = 5,
    ePetCmd_FollowPet = 6,
    ePetCmd_WalkByPath = 7,
    ePetCmd_Jump = 8,
    ePetCmd_Animation = 9,
    ePetCmd_LieDown = 10,
    ePetCmd_WorldAnim = 11,
    ePetCmd_WorldAnimAtPet = 12,
    ePetCmd_Sound = 13,
    ePetCmd_StopSounds = 14,
    ePetCmd_StartBehavior = 15,
};

enum ePetSpecies : int32_t {
    ePet_Cat = 0,
    ePet_Dog = 1,
    ePet_Turtle = 2,
    ePet_Lizard = 3,
    ePet_Tarantula = 4,
    ePet_Hamster = 5,
};

// What a pet asks of the rest of the game. Unset links use the running game's objects
// (play clock, day and night light, weather, item catalogue, villagers).
struct CPetLinks {
    static CPetLinks& Get();
    void Clear() { *this = CPetLinks(); }

    std::function<uint32_t()> now;  // play-clock seconds
    std::function<bool()> isDaytime;
    std::function<int()> weatherKind;
    std::function<bool(int item)> isItemOwned;
    // Feet of a present household villager and whether it is hidden; false when absent.
    std::function<bool(int villager, WorldPoint* feet, bool* hidden)> villagerFeet;
    std::function<int(int screenX, int screenY)> villagerAtScreenPoint;
    std::function<int()> randomVillager;
    // Villager slot holding a shared use spot (-1 free).
    std::function<int(int spot)> spotHolder;
};

// A household animal living its own small life: a queue of pet commands carries out the
// behaviours it picks when idle; the player can pet, drag and drop it.
class CPet {
public:
    static constexpr int kQueueSize = 125;
    static constexpr int kFeetDX = 28;
    static constexpr int kFeetDY = 50;
    static constexpr int kWidth = 56;
    static constexpr int kHeight = 60;
    static constexpr int kFirstKind = 571;
    static constexpr int kLastKind = 584;
    static constexpr int32_t kSeatedCell = 64;
    static constexpr int32_t kAwayState = 4;

    CPet();

    // ---- queue ----
    void PushCommand(int32_t id, const int32_t (&args)[11], bool atHead);
    void PushCommand(int32_t id, std::initializer_list<int32_t> args, bool atHead);
    void PopCommand(bool startNext);
    void ClearCommandQueue();
    void StartCommand();
    void UpdateCommand();
    bool IsQueueEmpty() const { return queue[0].id == 0; }
    const PetCommand& Head() const { return queue[0]; }

    void PushWander(int32_t seconds, int32_t speed);
    void PushPlayAnim(int32_t seconds, int32_t state);
    void PushWalkTo(int32_t x, int32_t y, int32_t speed, bool atHead);
    void PushPathStep(int32_t x, int32_t y, int32_t speed);
    void PushFollowVillager(int32_t villager, int32_t speed, bool atHead);
    void PushFollowPet(int32_t pet, int32_t speed, bool atHead);
    void PushAnimation(int32_t seconds, int32_t animation, bool reverse, float speed);
    void PushSound(int32_t sound, float volume, int32_t mode);

    // ---- behaviour ----
    bool StartBehavior(int behavior, CActivityParam parameter);
    void ChooseIdleBehavior();

    // ---- life ----
    void Update();
    void Step();
    void Spawn(int32_t species, int32_t kind, int32_t x, int32_t y);
    void Reset();
    void ResetIdleTimer();
    void OnPetted();
    void BeginDrag();
    void OnDropped();
    int32_t GetSpeciesSound() const;

    // ---- position ----
    WorldPoint GetFeetPosition() const { return {x + kFeetDX, y + kFeetDY}; }
    void SetFeetPosition(int32_t fx, int32_t fy) {
        x = fx - kFeetDX;
        y = fy - kFeetDY;
    }
    float GetScale() const { return 1.0f; }
    int32_t GetKindIndex() const { return kind - kFirstKind; }
    void StopMoving();
    static bool IsBlockedAt(int32_t x, int32_t y);
    void SetVelocityToward(int32_t tx, int32_t ty, int32_t speed);
    void ScaleVelocity(int32_t speed);
    void UpdateFacing();
    bool IsActive() const { return active != 0; }
    bool IsDragged() const { return dragged != 0; }

    // ---- fields ----
    PetCommand queue[kQueueSize];
    uint32_t idleTimer = 0;
    uint32_t timer[3] = {};  // {0, start, value}: saved, otherwise unread
    CPetAnimPlayer anim;
    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t vx = 0;
    int32_t vy = 0;
    int32_t remX = 0;
    int32_t remY = 0;
    int32_t jumpCounter = 0;
    int32_t cell = kSeatedCell;
    int32_t jumpHeight = 0;
    int32_t drawLayer = 6;
    float speedFactor = 1.0f;
    int32_t contentment = 0;
    int32_t state = 2;
    int32_t species = 0;
    int32_t kind = kFirstKind;
    uint8_t active = 0;
    uint8_t dragged = 0;
    int32_t facing = 0;
    int32_t prevFacing = -1;
    int32_t lastRawFacing = -1;
    int32_t behavior = 0;
    CPathFinder path;

private:
    // Movement updates (CPetMovement.cpp).
    void StartWalk();
    void UpdateWalk();
    void UpdatePathStep();
    void UpdateWalkByPath();
    void StartFollow();
    void UpdateFollow(bool followPet);
    void StartWander();
    void UpdateWander();
    void StartPlayState();
    void StartJump();
    void UpdateJump();
    void MoveByRemainders();
    void SetMoveAnimSpeed();
    void MakeStepEffect();
    void MaybeMakeRipple();
    bool NearTarget(int32_t tx, int32_t ty) const;
    void ReaimEvery10(PetCommand& c);
    bool PlanTo(int32_t tx, int32_t ty);
    void StartDeadline(PetCommand& c);
    void ClampAfterEdge(bool* cleared);
};

// The play clock pets run on.
uint32_t PetNow();
