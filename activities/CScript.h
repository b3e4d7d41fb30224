#pragma once
#include <cstdint>

#include "activities/CActivityTable.h"
#include "activities/CScriptRecorder.h"
#include "activities/ScriptTypes.h"
#include "services/theStringIds.h"
#include "world/SpotCodes.h"
#include "world/WorldPoint.h"

class CVillager;

// The phrase layer every activity script is written in.
//
// A script is a short program that runs once when its activity starts: it looks at a
// little of the world, sets the caption and appends commands to the villager's queue;
// the command interpreter carries them out later. Written over this layer a script
// reads as its list of steps:
//
//     void ActivityFloss(CVillager* v) {
//         CScript s(v);
//         const int entry = s.TakeEntry({SpotBlocks::kSinks, eEntryStart::NameIndex,
//                                        eWhenAllHeld::GiveUp, CScript::SinkCount()});
//         if (entry < 0) {                      // the shared fallback
//             s.Caption(eString_BehaviorNoSinkFree);
//             s.WalkToSpot(eSpot::BathroomDoor);
//             s.Start();
//             return;
//         }
//         const SinkRow& sink = kSinkRows[entry - SpotBlocks::kSinks.first];
//         s.Caption(...);
//         s.WalkToSpot(sink.spot);
//         s.EffectOn(sink.tapEffect);
//         s.Anim("...", 5 + CScript::R(4));
//         s.Closing();                          // never dropped for lack of room
//         s.Dirtiness(-10);
//         s.ReleaseReservations();
//         s.Start();
//     }
//
// Why a layer and not the villager's pushes directly:
// - Defaults live in one place (walk speed 200, volume 1.0, sound mode 2, anim speed 0,
//   use flag 1, keep-visitor 0), so a phrase without its optional argument is exactly
//   the plain phrase of the activity catalogue.
// - A target that comes from a failed lookup is never walked to: the lookups answer
//   "not found" instead of the world corner (0, 0), and the walk phrases push nothing
//   for such a target, so the villager acts where it stands.
// - A script's closing (the paid shift, release of spots and objects, effects off, need
//   changes) must never be lost to a full queue, or a spot or an effect stays held for
//   good. KeepForClosing(n) makes the body stop short of the last n free slots; after
//   Closing() the phrases may use them.
// - Tests see every phrase (CScriptRecorder), including the ones the queue refused and
//   animation names the library does not hold, so a script is tested by its decisions.
//
// Conventions the phrases assume:
// - Arguments read in the catalogue's order: "pose p for t" is Pose(p, t), "anim name for
//   t at speed s" is Anim(name, t, s), "mood -n" is Mood(-n) (the sign picks raise or
//   lower; the queue gets the size).
// - Look everything up first. A script that gives up before its caption, its clearing
//   and its first push leaves the villager exactly as it was; TakeEntry is the one
//   lookup that writes, so call it only once the script is sure to go on.
// - Durations are whole seconds of budget; positions are world pixels.
//
// There is no second queue: every phrase pushes at once through CVillager's Push
// operations. Everything here runs on the game thread, inside CVillager::StartActivity.
class CScript {
public:
    // Defaults of the phrases.
    static constexpr int32_t kWalkSpeed = 200;
    static constexpr float kVolume = 1.0f;
    static constexpr int32_t kSoundMode = 2;  // play once, then free the slot
    static constexpr int32_t kUseFlag = 1;
    static constexpr int32_t kAdultAge = 280;
    static constexpr int kCaptionLength = 39;  // characters a caption keeps
    // Head and facing arguments of the pose phrases.
    static constexpr int32_t kKeep = -1;
    static constexpr int32_t kRandomDirection = -2;

    explicit CScript(CVillager* villager);

    CVillager& Villager() { return *m_v; }

    // ---- The villager ---------------------------------------------------------------------
    int32_t Slot() const;       // the index reservations store
    int32_t NameIndex() const;  // a stable 1..157, only a seed for preferences
    // (name index + 10) mod k: the usual "preferred of k" of the catalogue.
    int32_t Pref(int32_t k) const;
    int32_t Age() const;  // age units
    bool IsAdult() const { return Age() >= kAdultAge; }
    bool IsFemale() const;
    bool IsSelected() const;
    WorldPoint Feet() const;

    // ---- Random draws ---------------------------------------------------------------------
    // R(n): one RandomInt(n), 0..n-1. Take each draw into its own local in the order the
    // catalogue writes them; C++ does not fix the order of arguments.
    static int32_t R(int32_t n);

    // ---- Queue and caption ----------------------------------------------------------------
    // Clearing comes before the caption and the pushes (keep-visitor 0).
    void ClearQueue();
    // The string's text cut to its first 39 characters, the rest zero-filled. An id
    // without text shows "Unknown String Id!!!!" (cut the same way).
    void Caption(int stringId);
    // Literal caption text, same limit (one script uses it).
    void CaptionText(const char* text);
    // Starts the head command; the last call of nearly every script.
    void Start();

    // ---- Room in the queue ----------------------------------------------------------------
    // Slots still free in the villager's queue (225 in all).
    int FreeSlots() const;
    // Whether n more body commands fit without eating into the closing's room. Scripts
    // whose body grows with owned items or draws ask this before each optional routine.
    bool HasRoomFor(int n) const;
    // The body leaves the last n free slots to the closing (default 0).
    void KeepForClosing(int n);
    // From here on the phrases may use the kept room.
    void Closing();

    // ---- Walks (all at head 0) ------------------------------------------------------------
    // Each answers whether a walk was pushed. The point is clamped into the world.
    bool WalkTo(int32_t x, int32_t y, int32_t speed = kWalkSpeed);
    // A random unblocked cell carrying the spot code; nothing when there is none.
    bool WalkToSpot(eSpot spot, int32_t speed = kWalkSpeed);
    // A free walk-map point inside the w x h box centred on (x, y); nothing when none.
    bool WalkNear(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed = kWalkSpeed, bool allow = true);
    bool WalkToFreeSpotNear(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed = kWalkSpeed,
                            bool allow = true);
    // A looked-up point: nothing when the lookup failed.
    bool WalkTo(const ScriptPoint& p, int32_t speed = kWalkSpeed);
    bool WalkTo(const UsePoint& p, int32_t speed = kWalkSpeed);
    // A point drawn inside the box (PointIn).
    bool WalkIn(const ScriptBox& box, int32_t speed = kWalkSpeed);
    void Teleport(int32_t x, int32_t y);

    // ---- Poses, animations and moves ------------------------------------------------------
    void Pose(int32_t pose, uint32_t seconds);
    void PoseFacing(int32_t pose, uint32_t seconds, int32_t facing, int32_t head);
    void PoseHead(int32_t pose, uint32_t seconds, int32_t head);
    void PoseShakingHead(int32_t pose, uint32_t seconds);
    void Pose4(uint32_t seconds);
    // A named animation of the library; a name it does not hold pushes nothing.
    bool Anim(const char* name, uint32_t seconds, float speed = 0.0f, bool reversed = false);
    // A built-in animation by number.
    void AnimById(int32_t animation, uint32_t seconds, float speed = 0.0f, bool reversed = false);
    void Work(uint32_t seconds);
    void Bend(uint32_t seconds);
    void Cheer(uint32_t seconds);
    void TwirlCW(uint32_t seconds);
    void TwirlCCW(uint32_t seconds);
    void Disco(uint32_t seconds);
    void Monkey(uint32_t seconds);
    void Revel(uint32_t seconds);
    void LieDown(uint32_t seconds);
    void JoyTwirl(uint32_t seconds);
    void Dance(uint32_t seconds);
    void Swim(uint32_t seconds, bool onBack = false);
    // -1 jumps the villager's own height.
    void Jump(int32_t height);
    void Leap(int32_t animation, int32_t frames, int32_t facing, int32_t drop);
    void Embrace();

    // ---- Props, sounds, effects, objects --------------------------------------------------
    void HoldProp(int32_t prop);
    void DropProp();
    void Sound(int32_t sound, float volume = kVolume);
    void StopSounds();
    // Voice "no": female 30 + (n mod 11), others 41 + (n mod 10).
    int32_t VoiceNo() const;
    void SayNo() { Sound(VoiceNo()); }
    // One of a female/male pair of voice sounds, by gender.
    int32_t Voice(int32_t female, int32_t male) const { return IsFemale() ? female : male; }
    void EffectOn(int32_t effect);
    void EffectOff(int32_t effect);
    void MoveEffect(int32_t effect, int32_t x, int32_t y);
    // A floating effect object of a kind at a world point / at the villager.
    void SpawnEffect(int32_t kind, int32_t x, int32_t y);
    void SpawnEffectAtSelf(int32_t kind, int32_t dx, int32_t dy, int32_t parameter = 0);
    // Pushed only while the object is not in use (flag 35 keeps it running on release).
    bool UseObject(uint32_t serial, int32_t flag = kUseFlag);
    void ReleaseObject(uint32_t serial);
    void ShowNoticeIfSelected(int32_t stringId);

    // ---- Needs (the sign picks raise or lower) ---------------------------------------------
    void Mood(int32_t delta);
    void Happiness(int32_t delta);
    void Energy(int32_t delta);
    void Hunger(int32_t delta);
    void Health(int32_t delta);
    void Dirtiness(int32_t delta);
    void Bladder(int32_t delta);
    // Energy, hunger and health changes of 0 move a tenth of the way; name the direction.
    void RaiseEnergy(int32_t n);
    void LowerEnergy(int32_t n);
    void RaiseHunger(int32_t n);
    void LowerHunger(int32_t n);
    void RaiseHealth(int32_t n);
    void LowerHealth(int32_t n);
    void Garbage(int32_t n);
    void EmptyGarbage();

    // ---- Household and game ---------------------------------------------------------------
    void SetGameFlag(int32_t flag);
    void CallChildren(int32_t activity);
    void HouseholdActivity(int32_t activity);
    void DisruptAdults();
    void StartActivityLater(int32_t activity, const CActivityParam& parameter = CActivityParam::None());
    void AchievementProgress(int32_t achievement);
    void WorkShift();
    void TryConceive();
    void CheckMail(const char* anim, uint32_t seconds, float speed = 0.0f);
    void WriteLetterHome(const char* anim, uint32_t seconds, float speed = 0.0f);
    void SpawnCopyWithAnim(const char* anim, uint32_t seconds, float speed = 0.0f);
    void RemoveVillager();
    void Despawn();
    void ScatterClothes();
    void PickUpSock();
    void FinishSockRound();
    void TidyUp();
    void TidyGarden();
    void MarkFlowersWatered();
    void SetWeather(int32_t kind);

    // ---- Spot reservations ----------------------------------------------------------------
    // The first free entry of the block by the search's rules, or -1; nothing written.
    int FindFreeEntry(const EntrySearch& search) const;
    // The same, and the villager's slot is written into the entry now. When nothing is
    // free and the search allows it, a random entry is overwritten. -1: nothing taken.
    int TakeEntry(const EntrySearch& search);
    static bool IsEntryFree(int entry);
    static int32_t EntryHolder(int entry);  // -1 free (or no such entry)
    // Writes the villager's slot into the entry now (entries 0..51).
    void ClaimEntry(int entry);
    // Queued forms: written / freed when the command runs.
    void ReserveSpot(int32_t entry);
    void ReleaseReservations();
    // Sinks of the house: 4 while the second bathroom (item 230) is owned, else 2.
    static int SinkCount();

    // ---- Looking at the world -------------------------------------------------------------
    static ScriptPoint RandomCellOf(eSpot spot);
    // (x + R(w), y + R(h)), the x draw first.
    static ScriptPoint PointIn(const ScriptBox& box);
    static ScriptPoint FreePointNear(int32_t x, int32_t y, int32_t w, int32_t h, bool allowWater, bool allowSpots,
                                     int32_t kind = 0);
    // A placed object with the spot code, nearest to (x, y) or at random (radius 0: any).
    static UsePoint FindUsePoint(eSpot spot, int32_t x, int32_t y, bool nearest = true, int32_t radius = 0);
    // The same with a free user slot, reserved for this villager. When objects exist but
    // none has a free slot, found is false and the point is the nearest one's.
    UsePoint ReserveUsePoint(eSpot spot, bool nearest = true, int32_t radius = 0, bool facingTest = false);
    // The same search centred on (x, y) rather than on the villager's feet.
    UsePoint ReserveUsePointAround(eSpot spot, int32_t x, int32_t y, bool nearest = true, int32_t radius = 0,
                                   bool facingTest = false);
    static bool Owns(int item);
    static bool EffectActive(int effect);
    static int Weather();  // 0 clear, 1 sunbeams, 2 rain, 3 storm, 4 fog, 5 snow
    static bool IsWet() { return Weather() == 2 || Weather() == 3; }
    static bool IsDaytimeOrDusk();
    static int32_t Food();
    static bool FoodAvailable() { return Food() > 10; }
    static uint32_t TrashCount();
    static bool TrashFull();
    static bool GameFlag(int flag);  // flags 8..19
    static int32_t ConstructionWorker();
    static void SetConstructionWorker(int32_t slot);

    // ---- Collectables ---------------------------------------------------------------------
    static bool IsMiddleTierKind(int kind);  // 83..86, 95..98, 107..110
    static bool IsTopTierKind(int kind);     // 87..90, 99..102, 111..114
    static int CollectedCount(int kind);
    // Placed mess items of kinds first..last (115..120, 121..124, 125..128).
    static int MessCount(int firstKind, int lastKind);

private:
    template <class Push>
    bool Emit(const CScriptPhrase& phrase, Push push);
    bool Walk(ePhrase kind, int32_t code, bool found, int32_t x, int32_t y, int32_t speed);

    CVillager* m_v;
    int m_reserve = 0;
    bool m_closing = false;
};

// Reading a caller's parameter block: every value is checked before it indexes a table,
// becomes a prop or a caption.
namespace ScriptParam {
// A string id 1..2530 with a row in the catalogue, else 0.
int32_t StringId(const CActivityParam& p, int word = 0);
// The kind when it lies in first..last, else -1.
int32_t Kind(const CActivityParam& p, int32_t first, int32_t last, int word = 0);
// {left, top, right, bottom} as given, when ordered, inside the world and at least
// minSize wide and high; false otherwise.
bool Rect(const CActivityParam& p, int32_t minSize, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
}  // namespace ScriptParam
