/*
 * Turns the calls a villager's script makes into commands on that villager's queue. Most methods
 * describe the call as a phrase and hand it to Emit with a lambda that does the push; Emit decides
 * whether there is room, then passes the phrase to the installed recorder with the outcome in its
 * kept flag. Clearing, captions, starting and taking a spot entry skip Emit and act at once.
 * Lookups and random picks are also settled while the script is being composed, not when a command
 * runs. A script that needs a guaranteed ending calls KeepForClosing before its body and Closing
 * before its last phrases.
 */
#include "activities/CScript.h"

#include <algorithm>

#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivRandom.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillager.h"
#include "world/CDayNightLight.h"
#include "world/CEnvironment.h"
#include "world/CFurnitureManager.h"
#include "world/CItemCatalog.h"
#include "world/CWalkMap.h"
#include "world/CWeather.h"
#include "world/theItemIds.h"

namespace {

// One recorder at most, held by plain pointer and shared by all scripts; while it is null, Record
// does nothing. Whoever installs a recorder must keep it alive until another one, or null, takes
// its place.
CScriptRecorder* g_recorder = nullptr;

constexpr int32_t kWorldMax = CWalkMap::kWorldPixels - 1;

// Pulls a coordinate into 0..kWorldMax, so a computed offset that leaves the world ends at its
// edge: -15 becomes 0, and kWorldPixels becomes kWorldPixels - 1.
int32_t ClampToWorld(int32_t v) { return std::clamp<int32_t>(v, 0, kWorldMax); }

// The meaning of a to d depends on the command, so a recorder has to read them together with it: a
// walk holds x, y, speed and spot code, a pose holds pose, seconds, facing and head.
CScriptPhrase Phrase(ePhrase kind, eCommand command, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
    CScriptPhrase p;
    p.kind = kind;
    p.command = command;
    p.a = a;
    p.b = b;
    p.c = c;
    p.d = d;
    return p;
}

void Record(const CVillager& v, const CScriptPhrase& p) {
    if (g_recorder) g_recorder->OnPhrase(v, p);
}

// The caller passes found because a point can be worth handing back although no slot was reserved
// on it, as the two reserving lookups below do.
UsePoint FromFurniture(const FurnitureUsePoint& f, bool found) {
    UsePoint u;
    u.found = found;
    u.serial = f.serial;
    u.direction = f.direction;
    u.x = f.x;
    u.y = f.y;
    u.spot = static_cast<eSpot>(f.spot);
    u.animHandle = f.animHandle;
    return u;
}

ScriptPoint FromWalkMap(const WorldPoint& p) {
    // (0, 0) is the walk map's "nothing there".
    if (p.x == 0 && p.y == 0) return {};
    return {true, p.x, p.y};
}

}  // namespace

void CScriptRecorder::Install(CScriptRecorder* recorder) { g_recorder = recorder; }
CScriptRecorder* CScriptRecorder::Installed() { return g_recorder; }

CScript::CScript(CVillager* villager) : m_v(villager) {}

// A body phrase stops short of the closing's kept room; the closing may use it. The
// queue decides the rest (a full queue drops the command, logged once per start).
template <class Push>
bool CScript::Emit(const CScriptPhrase& phrase, Push push) {
    // Works on a copy, since the caller's phrase is const and kept is only known after the push
    // was tried or skipped.
    CScriptPhrase p = phrase;
    const int before = m_v->queue.Count();
    // With m_reserve at 3, a body phrase goes in while at least 4 slots are free and is left out
    // at 3. After Closing() this test no longer applies and only the queue's own size limits the
    // script.
    if (!m_closing && m_reserve > 0 && CVillager::kQueueSlots - before <= m_reserve) {
        m_v->LogQueueFull(p.command, "was left out to keep room for the closing");
        p.kept = false;
    } else {
        push();
        // The lambda's result is not looked at, so growth of the queue is the evidence that the
        // command went in. The count must therefore be read before the push.
        p.kept = m_v->queue.Count() > before;
    }
    // Reached on both paths, so a recorder also sees the phrases that were left out and can tell
    // them by kept.
    Record(*m_v, p);
    return p.kept;
}

// ---- The villager ---------------------------------------------------------------------------

int32_t CScript::Slot() const { return m_v->slotIndex; }
int32_t CScript::NameIndex() const { return m_v->identity.nameIndex; }
// A steady choice out of k for this villager, with no random draw: name index 7 and k 4 give 17 %
// 4 = 1 each time. A k of 0 or less gives 0 and avoids the division by zero.
int32_t CScript::Pref(int32_t k) const { return k > 0 ? (NameIndex() + 10) % k : 0; }
int32_t CScript::Age() const { return m_v->identity.age; }
bool CScript::IsFemale() const { return m_v->identity.gender == 1; }
bool CScript::IsSelected() const { return m_v->selected != 0; }
WorldPoint CScript::Feet() const { return m_v->GetFeetPos(); }
int32_t CScript::R(int32_t n) { return RandomInt(n); }

// ---- Queue and caption ------------------------------------------------------------------------

void CScript::ClearQueue() {
    m_v->ClearCommandQueue(false);
    Record(*m_v, Phrase(ePhrase::ClearQueue, eCommand::Empty));
}

void CScript::Caption(int stringId) {
    // Set directly on the villager, so a caption takes no queue slot, cannot be dropped for lack
    // of room, and shows without waiting for the commands queued before it.
    m_v->SetCaption(theStringTable::GetString(stringId));
    Record(*m_v, Phrase(ePhrase::Caption, eCommand::Empty, stringId));
}

void CScript::CaptionText(const char* text) {
    m_v->SetCaption(text);
    // Free text has no string id, so the phrase carries 0 and the text itself does not reach the
    // recorder.
    Record(*m_v, Phrase(ePhrase::Caption, eCommand::Empty, 0));
}

void CScript::Start() {
    m_v->StartCommand();
    Record(*m_v, Phrase(ePhrase::Start, eCommand::Empty));
}

int CScript::FreeSlots() const { return m_v->FreeQueueSlots(); }
// Subtracts the kept slots just as Emit does: with 5 free and 3 kept there is room for 2 in the
// body, and for 5 in the closing. Useful before a group of phrases that only makes sense whole.
bool CScript::HasRoomFor(int n) const { return FreeSlots() - (m_closing ? 0 : m_reserve) >= n; }
// Has to come before the body's phrases, because commands already queued are not taken back to
// make room. A negative n counts as 0, which means no reserve.
void CScript::KeepForClosing(int n) { m_reserve = std::max(0, n); }
// No method here switches this back, so a body phrase emitted after it would eat into the slots
// kept for the ending.
void CScript::Closing() { m_closing = true; }

// ---- Walks --------------------------------------------------------------------------------------

bool CScript::Walk(ePhrase kind, int32_t code, bool found, int32_t x, int32_t y, int32_t speed) {
    // All the walking methods end here. The phrase starts with the coordinates as given, so a
    // failed lookup is recorded with its spot code and unclamped values. False means either that
    // there was no target or that the command did not get into the queue.
    CScriptPhrase p = Phrase(kind, eCommand::WalkTo, x, y, speed, code);
    if (!found) {
        // Nothing to walk to: the villager does the rest where it stands.
        p.kept = false;
        Record(*m_v, p);
        return false;
    }
    // The phrase and the push share these clamped values, so the record shows where the villager
    // is really sent.
    p.a = ClampToWorld(x);
    p.b = ClampToWorld(y);
    return Emit(p, [&] { m_v->PushWalkTo(p.a, p.b, speed, 0); });
}

bool CScript::WalkTo(int32_t x, int32_t y, int32_t speed) { return Walk(ePhrase::Walk, 0, true, x, y, speed); }

bool CScript::WalkToSpot(eSpot spot, int32_t speed) {
    // The cell is drawn now, and a second call may pick another one. The spot code goes along so
    // that the record names the spot; the other walks pass 0 there.
    const ScriptPoint p = RandomCellOf(spot);
    return Walk(ePhrase::Walk, Code(spot), p.found, p.x, p.y, speed);
}

bool CScript::WalkNear(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, bool allow) {
    // Water is always allowed for this lookup; allow only decides about spot cells.
    const ScriptPoint p = FreePointNear(x, y, w, h, true, allow);
    return Walk(ePhrase::Walk, 0, p.found, p.x, p.y, speed);
}

bool CScript::WalkToFreeSpotNear(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, bool allow) {
    return WalkNear(x, y, w, h, speed, allow);
}

bool CScript::WalkTo(const ScriptPoint& p, int32_t speed) { return Walk(ePhrase::Walk, 0, p.found, p.x, p.y, speed); }

// A use point can carry a position and still have found false, when its object had no free slot.
// Such a point is not walked to here; a script that wants to go there anyway must pass its x and
// y.
bool CScript::WalkTo(const UsePoint& p, int32_t speed) { return Walk(ePhrase::Walk, 0, p.found, p.x, p.y, speed); }
bool CScript::WalkIn(const ScriptBox& box, int32_t speed) { return WalkTo(PointIn(box), speed); }

void CScript::Teleport(int32_t x, int32_t y) {
    // Clamped once for both the phrase and the command, as in Walk, so that the two cannot
    // disagree.
    const int32_t cx = ClampToWorld(x), cy = ClampToWorld(y);
    Emit(Phrase(ePhrase::Teleport, eCommand::Teleport, cx, cy), [&] { m_v->PushTeleport(cx, cy); });
}

// ---- Poses, animations and moves --------------------------------------------------------------

void CScript::Pose(int32_t pose, uint32_t seconds) { PoseFacing(pose, seconds, kKeep, kKeep); }

void CScript::PoseFacing(int32_t pose, uint32_t seconds, int32_t facing, int32_t head) {
    // Pose and PoseHead come through here with kKeep for whatever they leave alone. Mind the
    // order: the phrase has the pose first and then the seconds, the push takes the seconds first.
    const auto s = static_cast<int32_t>(seconds);
    Emit(Phrase(ePhrase::Pose, eCommand::Pose, pose, s, facing, head),
         [&] { m_v->PushPoseFacing(seconds, pose, facing, head); });
}

void CScript::PoseHead(int32_t pose, uint32_t seconds, int32_t head) { PoseFacing(pose, seconds, kKeep, head); }

void CScript::PoseShakingHead(int32_t pose, uint32_t seconds) {
    const auto s = static_cast<int32_t>(seconds);
    Emit(Phrase(ePhrase::Pose, eCommand::PoseShakeHead, pose, s, kKeep, kKeep),
         [&] { m_v->PushPoseShakeHead(seconds, pose); });
}

void CScript::Pose4(uint32_t seconds) {
    // The push takes no pose number, so the 4 is written into the phrase to make it read like the
    // other poses.
    Emit(Phrase(ePhrase::Pose, eCommand::Pose4, 4, static_cast<int32_t>(seconds)), [&] { m_v->PushPose4(seconds); });
}

bool CScript::Anim(const char* name, uint32_t seconds, float speed, bool reversed) {
    // The phrase carries the name and leaves c at 0. The result is Emit's, so a script can choose
    // something else when the animation did not get into the queue.
    CScriptPhrase p = Phrase(ePhrase::Anim, eCommand::PlayAnim, static_cast<int32_t>(seconds), reversed ? 1 : 0);
    p.f = speed;
    p.name = name;
    return Emit(p, [&] { m_v->PushPlayAnimByName(seconds, name, reversed, speed); });
}

void CScript::AnimById(int32_t animation, uint32_t seconds, float speed, bool reversed) {
    // Records the same command as Anim; here c holds the animation id, while the name is something
    // only Anim fills in.
    CScriptPhrase p =
        Phrase(ePhrase::Anim, eCommand::PlayAnim, static_cast<int32_t>(seconds), reversed ? 1 : 0, animation);
    p.f = speed;
    Emit(p, [&] { m_v->PushPlayAnim(seconds, animation, reversed, speed); });
}

// The second argument is used twice, as the eCommand value and as the tail of the villager's Push
// method, so both must be spelled alike. The first is the script's own name for the move and may
// differ: Monkey queues DoTheMonkey.
#define KIV_MOVE_PHRASE(Method, command)                                              \
    void CScript::Method(uint32_t seconds) {                                          \
        Emit(Phrase(ePhrase::Move, eCommand::command, static_cast<int32_t>(seconds)), \
             [&] { m_v->Push##command(seconds); });                                   \
    }
KIV_MOVE_PHRASE(Work, Work)
KIV_MOVE_PHRASE(Cheer, Cheer)
KIV_MOVE_PHRASE(TwirlCW, TwirlCW)
KIV_MOVE_PHRASE(TwirlCCW, TwirlCCW)
KIV_MOVE_PHRASE(Disco, Disco)
KIV_MOVE_PHRASE(Monkey, DoTheMonkey)
KIV_MOVE_PHRASE(Revel, Revel)
KIV_MOVE_PHRASE(LieDown, LieDown)
KIV_MOVE_PHRASE(JoyTwirl, JoyTwirl)
KIV_MOVE_PHRASE(Dance, Dance)
#undef KIV_MOVE_PHRASE

void CScript::Bend(uint32_t seconds) {
    Emit(Phrase(ePhrase::Move, eCommand::Bend, static_cast<int32_t>(seconds)), [&] { m_v->PushBend(seconds, 0); });
}

void CScript::Swim(uint32_t seconds, bool onBack) {
    Emit(Phrase(ePhrase::Move, eCommand::Swim, static_cast<int32_t>(seconds), onBack ? 1 : 0),
         [&] { m_v->PushSwim(seconds, onBack); });
}

void CScript::Jump(int32_t height) {
    Emit(Phrase(ePhrase::Move, eCommand::Jump, height), [&] { m_v->PushJump(height); });
}

void CScript::Leap(int32_t animation, int32_t frames, int32_t facing, int32_t drop) {
    Emit(Phrase(ePhrase::Move, eCommand::Leap, animation, frames, facing, drop),
         [&] { m_v->PushLeap(animation, frames, facing, drop); });
}

void CScript::Embrace() {
    Emit(Phrase(ePhrase::Other, eCommand::Embrace), [&] { m_v->PushEmbrace(); });
}

// ---- Props, sounds, effects, objects ----------------------------------------------------------

void CScript::HoldProp(int32_t prop) {
    Emit(Phrase(ePhrase::Prop, eCommand::HoldProp, prop), [&] { m_v->PushHoldProp(prop); });
}
void CScript::DropProp() {
    // The command names no prop, so -1 is recorded in the place where HoldProp has its prop.
    Emit(Phrase(ePhrase::Prop, eCommand::DropProp, -1), [&] { m_v->PushDropProp(); });
}

void CScript::Sound(int32_t sound, float volume) {
    CScriptPhrase p = Phrase(ePhrase::Sound, eCommand::PlaySound, sound);
    p.f = volume;
    Emit(p, [&] { m_v->PushPlaySound(sound, volume, kSoundMode); });
}

void CScript::StopSounds() {
    Emit(Phrase(ePhrase::StopSounds, eCommand::StopSounds), [&] { m_v->PushStopSounds(); });
}

int32_t CScript::VoiceNo() const {
    const int32_t n = NameIndex();
    // The name index picks the clip, so a villager keeps the same voice: index 25 gives a female
    // clip 25 % 11 = 3 and a male clip 25 % 10 = 5 places after the first. The clips of each group
    // must therefore stay consecutive, eleven and ten of them.
    return IsFemale() ? eSound_Femaleno_First + n % 11 : eSound_Maleno_First + n % 10;
}

void CScript::EffectOn(int32_t effect) {
    Emit(Phrase(ePhrase::Effect, eCommand::StartEffect, effect), [&] { m_v->PushStartEffect(effect); });
}

void CScript::EffectOff(int32_t effect) {
    Emit(Phrase(ePhrase::Effect, eCommand::StopEffect, effect), [&] { m_v->PushStopEffect(effect); });
}

void CScript::MoveEffect(int32_t effect, int32_t x, int32_t y) {
    Emit(Phrase(ePhrase::Effect, eCommand::MoveEffect, effect, x, y), [&] { m_v->PushMoveEffect(effect, x, y); });
}

void CScript::SpawnEffect(int32_t kind, int32_t x, int32_t y) {
    Emit(Phrase(ePhrase::FloatingEffect, eCommand::SpawnEffect, kind, x, y), [&] { m_v->PushSpawnEffect(kind, x, y); });
}

void CScript::SpawnEffectAtSelf(int32_t kind, int32_t dx, int32_t dy, int32_t parameter) {
    Emit(Phrase(ePhrase::FloatingEffect, eCommand::SpawnEffectAtSelf, kind, dx, dy, parameter),
         [&] { m_v->PushSpawnEffectAtSelfEx(kind, dx, dy, parameter); });
}

bool CScript::UseObject(uint32_t serial, int32_t flag) {
    // Phrases and commands hold signed words, so the serial is converted; one above 2147483647
    // shows up as a negative number in the record.
    const auto s = static_cast<int32_t>(serial);
    return Emit(Phrase(ePhrase::UseObject, eCommand::UseObject, s, flag), [&] { m_v->PushUseObject(s, flag); });
}

void CScript::ReleaseObject(uint32_t serial) {
    const auto s = static_cast<int32_t>(serial);
    Emit(Phrase(ePhrase::ReleaseObject, eCommand::ReleaseObject, s), [&] { m_v->PushReleaseObject(s); });
}

void CScript::ShowNoticeIfSelected(int32_t stringId) {
    Emit(Phrase(ePhrase::Other, eCommand::ShowNoticeIfSelected, stringId),
         [&] { m_v->PushShowNoticeIfSelected(stringId); });
}

// ---- Needs ------------------------------------------------------------------------------------------

#define KIV_NEED_PHRASE(Meter)                                                                                  \
    void CScript::Meter(int32_t delta) {                                                                        \
        if (delta >= 0)                                                                                         \
            Emit(Phrase(ePhrase::Need, eCommand::Raise##Meter, delta), [&] { m_v->PushRaise##Meter(delta); });  \
        else                                                                                                    \
            Emit(Phrase(ePhrase::Need, eCommand::Lower##Meter, delta), [&] { m_v->PushLower##Meter(-delta); }); \
    }
// Each use defines a method that takes a signed change. Mood(-5) records LowerMood with -5 but
// pushes the positive amount 5, since the command already gives the direction. A change of 0
// counts as a raise and still takes a slot.
KIV_NEED_PHRASE(Mood)
KIV_NEED_PHRASE(Happiness)
KIV_NEED_PHRASE(Energy)
KIV_NEED_PHRASE(Hunger)
KIV_NEED_PHRASE(Health)
KIV_NEED_PHRASE(Dirtiness)
KIV_NEED_PHRASE(Bladder)
#undef KIV_NEED_PHRASE

void CScript::RaiseEnergy(int32_t n) {
    // The direction is fixed by the method and not by the sign, unlike Energy(): n is passed on as
    // it is, so callers give a positive amount.
    Emit(Phrase(ePhrase::Need, eCommand::RaiseEnergy, n), [&] { m_v->PushRaiseEnergy(n); });
}
void CScript::LowerEnergy(int32_t n) {
    // The phrase gets -n and the push gets n, which is the same pair that Energy(-n) produces for
    // a positive n. A check that adds up the recorded changes can treat both spellings alike.
    Emit(Phrase(ePhrase::Need, eCommand::LowerEnergy, -n), [&] { m_v->PushLowerEnergy(n); });
}
void CScript::RaiseHunger(int32_t n) {
    Emit(Phrase(ePhrase::Need, eCommand::RaiseHunger, n), [&] { m_v->PushRaiseHunger(n); });
}
void CScript::LowerHunger(int32_t n) {
    Emit(Phrase(ePhrase::Need, eCommand::LowerHunger, -n), [&] { m_v->PushLowerHunger(n); });
}
void CScript::RaiseHealth(int32_t n) {
    Emit(Phrase(ePhrase::Need, eCommand::RaiseHealth, n), [&] { m_v->PushRaiseHealth(n); });
}
void CScript::LowerHealth(int32_t n) {
    Emit(Phrase(ePhrase::Need, eCommand::LowerHealth, -n), [&] { m_v->PushLowerHealth(n); });
}
void CScript::Garbage(int32_t n) {
    Emit(Phrase(ePhrase::Garbage, eCommand::AddGarbage, n), [&] { m_v->PushAddGarbage(n); });
}
void CScript::EmptyGarbage() {
    Emit(Phrase(ePhrase::Garbage, eCommand::EmptyGarbage), [&] { m_v->PushEmptyGarbage(); });
}

// ---- Household and game -------------------------------------------------------------------

void CScript::SetGameFlag(int32_t flag) {
    Emit(Phrase(ePhrase::Other, eCommand::SetGameFlag, flag), [&] { m_v->PushSetGameFlag(flag); });
}
void CScript::CallChildren(int32_t a) {
    Emit(Phrase(ePhrase::Other, eCommand::CallChildren, a), [&] { m_v->PushCallChildren(a); });
}
void CScript::HouseholdActivity(int32_t a) {
    Emit(Phrase(ePhrase::Other, eCommand::HouseholdActivity, a), [&] { m_v->PushHouseholdActivity(a); });
}
void CScript::DisruptAdults() {
    Emit(Phrase(ePhrase::Other, eCommand::DisruptAdults), [&] { m_v->PushDisruptAdults(); });
}

void CScript::StartActivityLater(int32_t activity, const CActivityParam& parameter) {
    // The push gets the whole parameter block, but the phrase has room for only its first two
    // words, so a recorder cannot see words 2 to 7.
    Emit(Phrase(ePhrase::Other, eCommand::StartActivity, activity, parameter.words[0], parameter.words[1]),
         [&] { m_v->PushStartActivity(activity, parameter); });
}

void CScript::AchievementProgress(int32_t a) {
    Emit(Phrase(ePhrase::Other, eCommand::AchievementProgress, a), [&] { m_v->PushAchievementProgress(a, 0); });
}

void CScript::WorkShift() {
    Emit(Phrase(ePhrase::Other, eCommand::WorkShift), [&] { m_v->PushWorkShift(); });
}
void CScript::TryConceive() {
    Emit(Phrase(ePhrase::Other, eCommand::TryConceive), [&] { m_v->PushTryConceive(); });
}

void CScript::CheckMail(const char* anim, uint32_t seconds, float speed) {
    CScriptPhrase p = Phrase(ePhrase::Other, eCommand::CheckMail, static_cast<int32_t>(seconds));
    p.name = anim;
    p.f = speed;
    Emit(p, [&] { m_v->PushCheckMail(seconds, anim, false, speed); });
}

void CScript::WriteLetterHome(const char* anim, uint32_t seconds, float speed) {
    CScriptPhrase p = Phrase(ePhrase::Other, eCommand::WriteLetterHome, static_cast<int32_t>(seconds));
    p.name = anim;
    p.f = speed;
    Emit(p, [&] { m_v->PushWriteLetterHome(seconds, anim, false, speed); });
}

void CScript::SpawnCopyWithAnim(const char* anim, uint32_t seconds, float speed) {
    CScriptPhrase p = Phrase(ePhrase::Other, eCommand::SpawnCopyWithAnim, static_cast<int32_t>(seconds));
    p.name = anim;
    p.f = speed;
    Emit(p, [&] { m_v->PushSpawnCopyWithAnim(seconds, anim, false, speed); });
}

void CScript::RemoveVillager() {
    Emit(Phrase(ePhrase::Other, eCommand::RemoveVillager), [&] { m_v->PushRemoveVillager(); });
}
void CScript::Despawn() {
    Emit(Phrase(ePhrase::Other, eCommand::Despawn), [&] { m_v->PushDespawn(); });
}
void CScript::ScatterClothes() {
    Emit(Phrase(ePhrase::Other, eCommand::ScatterClothes), [&] { m_v->PushScatterClothes(); });
}
void CScript::PickUpSock() {
    Emit(Phrase(ePhrase::Other, eCommand::PickUpSock), [&] { m_v->PushPickUpSock(); });
}
void CScript::FinishSockRound() {
    Emit(Phrase(ePhrase::Other, eCommand::FinishSockRound), [&] { m_v->PushFinishSockRound(); });
}
void CScript::TidyUp() {
    Emit(Phrase(ePhrase::Other, eCommand::TidyUp), [&] { m_v->PushTidyUp(); });
}
void CScript::TidyGarden() {
    Emit(Phrase(ePhrase::Other, eCommand::TidyGarden), [&] { m_v->PushTidyGarden(); });
}
void CScript::MarkFlowersWatered() {
    Emit(Phrase(ePhrase::Other, eCommand::MarkFlowersWatered), [&] { m_v->PushMarkFlowersWatered(); });
}
void CScript::SetWeather(int32_t kind) {
    Emit(Phrase(ePhrase::Other, eCommand::SetWeather, kind), [&] { m_v->PushSetWeather(kind); });
}

// ---- Spot reservations ----------------------------------------------------------------------

int32_t CScript::EntryHolder(int entry) {
    const theGameState* state = theGameState::Peek();
    // The -1 covers two cases, an entry nobody holds and a question that cannot be answered
    // because there is no game state or the entry is out of range. IsEntryFree says yes to both.
    if (!state || entry < 0 || entry >= SpotBlocks::kEntries) return -1;
    return state->spotReservations[entry];
}

bool CScript::IsEntryFree(int entry) { return EntryHolder(entry) == -1; }

int CScript::FindFreeEntry(const EntrySearch& search) const {
    // A positive search.size narrows the search to the front of the block but cannot stretch it
    // past the block's end; 0 or less means the whole block.
    const int size = search.size > 0 ? std::min(search.size, search.block.size) : search.block.size;
    if (size <= 0) return -1;
    int offset = 0;
    switch (search.start) {
    // Gives a villager the same favourite entry each time, as long as it is free and the searched
    // size stays the same.
    case eEntryStart::NameIndex: offset = Pref(size); break;
    case eEntryStart::Random: offset = R(size); break;
    case eEntryStart::First: offset = 0; break;
    // An odd name index starts at the first entry and an even one at the second. The 1 % size
    // brings the second back to 0 in a block of one, where there is no second entry.
    case eEntryStart::DeskParity: offset = Pref(2) == 1 ? 0 : 1 % size; break;
    }
    // The preferred entry, then the ones after it, wrapping to the block's first, never
    // more probes than the block has.
    for (int probe = 0; probe < size; ++probe) {
        // With a first entry of 20, a size of 4 and an offset of 3, the probes go 23, 20, 21, 22,
        // so each entry is looked at once.
        const int entry = search.block.first + (offset + probe) % size;
        if (IsEntryFree(entry)) return entry;
    }
    return -1;
}

int CScript::TakeEntry(const EntrySearch& search) {
    // Overwriting is tried only after the search found nothing, and only if the caller asked for
    // it; otherwise a full block gives -1 and leaves the reservations as they were.
    int entry = FindFreeEntry(search);
    bool overwrote = false;
    if (entry < 0 && search.whenAllHeld == eWhenAllHeld::OverwriteRandom) {
        const int size = search.size > 0 ? std::min(search.size, search.block.size) : search.block.size;
        if (size <= 0) return -1;
        // Any entry of the searched part may be hit, whoever holds it. The earlier holder is not
        // told; its slot number is simply replaced.
        entry = search.block.first + R(size);
        overwrote = true;
    }
    if (entry < 0) return -1;
    // Written at once and not queued, so the next script to search already finds the entry held,
    // even before this villager has set off.
    if (theGameState* state = theGameState::Peek()) state->spotReservations[entry] = Slot();
    // The last value tells a recorder whether the entry was free (0) or taken from another holder
    // (1).
    Record(*m_v, Phrase(ePhrase::TakeEntry, eCommand::Empty, entry, overwrote ? 1 : 0));
    return entry;
}

void CScript::ClaimEntry(int entry) {
    // Unlike TakeEntry this neither searches nor asks who holds the entry: a valid one goes to
    // this villager, and an entry outside the table is ignored without a record.
    if (entry < 0 || entry >= SpotBlocks::kEntries) return;
    if (theGameState* state = theGameState::Peek()) state->spotReservations[entry] = Slot();
    Record(*m_v, Phrase(ePhrase::TakeEntry, eCommand::Empty, entry, 0));
}

void CScript::ReserveSpot(int32_t entry) {
    // Goes through the queue, so it can be left out for lack of room and takes its turn among the
    // other commands, whereas TakeEntry and ClaimEntry write the reservation while the script is
    // composed.
    Emit(Phrase(ePhrase::ReserveSpot, eCommand::ReserveSpot, entry), [&] { m_v->PushReserveSpot(entry); });
}

void CScript::ReleaseReservations() {
    Emit(Phrase(ePhrase::ReleaseReservations, eCommand::ReleaseReservations), [&] { m_v->PushReleaseReservations(); });
}

int CScript::SinkCount() { return Owns(eItem_SecondBathroom) ? 4 : 2; }

// ---- Looking at the world -------------------------------------------------------------------

ScriptPoint CScript::PointIn(const ScriptBox& box) {
    // Two separate draws, x before y. Swapping them would give other points for the same sequence
    // of random numbers. The result always counts as found, because the box is not compared with
    // the walk map.
    const int32_t dx = R(box.w);
    const int32_t dy = R(box.h);
    return {true, box.x + dx, box.y + dy};
}

ScriptPoint CScript::RandomCellOf(eSpot spot) {
    WorldPoint p;
    // The finder's own answer is not used; FromWalkMap judges by the point it left behind.
    g_WalkMap.FindRandomSpotCell(p, Code(spot));
    return FromWalkMap(p);
}

ScriptPoint CScript::FreePointNear(int32_t x, int32_t y, int32_t w, int32_t h, bool allowWater, bool allowSpots,
                                   int32_t kind) {
    WorldPoint p;
    g_WalkMap.FindFreePointNear(p, x, y, w, h, allowWater, allowSpots, kind);
    return FromWalkMap(p);
}

UsePoint CScript::FindUsePoint(eSpot spot, int32_t x, int32_t y, bool nearest, int32_t radius) {
    FurnitureUsePoint f;
    const bool found = g_furnitureManager.FindUsePoint(Code(spot), x, y, f, nearest, radius);
    // Only looks and reserves nothing, so another villager may take the place before this one
    // arrives. On failure the result is an empty UsePoint, without a position.
    return found ? FromFurniture(f, true) : UsePoint{};
}

UsePoint CScript::ReserveUsePoint(eSpot spot, bool nearest, int32_t radius, bool facingTest) {
    FurnitureUsePoint f;
    const bool found = g_furnitureManager.ReserveUsePoint(Code(spot), Slot(), f, nearest, radius, facingTest);
    // There are three outcomes: a reserved point with found true, the position of an object that
    // is full with found false, and an empty point when no object has the code. Callers must test
    // found before they treat the slot as theirs.
    if (found) return FromFurniture(f, true);
    // Objects with the code but no free slot leave the nearest one's point.
    return f.spot == Code(spot) ? FromFurniture(f, false) : UsePoint{};
}

UsePoint CScript::ReserveUsePointAround(eSpot spot, int32_t x, int32_t y, bool nearest, int32_t radius,
                                        bool facingTest) {
    FurnitureUsePoint f;
    const bool found =
        g_furnitureManager.ReserveUsePointAround(Code(spot), Slot(), x, y, f, nearest, radius, facingTest);
    // The same three outcomes as ReserveUsePoint, with the search centred on the given x and y.
    if (found) return FromFurniture(f, true);
    return f.spot == Code(spot) ? FromFurniture(f, false) : UsePoint{};
}

bool CScript::Owns(int item) { return g_itemCatalog.IsOwned(item); }
// The range test comes first, so the environment is never asked about an effect number outside
// 0..kEffectCount - 1.
bool CScript::EffectActive(int effect) { return effect >= 0 && effect < CEnvironment::kEffectCount && g_Environment.IsEffectActive(effect); }
int CScript::Weather() { return g_Weather.GetKind(); }
bool CScript::IsDaytimeOrDusk() { return g_DayNightLight.IsDaytimeOrDusk(); }
int32_t CScript::Food() { return theFoodPantry::Get().GetFood(); }

uint32_t CScript::TrashCount() {
    // Without a game state the readers in this group give a neutral answer: no trash, not full,
    // flag not set, and -1 for the worker.
    const theGameState* state = theGameState::Peek();
    return state ? state->GetTrashCount() : 0;
}

bool CScript::TrashFull() {
    const theGameState* state = theGameState::Peek();
    return state && state->IsTrashFull();
}

bool CScript::GameFlag(int flag) {
    const theGameState* state = theGameState::Peek();
    return state && state->IsGameFlagSet(flag);
}

int32_t CScript::ConstructionWorker() {
    const theGameState* state = theGameState::Peek();
    return state ? state->constructionWorker : -1;
}

void CScript::SetConstructionWorker(int32_t slot) {
    // Without a game state the slot is not stored anywhere, and ConstructionWorker goes on
    // answering -1.
    if (theGameState* state = theGameState::Peek()) state->constructionWorker = slot;
}

// ---- Collectables ------------------------------------------------------------------------------

// The three sets are twelve kinds each from 79: four low, four middle, four top.
bool CScript::IsMiddleTierKind(int kind) {
    // Kinds 79 to 114 are the 36 of the three sets. Taking off 79 first makes the remainder the
    // place within a set: 95 gives 16 % 12 = 4, the first middle kind of the second set.
    if (kind < 79 || kind > 114) return false;
    return (kind - 79) % 12 >= 4 && (kind - 79) % 12 < 8;
}

bool CScript::IsTopTierKind(int kind) {
    // The top kinds are thus 87..90, 99..102 and 111..114. The range test matters here, since 115
    // and above would otherwise be sorted into sets that do not exist.
    if (kind < 79 || kind > 114) return false;
    return (kind - 79) % 12 >= 8;
}

int CScript::CollectedCount(int kind) { return theSubsystemLinks::CollectedCount(kind); }
int CScript::MessCount(int firstKind, int lastKind) { return theSubsystemLinks::MessCount(firstKind, lastKind); }

// ---- Parameters ---------------------------------------------------------------------------------

namespace ScriptParam {

int32_t StringId(const CActivityParam& p, int word) {
    // A parameter word can hold anything, so it counts as a string id only if it lies in
    // 1..kMaxStringId and the table has a row for it. Otherwise the answer is 0, which is never a
    // valid id here.
    if (word < 0 || word >= CActivityParam::kWords) return 0;
    const int32_t id = p.words[word];
    if (id < 1 || id > kMaxStringId || !theStringTable::HasRow(id)) return 0;
    return id;
}

int32_t Kind(const CActivityParam& p, int32_t first, int32_t last, int word) {
    // Both ends of first..last are included. The -1 stands for a bad word index as well as for a
    // kind outside the range, so a caller's range should not contain -1 itself.
    if (word < 0 || word >= CActivityParam::kWords) return -1;
    const int32_t kind = p.words[word];
    return kind >= first && kind <= last ? kind : -1;
}

bool Rect(const CActivityParam& p, int32_t minSize, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
    // The words are two corners and not a corner and a size: left, top, right, bottom. Right and
    // bottom may equal kWorldPixels, one more than the largest coordinate a walk accepts.
    const int32_t l = p.words[0], t = p.words[1], r = p.words[2], b = p.words[3];
    const bool inside = l >= 0 && t >= 0 && r <= CWalkMap::kWorldPixels && b <= CWalkMap::kWorldPixels;
    // Compare as 64-bit so that extreme words cannot wrap.
    const bool wide = static_cast<int64_t>(r) - l >= minSize && static_cast<int64_t>(b) - t >= minSize;
    // The outputs are written only on success, so a caller's defaults survive a refused block.
    // With minSize 10, a left of 100 needs a right of at least 110; a positive minSize also
    // refuses corners given in reverse.
    if (!inside || !wide) return false;
    *left = l;
    *top = t;
    *right = r;
    *bottom = b;
    return true;
}

}  // namespace ScriptParam
