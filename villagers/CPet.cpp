// The pet record: its command queue, the per-frame step and the player's handling.
#include "villagers/CPet.h"

#include <bit>
#include <cstring>

#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "villagers/CPetBehaviors.h"
#include "villagers/CPetBehaviorTable.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerManager.h"
#include "world/CCamera.h"
#include "world/CEnvironmentalSound.h"
#include "world/CFloatingAnim.h"
#include "world/CWalkMap.h"
#include "world/DropZones.h"

namespace {

// Each petting adds 30, and each Step takes 1 away while the value is positive. From zero, two
// pettings reach at most 60, just under the 61 that OnPetted tests for. A third gets there if no
// more than 29 steps were lost in between: 90 - 29 = 61.
constexpr int kPettingGain = 30;
constexpr int kGoOutContentment = 61;
constexpr int kFollowSpeed = 200;

bool IsRestZone(int zone) { return zone == 34 || zone == 35 || zone == 66; }

// A negative id means no sound, which is what GetSpeciesSound returns for a turtle. Without a
// playSound link the call does nothing.
void PlayCall(int sound) {
    if (sound < 0) return;
    const auto& play = theSubsystemLinks::Get().playSound;
    if (play) play(sound);
}

}  // namespace

CPetLinks& CPetLinks::Get() {
    static CPetLinks links;
    return links;
}

// A clock set in CPetLinks takes precedence over the villagers' clock. Command deadlines are
// compared with this value, so changing the clock while commands run shifts when they end.
uint32_t PetNow() {
    const auto& now = CPetLinks::Get().now;
    return now ? now() : VillagerNow();
}

CPet::CPet() = default;

// ---- Queue -----------------------------------------------------------------------------

void CPet::PushCommand(int32_t id, const int32_t (&args)[11], bool atHead) {
    PetCommand c;
    c.id = id;
    std::memcpy(c.a, args, sizeof c.a);
    if (atHead) {
        // The shift discards whatever stood in the last slot. Pushing only stores the command;
        // starting it is left to StartCommand.
        std::memmove(&queue[1], &queue[0], sizeof(PetCommand) * (kQueueSize - 1));
        queue[0] = c;
        return;
    }
    for (PetCommand& slot : queue)
        if (slot.id == 0) {
            slot = c;
            return;
        }
    // A full queue drops the command.
}

void CPet::PushCommand(int32_t id, std::initializer_list<int32_t> args, bool atHead) {
    // Arguments that are not given stay 0, so a short list leaves a11 at 0, meaning no time limit.
    // Values past the eleventh are dropped.
    int32_t a[11] = {};
    int n = 0;
    for (int32_t v : args)
        if (n < 11) a[n++] = v;
    PushCommand(id, a, atHead);
}

void CPet::PopCommand(bool startNext) {
    std::memmove(&queue[0], &queue[1], sizeof(PetCommand) * (kQueueSize - 1));
    // The shift leaves a second copy of the last command here. Clearing the id frees the slot, and
    // clearing a11 keeps an old deadline from lingering in it.
    queue[kQueueSize - 1].id = 0;
    queue[kQueueSize - 1].Arg(11) = 0;
    if (startNext) StartCommand();
}

void CPet::ClearCommandQueue() {
    const WorldPoint feet = GetFeetPosition();
    // The feet may be on blocked ground when the queue is cut short. A path step's own target, in
    // a2 and a3, is used if there is one; otherwise the walk map searches nearby, and a result
    // whose x is not above 0 leaves the pet where it is. This must come before the loop below,
    // which wipes the head's id.
    if (IsBlockedAt(feet.x, feet.y)) {
        if (queue[0].id == ePetCmd_PathStep) {
            SetFeetPosition(queue[0].Arg(2), queue[0].Arg(3));
        } else {
            WorldPoint p;
            g_WalkMap.FindFreePointNear(p, feet.x, feet.y, 1000, 1000, true, true, 0);
            if (p.x > 0) SetFeetPosition(p.x, p.y);
        }
    }
    for (PetCommand& c : queue) {
        c.id = 0;
        c.Arg(11) = 0;
    }
    state = 2;
    StopMoving();
}

void CPet::PushWander(int32_t seconds, int32_t speed) {
    // The nine zeros put the time budget in a11, where StartDeadline and Step look for it.
    PushCommand(ePetCmd_Wander, {speed, 0, 0, 0, 0, 0, 0, 0, 0, 0, seconds}, false);
}

void CPet::PushPlayAnim(int32_t seconds, int32_t poseState) {
    PushCommand(ePetCmd_HoldPose, {poseState, -1, -1, 0, 0, 0, 0, 0, 0, 0, seconds}, false);
}

void CPet::PushWalkTo(int32_t tx, int32_t ty, int32_t speed, bool atHead) {
    PushCommand(ePetCmd_WalkTo, {speed, tx, ty}, atHead);
}

// Goes to the head so that the step is walked before the command already there.
void CPet::PushPathStep(int32_t tx, int32_t ty, int32_t speed) { PushCommand(ePetCmd_PathStep, {speed, tx, ty}, true); }

void CPet::PushFollowVillager(int32_t villager, int32_t speed, bool atHead) {
    PushCommand(ePetCmd_FollowVillager, {speed, 0, 0, 0, villager}, atHead);
}

void CPet::PushFollowPet(int32_t pet, int32_t speed, bool atHead) {
    PushCommand(ePetCmd_FollowPet, {speed, 0, 0, 0, pet}, atHead);
}

void CPet::PushAnimation(int32_t seconds, int32_t animation, bool reverse, float speed) {
    // The speed travels in a3 as its raw bits, 0.5f as 0x3F000000, and StartCommand turns it back
    // the same way. A plain conversion to int would make it 0.
    PushCommand(ePetCmd_Animation, {animation, reverse ? 1 : 0, std::bit_cast<int32_t>(speed), 0, 0, 0, 0, 0, 0, 0, seconds},
                false);
}

void CPet::PushSound(int32_t sound, float volume, int32_t mode) {
    PushCommand(ePetCmd_Sound, {sound, std::bit_cast<int32_t>(volume), mode}, false);
}

void CPet::StartDeadline(PetCommand& c) {
    // Turns a budget into an end time: 3 seconds started at 5000 become 5003, and Step pops the
    // command once the clock reads 5004. Call it once per start, since a second call would add the
    // clock again. A budget of 0 stays 0.
    if (c.Arg(11) != 0) c.Arg(11) = static_cast<int32_t>(PetNow() + static_cast<uint32_t>(c.Arg(11)));
}

void CPet::StartCommand() {
    PetCommand& c = queue[0];
    switch (c.id) {
        // A free slot also has id 0, so popping the last command with startNext set ends in
        // StopMoving.
        case ePetCmd_Stop: StopMoving(); break;
        case ePetCmd_Wander:
            StartDeadline(c);
            StartWander();
            break;
        case ePetCmd_HoldPose:
            StartDeadline(c);
            StartPlayState();
            break;
        case ePetCmd_WalkTo: StartWalk(); break;
        case ePetCmd_FollowVillager:
        case ePetCmd_FollowPet:
            StartDeadline(c);
            StartFollow();
            break;
        case ePetCmd_Jump: StartJump(); break;
        case ePetCmd_Animation:
            StartDeadline(c);
            // A speed of 0 makes Play take the animation's own speed. UpdateCommand has no case
            // for this command or for LieDown, so they last until the deadline in a11 passes or
            // the queue is cleared.
            anim.Play(c.Arg(1), (c.Arg(2) & 0xFF) != 0, std::bit_cast<float>(c.Arg(3)));
            break;
        case ePetCmd_LieDown:
            StartDeadline(c);
            StopMoving();
            anim.Play(CPetAnimTable::kLieAnimation, false, 0.0f);
            break;
        default: break;
    }
}

void CPet::UpdateCommand() {
    PetCommand& c = queue[0];
    switch (c.id) {
        case ePetCmd_Wander: UpdateWander(); break;
        case ePetCmd_WalkTo: UpdateWalk(); break;
        case ePetCmd_PathStep: UpdatePathStep(); break;
        case ePetCmd_FollowVillager: UpdateFollow(false); break;
        case ePetCmd_FollowPet: UpdateFollow(true); break;
        case ePetCmd_WalkByPath: UpdateWalkByPath(); break;
        case ePetCmd_Jump: UpdateJump(); break;
        case ePetCmd_WorldAnim:
            g_floatingAnims.Add(c.Arg(1), c.Arg(2), c.Arg(3), 0, false, -1, 4, false);
            // One-shot commands mark themselves finished with 1, a time the clock has already
            // passed, so that a following Step pops them and starts the next command.
            c.Arg(11) = 1;
            break;
        case ePetCmd_WorldAnimAtPet:
            g_floatingAnims.Add(c.Arg(1), x + c.Arg(2), y + c.Arg(3), 0, false, -1, 8, false);
            c.Arg(11) = 1;
            break;
        case ePetCmd_Sound:
            if (CEnvironmentalSound* sounds = CEnvironmentalSound::GetInstance())
                sounds->Start(c.Arg(1), index, static_cast<uint32_t>(c.Arg(3)), x, y, 0.0f, std::bit_cast<float>(c.Arg(2)));
            c.Arg(11) = 1;
            break;
        case ePetCmd_StopSounds:
            if (CEnvironmentalSound* sounds = CEnvironmentalSound::GetInstance()) sounds->StopOwner(index);
            c.Arg(11) = 1;
            break;
        case ePetCmd_StartBehavior: {
            const int behaviorId = c.Arg(1);
            CActivityParam p;
            // The words are copied out first because c refers to queue[0], which ClearCommandQueue
            // wipes. The behaviour id is in a1 and the parameter words begin at a2.
            for (int i = 0; i < CActivityParam::kWords; ++i) p.words[i] = c.Arg(2 + i);
            ClearCommandQueue();
            StartBehavior(behaviorId, p);
            break;
        }
        default: break;
    }
}

bool CPet::StartBehavior(int behaviorId, CActivityParam parameter) {
    // The table is filled on first use: it is a global of another file, so filling it
    // while globals are being built could run before it exists.
    static const bool registered = (RegisterPetBehaviors(), true);
    (void)registered;
    // Recorded before the dispatch, so it holds the new id even when Dispatch returns false.
    behavior = behaviorId;
    return g_PetBehaviorTable.Dispatch(this, behaviorId, parameter);
}

// ---- Per-frame step ----------------------------------------------------------------------

void CPet::Update() {
    // While the pet is held, its commands, contentment and animation all wait.
    if (dragged) return;
    Step();
    // Runs after Step, so a new animation frame has the last word on cell and facing.
    anim.Advance(&cell, &facing);
}

void CPet::Step() {
    if (contentment > 0) --contentment;
    const uint32_t now = PetNow();
    const PetCommand& head = queue[0];
    if (head.id != 0 && head.Arg(11) != 0 && static_cast<uint32_t>(head.Arg(11)) < now) {
        // The next command is started here but gets its first update in a later Step.
        PopCommand(true);
        return;
    }
    if (head.id != 0) {
        UpdateCommand();
        return;
    }
    // Zero means that no wait is running. With the clock at 100, the first idle Step sets the
    // timer to 101, and a later Step chooses a behaviour once the clock gets there.
    if (idleTimer == 0) {
        idleTimer = now + 1;
        return;
    }
    if (idleTimer <= now) {
        idleTimer = 0;
        state = 16;
        cell = kSeatedCell;
        facing = 1;
        ChooseIdleBehavior();
    }
}

// ---- Life --------------------------------------------------------------------------------

void CPet::ResetIdleTimer() {
    idleTimer = 0;
    if (active) ClearCommandQueue();
}

void CPet::Reset() {
    active = 0;
    contentment = 0;
    const int32_t rx = RandomInt(100);
    const int32_t ry = RandomInt(150);
    x = 234 + rx;
    y = 1700 + ry;
    const int32_t rvx = RandomInt(75);
    const int32_t rvy = RandomInt(75);
    vx = rvx;
    vy = rvy;
    remX = remY = 0;
    facing = 0;
    prevFacing = lastRawFacing = -1;  // a new pet in the slot turns without the old one's history
    ResetIdleTimer();
    timer[0] = 0;
    timer[1] = PetNow();
    timer[2] = 0;
    anim.Reset();
    state = 2;
    cell = kSeatedCell;
    jumpCounter = 0;
    jumpHeight = 0;
    drawLayer = 6;
    species = 0;
}

void CPet::Spawn(int32_t newSpecies, int32_t newKind, int32_t sx, int32_t sy) {
    Reset();
    behavior = 0;
    active = 1;
    // Reset made this call with active at 0, which left any old commands in the queue. With active
    // at 1 they are cleared.
    ResetIdleTimer();
    species = newSpecies;
    kind = newKind;
    const bool turtle = species == ePet_Turtle;
    speedFactor = turtle ? 0.12f : 1.0f;
    anim.minSpeed = turtle ? 0.12f : 0.0f;
    x = sx != 0 ? sx : 425 + RandomInt(78);
    y = sy != 0 ? sy : 1400 + RandomInt(66);
    // The point from above is the sprite's corner, and the anchor turns it into a feet position.
    // With an anchor of (45, 48), a corner at (400, 1400) puts the feet at (445, 1448), and x and
    // y become 417 and 1398.
    const CPetPoint anchor = g_PetAnimTable.GetSecondPoint(56, 0, GetKindIndex(), 1.0f, nullptr, nullptr);
    SetFeetPosition(x + anchor.x, y + anchor.y);
    WorldPoint feet = GetFeetPosition();
    if (IsBlockedAt(feet.x, feet.y)) {
        g_WalkMap.FindOpenPointNear(feet, feet.x, feet.y, -1, false);
        SetFeetPosition(feet.x, feet.y);
    }
    OnDropped();
    vx = vy = remX = remY = 0;
    prevFacing = lastRawFacing = -1;
    dragged = 0;
    PushPlayAnim(1 + RandomInt(5), 2);
}

int32_t CPet::GetSpeciesSound() const {
    switch (species) {
        // The random offset needs the cat sounds to have consecutive ids from eSound_catmeow on;
        // the dog sounds need the same.
        case ePet_Cat: return eSound_catmeow + RandomInt(5);
        case ePet_Dog: return eSound_dog + RandomInt(9);
        case ePet_Lizard: return eSound_lizard;
        case ePet_Tarantula: return eSound_spider;
        case ePet_Hamster: return eSound_hamster;
        default: return -1;
    }
}

void CPet::OnPetted() {
    ClearCommandQueue();
    contentment += kPettingGain;
    PlayCall(GetSpeciesSound());
    const bool turtle = species == ePet_Turtle;
    if (contentment >= kGoOutContentment) {
        StartBehavior(turtle ? 4 : 3, CActivityParam::None());
        return;
    }
    // Below the threshold, a turtle already in behaviour 4 has it started afresh, because its
    // commands were cleared above.
    if (turtle && behavior == 4) {
        StartBehavior(4, CActivityParam::None());
        return;
    }
    int32_t pose = 2;
    if (cell == kSeatedCell) pose = RandomInt(2) == 0 ? 0 : 9;
    PushPlayAnim(2, pose);
    // Turns the 2 seconds into a deadline. Left unstarted, the 2 would be read as a time long past
    // and the pose popped in the next Step.
    StartCommand();
}

void CPet::BeginDrag() {
    dragged = 1;
    ClearCommandQueue();
}

void CPet::OnDropped() {
    const float f = species == ePet_Hamster ? 0.6f : 0.8f;
    // Lowers the pet by 18 for a hamster and 24 for the other species before the feet are looked
    // up.
    y += static_cast<int32_t>(f * 30.0f);
    dragged = 0;
    WorldPoint feet = GetFeetPosition();
    // The zone is read where the pet was let go, before the search below can move the feet out of
    // it.
    const int zone = g_WalkMap.GetZoneAt(feet.x, feet.y);
    g_WalkMap.FindOpenPointNear(feet, feet.x, feet.y, -1, true);
    SetFeetPosition(feet.x, feet.y);
    if (IsRestZone(zone)) {
        StartBehavior(1, CActivityParam::None());
        return;
    }
    if (zone == Code(eZone::PetBowls)) {
        StartBehavior(13, CActivityParam::None());
        return;
    }
    const auto& pick = CPetLinks::Get().villagerAtScreenPoint;
    const int sx = feet.x - g_Camera.GetX(), sy = feet.y - g_Camera.GetY();
    const int villager = pick ? pick(sx, sy) : g_VillagerManager.PickVillagerAtScreenPoint(sx, sy, true, false);
    if (villager < 0) return;
    // Just the first of the three is started here; PopCommand starts each of the others when its
    // turn comes.
    for (int i = 0; i < 3; ++i) PushFollowVillager(villager, kFollowSpeed, false);
    StartCommand();
}
