#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "villagers/CVillager.h"
#include "world/WorldPoint.h"

class kivImage;
class kivImageGrid;

// The shared use spots: 52 entries in the game state, each the slot of the villager that
// holds spot n, or -1. Without a game state there is nothing to reserve.
void ClearSpotReservations();
// Entries 0..50 held by the slot become free (entry 51 only clears with the whole table).
void ReleaseSpotReservations(int slot);
// Reserved entries in first..last (inclusive, clipped to the table).
int CountReservedSpots(int first, int last);

// The owner of every villager record: 30 household slots (0..29), five visitor slots
// (30..34), the two special visitors (35, 36) and a spare that answers any other slot, so
// that a bad slot never yields a null record. It reaches villagers by slot, selection,
// screen point, population queries and random picks, runs group operations, saves and
// loads the household, and puts villagers into the world draw list.
class CVillagerManager {
public:
    static constexpr int kSlots = 37;
    static constexpr int kHouseholdSlots = 30;
    static constexpr int kFirstVisitorSlot = 30;
    static constexpr int kSpecialVisitorA = 35;  // activity 401
    static constexpr int kSpecialVisitorB = 36;  // activity 402
    static constexpr int kSpareSlot = 37;
    static constexpr int kNoLimit = 7;  // age bound meaning "none" of the household activity
    static constexpr uint32_t kBuffSeconds = 86400;
    using DebugPrint = std::function<void(const char* line)>;

    CVillagerManager();

    // Start-up: plugs the household block into the family record, answers the other
    // subsystems' villager questions and registers the draw-list callback.
    static void ConnectToGame();

    void Init();
    void LoadImages();
    // Forgets the pictures, which belong to the image table and go with it.
    void ReleaseImages();

    CVillager* GetVillager(int slot);
    CVillager* GetHouseholdMember(int slot);
    bool IsVillagerPresent(int slot, bool includeVisitors) const;
    CVillager* GetSelectedVillager();
    CVillager* FindWorkingWoman();
    CVillager* FindWorkingMan();
    const CVillager* FindWorkingWoman() const;
    const CVillager* FindWorkingMan() const;

    // --- spawning (-1 and nothing changed when no household slot is free) ---------------
    int FindFreeHouseholdSlot() const;
    int SpawnVillager(int32_t familyValue, int32_t gender, int32_t age);
    int SpawnVillagerWithParents(int32_t familyValue, int32_t gender, int32_t age, const char* fatherName,
                                 const char* motherName, int32_t fatherBodyLook, int32_t fatherHeadLook,
                                 int32_t motherBodyLook, int32_t motherHeadLook, int32_t x, int32_t y,
                                 bool unused);
    int SpawnTwin(const CVillager& sibling);
    int SpawnAdultCopy(const CVillager& villager);
    int SpawnCopy(CVillager& villager);
    void SpawnVisitors(int activity);

    // --- family record ------------------------------------------------------------------
    static constexpr size_t kBlockSize = 30 * 1980;
    void Save(std::span<uint8_t> block);
    // A villager that is not a member yet (one waiting for the player's answer) is saved
    // as an empty slot; -1 for none.
    void SetUnsavedSlot(int slot) { m_unsavedSlot = slot; }
    int GetUnsavedSlot() const { return m_unsavedSlot; }
    // Any block of the right size loads: values out of range are brought back in.
    static bool Check(std::span<const uint8_t> block);
    void Load(std::span<const uint8_t> block);
    void ResetHousehold();
    void RestartAllAfterLoad();
    void UpdateAll();

    // --- selection and picking ----------------------------------------------------------
    void DeselectAll();
    void SelectVillager(int slot);
    void SelectVillagerRecord(const CVillager* villager);
    int PickVillagerAtScreenPoint(int32_t x, int32_t y, bool select, bool includeVisitors);
    CVillager* FindVillagerAtWorldPoint(int32_t x, int32_t y, int excludedSlot, bool includeDead);
    CVillager* FindPosingVillagerAtWorldPoint(int32_t x, int32_t y, const CVillager* excluded);
    bool StartleCritters();

    // --- queries and random picks -------------------------------------------------------
    int CountDependents() const;
    int CountHouseholdWithUnborn() const;
    int CountAdults() const;
    int CountPregnantAdults() const;
    int CountLivingByGender(int* males, int* females) const;
    int ChooseBabyGender() const;
    bool HasChildPlacesLeft() const;
    bool HasJoblessMember(bool workingWomanPregnant) const;
    bool IsPropHeld(int32_t prop) const;
    int FindContagiousDisease() const;
    CVillager* FindVillagerDoing(int activity);
    CVillager* FindVillagerDoingEx(int activity, bool pickRandom, int* count);
    int PickRandomVillagerIndex(bool adultsOnly);
    int PickRandomVillagerUpToAge(int32_t maximumAge, int32_t gender);
    int PickRandomKid();
    CVillager* PickRandomVillager(int whoMask, int32_t gender, int* count);
    CVillager* PickRandomVillagerAwayFromHome();

    // --- group operations ---------------------------------------------------------------
    void InfectAll(int disease, int chance);
    void AddEnergyToAll(int32_t amount, bool adultsOnly);
    void AddMoodToAll(int32_t amount, bool adultsOnly);
    void GiveBuffToAll(int buff, bool cheer);
    void SendAllToArea(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void AddHappinessToEmptyHandedKids(int32_t amount);
    void StartActivityForEmptyHandedKids(int activity);
    void StartActivityForHousehold(int activity, int32_t minimumAge, int32_t maximumAge, int32_t gender,
                                   int* count, int minimumCount);
    void GatherAt(int32_t x, int32_t y, int whoMask, int32_t gender, int* count);
    void SwitchActivityForAllDoing(int from, int to);

    // --- spots, death place, debug ------------------------------------------------------
    bool IsSpotGroupFree(int group) const;
    WorldPoint GetRestPoint() const { return m_restPoint; }
    WorldPoint GetGatherPoint() const { return m_gatherPoint; }
    int32_t GetDeathFacing() const { return m_deathFacing; }
    void SetDeathPlace(WorldPoint rest, int32_t facing, WorldPoint gather);
    // The couple's places of the last embrace check: A the found use point, B the
    // reserved one. Kept apart from the death place, which a wake still needs.
    void SetConceptionPoints(WorldPoint a, WorldPoint b) {
        m_conceptionA = a;
        m_conceptionB = b;
    }
    WorldPoint GetConceptionPointA() const { return m_conceptionA; }
    WorldPoint GetConceptionPointB() const { return m_conceptionB; }
    // The selected household member's position and commands, one line per call.
    void DebugDump(const DebugPrint& print) const;

    // --- drawing ------------------------------------------------------------------------
    void SubmitToDrawList();
    void DrawVillager(int slot, float opacity);
    void DrawCarriedItems(const CVillager& villager, int32_t x, int32_t y);

private:
    template <class F>
    void ForEachPresentLiving(F f);
    template <class F>
    void ForEachPresentLiving(F f) const;
    bool IsVisible(const CVillager& v) const;
    int TakeFreeSlot() const { return FindFreeHouseholdSlot(); }
    void DrawShadowAndMarker(const CVillager& v, WorldPoint feet, float scale);
    void DrawSwimming(WorldPoint feet);
    void DrawFigure(const CVillager& v, WorldPoint feet, float scale, float opacity);

    kivImage* m_shadow = nullptr;
    kivImageGrid* m_bodies[2] = {};   // male, female
    kivImageGrid* m_actions[2] = {};
    kivImageGrid* m_heads[2] = {};
    kivImage* m_marker = nullptr;
    kivImageGrid* m_props = nullptr;
    kivImageGrid* m_collectables = nullptr;
    kivImageGrid* m_ripple = nullptr;
    WorldPoint m_restPoint;
    int32_t m_deathFacing = 0;
    WorldPoint m_gatherPoint;
    WorldPoint m_conceptionA;
    WorldPoint m_conceptionB;
    CVillager m_spare;
    int m_unsavedSlot = -1;
    CVillager m_villagers[kSlots];
};

extern CVillagerManager g_VillagerManager;
