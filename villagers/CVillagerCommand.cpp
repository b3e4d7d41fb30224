#include "villagers/CVillagerCommand.h"

#include <cstring>

#include "engine/kivLog.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CWalkMap.h"

namespace {

constexpr int32_t kPoseCommand = 2;
constexpr int32_t kPathWalk = 3;
constexpr int32_t kStraightWalk = 4;
constexpr int32_t kHoldProp = 16;
constexpr int32_t kUseObject = 45;
constexpr int32_t kReleaseObject = 46;
constexpr int kVisitorFirstSlot = 30;
// Environment effects a visitor may have started; stopped when it leaves.
constexpr int kVisitorEffects[] = {61, 68, 69, 65, 66, 67, 64, 63, 62, 70};

bool IsValidId(int32_t id) { return id >= 0 && id < CVillagerCommandHandlers::kIds; }

CVillagerCommand MakeCommand(int32_t id, uint32_t seconds = 0) {
    CVillagerCommand c;
    c.id = id;
    c.a14 = seconds;
    return c;
}

// ---- Neutral stand-ins for the interpreter's handlers ----------------------------------

// Command 0: the queue ran dry.
void StartEmpty(CVillager& v, CVillagerCommand&, uint32_t) {
    v.StopMoving();
    v.SetCaptionFromString(CVillager::kNothingString);
}

void StartTimed(CVillager&, CVillagerCommand& c, uint32_t now) { c.a14 += now; }

void UpdateFinish(CVillager&, CVillagerCommand& c, uint32_t) { c.Finish(); }

// Command 41: plays its animation for its time.
void StartPlayAnim(CVillager& v, CVillagerCommand& c, uint32_t now) {
    c.a14 += now;
    v.animPlayer.Play(c.a1, c.a2 != 0, CVillagerCommand::BitsFloat(c.a3));
}

// Command 75: the villager leaves the world.
void UpdateLeave(CVillager& v, CVillagerCommand& c, uint32_t) {
    c.Finish();
    v.inUse = 0;
}

// A walk lands on its target at once.
void UpdateWalk(CVillager& v, CVillagerCommand& c, uint32_t) {
    v.ApplyCommandInstantly(c);
    c.Finish();
}

constexpr int32_t kTimedIds[] = {1,  2,  6,  7,  9,  13, 15, 25, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
                                 41, 42, 44, 45, 46, 47, 64, 65, 73, 74, 76, 77, 78, 80, 81, 82, 86};
constexpr int32_t kOneShotIds[] = {8,  10, 11, 12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29, 30,
                                   42, 44, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                                   66, 67, 68, 69, 70, 71, 72, 75, 79, 80, 81, 82, 83, 84};

}  // namespace

bool CVillagerCommand::IsExpired() const { return IsExpired(VillagerNow()); }

// ---- Handler table -----------------------------------------------------------------------

CVillagerCommandHandlers& CVillagerCommandHandlers::Get() {
    static CVillagerCommandHandlers handlers = [] {
        CVillagerCommandHandlers h;
        h.InstallDefaults();
        return h;
    }();
    return handlers;
}

void CVillagerCommandHandlers::InstallDefaults() {
    for (int i = 0; i < kIds; ++i) start[i] = update[i] = nullptr;
    start[0] = StartEmpty;
    for (int32_t id : kTimedIds) start[id] = StartTimed;
    for (int32_t id : kOneShotIds) update[id] = UpdateFinish;
    update[kPathWalk] = UpdateWalk;
    update[kStraightWalk] = UpdateWalk;
    start[41] = StartPlayAnim;
    update[75] = UpdateLeave;
}

// ---- The fixed queue ---------------------------------------------------------------------

int CVillagerCommandQueue::Count() const {
    int n = 0;
    while (n < kSlots && m_slots[n].id != 0) ++n;
    return n;
}

bool CVillagerCommandQueue::Push(const CVillagerCommand& command, bool atHead) {
    if (atHead) {
        const bool full = m_slots[kSlots - 1].id != 0;
        std::memmove(&m_slots[1], &m_slots[0], sizeof(CVillagerCommand) * (kSlots - 1));
        m_slots[0] = command;
        return !full;
    }
    for (CVillagerCommand& slot : m_slots) {
        if (slot.id != 0) continue;
        slot = command;
        return true;
    }
    return false;
}

void CVillagerCommandQueue::Pop() {
    std::memmove(&m_slots[0], &m_slots[1], sizeof(CVillagerCommand) * (kSlots - 1));
    m_slots[kSlots - 1] = CVillagerCommand{};
}

void CVillagerCommandQueue::Clear() {
    for (CVillagerCommand& slot : m_slots) slot = CVillagerCommand{};
}

// ---- Queue operations of the villager ----------------------------------------------------

bool CVillager::PushCommand(const CVillagerCommand& command, int atHead) {
    if (queue.Push(command, atHead == 1)) return true;
    LogQueueFull(command.id, atHead == 1 ? "pushed out the last one" : "was dropped");
    return false;
}

void CVillager::LogQueueFull(int32_t commandId, const char* what) {
    if (queueFullLogged) return;
    queueFullLogged = 1;
    kivLog::Write("Command queue of villager %d is full during activity %d: command %d %s", slotIndex,
                  currentActivity, commandId, what);
}

void CVillager::PopCommand(bool startNext) {
    queue.Pop();
    autonomyPaused = 0;
    if (startNext) StartCommand();
}

void CVillager::StartCommand() {
    verticalOffset = 0;
    const uint32_t now = VillagerNow();
    CVillagerCommand& head = queue.Head();
    // A command started again keeps the deadline it got the first time.
    if (head.a14 >= now) head.a14 -= now;
    if (!IsValidId(head.id)) return;
    if (auto handler = CVillagerCommandHandlers::Get().start[head.id]) handler(*this, head, now);
}

void CVillager::UpdateCommand() {
    CVillagerCommand& head = queue.Head();
    if (!IsValidId(head.id)) return;
    if (auto handler = CVillagerCommandHandlers::Get().update[head.id]) handler(*this, head, VillagerNow());
}

void CVillager::UpdateQueue() {
    const uint32_t now = VillagerNow();
    if (queue.Head().IsExpired(now)) {
        PopCommand(true);
        if (queue.IsEmpty()) SetCaptionFromString(kNothingString);
        return;
    }
    if (!queue.IsEmpty()) {
        UpdateCommand();
        return;
    }
    SetHeldProp(IsPregnant() ? kBellyProp : -1);
    if (nextDecisionTime != 0 && nextDecisionTime <= now) {
        nextDecisionTime = 0;
        posture = 16;
        bodyPose = 46;
        facing = 6;
        ChooseAutonomousActivity();
        return;
    }
    if (nextDecisionTime == 0) nextDecisionTime = now + 1;
}

void CVillager::ClearCommandQueue(bool keepVisitor) {
    if (IsPresent() && !isCopy) {
        if (!keepVisitor && slotIndex >= kVisitorFirstSlot) {
            for (int effect : kVisitorEffects) CVillagerLinks::StopEnvironmentEffect(effect);
            inUse = 0;
            return;
        }
        const WorldPoint feet = GetFeetPos();
        if (g_WalkMap.IsBlocked(feet.x, feet.y)) {
            const CVillagerCommand& head = queue.Head();
            WorldPoint to{head.a2, head.a3};
            if (head.id != kStraightWalk) g_WalkMap.FindFreePointNear(to, feet.x, feet.y, 1000, 1000, true, true, 0);
            // (0, 0) is the search's "nothing free": stay rather than jump to the corner.
            if (head.id == kStraightWalk || to.x != 0 || to.y != 0) SetFeetPos(to.x, to.y);
        }
    }
    RunQueuedObjectReleases();
    queue.Clear();
    ReleaseSpotReservations(slotIndex);
    SetCaption("");
    autonomyPaused = 0;
    posture = 0;
    StopMoving();
    verticalOffset = 0;
    SetHeldProp(IsPregnant() ? kBellyProp : -1);
}

// An abandoned activity must not keep its object in use for good: the release commands
// still queued run now, for the objects this villager's own use commands already marked.
// A release whose use command is still waiting in the queue belongs to an object this
// villager never took, and is left alone.
void CVillager::RunQueuedObjectReleases() {
    const auto release = CVillagerCommandHandlers::Get().start[kReleaseObject];
    if (!release) return;
    const uint32_t now = VillagerNow();
    for (int i = 0; i < kQueueSlots && queue.At(i).id != 0; ++i) {
        CVillagerCommand& c = queue.At(i);
        if (c.id != kReleaseObject) continue;
        bool useStillWaiting = false;
        for (int j = 1; j < i && !useStillWaiting; ++j)
            useStillWaiting = queue.At(j).id == kUseObject && queue.At(j).a10 == c.a10;
        if (!useStillWaiting) release(*this, c, now);
    }
}

void CVillager::ResetCommandQueue() {
    nextDecisionTime = 0;
    ClearCommandQueue(true);
}

void CVillager::ReplanBlockedWalk() {
    CVillagerCommand& head = queue.Head();
    if (head.id == kPathWalk && head.a2 != 0) {
        WorldPoint to;
        g_WalkMap.FindFreePointNear(to, head.a2, head.a3, 24, 24, true, true, 0);
        if (to.x != 0 || to.y != 0) {
            const WorldPoint feet = GetFeetPos();
            if (path.PlanPath(feet.x, feet.y, to.x, to.y, true)) {
                head.a2 = to.x;
                head.a3 = to.y;
                StartCommand();
                return;
            }
            kivLog::Write("Blocked Plan FollowPath failed going to destination (%d,%d)!  Peep (%s) was doing %s",
                          head.a2, head.a3, identity.firstName, caption);
        }
    } else if (queue.At(1).id == kPathWalk) {
        PopCommand(true);
        return;
    }
    ClearCommandQueue(false);
}

void CVillager::ApplyCommandInstantly(const CVillagerCommand& command) {
    // A walk to (0, 0) is one whose spot was not found: there is nowhere to put the feet.
    if (command.id == kPathWalk || command.id == kStraightWalk) {
        if (command.a2 != 0 || command.a3 != 0) SetFeetPos(command.a2, command.a3);
    } else if (command.id == kHoldProp) {
        SetHeldProp(command.a1);
    }
}

// ---- Typed pushes ------------------------------------------------------------------------

// A command with no words but its id and time word.
void CVillager::PushSimple(int32_t id, uint32_t seconds) { PushCommand(MakeCommand(id, seconds), 0); }

void CVillager::PushNeed(int32_t id, int32_t amount) {
    CVillagerCommand c = MakeCommand(id);
    c.a10 = amount;
    PushCommand(c, 0);
}

void CVillager::PushPoseFacing(uint32_t seconds, int32_t posture_, int32_t facing_, int32_t head) {
    CVillagerCommand c = MakeCommand(kPoseCommand, seconds);
    c.a1 = posture_;
    c.a2 = facing_;
    c.a3 = head;
    PushCommand(c, 0);
}

void CVillager::PushPoseHead(uint32_t seconds, int32_t posture_, int32_t head) {
    PushPoseFacing(seconds, posture_, -1, head);
}

void CVillager::PushPose(uint32_t seconds, int32_t posture_) { PushPoseFacing(seconds, posture_, -1, -1); }

void CVillager::PushPoseShakeHead(uint32_t seconds, int32_t posture_) {
    CVillagerCommand c = MakeCommand(25, seconds);
    c.a1 = posture_;
    c.a2 = -1;
    c.a3 = -1;
    PushCommand(c, 0);
}

void CVillager::PushWalkTo(int32_t x_, int32_t y_, int32_t speed, int atHead) {
    CVillagerCommand c = MakeCommand(kPathWalk);
    c.a1 = speed;
    c.a2 = x_;
    c.a3 = y_;
    PushCommand(c, atHead);
}

void CVillager::PushWalkToZone(int32_t spot, int32_t speed, int atHead) {
    WorldPoint to;
    g_WalkMap.FindRandomSpotCell(to, spot);
    // (0, 0) is the walk map's "no such cell": the villager stays where it is rather
    // than setting off for the corner of the world.
    if (to.x == 0 && to.y == 0) return;
    PushWalkTo(to.x, to.y, speed, atHead);
}

void CVillager::PushWalkToFreeSpotNear(int32_t x_, int32_t y_, int32_t w, int32_t h, int32_t speed, int atHead,
                                       bool allowSpots) {
    WorldPoint to;
    g_WalkMap.FindFreePointNear(to, x_, y_, w, h, true, allowSpots, 0);
    if (to.x == 0 && to.y == 0) return;  // nothing free: no walk to the corner
    PushWalkTo(to.x, to.y, speed, atHead);
}

void CVillager::PushWalkNear(int32_t x_, int32_t y_, int32_t w, int32_t h, int32_t speed, int atHead,
                             bool allowSpots) {
    PushWalkToFreeSpotNear(x_, y_, w, h, speed, atHead, allowSpots);
}

void CVillager::PushWalkStraightTo(int32_t x_, int32_t y_, int32_t speed) {
    CVillagerCommand c = MakeCommand(kStraightWalk);
    c.a1 = speed;
    c.a2 = x_;
    c.a3 = y_;
    PushCommand(c, 1);
}

void CVillager::PushSwim(uint32_t seconds, bool onBack) {
    CVillagerCommand c = MakeCommand(6, seconds);
    c.a1 = onBack ? 1 : 0;
    PushCommand(c, 0);
}

void CVillager::PushDance(uint32_t seconds) { PushSimple(7, seconds); }
void CVillager::PushWork(uint32_t seconds) { PushSimple(9, seconds); }

void CVillager::PushLeap(int32_t animation, int32_t height, int32_t facing_, int32_t drop) {
    CVillagerCommand c = MakeCommand(11);
    c.a1 = animation;
    c.a2 = height;
    c.a3 = facing_;
    c.a4 = drop;
    PushCommand(c, 0);
}

void CVillager::PushJump(int32_t height) {
    CVillagerCommand c = MakeCommand(12);
    c.a1 = height;
    PushCommand(c, 0);
}

void CVillager::PushBend(uint32_t seconds, int atHead) { PushCommand(MakeCommand(13, seconds), atHead); }
void CVillager::PushEmbrace() { PushSimple(14); }
void CVillager::PushPose4(uint32_t seconds) { PushSimple(15, seconds); }

void CVillager::PushHoldProp(int32_t prop) {
    CVillagerCommand c = MakeCommand(kHoldProp);
    c.a1 = prop;
    PushCommand(c, 0);
}

void CVillager::PushDropProp() { PushSimple(17); }

void CVillager::PushSetGameFlag(int32_t value) {
    CVillagerCommand c = MakeCommand(18);
    c.a1 = value;
    PushCommand(c, 0);
}

void CVillager::PushCallChildren(int32_t activity) { PushNeed(19, activity); }
void CVillager::PushReserveSpot(int32_t entry) { PushNeed(20, entry); }
void CVillager::PushReleaseReservations() { PushSimple(21); }

void CVillager::PushSpawnEffect(int32_t kind, int32_t x_, int32_t y_) {
    CVillagerCommand c = MakeCommand(22);
    c.a1 = kind;
    c.a2 = x_;
    c.a3 = y_;
    PushCommand(c, 0);
}

void CVillager::PushSpawnEffectAtSelfEx(int32_t kind, int32_t dx, int32_t dy, int32_t param) {
    CVillagerCommand c = MakeCommand(23);
    c.a1 = kind;
    c.a2 = dx;
    c.a3 = dy;
    c.a4 = param;
    PushCommand(c, 0);
}

void CVillager::PushSpawnEffectAtSelf(int32_t kind, int32_t dx, int32_t dy) { PushSpawnEffectAtSelfEx(kind, dx, dy, 0); }

void CVillager::PushPlaySound(int32_t sound, float volume, int32_t mode) {
    CVillagerCommand c = MakeCommand(26);
    c.a1 = sound;
    c.a2 = CVillagerCommand::FloatBits(volume);
    c.a3 = mode;
    PushCommand(c, 0);
}

void CVillager::PushStopSounds() { PushSimple(27); }

void CVillager::PushShowNoticeIfSelected(int32_t stringId) {
    CVillagerCommand c = MakeCommand(28);
    c.a1 = stringId;
    PushCommand(c, 0);
}

void CVillager::PushCheer(uint32_t seconds) { PushSimple(31, seconds); }
void CVillager::PushTwirlCW(uint32_t seconds) { PushSimple(32, seconds); }
void CVillager::PushTwirlCCW(uint32_t seconds) { PushSimple(33, seconds); }
void CVillager::PushDisco(uint32_t seconds) { PushSimple(34, seconds); }
void CVillager::PushDoTheMonkey(uint32_t seconds) { PushSimple(35, seconds); }
void CVillager::PushRevel(uint32_t seconds) { PushSimple(36, seconds); }
void CVillager::PushLieDown(uint32_t seconds) { PushSimple(37, seconds); }
void CVillager::PushJoyTwirl(uint32_t seconds) { PushSimple(40, seconds); }

void CVillager::PushPlayAnim(uint32_t seconds, int32_t animation, bool reverse, float speed) {
    CVillagerCommand c = MakeCommand(41, seconds);
    c.a1 = animation;
    c.a2 = reverse ? 1 : 0;
    c.a3 = CVillagerCommand::FloatBits(speed);
    PushCommand(c, 0);
}

void CVillager::PushPlayAnimByName(uint32_t seconds, const char* name, bool reverse, float speed) {
    const int32_t animation = name ? g_animationLibrary.FindAnimation(name) : -1;
    if (animation < 0) return;
    PushPlayAnim(seconds, animation, reverse, speed);
}

// The name-taking commands other than 41 push the index -1 for an unknown name.
void CVillager::PushAnimByIndex(int32_t id, uint32_t seconds, const char* name, bool reverse, float speed) {
    CVillagerCommand c = MakeCommand(id, seconds);
    c.a1 = name ? g_animationLibrary.FindAnimation(name) : -1;
    c.a2 = reverse ? 1 : 0;
    c.a3 = CVillagerCommand::FloatBits(speed);
    PushCommand(c, 0);
}

void CVillager::PushStartEffect(int32_t effect) { PushNeed(42, effect); }
void CVillager::PushStopEffect(int32_t effect) { PushNeed(44, effect); }

void CVillager::PushUseObject(int32_t serial, int32_t frameDelay) {
    if (CVillagerLinks::IsObjectInUse(serial)) return;
    CVillagerCommand c = MakeCommand(45);
    c.a10 = serial;
    c.a11 = frameDelay;
    PushCommand(c, 0);
}

void CVillager::PushReleaseObject(int32_t serial) { PushNeed(46, serial); }
void CVillager::PushRaiseMood(int32_t amount) { PushNeed(48, amount); }
void CVillager::PushLowerMood(int32_t amount) { PushNeed(49, amount); }
void CVillager::PushRaiseHappiness(int32_t amount) { PushNeed(50, amount); }
void CVillager::PushLowerHappiness(int32_t amount) { PushNeed(51, amount); }
void CVillager::PushRaiseEnergy(int32_t amount) { PushNeed(52, amount); }
void CVillager::PushLowerEnergy(int32_t amount) { PushNeed(53, amount); }
void CVillager::PushRaiseHunger(int32_t amount) { PushNeed(54, amount); }
void CVillager::PushLowerHunger(int32_t amount) { PushNeed(55, amount); }
void CVillager::PushRaiseHealth(int32_t amount) { PushNeed(56, amount); }
void CVillager::PushLowerHealth(int32_t amount) { PushNeed(57, amount); }
void CVillager::PushRaiseDirtiness(int32_t amount) { PushNeed(58, amount); }
void CVillager::PushLowerDirtiness(int32_t amount) { PushNeed(59, amount); }
void CVillager::PushRaiseBladder(int32_t amount) { PushNeed(60, amount); }
void CVillager::PushLowerBladder(int32_t amount) { PushNeed(61, amount); }
void CVillager::PushAddGarbage(int32_t amount) { PushNeed(62, amount); }
void CVillager::PushEmptyGarbage() { PushSimple(63); }

void CVillager::PushCheckMail(uint32_t seconds, const char* name, bool reverse, float speed) {
    PushAnimByIndex(64, seconds, name, reverse, speed);
}

void CVillager::PushWriteLetterHome(uint32_t seconds, const char* name, bool reverse, float speed) {
    PushAnimByIndex(65, seconds, name, reverse, speed);
}

void CVillager::PushWorkShift() { PushSimple(66); }

void CVillager::PushAchievementProgress(int32_t achievement, int atHead) {
    CVillagerCommand c = MakeCommand(67);
    c.a10 = achievement;
    PushCommand(c, atHead);
}

void CVillager::PushTryConceive() { PushSimple(68); }
void CVillager::PushDisruptAdults() { PushSimple(69); }
void CVillager::PushScatterClothes() { PushSimple(70); }
void CVillager::PushMarkFlowersWatered() { PushSimple(72); }
void CVillager::PushRemoveVillager() { PushSimple(73); }

void CVillager::PushSpawnCopyWithAnim(uint32_t seconds, const char* name, bool reverse, float speed) {
    PushAnimByIndex(74, seconds, name, reverse, speed);
}

void CVillager::PushDespawn() { PushSimple(75); }
void CVillager::PushPickUpSock() { PushSimple(76); }
void CVillager::PushFinishSockRound() { PushSimple(77); }

void CVillager::PushMoveEffect(int32_t effect, int32_t x_, int32_t y_) {
    CVillagerCommand c = MakeCommand(78);
    c.a10 = effect;
    c.a12 = x_;
    c.a13 = y_;
    PushCommand(c, 0);
}

void CVillager::PushStartActivity(int32_t activity, const CActivityParam& parameter) {
    CVillagerCommand c = MakeCommand(79);
    c.a1 = activity;
    c.SetParamWords(parameter.words);
    PushCommand(c, 0);
}

void CVillager::PushHouseholdActivity(int32_t activity) { PushNeed(80, activity); }

void CVillager::PushTeleport(int32_t x_, int32_t y_) {
    CVillagerCommand c = MakeCommand(82);
    c.a12 = x_;
    c.a13 = y_;
    PushCommand(c, 0);
}

void CVillager::PushTidyUp() { PushSimple(83); }
void CVillager::PushTidyGarden() { PushSimple(84); }
void CVillager::PushSetWeather(int32_t kind) { PushNeed(86, kind); }
