#pragma once
#include <cstddef>
#include <cstdint>

#include "activities/CActivityTable.h"
#include "services/theStringIds.h"
#include "villagers/CActivityRule.h"
#include "villagers/CAnimPlayer.h"
#include "villagers/CCareer.h"
#include "villagers/CPreferenceList.h"
#include "villagers/CVillagerCommand.h"
#include "villagers/CVillagerIdentity.h"
#include "villagers/CVillagerNeeds.h"
#include "world/CPathFinder.h"
#include "world/SpotCodes.h"
#include "world/WorldPoint.h"

class IVillagerAttachment;

// One effect object that follows a villager.
struct CVillagerAttachment {
    IVillagerAttachment* object = nullptr;
    int32_t argument = 0;
    int32_t offsetX = 0;  // unscaled pixels from the sprite position
    int32_t offsetY = 0;
    uint32_t expiry = 0;     // play-clock second, 0 = none
    uint32_t startTime = 0;  // game-clock time
};

// The record of one little person. The manager owns all 38 records for the whole run;
// they are reset and refilled, never created or destroyed during play. A record is in use
// when it holds a villager, and present when it is in use and has not left home.
//
// The fields are public: the command interpreter, the movement, the life simulation and
// the drop-zone handlers all work on them directly.
class CVillager {
public:
    static constexpr int kQueueSlots = CVillagerCommandQueue::kSlots;
    static constexpr int kActivityCount = 411;
    static constexpr int kRuleRecords = 413;
    static constexpr int kCaptionSize = 40;  // 39 characters and a terminator
    static constexpr int kMaxAttachments = 4;
    static constexpr int kHouseholdSlots = 30;
    static constexpr int32_t kDefaultX = 1686;
    static constexpr int32_t kDefaultY = 1700;
    static constexpr int32_t kBellyProp = 3;
    static constexpr int32_t kFirstCollectableProp = 79;
    static constexpr int32_t kSpriteWidth = 56;
    static constexpr int32_t kSpriteHeight = 91;
    static constexpr int kNothingString = eSayNothing;  // "Nothing"

    CVillager();

    // --- record (reset, copy, geometry) --------------------------------------------------
    void Reset();
    // Everything but the command queue.
    void CopyFrom(const CVillager& source);
    float GetScale() const;
    void GetScaledSize(int32_t* width, int32_t* height) const;
    WorldPoint GetFeetPos() const;
    void SetFeetPos(int32_t feetX, int32_t feetY);
    bool IsPresent() const { return inUse && !leftHome; }
    bool IsAlive() const { return needs.health > 0; }
    bool IsPregnant() const { return needs.IsPregnant(); }
    void SetCaption(const char* text);
    void SetCaptionFromString(int stringId);
    int32_t PickRandomProp() const;
    // Takes a prop, or gives it up with -1, as the collectables registry allows.
    void SetHeldProp(int32_t prop);
    void StopMoving();
    void InitActivityRules();

    // --- attachments ------------------------------------------------------------------
    // False when all four entries are used.
    bool AddAttachment(IVillagerAttachment* object, int32_t argument, int32_t offsetX, int32_t offsetY,
                       uint32_t expiry);
    // The first entry of the object whose argument matches (any with a negative argument);
    // the removed entry's argument is written back when *argument was negative.
    void RemoveAttachment(IVillagerAttachment* object, int32_t* argument);
    void RemoveAllAttachments();
    bool HasAttachment(IVillagerAttachment* object, int32_t argument) const;

    // --- activities and the per-frame step ----------------------------------------------
    // Records the id as the current activity and runs its script; false when the activity
    // table has none.
    bool StartActivity(int id, CActivityParam parameter = CActivityParam::None());
    void ChooseAutonomousActivity();
    void ResumeAfterLoad();
    void Update();

    // --- command queue ------------------------------------------------------------------
    // atHead == 1 inserts at the head; any other value appends. Never starts anything.
    bool PushCommand(const CVillagerCommand& command, int atHead);
    // One log line per activity start about commands a full queue lost, however many.
    void LogQueueFull(eCommand command, const char* what);
    // Free slots left in the queue.
    int FreeQueueSlots() const { return kQueueSlots - queue.Count(); }
    void PopCommand(bool startNext);
    void ClearCommandQueue(bool keepVisitor);
    void ResetCommandQueue();
    void StartCommand();
    void UpdateCommand();
    void UpdateQueue();
    void ReplanBlockedWalk();
    void ApplyCommandInstantly(const CVillagerCommand& command);
    bool IsQueueEmpty() const { return queue.IsEmpty(); }

    // Typed pushes (seconds are a time limit, turned into a deadline when the command starts).
    void PushPoseFacing(uint32_t seconds, int32_t posture, int32_t facing, int32_t head);
    void PushPoseHead(uint32_t seconds, int32_t posture, int32_t head);
    void PushPose(uint32_t seconds, int32_t posture);
    void PushPoseShakeHead(uint32_t seconds, int32_t posture);
    void PushWalkTo(int32_t x, int32_t y, int32_t speed, int atHead);
    void PushWalkToZone(eSpot spot, int32_t speed, int atHead);
    void PushWalkToFreeSpotNear(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, int atHead,
                                bool allowSpots);
    void PushWalkNear(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, int atHead, bool allowSpots);
    void PushWalkStraightTo(int32_t x, int32_t y, int32_t speed);
    void PushSwim(uint32_t seconds, bool onBack);
    void PushDance(uint32_t seconds);
    void PushWork(uint32_t seconds);
    void PushLeap(int32_t animation, int32_t height, int32_t facing, int32_t drop);
    void PushJump(int32_t height);
    void PushBend(uint32_t seconds, int atHead);
    void PushEmbrace();
    void PushPose4(uint32_t seconds);
    void PushHoldProp(int32_t prop);
    void PushDropProp();
    void PushSetGameFlag(int32_t value);
    void PushCallChildren(int32_t activity);
    void PushReserveSpot(int32_t entry);
    void PushReleaseReservations();
    void PushSpawnEffect(int32_t kind, int32_t x, int32_t y);
    void PushSpawnEffectAtSelfEx(int32_t kind, int32_t dx, int32_t dy, int32_t param);
    void PushSpawnEffectAtSelf(int32_t kind, int32_t dx, int32_t dy);
    void PushPlaySound(int32_t sound, float volume, int32_t mode);
    void PushStopSounds();
    void PushShowNoticeIfSelected(int32_t stringId);
    void PushCheer(uint32_t seconds);
    void PushTwirlCW(uint32_t seconds);
    void PushTwirlCCW(uint32_t seconds);
    void PushDisco(uint32_t seconds);
    void PushDoTheMonkey(uint32_t seconds);
    void PushRevel(uint32_t seconds);
    void PushLieDown(uint32_t seconds);
    void PushJoyTwirl(uint32_t seconds);
    void PushPlayAnim(uint32_t seconds, int32_t animation, bool reverse, float speed);
    void PushPlayAnimByName(uint32_t seconds, const char* name, bool reverse, float speed);
    void PushStartEffect(int32_t effect);
    void PushStopEffect(int32_t effect);
    void PushUseObject(int32_t serial, int32_t frameDelay);
    void PushReleaseObject(int32_t serial);
    void PushRaiseMood(int32_t amount);
    void PushLowerMood(int32_t amount);
    void PushRaiseHappiness(int32_t amount);
    void PushLowerHappiness(int32_t amount);
    void PushRaiseEnergy(int32_t amount);
    void PushLowerEnergy(int32_t amount);
    void PushRaiseHunger(int32_t amount);
    void PushLowerHunger(int32_t amount);
    void PushRaiseHealth(int32_t amount);
    void PushLowerHealth(int32_t amount);
    void PushRaiseDirtiness(int32_t amount);
    void PushLowerDirtiness(int32_t amount);
    void PushRaiseBladder(int32_t amount);
    void PushLowerBladder(int32_t amount);
    void PushAddGarbage(int32_t amount);
    void PushEmptyGarbage();
    void PushCheckMail(uint32_t seconds, const char* name, bool reverse, float speed);
    void PushWriteLetterHome(uint32_t seconds, const char* name, bool reverse, float speed);
    void PushWorkShift();
    void PushAchievementProgress(int32_t achievement, int atHead);
    void PushTryConceive();
    void PushDisruptAdults();
    void PushScatterClothes();
    void PushMarkFlowersWatered();
    void PushRemoveVillager();
    void PushSpawnCopyWithAnim(uint32_t seconds, const char* name, bool reverse, float speed);
    void PushDespawn();
    void PushPickUpSock();
    void PushFinishSockRound();
    void PushMoveEffect(int32_t effect, int32_t x, int32_t y);
    void PushStartActivity(int32_t activity, const CActivityParam& parameter);
    void PushHouseholdActivity(int32_t activity);
    void PushTeleport(int32_t x, int32_t y);
    void PushTidyUp();
    void PushTidyGarden();
    void PushSetWeather(int32_t kind);

    // --- spawning -----------------------------------------------------------------------
    // A new person on this record; x or y of 0 take the default place. Parents are stored
    // only when both names are given and not empty.
    void Spawn(int32_t familyValue, int32_t gender, int32_t age, const char* fatherName, const char* motherName,
               int32_t fatherBodyLook, int32_t fatherHeadLook, int32_t motherBodyLook, int32_t motherHeadLook,
               int32_t x, int32_t y, bool unused);
    void SpawnTwinOf(const CVillager& sibling);
    void SpawnAdultCopyOf(const CVillager& villager);

    // --- save record --------------------------------------------------------------------
    // The 1,980-byte form of the household records (see CVillagerSaveRecord.h).
    void WriteSaveRecord(uint8_t* record) const;
    void ReadSaveRecord(const uint8_t* record);

    // --- movement, per-frame step, drag, voice and portraits (CVillagerMovement.cpp,
    //     CVillagerUpdate.cpp, CCommandInterpreter.cpp) -------------------------------------
    // Velocity toward a target for the feet at a speed in hundredths of a pixel per frame
    // along the sum of the two axes.
    void SetVelocityTowards(int32_t targetX, int32_t targetY, int32_t speed);
    void ScaleVelocity(int32_t speed);
    // Adds the velocity to the remainders and moves by their whole pixels.
    void MoveByVelocity();
    // The walk animation's speed follows the velocity.
    void UpdateWalkAnimSpeed();
    void UpdateFacingFromVelocity();
    void SpawnFootprints();
    void SpawnDust();
    // Posture 0, a random body pose and one of the four plain facings.
    void RandomizeStance();
    void BeginDrag();
    void EndDrag();
    void LeaveHome();
    uint32_t GetTimeAwayFromHome() const;
    void PlayVoice() const;
    bool HoldsSpotReservation1To7() const;
    void DrawPortrait(int32_t x, int32_t y, bool newExpression) const;
    void DrawThumbnail(int32_t x, int32_t y, int32_t unused, float factor, bool hud) const;
    // Body scale and the larger head scale of a child.
    float GetHeadScale() const;
    // The per-frame step itself (Update forwards here once the interpreter is connected).
    void UpdateFrame();
    // The player has paused the game: nobody moves on, and everybody stays drawn.
    static bool IsGamePaused();
    // Conception on this woman: false, with nothing recorded, when the family has no
    // room for a child or the household has no free slot.
    bool BecomePregnant(int32_t fatherSlot, const char* fatherName, int32_t fatherHeadLook,
                        int32_t fatherBodyLook, int32_t unused);

    // --- fields -------------------------------------------------------------------------
    CVillagerCommandQueue queue;
    uint32_t nextDecisionTime = 0;  // play-clock second of the next autonomy decision, 0 none
    CVillagerIdentity identity;
    CVillagerNeeds needs;
    CCareer career;
    CAnimPlayer animPlayer;
    CActivityRule rules[kRuleRecords];
    int32_t slotIndex = 0;  // 0..36 in the manager
    int32_t copySlot = -1;  // slot of this villager's farewell copy
    uint8_t isCopy = 0;     // this record is such a copy
    int32_t x = kDefaultX;  // sprite top-left, world pixels
    int32_t y = kDefaultY;
    int32_t vx = 0;  // hundredths of a pixel per update
    int32_t vy = 0;
    int32_t remainderX = 0;
    int32_t remainderY = 0;
    int32_t frameCounter = 0;
    int32_t bodyPose = 0;  // 0..56
    int32_t reservedFlag = 1;
    int32_t verticalOffset = 0;
    int32_t verticalDirection = 0;
    int32_t drawLayer = 6;
    uint8_t inUse = 0;
    uint8_t selected = 0;
    uint8_t heldByHand = 0;
    uint8_t autonomyPaused = 0;
    uint8_t leftHome = 0;
    uint32_t timeOfLeaving = 0;  // game-clock time
    int32_t facing = 0;          // 0..7
    int32_t headDirection = 0;   // 0..14
    int32_t posture = 0;         // 0..23, 4 = not drawn
    int32_t heldProp = -1;
    int32_t currentActivity = 0;
    int32_t activitiesStarted = 0;
    uint8_t queueFullLogged = 0;  // a lost command was logged since the activity started
    char caption[kCaptionSize] = {};
    CVillagerAttachment attachments[kMaxAttachments];
    int32_t attachmentCount = 0;
    CPreferenceList likes;
    CPreferenceList dislikes;
    CPathFinder path;

private:
    void PushSimple(eCommand id, uint32_t seconds = 0);
    void PushNeed(eCommand id, int32_t amount);
    void PushAnimByIndex(eCommand id, uint32_t seconds, const char* name, bool reverse, float speed);
    void SetNeedsMeters();
    void RunQueuedObjectReleases();
    void BeginSpawn();
    void PushSpawnPose();
};

// The play clock the queue runs on (0 before the game state exists).
uint32_t VillagerNow();
