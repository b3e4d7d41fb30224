/*
 * Holds what can be done to one person in the house: starting values, copying, size and position,
 * props, attachments and the start of activities. The stored position is the sprite's corner, and
 * the feet are worked out from it with a scale that depends on age. Several steps first look for a
 * function in CVillagerLinks. When one is set it takes over or adds its part, otherwise a simple
 * built-in course is used or nothing is done.
 */
#include "villagers/CVillager.h"

#include <cstring>

#include "core/theGameClock.h"
#include "engine/kivRandom.h"
#include "events/CCollectableRegistry.h"
#include "services/theStringTable.h"
#include "villagers/CVillagerLinks.h"
#include "world/IVillagerAttachment.h"

uint32_t VillagerNow() { return theGameClock::PlayClockNow(); }

CVillager::CVillager() {
    for (int i = 0; i < kRuleRecords; ++i) rules[i] = CActivityRule::Default(i);
}

// ---- Reset and copy ----------------------------------------------------------------------

void CVillager::Reset() {
    inUse = selected = heldByHand = leftHome = 0;
    copySlot = -1;
    isCopy = 0;
    timeOfLeaving = 0;
    x = kDefaultX;
    y = kDefaultY;
    vx = RandomInt(75);
    vy = RandomInt(75);
    remainderX = remainderY = 0;
    facing = headDirection = 0;
    posture = 0;
    bodyPose = verticalOffset = verticalDirection = 0;
    frameCounter = 0;
    drawLayer = 6;
    reservedFlag = 1;
    ResetCommandQueue();
    queueFullLogged = 0;  // whoever takes the slot next has lost nothing yet
    identity.Init();
    // The order matters here: the needs are reset from the age that identity.Init has just set,
    // and the meters are written last so that this reset cannot overwrite them.
    needs.Reset(identity.age);
    SetNeedsMeters();
    career.RollRandomJob();
    animPlayer.Reset();
    // Attachments and the held prop are simply forgotten, with no call to their objects or to the
    // registry. Where those must be told, RemoveAllAttachments and SetHeldProp have to run first.
    attachmentCount = 0;
    heldProp = -1;
    // Not saved: the family loaded or the newcomer spawned here is doing nothing yet, so
    // the last occupant's activity must not hold a table, a toy or an exclusive rule.
    currentActivity = 0;
    activitiesStarted = 0;
}

// The meters every new person starts with.
void CVillager::SetNeedsMeters() {
    needs.SetHappiness(50 + RandomInt(5));
    needs.SetMood(-300);
    needs.SetEnergy(50);
    needs.SetHunger(50);
    needs.SetDirtiness(60);
    needs.SetBladder(60);
    needs.SetFertility(15 + RandomInt(75));
    needs.SetWantsChildren(5 + RandomInt(90));
}

void CVillager::CopyFrom(const CVillager& source) {
    if (&source == this) return;
    // The queue is the one thing a copy does not take; keep ours aside while the rest
    // is assigned as a whole, so that no field can be forgotten.
    const CVillagerCommandQueue ownQueue = queue;
    *this = source;
    queue = ownQueue;
}

// ---- Geometry ----------------------------------------------------------------------------

float CVillager::GetScale() const {
    if (identity.age >= CVillagerIdentity::kGrownUpAge) return 1.0f;
    // Age 0 gives half size, and each 70 of age adds 0.1 until kGrownUpAge.
    return static_cast<float>(identity.age / 700.0 + 0.5);
}

void CVillager::GetScaledSize(int32_t* width, int32_t* height) const {
    const float s = GetScale();
    if (width) *width = static_cast<int32_t>(kSpriteWidth * s);
    if (height) *height = static_cast<int32_t>(kSpriteHeight * s);
}

WorldPoint CVillager::GetFeetPos() const {
    const float s = GetScale();
    return WorldPoint{x + static_cast<int32_t>(28 * s), y + static_cast<int32_t>(81 * s)};
}

// Subtracts the same truncated offsets that GetFeetPos adds, so at an unchanged age the point set
// is read back exactly. At scale 0.5 they are 14 and 40.
void CVillager::SetFeetPos(int32_t feetX, int32_t feetY) {
    const float s = GetScale();
    x = feetX - static_cast<int32_t>(28 * s);
    y = feetY - static_cast<int32_t>(81 * s);
}

void CVillager::SetCaption(const char* text) {
    // Clearing first supplies the final zero that strncpy may leave out, and makes a null text an
    // empty caption. The text must not point into the caption itself.
    std::memset(caption, 0, sizeof caption);
    if (text) std::strncpy(caption, text, kCaptionSize - 1);
}

void CVillager::SetCaptionFromString(int stringId) { SetCaption(theStringTable::GetString(stringId)); }

void CVillager::StopMoving() {
    vx = vy = 0;
    remainderX = remainderY = 0;
    animPlayer.Stop();
}

// ---- Props -------------------------------------------------------------------------------

int32_t CVillager::PickRandomProp() const {
    const uint32_t now = VillagerNow();
    auto buffRuns = [&](int n) { return needs.buff[n] != 0 && needs.buffEnd[n] >= now; };
    // Group 0 is always allowed; groups 1..3 need buffs 2, 1 and 3 running.
    const bool allowed[4] = {true, buffRuns(2), buffRuns(1), buffRuns(3)};
    int group;
    // Group 0 is always allowed, so the loop ends. Drawing again gives the allowed groups equal
    // chances: with only buff 1 running, groups 0 and 2 get half each.
    do {
        group = RandomInt(4);
    } while (!allowed[group]);
    static constexpr int32_t kGroup0[] = {10, 31, 65, 66, 67};
    static constexpr int32_t kGroup1[] = {68, 69, 70};
    static constexpr int32_t kGroup2[] = {8, 9, 77, 71, 72, 73};
    // The -1 means empty hands, so this group gives no prop one time in six.
    static constexpr int32_t kGroup3[] = {13, 74, 14, 75, 76, -1};
    switch (group) {
    case 0: return kGroup0[RandomInt(5)];
    case 1: return kGroup1[RandomInt(3)];
    case 2: return kGroup2[RandomInt(6)];
    default: return kGroup3[RandomInt(6)];
    }
}

// Putting a prop down reports the old one to the registry. Taking one up can be refused, and then
// the hand keeps what it had and the overlay is not rebuilt.
void CVillager::SetHeldProp(int32_t prop) {
    if (prop == heldProp) return;
    if (prop == -1)
        CCollectableRegistry::NotifyCollected(this, heldProp);
    else if (!CCollectableRegistry::PickUp(this, prop))
        return;
    heldProp = prop;
    if (CVillagerLinks::Get().rebuildHouseOverlay) CVillagerLinks::Get().rebuildHouseOverlay();
}

// ---- Activity rules ----------------------------------------------------------------------

void CVillager::InitActivityRules() {
    for (int i = 0; i < kRuleRecords; ++i) rules[i] = CActivityRule::Default(i);
    if (CVillagerLinks::Get().fillBuiltInRules) CVillagerLinks::Get().fillBuiltInRules(rules, kActivityCount);
    for (int i = 0; i < kActivityCount; ++i) {
        int32_t& w = rules[i].weight;
        // Shifts each weight by less than a fifth either way, so that people differ in their
        // habits. A weight of 100 ends between 81 and 119.
        int32_t d = RandomInt(w / 5);
        if (RandomInt(100) < 50) d = -d;
        w += d;
    }
}

// ---- Attachments -------------------------------------------------------------------------

bool CVillager::AddAttachment(IVillagerAttachment* object, int32_t argument, int32_t offsetX, int32_t offsetY,
                              uint32_t expiry) {
    if (!object || attachmentCount >= kMaxAttachments) return false;
    attachments[attachmentCount++] =
        CVillagerAttachment{object, argument, offsetX, offsetY, expiry, theGameClock::Get().Now()};
    return true;
}

// A null or negative argument matches any entry of the object. In the negative case the argument
// of the removed entry is handed back through the pointer.
void CVillager::RemoveAttachment(IVillagerAttachment* object, int32_t* argument) {
    const int32_t wanted = argument ? *argument : -1;
    int found = -1;
    for (int i = 0; i < attachmentCount && found < 0; ++i)
        if (attachments[i].object == object && (wanted < 0 || attachments[i].argument == wanted)) found = i;
    if (found < 0) return;
    const int32_t removedArgument = attachments[found].argument;
    // The list is closed up before the object is called, so code run by OnDetach no longer finds
    // the entry.
    for (int i = found; i + 1 < attachmentCount; ++i) attachments[i] = attachments[i + 1];
    attachments[--attachmentCount] = CVillagerAttachment{};
    object->OnDetach(this, wanted);
    object->Release(wanted);
    if (wanted < 0 && argument) *argument = removedArgument;
}

void CVillager::RemoveAllAttachments() {
    // Entry 0 is taken each time because every removal moves the others down.
    while (attachmentCount > 0) {
        int32_t argument = attachments[0].argument;
        RemoveAttachment(attachments[0].object, &argument);
    }
}

bool CVillager::HasAttachment(IVillagerAttachment* object, int32_t argument) const {
    for (int i = 0; i < attachmentCount; ++i)
        if (attachments[i].object == object && attachments[i].argument == argument) return true;
    return false;
}

// ---- Activities and the per-frame step ---------------------------------------------------

bool CVillager::StartActivity(int id, CActivityParam parameter) {
    const auto& substitute = CVillagerLinks::Get().substituteActivity;
    if (substitute) id = substitute(*this, id);
    // Recorded after the substitution and before Dispatch, so the activity's own code sees the id
    // that really runs. The record stays even if Dispatch returns false.
    currentActivity = id;
    ++activitiesStarted;
    queueFullLogged = 0;
    return g_ActivityTable.Dispatch(this, id, parameter);
}

void CVillager::ChooseAutonomousActivity() {
    if (autonomyPaused) return;
    if (CVillagerLinks::Get().chooseAutonomousActivity) CVillagerLinks::Get().chooseAutonomousActivity(*this);
}

void CVillager::ResumeAfterLoad() {
    if (CVillagerLinks::Get().resumeAfterLoad) {
        CVillagerLinks::Get().resumeAfterLoad(*this);
        return;
    }
    ClearCommandQueue(false);
    StopMoving();
}

void CVillager::Update() {
    // A linked update replaces the whole step, including the test for a person held by the hand.
    if (CVillagerLinks::Get().updateVillager) {
        CVillagerLinks::Get().updateVillager(*this);
        return;
    }
    if (heldByHand) return;
    // The queue runs before the animation, so an animation started by a command advances in the
    // same frame and writes the pose, head and facing.
    UpdateQueue();
    animPlayer.Advance(&bodyPose, &headDirection, &facing);
}
