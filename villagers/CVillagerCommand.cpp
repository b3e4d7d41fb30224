/*
 * Runs the fixed command queue that scripts a villager's actions. The Push methods of CVillager
 * pack their arguments into the numbered words of a command and store it, without starting it.
 * UpdateQueue then drives the queue: it pops an expired head, starts the next command, or updates
 * the running one, and picks a new activity once the queue has stayed empty for a moment. Starting
 * and updating go through a handler table shared by all villagers, filled here with simple
 * defaults. Time word a14 is a duration while a command waits and becomes a play-clock deadline
 * when a timed command starts.
 */
#include "villagers/CVillagerCommand.h"

#include <cstring>

#include "engine/kivLog.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"
#include "world/CWalkMap.h"

namespace {

// Slots below this belong to the household, so the value must agree with
// CVillager::kHouseholdSlots. ClearCommandQueue uses it to tell a visitor from a resident.
constexpr int kVisitorFirstSlot = 30;
// Environment effects a visitor may have started; stopped when it leaves.
constexpr int kVisitorEffects[] = {61, 68, 69, 65, 66, 67, 64, 63, 62, 70};

// StartCommand and UpdateCommand ask this before they look up a handler, so a command with an
// unknown id is passed over rather than looked up in the table.
bool IsValidId(eCommand id) { return IsCommandId(CommandIndex(id)); }

// The seconds go into a14 as a plain duration; a start handler such as StartTimed adds the clock
// later. Words not set by the caller keep the defaults of CVillagerCommand.
CVillagerCommand MakeCommand(eCommand id, uint32_t seconds = 0) {
    CVillagerCommand c;
    c.id = id;
    c.a14 = seconds;
    return c;
}

// ---- Neutral stand-ins for the interpreter's handlers ----------------------------------

// The queue ran dry.
void StartEmpty(CVillager& v, CVillagerCommand&, uint32_t) {
    v.StopMoving();
    v.SetCaptionFromString(CVillager::kNothingString);
}

// Turns the duration into a deadline: 30 seconds started at second 1000 become 1030. StartCommand
// takes the clock off again before a restart, so that this addition does not extend the time.
void StartTimed(CVillager&, CVillagerCommand& c, uint32_t now) { c.a14 += now; }

// Ends the command at its first update. The entry stays at the head until UpdateQueue next looks
// for an expired command and pops it.
void UpdateFinish(CVillager&, CVillagerCommand& c, uint32_t) { c.Finish(); }

// Plays its animation for its time.
void StartPlayAnim(CVillager& v, CVillagerCommand& c, uint32_t now) {
    c.a14 += now;
    // The words are those packed by PushPlayAnim: animation index, reverse flag, and the speed as
    // the bits of a float. A change of layout has to be made in both places.
    v.animPlayer.Play(c.a1, c.a2 != 0, CVillagerCommand::BitsFloat(c.a3));
}

// The villager leaves the world.
void UpdateLeave(CVillager& v, CVillagerCommand& c, uint32_t) {
    c.Finish();
    // Only the flag is cleared, which also makes IsPresent false. The record itself stays with the
    // manager and is not destroyed.
    v.inUse = 0;
}

// A walk lands on its target at once.
void UpdateWalk(CVillager& v, CVillagerCommand& c, uint32_t) {
    // A walk to (0, 0) leaves the feet where they are but still finishes, so a target that was not
    // found cannot hold up the queue.
    v.ApplyCommandInstantly(c);
    c.Finish();
}

}  // namespace

// Reads the play clock itself. Code that already holds the time, such as UpdateQueue, passes it in
// so that its decisions in one step use the same second.
bool CVillagerCommand::IsExpired() const { return IsExpired(VillagerNow()); }

// ---- Handler table -----------------------------------------------------------------------

CVillagerCommandHandlers& CVillagerCommandHandlers::Get() {
    // Built at the first call, with the defaults already installed. The one table serves all
    // villagers, and callers get a reference to it, so a handler replaced through it takes effect
    // for everybody.
    static CVillagerCommandHandlers handlers = [] {
        CVillagerCommandHandlers h;
        h.InstallDefaults();
        return h;
    }();
    return handlers;
}

// A null entry is valid: StartCommand and UpdateCommand simply skip that step.
void CVillagerCommandHandlers::Clear() {
    for (int i = 0; i < kIds; ++i) m_start[i] = m_update[i] = nullptr;
}

// Each command ends as its row says, without touching the world.
void CVillagerCommandHandlers::InstallDefaults() {
    // Starts from an empty table, because the rows below set only the handlers they need and would
    // otherwise leave older ones in place.
    Clear();
    for (const CommandTraits& row : kCommandTraits) {
        switch (row.ends) {
        // No update handler is needed here, as the deadline alone ends the command in UpdateQueue.
        case eCommandEnd::Deadline: Start(row.id) = StartTimed; break;
        case eCommandEnd::AtOnce:
        case eCommandEnd::ItsOwn: Update(row.id) = UpdateFinish; break;
        case eCommandEnd::NextFrame:
            // Both handlers are set: the start adds the clock to a14, and the first update
            // finishes the command whatever time is left.
            Start(row.id) = StartTimed;
            Update(row.id) = UpdateFinish;
            break;
        case eCommandEnd::Arrival: Update(row.id) = UpdateWalk; break;
        // Without a handler nothing here ends such a command; it stays at the head until the queue
        // is popped or cleared from elsewhere.
        case eCommandEnd::Never: break;
        }
    }
    // These three come after the loop so that they replace whatever the traits table chose for the
    // same ids.
    Start(eCommand::Empty) = StartEmpty;
    Start(eCommand::PlayAnim) = StartPlayAnim;
    Update(eCommand::Despawn) = UpdateLeave;
}

// ---- The fixed queue ---------------------------------------------------------------------

int CVillagerCommandQueue::Count() const {
    // Counts up to the first Empty slot, which is right only while the queue has no gaps. Push
    // fills the first free slot and Pop closes up from the front, which keeps it so.
    int n = 0;
    while (n < kSlots && m_slots[n].id != eCommand::Empty) ++n;
    return n;
}

// Both forms return false when a command was lost, but not the same one. At the head the new
// command is stored and the last one falls off; at the tail the new command is the one refused.
bool CVillagerCommandQueue::Push(const CVillagerCommand& command, bool atHead) {
    if (atHead) {
        // Has to be read before the shift, which overwrites the last slot.
        const bool full = m_slots[kSlots - 1].id != eCommand::Empty;
        // The ranges overlap, so this must be memmove and not memcpy. The raw copy also requires
        // CVillagerCommand to stay trivially copyable.
        std::memmove(&m_slots[1], &m_slots[0], sizeof(CVillagerCommand) * (kSlots - 1));
        m_slots[0] = command;
        return !full;
    }
    for (CVillagerCommand& slot : m_slots) {
        if (slot.id != eCommand::Empty) continue;
        slot = command;
        return true;
    }
    return false;
}

void CVillagerCommandQueue::Pop() {
    std::memmove(&m_slots[0], &m_slots[1], sizeof(CVillagerCommand) * (kSlots - 1));
    // The shift leaves a second copy of the last command here; without the reset a full queue
    // would run it twice.
    m_slots[kSlots - 1] = CVillagerCommand{};
}

void CVillagerCommandQueue::Clear() {
    for (CVillagerCommand& slot : m_slots) slot = CVillagerCommand{};
}

// ---- Queue operations of the villager ----------------------------------------------------

bool CVillager::PushCommand(const CVillagerCommand& command, int atHead) {
    // False does not always mean that the new command is missing: with atHead == 1 it is in the
    // queue and an older one was pushed out.
    if (queue.Push(command, atHead == 1)) return true;
    LogQueueFull(command.id, atHead == 1 ? "pushed out the last one" : "was dropped");
    return false;
}

void CVillager::LogQueueFull(eCommand command, const char* what) {
    // The flag is set by the first loss and not cleared here, so a script that overflows by ten
    // commands writes one line and not ten.
    if (queueFullLogged) return;
    queueFullLogged = 1;
    kivLog::Write("Command queue of villager %d is full during activity %d: command %d %s", slotIndex, currentActivity,
                  CommandIndex(command), what);
}

// The pause is lifted before the next command starts, so a start handler that sets it again is not
// undone. With startNext false the new head waits unstarted.
void CVillager::PopCommand(bool startNext) {
    queue.Pop();
    autonomyPaused = 0;
    if (startNext) StartCommand();
}

// Runs the start handler of the head, also when that command was started before. A deadline of
// 1030 restarted at second 1010 is first cut back to 20, and StartTimed then makes it 1030 again.
// A fresh 30 at second 1000 is below the clock and is left as it is.
void CVillager::StartCommand() {
    // An offset left over from the previous command must not carry into this one.
    verticalOffset = 0;
    const uint32_t now = VillagerNow();
    CVillagerCommand& head = queue.Head();
    // A command started again keeps the deadline it got the first time.
    if (head.a14 >= now) head.a14 -= now;
    if (!IsValidId(head.id)) return;
    if (auto handler = CVillagerCommandHandlers::Get().Start(head.id)) handler(*this, head, now);
}

void CVillager::UpdateCommand() {
    CVillagerCommand& head = queue.Head();
    if (!IsValidId(head.id)) return;
    if (auto handler = CVillagerCommandHandlers::Get().Update(head.id)) handler(*this, head, VillagerNow());
}

// Does one thing per call: replace an expired head, update the running command, or wait and decide
// when idle. The expiry check comes first, so a command that reached its deadline gets no further
// update.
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
    // Reached only with an empty queue: a prop left over from the last activity is given up, or
    // replaced by the belly prop during a pregnancy.
    SetHeldProp(IsPregnant() ? kBellyProp : -1);
    if (nextDecisionTime != 0 && nextDecisionTime <= now) {
        // Cleared before the choice, so that the next idle spell starts its own wait and a time
        // set by the chosen activity is not wiped afterwards.
        nextDecisionTime = 0;
        // The stance is set before the choice, so the new activity can still change it.
        posture = 16;
        bodyPose = 46;
        facing = 6;
        ChooseAutonomousActivity();
        return;
    }
    // The first idle call only sets the time. A queue found empty at second 500 leads to a
    // decision at 501 at the earliest, and a command pushed in between is run first.
    if (nextDecisionTime == 0) nextDecisionTime = now + 1;
}

// Abandons whatever the villager is doing and brings it back to a neutral state. With keepVisitor
// false, a visitor is dismissed instead: its effects stop, its record is freed, and the steps
// below are skipped.
void CVillager::ClearCommandQueue(bool keepVisitor) {
    if (IsPresent() && !isCopy) {
        if (!keepVisitor && slotIndex >= kVisitorFirstSlot) {
            for (int effect : kVisitorEffects) CVillagerLinks::StopEnvironmentEffect(effect);
            inUse = 0;
            return;
        }
        // Feet can be on a blocked cell when a command is cut short. A straight walk is completed
        // by putting them on its target; otherwise a free point is searched around them. This
        // reads the head command, so it must come before the queue is cleared.
        const WorldPoint feet = GetFeetPos();
        if (g_WalkMap.IsBlocked(feet.x, feet.y)) {
            const CVillagerCommand& head = queue.Head();
            WorldPoint to{head.a2, head.a3};
            if (head.id != eCommand::WalkStraightTo)
                g_WalkMap.FindFreePointNear(to, feet.x, feet.y, 1000, 1000, true, true, 0);
            // (0, 0) is the search's "nothing free": stay rather than jump to the corner.
            if (head.id == eCommand::WalkStraightTo || to.x != 0 || to.y != 0) SetFeetPos(to.x, to.y);
        }
    }
    // Must come before Clear, which would throw away the release commands that this looks for.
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
    // Releases are run through the start handler alone, so without one there is nothing to do.
    const auto release = CVillagerCommandHandlers::Get().Start(eCommand::ReleaseObject);
    if (!release) return;
    const uint32_t now = VillagerNow();
    for (int i = 0; i < kQueueSlots && queue.At(i).id != eCommand::Empty; ++i) {
        CVillagerCommand& c = queue.At(i);
        if (c.id != eCommand::ReleaseObject) continue;
        bool useStillWaiting = false;
        // The search begins at 1 because the head counts as already started. With UseObject 7 in
        // slot 0 and its release in slot 3, the release runs. With a walk in slot 0, UseObject 7
        // in slot 1 and the release in slot 2, it is skipped.
        for (int j = 1; j < i && !useStillWaiting; ++j)
            useStillWaiting = queue.At(j).id == eCommand::UseObject && queue.At(j).a10 == c.a10;
        if (!useStillWaiting) release(*this, c, now);
    }
}

// Passing true keeps a visitor's record in use. With the decision time at 0, the next idle
// UpdateQueue starts a new wait instead of acting on an old time.
void CVillager::ResetCommandQueue() {
    nextDecisionTime = 0;
    ClearCommandQueue(true);
}

// Called for a walk that cannot go on. It first tries a free point close to the target, or, if the
// head is not a usable walk, skips to a walk waiting right behind it. When neither works the whole
// queue is cleared, which also dismisses a visitor.
void CVillager::ReplanBlockedWalk() {
    CVillagerCommand& head = queue.Head();
    if (head.id == eCommand::WalkTo && head.a2 != 0) {
        WorldPoint to;
        g_WalkMap.FindFreePointNear(to, head.a2, head.a3, 24, 24, true, true, 0);
        if (to.x != 0 || to.y != 0) {
            const WorldPoint feet = GetFeetPos();
            if (path.PlanPath(feet.x, feet.y, to.x, to.y, true)) {
                // The target is rewritten only after a path was found, so the log line below still
                // names the old one. The restart then sets off for the new point.
                head.a2 = to.x;
                head.a3 = to.y;
                StartCommand();
                return;
            }
            kivLog::Write("Blocked Plan FollowPath failed going to destination (%d,%d)!  Peep (%s) was doing %s",
                          head.a2, head.a3, identity.firstName, caption);
        }
    } else if (queue.At(1).id == eCommand::WalkTo) {
        PopCommand(true);
        return;
    }
    // Also reached when the head walk found no free point or no path; a second walk waiting behind
    // it is not tried in that case.
    ClearCommandQueue(false);
}

// Covers only the two walks and HoldProp; other commands have no effect here. It does not finish
// or pop the command, which is left to the caller.
void CVillager::ApplyCommandInstantly(const CVillagerCommand& command) {
    // A walk to (0, 0) is one whose spot was not found: there is nowhere to put the feet.
    if (command.id == eCommand::WalkTo || command.id == eCommand::WalkStraightTo) {
        if (command.a2 != 0 || command.a3 != 0) SetFeetPos(command.a2, command.a3);
    } else if (command.id == eCommand::HoldProp) {
        SetHeldProp(command.a1);
    }
}

// ---- Typed pushes ------------------------------------------------------------------------

// A command with no words but its id and time word.
void CVillager::PushSimple(eCommand id, uint32_t seconds) { PushCommand(MakeCommand(id, seconds), 0); }

// Puts one number into a10. Besides amounts, it carries object serials, effects, spot entries,
// activities and weather kinds for the pushes below.
void CVillager::PushNeed(eCommand id, int32_t amount) {
    CVillagerCommand c = MakeCommand(id);
    c.a10 = amount;
    PushCommand(c, 0);
}

// The callers below pass -1 for a facing or head direction they do not choose.
void CVillager::PushPoseFacing(uint32_t seconds, int32_t posture_, int32_t facing_, int32_t head) {
    CVillagerCommand c = MakeCommand(eCommand::Pose, seconds);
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
    CVillagerCommand c = MakeCommand(eCommand::PoseShakeHead, seconds);
    c.a1 = posture_;
    c.a2 = -1;
    c.a3 = -1;
    PushCommand(c, 0);
}

// Speed in a1 and the target in a2 and a3 is the layout that ApplyCommandInstantly,
// ReplanBlockedWalk and ClearCommandQueue read back, so it must stay the same for both kinds of
// walk.
void CVillager::PushWalkTo(int32_t x_, int32_t y_, int32_t speed, int atHead) {
    CVillagerCommand c = MakeCommand(eCommand::WalkTo);
    c.a1 = speed;
    c.a2 = x_;
    c.a3 = y_;
    PushCommand(c, atHead);
}

// The cell is picked now, at the push, and not when the walk starts. If none is found no command
// is added, and the rest of the script goes on from where the villager stands.
void CVillager::PushWalkToZone(eSpot spot, int32_t speed, int atHead) {
    WorldPoint to;
    g_WalkMap.FindRandomSpotCell(to, Code(spot));
    // (0, 0) is the walk map's "no such cell": the villager stays where it is rather
    // than setting off for the corner of the world.
    if (to.x == 0 && to.y == 0) return;
    PushWalkTo(to.x, to.y, speed, atHead);
}

void CVillager::PushWalkToFreeSpotNear(int32_t x_, int32_t y_, int32_t w, int32_t h, int32_t speed, int atHead,
                                       bool allowSpots) {
    WorldPoint to;
    // The point is free at the time of the push only. If it is blocked by the time of the walk,
    // ReplanBlockedWalk can look for another.
    g_WalkMap.FindFreePointNear(to, x_, y_, w, h, true, allowSpots, 0);
    if (to.x == 0 && to.y == 0) return;  // nothing free: no walk to the corner
    PushWalkTo(to.x, to.y, speed, atHead);
}

void CVillager::PushWalkNear(int32_t x_, int32_t y_, int32_t w, int32_t h, int32_t speed, int atHead,
                             bool allowSpots) {
    PushWalkToFreeSpotNear(x_, y_, w, h, speed, atHead, allowSpots);
}

void CVillager::PushWalkStraightTo(int32_t x_, int32_t y_, int32_t speed) {
    CVillagerCommand c = MakeCommand(eCommand::WalkStraightTo);
    c.a1 = speed;
    c.a2 = x_;
    c.a3 = y_;
    // Goes in front of the running command, unlike the other walks, which let the caller choose.
    // The interrupted command moves to slot 1 and is started again later, where StartCommand
    // preserves a deadline still ahead.
    PushCommand(c, 1);
}

void CVillager::PushSwim(uint32_t seconds, bool onBack) {
    CVillagerCommand c = MakeCommand(eCommand::Swim, seconds);
    c.a1 = onBack ? 1 : 0;
    PushCommand(c, 0);
}

void CVillager::PushDance(uint32_t seconds) { PushSimple(eCommand::Dance, seconds); }
void CVillager::PushWork(uint32_t seconds) { PushSimple(eCommand::Work, seconds); }

void CVillager::PushLeap(int32_t animation, int32_t height, int32_t facing_, int32_t drop) {
    CVillagerCommand c = MakeCommand(eCommand::Leap);
    c.a1 = animation;
    c.a2 = height;
    c.a3 = facing_;
    c.a4 = drop;
    PushCommand(c, 0);
}

void CVillager::PushJump(int32_t height) {
    CVillagerCommand c = MakeCommand(eCommand::Jump);
    c.a1 = height;
    PushCommand(c, 0);
}

void CVillager::PushBend(uint32_t seconds, int atHead) { PushCommand(MakeCommand(eCommand::Bend, seconds), atHead); }
void CVillager::PushEmbrace() { PushSimple(eCommand::Embrace); }
void CVillager::PushPose4(uint32_t seconds) { PushSimple(eCommand::Pose4, seconds); }

void CVillager::PushHoldProp(int32_t prop) {
    CVillagerCommand c = MakeCommand(eCommand::HoldProp);
    c.a1 = prop;
    PushCommand(c, 0);
}

void CVillager::PushDropProp() { PushSimple(eCommand::DropProp); }

void CVillager::PushSetGameFlag(int32_t value) {
    CVillagerCommand c = MakeCommand(eCommand::SetGameFlag);
    c.a1 = value;
    PushCommand(c, 0);
}

void CVillager::PushCallChildren(int32_t activity) { PushNeed(eCommand::CallChildren, activity); }
void CVillager::PushReserveSpot(int32_t entry) { PushNeed(eCommand::ReserveSpot, entry); }
void CVillager::PushReleaseReservations() { PushSimple(eCommand::ReleaseReservations); }

void CVillager::PushSpawnEffect(int32_t kind, int32_t x_, int32_t y_) {
    CVillagerCommand c = MakeCommand(eCommand::SpawnEffect);
    c.a1 = kind;
    c.a2 = x_;
    c.a3 = y_;
    PushCommand(c, 0);
}

void CVillager::PushSpawnEffectAtSelfEx(int32_t kind, int32_t dx, int32_t dy, int32_t param) {
    CVillagerCommand c = MakeCommand(eCommand::SpawnEffectAtSelf);
    c.a1 = kind;
    c.a2 = dx;
    c.a3 = dy;
    c.a4 = param;
    PushCommand(c, 0);
}

void CVillager::PushSpawnEffectAtSelf(int32_t kind, int32_t dx, int32_t dy) { PushSpawnEffectAtSelfEx(kind, dx, dy, 0); }

void CVillager::PushPlaySound(int32_t sound, float volume, int32_t mode) {
    CVillagerCommand c = MakeCommand(eCommand::PlaySound);
    c.a1 = sound;
    // The words are integers, so the volume travels as the bits of the float; a plain conversion
    // would turn 0.5 into 0.
    c.a2 = CVillagerCommand::FloatBits(volume);
    c.a3 = mode;
    PushCommand(c, 0);
}

void CVillager::PushStopSounds() { PushSimple(eCommand::StopSounds); }

void CVillager::PushShowNoticeIfSelected(int32_t stringId) {
    CVillagerCommand c = MakeCommand(eCommand::ShowNoticeIfSelected);
    c.a1 = stringId;
    PushCommand(c, 0);
}

void CVillager::PushCheer(uint32_t seconds) { PushSimple(eCommand::Cheer, seconds); }
void CVillager::PushTwirlCW(uint32_t seconds) { PushSimple(eCommand::TwirlCW, seconds); }
void CVillager::PushTwirlCCW(uint32_t seconds) { PushSimple(eCommand::TwirlCCW, seconds); }
void CVillager::PushDisco(uint32_t seconds) { PushSimple(eCommand::Disco, seconds); }
void CVillager::PushDoTheMonkey(uint32_t seconds) { PushSimple(eCommand::DoTheMonkey, seconds); }
void CVillager::PushRevel(uint32_t seconds) { PushSimple(eCommand::Revel, seconds); }
void CVillager::PushLieDown(uint32_t seconds) { PushSimple(eCommand::LieDown, seconds); }
void CVillager::PushJoyTwirl(uint32_t seconds) { PushSimple(eCommand::JoyTwirl, seconds); }

void CVillager::PushPlayAnim(uint32_t seconds, int32_t animation, bool reverse, float speed) {
    CVillagerCommand c = MakeCommand(eCommand::PlayAnim, seconds);
    c.a1 = animation;
    c.a2 = reverse ? 1 : 0;
    c.a3 = CVillagerCommand::FloatBits(speed);
    PushCommand(c, 0);
}

// A null or unknown name adds nothing, so StartPlayAnim is not handed the index -1 from here.
void CVillager::PushPlayAnimByName(uint32_t seconds, const char* name, bool reverse, float speed) {
    const int32_t animation = name ? g_animationLibrary.FindAnimation(name) : -1;
    if (animation < 0) return;
    PushPlayAnim(seconds, animation, reverse, speed);
}

// The name-taking commands other than PlayAnim push the index -1 for an unknown name.
void CVillager::PushAnimByIndex(eCommand id, uint32_t seconds, const char* name, bool reverse, float speed) {
    // The command is queued even without an animation, so its handler still runs and has to cope
    // with -1 in a1.
    CVillagerCommand c = MakeCommand(id, seconds);
    c.a1 = name ? g_animationLibrary.FindAnimation(name) : -1;
    c.a2 = reverse ? 1 : 0;
    c.a3 = CVillagerCommand::FloatBits(speed);
    PushCommand(c, 0);
}

void CVillager::PushStartEffect(int32_t effect) { PushNeed(eCommand::StartEffect, effect); }
void CVillager::PushStopEffect(int32_t effect) { PushNeed(eCommand::StopEffect, effect); }

void CVillager::PushUseObject(int32_t serial, int32_t frameDelay) {
    // The check is made at the push, while the object is marked only when the command runs.
    if (CVillagerLinks::IsObjectInUse(serial)) return;
    CVillagerCommand c = MakeCommand(eCommand::UseObject);
    // The serial must be in a10, where PushReleaseObject also puts it: RunQueuedObjectReleases
    // pairs the two commands by comparing that word.
    c.a10 = serial;
    c.a11 = frameDelay;
    PushCommand(c, 0);
}

void CVillager::PushReleaseObject(int32_t serial) { PushNeed(eCommand::ReleaseObject, serial); }
void CVillager::PushRaiseMood(int32_t amount) { PushNeed(eCommand::RaiseMood, amount); }
void CVillager::PushLowerMood(int32_t amount) { PushNeed(eCommand::LowerMood, amount); }
void CVillager::PushRaiseHappiness(int32_t amount) { PushNeed(eCommand::RaiseHappiness, amount); }
void CVillager::PushLowerHappiness(int32_t amount) { PushNeed(eCommand::LowerHappiness, amount); }
void CVillager::PushRaiseEnergy(int32_t amount) { PushNeed(eCommand::RaiseEnergy, amount); }
void CVillager::PushLowerEnergy(int32_t amount) { PushNeed(eCommand::LowerEnergy, amount); }
void CVillager::PushRaiseHunger(int32_t amount) { PushNeed(eCommand::RaiseHunger, amount); }
void CVillager::PushLowerHunger(int32_t amount) { PushNeed(eCommand::LowerHunger, amount); }
void CVillager::PushRaiseHealth(int32_t amount) { PushNeed(eCommand::RaiseHealth, amount); }
void CVillager::PushLowerHealth(int32_t amount) { PushNeed(eCommand::LowerHealth, amount); }
void CVillager::PushRaiseDirtiness(int32_t amount) { PushNeed(eCommand::RaiseDirtiness, amount); }
void CVillager::PushLowerDirtiness(int32_t amount) { PushNeed(eCommand::LowerDirtiness, amount); }
void CVillager::PushRaiseBladder(int32_t amount) { PushNeed(eCommand::RaiseBladder, amount); }
void CVillager::PushLowerBladder(int32_t amount) { PushNeed(eCommand::LowerBladder, amount); }
void CVillager::PushAddGarbage(int32_t amount) { PushNeed(eCommand::AddGarbage, amount); }
void CVillager::PushEmptyGarbage() { PushSimple(eCommand::EmptyGarbage); }

void CVillager::PushCheckMail(uint32_t seconds, const char* name, bool reverse, float speed) {
    PushAnimByIndex(eCommand::CheckMail, seconds, name, reverse, speed);
}

void CVillager::PushWriteLetterHome(uint32_t seconds, const char* name, bool reverse, float speed) {
    PushAnimByIndex(eCommand::WriteLetterHome, seconds, name, reverse, speed);
}

void CVillager::PushWorkShift() { PushSimple(eCommand::WorkShift); }

void CVillager::PushAchievementProgress(int32_t achievement, int atHead) {
    CVillagerCommand c = MakeCommand(eCommand::AchievementProgress);
    c.a10 = achievement;
    PushCommand(c, atHead);
}

void CVillager::PushTryConceive() { PushSimple(eCommand::TryConceive); }
void CVillager::PushDisruptAdults() { PushSimple(eCommand::DisruptAdults); }
void CVillager::PushScatterClothes() { PushSimple(eCommand::ScatterClothes); }
void CVillager::PushMarkFlowersWatered() { PushSimple(eCommand::MarkFlowersWatered); }
void CVillager::PushRemoveVillager() { PushSimple(eCommand::RemoveVillager); }

void CVillager::PushSpawnCopyWithAnim(uint32_t seconds, const char* name, bool reverse, float speed) {
    PushAnimByIndex(eCommand::SpawnCopyWithAnim, seconds, name, reverse, speed);
}

// With the default handlers this frees the record through UpdateLeave, while RemoveVillager only
// ends as its traits row says.
void CVillager::PushDespawn() { PushSimple(eCommand::Despawn); }
void CVillager::PushPickUpSock() { PushSimple(eCommand::PickUpSock); }
void CVillager::PushFinishSockRound() { PushSimple(eCommand::FinishSockRound); }

void CVillager::PushMoveEffect(int32_t effect, int32_t x_, int32_t y_) {
    CVillagerCommand c = MakeCommand(eCommand::MoveEffect);
    c.a10 = effect;
    // The position goes into a12 and a13, because a10 already names the effect; Teleport uses the
    // same two words.
    c.a12 = x_;
    c.a13 = y_;
    PushCommand(c, 0);
}

void CVillager::PushStartActivity(int32_t activity, const CActivityParam& parameter) {
    CVillagerCommand c = MakeCommand(eCommand::StartActivity);
    c.a1 = activity;
    // The parameter travels inside the command and is there when the activity starts later.
    // PushHouseholdActivity carries only the id, and in a10 rather than a1.
    c.SetParamWords(parameter.words);
    PushCommand(c, 0);
}

void CVillager::PushHouseholdActivity(int32_t activity) { PushNeed(eCommand::HouseholdActivity, activity); }

void CVillager::PushTeleport(int32_t x_, int32_t y_) {
    CVillagerCommand c = MakeCommand(eCommand::Teleport);
    // Not the a2 and a3 of a walk, so code that reads a walk target does not find this one.
    c.a12 = x_;
    c.a13 = y_;
    PushCommand(c, 0);
}

void CVillager::PushTidyUp() { PushSimple(eCommand::TidyUp); }
void CVillager::PushTidyGarden() { PushSimple(eCommand::TidyGarden); }
void CVillager::PushSetWeather(int32_t kind) { PushNeed(eCommand::SetWeather, kind); }
