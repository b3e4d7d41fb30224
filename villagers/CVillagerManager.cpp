/*
 * Holds the villagers in one slot array, household members first and visitors behind them, and
 * does the work that spans several of them: spawning, saving, selecting, counting, group orders
 * and drawing. Most household operations walk the slots in ascending order and filter by presence,
 * life, age or gender. The selection is kept both as a flag in the villagers and as a number in
 * the game state, so it should change through the methods here. ConnectToGame links the global
 * instance to saving, the store, potions and the draw list, which later calls back into
 * DrawVillager.
 */
#include "villagers/CVillagerManager.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theSubsystemLinks.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "engine/kivRectMaths.h"
#include "services/CDrawList.h"
#include "services/theImageTable.h"
#include "services/theStringIds.h"
#include "villagers/CAnimationLibrary.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerSaveRecord.h"
#include "world/CCamera.h"
#include "world/CFloatingAnim.h"
#include "world/CItemCatalog.h"
#include "world/CPotion.h"
#include "world/CWalkMap.h"
#include "world/GroundKinds.h"

CVillagerManager g_VillagerManager;

namespace {

// Ages count 20 units per year: 280 is 14 years, 360 is 18, 380 is 19, 900 is 45 and 1100 is 55.
constexpr int32_t kKidAge = 280;
constexpr int32_t kAdultActivityAge = 360;
constexpr int32_t kLeaveHomeAge = 380;
constexpr int32_t kElderHeadAge = 900;
constexpr int32_t kElderAge = 1100;
constexpr int kReservableSpots = 51;  // entries 0..50; 51 only clears with the whole table
constexpr int kRunAwayString = eSayRunningAway;

// Null while no game state exists. The functions below then change nothing and count no
// reservation.
int32_t* Reservations() {
    theGameState* state = theGameState::Peek();
    return state ? state->spotReservations : nullptr;
}

bool IsKid(const CVillager& v) { return v.identity.age < kKidAge; }
bool IsElder(const CVillager& v) { return v.identity.age >= kElderAge; }
bool GenderMatches(const CVillager& v, int32_t gender) { return gender == -1 || v.identity.gender == gender; }

// Who-mask of the gathering: 1 kids, 2 adults below elder age, 4 elders.
bool InGatherMask(const CVillager& v, int mask) {
    if (IsKid(v)) return (mask & 1) != 0;
    if (IsElder(v)) return (mask & 4) != 0;
    return (mask & 2) != 0;
}

// Who-mask of the random pick: 7 anyone; 1 kids, 2 working adults who are not pregnant,
// 4 elders.
bool InPickMask(const CVillager& v, int mask) {
    // Mask 7 is more than its three bits together: it also admits adults who have no career or are
    // pregnant, whom the tests below would turn away.
    if (mask == 7) return true;
    if ((mask & 1) && IsKid(v)) return true;
    // Elders are not excluded by this bit, so a working villager of 1100 or more matches mask 2 as
    // well as mask 4. The gathering mask differs: there an elder needs bit 4.
    if ((mask & 2) && !IsKid(v) && v.career.GetCareerGroup() != 0 && !v.IsPregnant()) return true;
    return (mask & 4) && IsElder(v);
}

// Both ends of the range belong to the group, and each group in the table carries the number of
// its first spot. Group 9, for example, covers spots 9 to 13.
struct SpotGroup {
    int group;
    int first;
    int last;
};
// group, first spot, last spot
constexpr SpotGroup kSpotGroups[] = {
    {1, 1, 6},    {7, 7, 8},    {9, 9, 13},   {14, 14, 19}, {23, 23, 28}, {29, 29, 30},
    {31, 31, 33}, {34, 34, 34}, {35, 35, 36}, {39, 39, 39}, {41, 41, 44}, {45, 45, 46},
};

// Slots gathered for a random pick.
struct SlotList {
    // Add does not check for room; the array suffices because each caller adds a slot at most
    // once.
    int slots[CVillagerManager::kSlots];
    int count = 0;
    void Add(int s) { slots[count++] = s; }
    // The empty list is answered with -1 before a random number is drawn, so callers must test for
    // a negative slot before indexing.
    int PickRandom() const { return count > 0 ? slots[RandomInt(count)] : -1; }
};

}  // namespace

// ---- Spot reservations -------------------------------------------------------------------

void ClearSpotReservations() {
    if (int32_t* r = Reservations())
        for (int i = 0; i < theGameState::kSpotReservations; ++i) r[i] = -1;
}

// Goes through all reservable entries without stopping at a match, since one villager's slot may
// stand in several of them.
void ReleaseSpotReservations(int slot) {
    if (int32_t* r = Reservations())
        for (int i = 0; i < kReservableSpots; ++i)
            if (r[i] == slot) r[i] = -1;
}

// Counts entries other than -1 from first to last, both included. The range is cut to the table,
// and a range that is empty after the cut gives 0.
int CountReservedSpots(int first, int last) {
    int32_t* r = Reservations();
    if (!r) return 0;
    if (first < 0) first = 0;
    if (last >= theGameState::kSpotReservations) last = theGameState::kSpotReservations - 1;
    int n = 0;
    for (int i = first; i <= last; ++i) n += r[i] != -1;
    return n;
}

bool CVillagerManager::IsSpotGroupFree(int group) const {
    for (const SpotGroup& g : kSpotGroups)
        if (g.group == group) return CountReservedSpots(g.first, g.last) == 0;
    // A number that is not in the table counts as occupied, so nobody is sent to an unknown group.
    return false;
}

// ---- Construction and access -------------------------------------------------------------

CVillagerManager::CVillagerManager() { m_spare.slotIndex = kSpareSlot; }

void CVillagerManager::Init() {
    for (int i = 0; i < kSlots; ++i) {
        m_villagers[i].Reset();
        // Written after Reset, so the slot number holds whatever Reset does to the field.
        m_villagers[i].slotIndex = i;
    }
    m_spare.Reset();
    m_spare.slotIndex = kSpareSlot;
    m_unsavedSlot = -1;
}

void CVillagerManager::LoadImages() {
    theImageTable* images = theImageTable::GetInstance();
    m_shadow = images->GetImage(eImage_peep_shadow1);
    // Index 1 is female and 0 male, the same as the gender values of the identity.
    m_bodies[1] = images->GetImageGrid(eImage_female_bodies00);
    m_bodies[0] = images->GetImageGrid(eImage_male_bodies00);
    m_actions[1] = images->GetImageGrid(eImage_female_actions00);
    m_actions[0] = images->GetImageGrid(eImage_male_actions00);
    m_heads[1] = images->GetImageGrid(eImage_female_heads);
    m_heads[0] = images->GetImageGrid(eImage_male_heads);
    m_marker = images->GetImage(eImage_focus_circle);
    m_props = images->GetImageGrid(eImage_carrying);
    m_collectables = images->GetImageGrid(eImage_collectables_small);
    m_ripple = images->GetImageGrid(eImage_ripple);
}

// Only forgets the pointers. The drawing code tests shadow, marker, props, collectables and ripple
// for null and leaves them out until LoadImages runs again.
void CVillagerManager::ReleaseImages() {
    m_shadow = m_marker = nullptr;
    for (int i = 0; i < 2; ++i) m_bodies[i] = m_actions[i] = m_heads[i] = nullptr;
    m_props = m_collectables = m_ripple = nullptr;
}

// The result is never null: a slot out of range yields the spare villager. Code that must know
// whether a slot is real has to ask IsVillagerPresent, as a write through a bad slot simply lands
// in the spare.
CVillager* CVillagerManager::GetVillager(int slot) {
    return slot >= 0 && slot < kSlots ? &m_villagers[slot] : &m_spare;
}

// Visitor slots count as out of range here and yield the spare too.
CVillager* CVillagerManager::GetHouseholdMember(int slot) {
    return slot >= 0 && slot < kHouseholdSlots ? &m_villagers[slot] : &m_spare;
}

bool CVillagerManager::IsVillagerPresent(int slot, bool includeVisitors) const {
    const int end = includeVisitors ? kSlots : kHouseholdSlots;
    return slot >= 0 && slot < end && m_villagers[slot].IsPresent();
}

// Leaves out visitors, the dead and those who are not present. A return inside the callback skips
// only that villager; the walk goes on. Presence and life are tested just before each call, so
// what a callback does to a later villager decides whether that one is still visited.
template <class F>
void CVillagerManager::ForEachPresentLiving(F f) {
    for (int i = 0; i < kHouseholdSlots; ++i)
        if (m_villagers[i].IsPresent() && m_villagers[i].IsAlive()) f(m_villagers[i]);
}

template <class F>
void CVillagerManager::ForEachPresentLiving(F f) const {
    for (int i = 0; i < kHouseholdSlots; ++i)
        if (m_villagers[i].IsPresent() && m_villagers[i].IsAlive()) f(m_villagers[i]);
}

// Reads the flags in the villagers, not the number in the game state.
CVillager* CVillagerManager::GetSelectedVillager() {
    for (int i = 0; i < kHouseholdSlots; ++i)
        if (m_villagers[i].selected) return &m_villagers[i];
    return nullptr;
}

const CVillager* CVillagerManager::FindWorkingWoman() const {
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        // Career group 0 means no work. With several matches the lowest slot wins.
        if (v.IsPresent() && v.IsAlive() && v.career.GetCareerGroup() != 0 && v.identity.gender == 1) return &v;
    }
    return nullptr;
}

const CVillager* CVillagerManager::FindWorkingMan() const {
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        if (v.IsPresent() && v.IsAlive() && v.career.GetCareerGroup() != 0 && v.identity.gender == 0) return &v;
    }
    return nullptr;
}

CVillager* CVillagerManager::FindWorkingWoman() {
    // Casting const away is valid because this overload is called on a manager that is not const.
    return const_cast<CVillager*>(static_cast<const CVillagerManager*>(this)->FindWorkingWoman());
}

CVillager* CVillagerManager::FindWorkingMan() {
    return const_cast<CVillager*>(static_cast<const CVillagerManager*>(this)->FindWorkingMan());
}

// ---- Spawning ----------------------------------------------------------------------------

int CVillagerManager::FindFreeHouseholdSlot() const {
    const theGameState* state = theGameState::Peek();
    for (int i = 0; i < kHouseholdSlots; ++i) {
        // Tests inUse instead of presence: a villager who has left home still occupies a slot and
        // must not be overwritten.
        if (m_villagers[i].inUse) continue;
        bool reserved = false;
        // Slots set aside in the game state are passed over although they are empty. Without a
        // game state no slot is reserved.
        for (int k = 0; state && k < theGameData::kReservedVillagerSlots; ++k)
            reserved = reserved || state->reservedVillagerSlots[k] == i;
        if (!reserved) return i;
    }
    return -1;
}

int CVillagerManager::SpawnVillager(int32_t familyValue, int32_t gender, int32_t age) {
    return SpawnVillagerWithParents(familyValue, gender, age, nullptr, nullptr, 0, 0, 0, 0, 0, 0, false);
}

int CVillagerManager::SpawnVillagerWithParents(int32_t familyValue, int32_t gender, int32_t age,
                                               const char* fatherName, const char* motherName,
                                               int32_t fatherBodyLook, int32_t fatherHeadLook,
                                               int32_t motherBodyLook, int32_t motherHeadLook, int32_t x,
                                               int32_t y, bool unused) {
    const int slot = TakeFreeSlot();
    if (slot < 0) return -1;
    m_villagers[slot].Spawn(familyValue, gender, age, fatherName, motherName, fatherBodyLook, fatherHeadLook,
                            motherBodyLook, motherHeadLook, x, y, unused);
    return slot;
}

int CVillagerManager::SpawnTwin(const CVillager& sibling) {
    const int slot = TakeFreeSlot();
    if (slot >= 0) m_villagers[slot].SpawnTwinOf(sibling);
    return slot;
}

int CVillagerManager::SpawnAdultCopy(const CVillager& villager) {
    const int slot = TakeFreeSlot();
    if (slot >= 0) m_villagers[slot].SpawnAdultCopyOf(villager);
    return slot;
}

// Makes a double that waves goodbye while DrawVillager fades it out. The original remembers the
// double's slot in copySlot.
int CVillagerManager::SpawnCopy(CVillager& villager) {
    const int slot = TakeFreeSlot();
    if (slot < 0) return -1;
    CVillager& copy = m_villagers[slot];
    copy.CopyFrom(villager);
    // These two fields follow CopyFrom, so that the values of the original cannot remain in them.
    copy.slotIndex = slot;
    copy.isCopy = 1;
    villager.copySlot = slot;
    // The double must not carry on with commands taken over from the original, so its queue is
    // emptied before the farewell is started.
    copy.ClearCommandQueue(false);
    copy.StartActivity(eActivity_WaveGoodbye);
    copy.StartCommand();
    return slot;
}

void CVillagerManager::SpawnVisitors(int activity) {
    // An ordinary visit fills every slot from kFirstVisitorSlot up to the one before
    // kSpecialVisitorA; each of the two special activities fills just its own slot.
    int first = kFirstVisitorSlot, last = kSpecialVisitorA - 1;
    if (activity == eActivity_SpecialVisitorA) first = last = kSpecialVisitorA;
    if (activity == eActivity_SpecialVisitorB) first = last = kSpecialVisitorB;
    for (int slot = first; slot <= last; ++slot) {
        CVillager& v = m_villagers[slot];
        // Frees the slot without asking who is in it, so a new visit replaces the visitors of the
        // last one.
        v.inUse = 0;
        // Gives ages 380 to 579, from 19 to just under 29 years. The position below falls in x
        // 1440..1539 and y 1526..1625.
        const int32_t age = 380 + RandomInt(200);
        const int32_t x = 1440 + RandomInt(100);
        const int32_t y = 1526 + RandomInt(100);
        v.Spawn(-1, slot == kSpecialVisitorA ? 1 : -1, age, nullptr, nullptr, 0, 0, 0, 0, x, y, false);
        // Set after Spawn, so that these fixed looks replace whatever body Spawn chose.
        v.identity.bodyLook = slot == kSpecialVisitorA ? 24 : slot == kSpecialVisitorB ? 36 : 25;
        v.ClearCommandQueue(true);
        v.StartActivity(activity);
        v.StartCommand();
    }
}

// ---- Family record -----------------------------------------------------------------------

void CVillagerManager::Save(std::span<uint8_t> block) {
    // A larger block is accepted and only its first kBlockSize bytes are used, whereas Load
    // insists on the exact size.
    if (block.size() < kBlockSize) {
        kivLog::Write("Villager block has %zu bytes, not %zu", block.size(), kBlockSize);
        return;
    }
    for (int i = 0; i < kHouseholdSlots; ++i) {
        CVillager& v = m_villagers[i];
        // Works on the live villagers, not on a duplicate made for the file: after a save their
        // attachments are gone. All of them are handled before the first record is written.
        if (v.IsPresent() && !v.isCopy) v.RemoveAllAttachments();
    }
    for (int i = 0; i < kHouseholdSlots; ++i) {
        uint8_t* record = block.data() + i * VillagerSaveRecord::kSize;
        if (i != m_unsavedSlot) {
            m_villagers[i].WriteSaveRecord(record);
            continue;
        }
        // The slot named by m_unsavedSlot is stored as an empty villager, which keeps every later
        // record at its place. The blank lives on the heap because a villager is large: its queue
        // alone takes 225 commands of 68 bytes, 15300 bytes.
        auto blank = std::make_unique<CVillager>();
        blank->Reset();
        blank->slotIndex = i;
        blank->WriteSaveRecord(record);
    }
}

// Looks at the size only; the contents of the records are not examined here.
bool CVillagerManager::Check(std::span<const uint8_t> block) { return block.size() == kBlockSize; }

void CVillagerManager::Load(std::span<const uint8_t> block) {
    if (!Check(block)) {
        kivLog::Write("Villager block has %zu bytes, not %zu", block.size(), kBlockSize);
        return;
    }
    // Visitors are not part of the block, so their slots are emptied and stay empty. A block of
    // the wrong size has returned above and left everybody as they were.
    for (int i = 0; i < kSlots; ++i) m_villagers[i].Reset();
    for (int i = 0; i < kHouseholdSlots; ++i)
        m_villagers[i].ReadSaveRecord(block.data() + i * VillagerSaveRecord::kSize);
}

void CVillagerManager::ResetHousehold() {
    for (int i = 0; i < kHouseholdSlots; ++i) m_villagers[i].Reset();
}

void CVillagerManager::RestartAllAfterLoad() {
    // Deaths are collected first and started only after every living villager has resumed.
    int dead[kHouseholdSlots];
    int deadCount = 0;
    for (int i = 0; i < kHouseholdSlots; ++i) {
        CVillager& v = m_villagers[i];
        if (!v.IsPresent()) continue;
        if (v.IsAlive()) {
            v.ResumeAfterLoad();
        } else if (v.isCopy) {
            // A double that is no longer alive gets no death sequence; its slot is simply freed.
            v.inUse = 0;
        } else {
            v.copySlot = -1;
            dead[deadCount++] = i;
        }
    }
    const auto& startDeath = CVillagerLinks::Get().startDeath;
    // The second argument numbers the deaths, not the slots: with slots 3 and 7 dead the calls are
    // (3, 0) and (7, 1). Without a link nothing is started.
    for (int k = 0; k < deadCount && startDeath; ++k) startDeath(dead[k], k);
}

void CVillagerManager::UpdateAll() {
    // Covers visitors as well as the household, and the dead as long as they are present. The
    // spare is not in the array.
    for (CVillager& v : m_villagers)
        if (v.IsPresent()) v.Update();
}

// ---- Selection and picking ---------------------------------------------------------------

void CVillagerManager::DeselectAll() {
    // Also ends holding by hand, and does both for visitors too.
    for (CVillager& v : m_villagers) v.selected = v.heldByHand = 0;
    if (theGameState* state = theGameState::Peek()) state->selectedVillager = -1;
}

void CVillagerManager::SelectVillager(int slot) {
    // A slot outside the household leaves the present selection as it is; it does not clear it.
    if (slot < 0 || slot >= kHouseholdSlots) return;
    for (int i = 0; i < kHouseholdSlots; ++i) m_villagers[i].selected = i == slot;
    if (theGameState* state = theGameState::Peek()) state->selectedVillager = slot;
}

// Compares addresses, so null, a visitor or a separate copy of a villager selects nobody.
void CVillagerManager::SelectVillagerRecord(const CVillager* villager) {
    for (int i = 0; i < kHouseholdSlots; ++i)
        if (&m_villagers[i] == villager) SelectVillager(i);
}

// Takes a screen point and picks the villager standing furthest to the front, the one with the
// greatest feet y. The old selection is dropped first, even when select is false or nobody is hit.
int CVillagerManager::PickVillagerAtScreenPoint(int32_t px, int32_t py, bool select, bool includeVisitors) {
    DeselectAll();
    const int32_t camX = g_Camera.GetX(), camY = g_Camera.GetY();
    int winner = -1;
    int32_t winnerFeet = 0;
    for (int slot = (includeVisitors ? kSlots : kHouseholdSlots) - 1; slot >= 0; --slot) {
        const CVillager& v = m_villagers[slot];
        if (!v.IsPresent() || v.isCopy || !v.IsAlive()) continue;
        int32_t w, h;
        v.GetScaledSize(&w, &h);
        const int32_t left = v.x - camX, bottom = v.y - camY + h;
        // The box reaches above the sprite's position, 18 pixels for kids and 14 for others: with
        // the position at 300 on screen it starts at 282 or 286.
        const int32_t top = v.y - camY - (IsKid(v) ? 18 : 14);
        // The box holds its right and bottom edges too.
        if (!kivrect::Holds(kivrect::WithFarEdges({left, top, left + w, bottom}), px, py)) continue;
        const int32_t feet = v.GetFeetPos().y;
        // Only a greater value replaces the winner. As slots run downwards, equal feet leave the
        // higher slot in place: slots 5 and 2 both at 700 give 5.
        if (winner < 0 || feet > winnerFeet) {
            winner = slot;
            winnerFeet = feet;
        }
    }
    if (winner >= 0 && select) SelectVillager(winner);
    return winner;
}

namespace {

// World coordinates, so the camera plays no part. The sprite box grows by 10 pixels on each side:
// x 100 with width 40 accepts 90 to 150, both included.
bool GrownBoxHolds(const CVillager& v, int32_t px, int32_t py) {
    int32_t w, h;
    v.GetScaledSize(&w, &h);
    return kivrect::Holds(kivrect::WithFarEdges({v.x - 10, v.y - 10, v.x + w + 10, v.y + h + 10}), px, py);
}

}  // namespace

// The first hit in ascending slot order is returned, without regard to who stands in front.
CVillager* CVillagerManager::FindVillagerAtWorldPoint(int32_t px, int32_t py, int excludedSlot, bool includeDead) {
    for (int i = 0; i < kHouseholdSlots; ++i) {
        CVillager& v = m_villagers[i];
        if (!v.IsPresent() || i == excludedSlot || (!includeDead && !v.IsAlive())) continue;
        if (GrownBoxHolds(v, px, py)) return &v;
    }
    return nullptr;
}

// Searches from the highest slot down, opposite to the method above, and accepts only villagers
// whose current command is Pose.
CVillager* CVillagerManager::FindPosingVillagerAtWorldPoint(int32_t px, int32_t py, const CVillager* excluded) {
    for (int i = kHouseholdSlots - 1; i >= 0; --i) {
        CVillager& v = m_villagers[i];
        if (!v.IsPresent() || &v == excluded || !v.IsAlive() || v.queue.Head().id != eCommand::Pose) continue;
        if (GrownBoxHolds(v, px, py)) return &v;
    }
    return nullptr;
}

bool CVillagerManager::StartleCritters() {
    const CVillagerLinks& links = CVillagerLinks::Get();
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        if (!v.IsPresent()) continue;
        const WorldPoint feet = v.GetFeetPos();
        if (links.scatterButterflies) links.scatterButterflies(feet.x, feet.y);
        // The first bird scared ends the walk, so butterflies around villagers in later slots are
        // not scattered in that call.
        if (links.scareBirds && links.scareBirds(feet.x, feet.y, 150)) return true;
    }
    return false;
}

// ---- Queries -----------------------------------------------------------------------------

int CVillagerManager::CountDependents() const {
    // Everybody without a career counts, whatever their age, plus the unborn of the first working
    // woman. Two jobless kids and a working woman expecting twins give 4.
    int n = 0;
    ForEachPresentLiving([&](const CVillager& v) { n += v.career.GetCareerGroup() == 0; });
    const CVillager* woman = FindWorkingWoman();
    if (woman && woman->IsPregnant()) n += woman->needs.babyCount;
    return n;
}

int CVillagerManager::CountHouseholdWithUnborn() const {
    int n = 0;
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        // Uses inUse and not presence, so villagers who have left home are counted. Three living
        // members, one of them expecting twins, make 5.
        if (!v.inUse || !v.IsAlive()) continue;
        n += 1 + (v.IsPregnant() ? v.needs.babyCount : 0);
    }
    return n;
}

int CVillagerManager::CountAdults() const {
    int n = 0;
    // Everyone from 280 on counts, elders included.
    ForEachPresentLiving([&](const CVillager& v) { n += !IsKid(v); });
    return n;
}

int CVillagerManager::CountPregnantAdults() const {
    int n = 0;
    ForEachPresentLiving([&](const CVillager& v) { n += v.identity.age >= kAdultActivityAge && v.IsPregnant(); });
    return n;
}

int CVillagerManager::CountLivingByGender(int* males, int* females) const {
    int m = 0, f = 0;
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        if (!v.IsAlive()) continue;
        m += v.identity.gender == 0;
        f += v.identity.gender == 1;
    }
    // Either pointer may be null when the caller needs only the total.
    if (males) *males = m;
    if (females) *females = f;
    return m + f;
}

int CVillagerManager::ChooseBabyGender() const {
    int males = 0, females = 0;
    CountLivingByGender(&males, &females);
    if (females <= males && females < 3) return 0;
    if (females > males && males < 3) return 1;
    return -1;
}

bool CVillagerManager::HasChildPlacesLeft() const {
    const auto& f = CVillagerLinks::Get().hasChildPlacesLeft;
    return f ? f() : true;
}

bool CVillagerManager::HasJoblessMember(bool workingWomanPregnant) const {
    // The flag changes the question: when true, the answer is whether the first working woman is
    // pregnant, and careers of the others are not looked at.
    if (workingWomanPregnant) {
        const CVillager* woman = FindWorkingWoman();
        return woman && woman->IsPregnant();
    }
    bool found = false;
    ForEachPresentLiving([&](const CVillager& v) { found = found || v.career.GetCareerGroup() == 0; });
    return found;
}

bool CVillagerManager::IsPropHeld(int32_t prop) const {
    for (int i = 0; i < kHouseholdSlots; ++i)
        if (m_villagers[i].IsPresent() && m_villagers[i].heldProp == prop) return true;
    return false;
}

int CVillagerManager::FindContagiousDisease() const {
    // The order is the priority within one villager: someone with 2 and 4 is reported as 4.
    // Between villagers the lowest slot with a listed disease decides, and an ill one without any
    // is passed over.
    static constexpr int kContagious[] = {1, 4, 5, 6, 2};
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        if (!v.IsPresent() || !v.IsAlive() || !v.needs.IsIll()) continue;
        for (int d : kContagious)
            if (v.needs.disease[d]) return d;
    }
    return -1;
}

CVillager* CVillagerManager::FindVillagerDoing(int activity) { return FindVillagerDoingEx(activity, false, nullptr); }

// The count is written before the empty case returns, so it is 0 and not stale when nobody
// matches. Without pickRandom the lowest slot is taken.
CVillager* CVillagerManager::FindVillagerDoingEx(int activity, bool pickRandom, int* count) {
    SlotList list;
    for (int i = 0; i < kHouseholdSlots; ++i)
        if (m_villagers[i].IsPresent() && m_villagers[i].currentActivity == activity) list.Add(i);
    if (count) *count = list.count;
    if (list.count == 0) return nullptr;
    return &m_villagers[pickRandom ? list.PickRandom() : list.slots[0]];
}

int CVillagerManager::PickRandomVillagerIndex(bool adultsOnly) {
    SlotList list;
    ForEachPresentLiving([&](CVillager& v) {
        if (!adultsOnly || !IsKid(v)) list.Add(v.slotIndex);
    });
    return list.PickRandom();
}

int CVillagerManager::PickRandomVillagerUpToAge(int32_t maximumAge, int32_t gender) {
    SlotList list;
    ForEachPresentLiving([&](CVillager& v) {
        // The maximum age itself is still included.
        if (v.identity.age <= maximumAge && GenderMatches(v, gender)) list.Add(v.slotIndex);
    });
    return list.PickRandom();
}

int CVillagerManager::PickRandomKid() {
    SlotList list;
    ForEachPresentLiving([&](CVillager& v) {
        if (IsKid(v)) list.Add(v.slotIndex);
    });
    return list.PickRandom();
}

CVillager* CVillagerManager::PickRandomVillager(int whoMask, int32_t gender, int* count) {
    SlotList list;
    ForEachPresentLiving([&](CVillager& v) {
        if (InPickMask(v, whoMask) && GenderMatches(v, gender)) list.Add(v.slotIndex);
    });
    if (count) *count = list.count;
    const int slot = list.PickRandom();
    return slot >= 0 ? &m_villagers[slot] : nullptr;
}

CVillager* CVillagerManager::PickRandomVillagerAwayFromHome() {
    SlotList list;
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        // Asks for inUse and leftHome directly, and for at least 19 years of age.
        if (v.inUse && v.leftHome && v.identity.age >= kLeaveHomeAge) list.Add(i);
    }
    const int slot = list.PickRandom();
    return slot >= 0 ? &m_villagers[slot] : nullptr;
}

// ---- Group operations --------------------------------------------------------------------

void CVillagerManager::InfectAll(int disease, int chance) {
    ForEachPresentLiving([&](CVillager& v) {
        // Chance is a percentage rolled for each villager separately: 0 infects nobody and 100
        // everybody, since the roll is 0..99.
        if (RandomInt(100) < chance) v.needs.StartDisease(disease);
    });
}

void CVillagerManager::AddEnergyToAll(int32_t amount, bool adultsOnly) {
    ForEachPresentLiving([&](CVillager& v) {
        // Strictly above 360: a villager of exactly 360 is left out here, though
        // CountPregnantAdults includes that age.
        if (!adultsOnly || v.identity.age > kAdultActivityAge) v.needs.AdjustEnergy(amount);
    });
}

void CVillagerManager::AddMoodToAll(int32_t amount, bool adultsOnly) {
    ForEachPresentLiving([&](CVillager& v) {
        if (!adultsOnly || v.identity.age > kAdultActivityAge) v.needs.AdjustMood(amount);
    });
}

void CVillagerManager::GiveBuffToAll(int buff, bool cheer) {
    // The number is checked once before anybody is touched, so a bad one changes nothing.
    if (buff < 0 || buff >= CVillagerNeeds::kBuffs) return;
    ForEachPresentLiving([&](CVillager& v) {
        v.needs.GiveBuff(buff, kBuffSeconds);
        if (!cheer) return;
        // Adds 5 to 14 mood and then 0 to 2 happiness, rolled anew for each villager.
        v.needs.AdjustMood(5 + RandomInt(10));
        v.needs.AdjustHappiness(RandomInt(3));
    });
}

void CVillagerManager::SendAllToArea(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    for (int i = 0; i < kHouseholdSlots; ++i) {
        CVillager& v = m_villagers[i];
        if (!v.IsPresent()) continue;
        v.ClearCommandQueue(false);
        // The right and bottom edges are excluded: left 100 and right 200 give 100 to 199. Right
        // must be greater than left, and bottom greater than top, for the draw to have a range.
        const int32_t x = left + RandomInt(right - left);
        const int32_t y = top + RandomInt(bottom - top);
        // The ill and those with health of 25 or less walk at 140, the others at 240.
        const int32_t speed = v.needs.IsIll() || v.needs.health <= 25 ? 140 : 240;
        v.PushWalkTo(x, y, speed, 0);
        v.StartCommand();
    }
}

void CVillagerManager::AddHappinessToEmptyHandedKids(int32_t amount) {
    ForEachPresentLiving([&](CVillager& v) {
        // The limit 281 also takes in a villager of exactly 280, who is no longer a kid for IsKid.
        if (v.identity.age < 281 && v.heldProp == -1) v.needs.AdjustHappiness(amount);
    });
}

void CVillagerManager::StartActivityForEmptyHandedKids(int activity) {
    ForEachPresentLiving([&](CVillager& v) {
        if (v.identity.age >= 281 || v.heldProp != -1) return;
        v.ClearCommandQueue(false);
        v.StartActivity(activity);
    });
}

void CVillagerManager::StartActivityForHousehold(int activity, int32_t minimumAge, int32_t maximumAge,
                                                 int32_t gender, int* count, int minimumCount) {
    // The lower age counts, the upper does not: 280 and 1100 select adults below elder age.
    // kNoLimit switches off its side of the test.
    auto matches = [&](const CVillager& v) {
        const int32_t age = v.identity.age;
        return (minimumAge == kNoLimit || age >= minimumAge) && (maximumAge == kNoLimit || age < maximumAge) &&
               GenderMatches(v, gender);
    };
    int n = 0;
    // Counting comes before any change, so that too small a group is left entirely undisturbed.
    // The caller receives the count in that case too.
    ForEachPresentLiving([&](CVillager& v) { n += matches(v); });
    if (count) *count = n;
    if (n < 1 || n < minimumCount) return;
    ForEachPresentLiving([&](CVillager& v) {
        if (!matches(v)) return;
        v.ClearCommandQueue(false);
        v.StartActivity(activity);
    });
}

void CVillagerManager::GatherAt(int32_t x, int32_t y, int whoMask, int32_t gender, int* count) {
    int n = 0;
    ForEachPresentLiving([&](CVillager& v) {
        if (!InGatherMask(v, whoMask) || !GenderMatches(v, gender)) return;
        ++n;
        v.ClearCommandQueue(false);
        // Puts the feet on the point at once, the same point for everybody, instead of queueing a
        // walk.
        v.SetFeetPos(x, y);
    });
    if (count) *count = n;
}

void CVillagerManager::SwitchActivityForAllDoing(int from, int to) {
    ForEachPresentLiving([&](CVillager& v) {
        if (v.currentActivity != from) return;
        v.ClearCommandQueue(false);
        // Running away needs the number of its spoken line as a parameter. A target of 0 starts
        // nothing and leaves the villager with the cleared queue.
        if (to == eActivity_RunAway)
            v.StartActivity(to, CActivityParam::FromInt(kRunAwayString));
        else if (to != 0)
            v.StartActivity(to);
    });
}

// ---- Death place and debug ---------------------------------------------------------------

void CVillagerManager::SetDeathPlace(WorldPoint rest, int32_t facing, WorldPoint gather) {
    m_restPoint = rest;
    m_deathFacing = facing;
    m_gatherPoint = gather;
}

void CVillagerManager::DebugDump(const DebugPrint& print) const {
    if (!print) return;
    // Prints the first selected household member and stops; with nobody selected nothing is
    // printed.
    for (int i = 0; i < kHouseholdSlots; ++i) {
        const CVillager& v = m_villagers[i];
        if (!v.selected) continue;
        const WorldPoint feet = v.GetFeetPos();
        char line[96];
        std::snprintf(line, sizeof line, "Pos: %d, %d", v.x, v.y);
        print(line);
        std::snprintf(line, sizeof line, "FeetPos: %d, %d", feet.x, feet.y);
        print(line);
        std::snprintf(line, sizeof line, "Current behavior: %d", v.currentActivity);
        print(line);
        std::snprintf(line, sizeof line, "Current action: %d", CommandIndex(v.queue.At(0).id));
        print(line);
        std::snprintf(line, sizeof line, "Next action: %d", CommandIndex(v.queue.At(1).id));
        print(line);
        std::snprintf(line, sizeof line, "Frame: %d", v.bodyPose);
        print(line);
        return;
    }
}

// ---- Drawing -----------------------------------------------------------------------------

// Whether any part of the sprite lies in the house view.
bool CVillagerManager::IsVisible(const CVillager& v) const {
    int32_t w, h;
    v.GetScaledSize(&w, &h);
    const int32_t left = g_Camera.GetX() + g_ViewRect.left, right = g_Camera.GetX() + g_ViewRect.right;
    const int32_t top = g_Camera.GetY() + g_ViewRect.top, bottom = g_Camera.GetY() + g_ViewRect.bottom;
    const int32_t spriteTop = v.y - v.verticalOffset;
    // The box must really overlap the view; merely touching an edge is not enough. The vertical
    // offset lifts the sprite, so it is subtracted from y before the test.
    return v.x < right && v.x + w > left && spriteTop < bottom && spriteTop + h > top;
}

void CVillagerManager::SubmitToDrawList() {
    // The view test assumes normal zoom, so with any other zoom every present villager is
    // submitted, apart from posture 4.
    const bool zoomed = g_DrawList.GetZoom() != 1.0f;
    for (int slot = 0; slot < kSlots; ++slot) {
        const CVillager& v = m_villagers[slot];
        if (!v.IsPresent() || v.posture == 4) continue;
        if (!zoomed && !IsVisible(v)) continue;
        const WorldPoint feet = v.GetFeetPos();
        // Being held is tested before water, so a villager carried over a pond still goes to layer
        // 9 and not to layer 2.
        if (v.heldByHand)
            g_DrawList.Add(CDrawList::kKindVillager, slot, 9, 0);
        else if (g_WalkMap.GetKindAt(feet.x, feet.y) == Code(eGround::Water))
            g_DrawList.Add(CDrawList::kKindVillager, slot, 2, v.y + 18);
        else
            g_DrawList.Add(CDrawList::kKindVillager, slot, v.drawLayer, feet.y);
    }
}

void CVillagerManager::DrawShadowAndMarker(const CVillager& v, WorldPoint feet, float scale) {
    if (v.isCopy || v.posture == 6 || v.verticalOffset < 0) return;
    // While the villager is held, shadow and marker move 20 pixels down, the same distance as
    // CVillagerDrop::kDropOffsetY, and so show where it would be dropped.
    const int32_t lower = v.heldByHand ? 20 : 0;
    const bool swimming = g_WalkMap.GetKindAt(feet.x, feet.y) == Code(eGround::Water);
    if (m_shadow && !swimming)
        g_DrawList.DrawImageScaled(m_shadow, feet.x - static_cast<int32_t>(34 * scale),
                                   feet.y - static_cast<int32_t>(32 * scale) + lower,
                                   v.heldByHand ? scale / 2 : scale, 1.0f, false);
    if (m_marker && v.selected) g_DrawList.DrawImage(m_marker, feet.x - 34, feet.y - 32 + lower, 1.0f);
}

void CVillagerManager::DrawSwimming(WorldPoint feet) {
    if (m_ripple)
        g_DrawList.DrawGridCell(m_ripple, feet.x - 32, feet.y - 32, static_cast<int>(VillagerNow() % 4), 0.4f);
    // Adds a floating animation in about 5 of 100 draws, but not in a paused game, where drawing
    // goes on. It is scattered by -10..9 in x and -5..4 in y around the feet.
    if (RandomInt(100) < 5 && !theGameClock::Get().IsPaused()) {
        const int32_t jx = feet.x - 10 + RandomInt(20);
        const int32_t jy = feet.y - 5 + RandomInt(10);
        g_floatingAnims.Add(0, jx, jy, 0, false, eFloatMotion_None, 4, false);
    }
}

void CVillagerManager::DrawFigure(const CVillager& v, WorldPoint feet, float scale, float opacity) {
    const int32_t sex = v.identity.gender == 1 ? 1 : 0;
    // Poses 0 to 7 exist once per facing, in blocks of eight: pose 3 with facing 2 becomes 19.
    // Other poses are used unchanged.
    const int32_t pose = v.bodyPose >= 0 && v.bodyPose < 8 ? v.bodyPose + v.facing * 8 : v.bodyPose;
    kivImageGrid* body = nullptr;
    int32_t column = 0;
    LinkPoint f = g_animationLibrary.GetBodyFeetPoint(nullptr, pose, 0, sex, v.identity.bodyLook, scale, &body, &column);
    // The link point is where the feet lie inside the body cell; subtracting it puts the drawn
    // feet on the villager's feet position whatever the pose.
    const int32_t bodyX = feet.x - f.x;
    const int32_t bodyY = feet.y - v.verticalOffset - f.y;
    if (body) g_DrawList.DrawGridCellAt(body, bodyX, bodyY, v.identity.bodyLook, column, scale, opacity);

    const int32_t age = v.identity.age;
    // A kid's head grows evenly with age: 0.80 at 0, 0.90 at 140, and 1.0 is reached at 280, so
    // there is no jump on growing up.
    const float headScale = age < kKidAge ? static_cast<float>((age / 14.0 + 80) / 100.0) : 1.0f;
    const LinkPoint n = g_animationLibrary.GetBodyNeckPoint(nullptr, pose, 0, sex, v.identity.bodyLook, scale);
    kivImageGrid* head = nullptr;
    const LinkPoint h =
        g_animationLibrary.GetHeadNeckPoint(nullptr, v.headDirection, sex, v.identity.headLook, headScale, &head, &column);
    // Must follow GetHeadNeckPoint, which fills in the column. Older heads lie 12 columns further
    // on and are used from 45 years, earlier than the elder age of 55.
    if (age >= kElderHeadAge) column += 12;
    if (head)
        g_DrawList.DrawGridCellAt(head, bodyX + n.x - h.x, bodyY + n.y - h.y, v.identity.headLook, column, headScale,
                                  opacity);
}

void CVillagerManager::DrawVillager(int slot, float opacity) {
    if (slot < 0 || slot >= kSlots) return;
    const CVillager& v = m_villagers[slot];
    if (v.isCopy) {
        // Doubles fade with their animation: the opacity factor is 0.75 at frame 0 and 0.375 at
        // frame 15, and from frame 30 nothing is drawn.
        const int frame = static_cast<int>(v.animPlayer.GetFramePosition());
        if (frame >= 30) return;
        opacity *= static_cast<float>(0.75 * (1.0 - frame / 30.0));
    }
    const float scale = v.GetScale();
    const WorldPoint feet = v.GetFeetPos();
    // The bounds test stands first so that the walk map is not asked about a point outside the
    // world; such a villager counts as not swimming.
    const bool swimming = kivrect::Holds({0, 0, CWalkMap::kWorldPixels, CWalkMap::kWorldPixels}, feet.x, feet.y) &&
                          g_WalkMap.GetKindAt(feet.x, feet.y) == Code(eGround::Water);
    DrawShadowAndMarker(v, feet, scale);
    const int32_t itemX = v.x + static_cast<int32_t>(7 * scale);
    const int32_t itemY = v.y - v.verticalOffset + static_cast<int32_t>(33 * scale);
    // For these facings the items are drawn before the figure, which then covers them; for the
    // others they go on top.
    const bool itemsFirst = v.facing == 0 || v.facing == 3 || v.facing == 4;
    if (itemsFirst && !swimming) DrawCarriedItems(v, itemX, itemY);
    // Ripples alone are a swimmer under the water, which only a running game moves on: a
    // paused game shows the figure where it stands, or one let go into a pond is lost.
    if (swimming && !v.heldByHand && v.bodyPose != 54 && !CVillager::IsGamePaused())
        DrawSwimming(feet);
    else
        DrawFigure(v, feet, scale, opacity);
    if (!itemsFirst && !swimming) DrawCarriedItems(v, itemX, itemY);
}

void CVillagerManager::DrawCarriedItems(const CVillager& v, int32_t x, int32_t y) {
    if (v.posture == 2 || v.posture == 9 || v.posture == 17 || v.posture == 18) y += 10;
    if (v.posture == 23) y += 20;
    // Draws one belly cell for a pregnancy, a second from two babies and a third from three, each
    // slightly displaced.
    if (m_props && v.IsPregnant()) {
        g_DrawList.DrawGridCell(m_props, x - 10, y - 10, CVillager::kBellyProp, 1.0f);
        if (v.needs.babyCount >= 2) g_DrawList.DrawGridCell(m_props, x - 15, y - 5, CVillager::kBellyProp, 1.0f);
        if (v.needs.babyCount >= 3) g_DrawList.DrawGridCell(m_props, x - 10, y - 1, CVillager::kBellyProp, 1.0f);
    }
    const int32_t prop = v.heldProp;
    // The belly prop is drawn above from the pregnancy itself, so it is not drawn again as a held
    // item.
    if (prop == -1 || prop == CVillager::kBellyProp || prop < 0) return;
    if (prop < CVillager::kFirstCollectableProp) {
        if (m_props) g_DrawList.DrawGridCell(m_props, x - 10, y - 10, prop, 1.0f);
    } else if (m_collectables) {
        // Collectables share the number range of the props but have their own sheet, so the first
        // collectable number is subtracted to get its cell.
        g_DrawList.DrawGridCell(m_collectables, x, y, prop - CVillager::kFirstCollectableProp, 1.0f);
    }
}

// ---- Start-up wiring ---------------------------------------------------------------------

void CVillagerManager::ConnectToGame() {
    // Everything registered here works on the global manager, not on the instance it is called
    // for, so the callbacks capture nothing.
    theGameState::FamilyPartHooks hooks;
    hooks.reset = [] {
        // A new family: nobody of the old one stays, visitors included.
        for (int i = 0; i < kSlots; ++i) g_VillagerManager.GetVillager(i)->Reset();
        // Reservations hold slot numbers and would otherwise point at villagers of the former
        // family.
        ClearSpotReservations();
        // The couple's places and the place of the last death lie in the old house.
        g_VillagerManager.SetConceptionPoints(WorldPoint{}, WorldPoint{});
        g_VillagerManager.SetDeathPlace(WorldPoint{}, 0, WorldPoint{});
    };
    hooks.check = [](std::span<const uint8_t> b) { return CVillagerManager::Check(b); };
    hooks.load = [](std::span<const uint8_t> b) { g_VillagerManager.Load(b); };
    hooks.save = [](std::span<uint8_t> b) { g_VillagerManager.Save(b); };
    hooks.afterLoad = [] { g_VillagerManager.RestartAllAfterLoad(); };
    theGameState::SetPartHooks(eFamilyPart_Villagers, std::move(hooks));

    theSubsystemLinks& links = theSubsystemLinks::Get();
    // Safe for a bad slot in the sense that GetVillager then gives the spare, whose name is
    // returned.
    links.villagerFirstName = [](int slot) { return std::string(g_VillagerManager.GetVillager(slot)->identity.firstName); };
    links.giveBuffToAll = [](int buff, bool cheer) { g_VillagerManager.GiveBuffToAll(buff, cheer); };
    links.countHouseholdWithUnborn = [] { return g_VillagerManager.CountHouseholdWithUnborn(); };
    links.pickVillagerAwayFromHome = [] { return g_VillagerManager.PickRandomVillagerAwayFromHome() != nullptr; };

    CItemCatalogLinks& store = CItemCatalogLinks::Get();
    store.hasChildPlacesLeft = [] { return g_VillagerManager.HasChildPlacesLeft(); };
    store.selectedVillager = [](CSelectedVillagerFacts* out) {
        const CVillager* v = g_VillagerManager.GetSelectedVillager();
        if (!v) return false;
        // The caller may pass null to learn only whether somebody is selected.
        if (out) *out = CSelectedVillagerFacts{v->dislikes.Get(0), v->needs.happiness, v->likes.IsFull(), v->career.level};
        return true;
    };

    // Hands out the address of the field itself, so a potion can change the walking speed in
    // place.
    CPotion::SetNeedsWordAccess([](CVillager* v) { return v ? &v->needs.walkSpeed : nullptr; });
    // The number passed in is the slot that SubmitToDrawList stored with the entry.
    g_DrawList.SetHandler(CDrawList::kKindVillager, [](int slot) { g_VillagerManager.DrawVillager(slot, 1.0f); });
}
