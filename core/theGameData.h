#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

class kivRecordStream;

// The parts of a family: every subsystem that owns a block of the family record, and
// the subsystems without a block that are reset for a new family. Block parts come
// first, in record order.
enum eFamilyPart {
    eFamilyPart_Achievements,
    eFamilyPart_Collectables,
    eFamilyPart_LifeEvents,
    eFamilyPart_FamilyHistory,
    eFamilyPart_FoodPantry,
    eFamilyPart_HouseObjects,
    eFamilyPart_Statistics,
    eFamilyPart_GameClock,
    eFamilyPart_ItemCatalog,
    eFamilyPart_BankAccount,
    eFamilyPart_CollectionSets,
    eFamilyPart_InventoryBar,
    eFamilyPart_Tips,
    eFamilyPart_Pets,
    eFamilyPart_Villagers,
    // Parts without a block.
    eFamilyPart_Birds,
    eFamilyPart_Bubbles,
    eFamilyPart_WalkMap,
    eFamilyPart_HouseOverlay,
    eFamilyPart_FloatingAnims,
    eFamilyPart_ToyBall,
    eFamilyPart_Weather,
    eFamilyPart_Light,
    eFamilyPart_Environment,
    eFamilyPart_Count
};

struct FamilyPartInfo {
    eFamilyPart part;
    uint32_t offset;  // in the family record; 0 with size 0 for parts without a block
    uint32_t size;
    const char* name;
};

// part, record offset, block size, name
inline constexpr FamilyPartInfo kFamilyParts[eFamilyPart_Count] = {
    {eFamilyPart_Achievements, 352, 3516, "achievements"},
    {eFamilyPart_Collectables, 3868, 2152, "collectables"},
    {eFamilyPart_LifeEvents, 6020, 180, "life-event memory"},
    {eFamilyPart_FamilyHistory, 6200, 52084, "family history"},
    {eFamilyPart_FoodPantry, 58284, 16, "food pantry"},
    {eFamilyPart_HouseObjects, 58300, 32772, "house objects"},
    {eFamilyPart_Statistics, 91072, 52, "statistics"},
    {eFamilyPart_GameClock, 91124, 20, "game clock"},
    {eFamilyPart_ItemCatalog, 91144, 1188, "item catalogue"},
    {eFamilyPart_BankAccount, 92332, 12, "bank account"},
    {eFamilyPart_CollectionSets, 92344, 12, "collection sets"},
    {eFamilyPart_InventoryBar, 92356, 72, "inventory bar"},
    {eFamilyPart_Tips, 92428, 1732, "tips"},
    {eFamilyPart_Pets, 94160, 720, "pets"},
    {eFamilyPart_Villagers, 94880, 59400, "villagers"},
    {eFamilyPart_Birds, 0, 0, "birds"},
    {eFamilyPart_Bubbles, 0, 0, "bubbles"},
    {eFamilyPart_WalkMap, 0, 0, "walk map"},
    {eFamilyPart_HouseOverlay, 0, 0, "house overlay"},
    {eFamilyPart_FloatingAnims, 0, 0, "floating animations"},
    {eFamilyPart_ToyBall, 0, 0, "toy ball"},
    {eFamilyPart_Weather, 0, 0, "weather"},
    {eFamilyPart_Light, 0, 0, "light"},
    {eFamilyPart_Environment, 0, 0, "environment"},
};

inline constexpr uint32_t kFamilyRecordSize = 154392;
inline constexpr uint32_t kFamilyRecordVersion = 1001;
inline constexpr uint32_t kHouseholdEntryCount = 22;
inline constexpr uint32_t kHouseholdEntrySize = 16;
inline constexpr uint32_t kBlocksBegin = kHouseholdEntryCount * kHouseholdEntrySize;  // 352
inline constexpr uint32_t kBlocksEnd = 154280;

constexpr bool FamilyBlocksAreContiguous() {
    uint32_t at = kBlocksBegin;
    for (const FamilyPartInfo& p : kFamilyParts) {
        if (p.size == 0) continue;
        if (p.offset != at) return false;
        at += p.size;
    }
    return at == kBlocksEnd;
}
static_assert(FamilyBlocksAreContiguous(), "family blocks must tile the record from 352 to 154,280");
constexpr bool FamilyPartsAreInEnumOrder() {
    for (int i = 0; i < eFamilyPart_Count; ++i)
        if (kFamilyParts[i].part != i) return false;
    return true;
}
static_assert(FamilyPartsAreInEnumOrder());

// Household entry indexes with a known meaning.
enum eHousehold {
    eHousehold_Trash = 2,    // value = count, flag = full
    eHousehold_ToyBall = 3,  // flag = ball active, words = position (f32 bits)
    eHousehold_StreakA = 4,  // value = hour stamp, flag
    eHousehold_StreakB = 5,
    eHousehold_AntiSpam = 6,  // flag read by the item catalogue
};

struct HouseholdEntry {
    uint32_t value = 0;
    uint8_t flag = 0;
    uint32_t word1 = 0;  // bytes 8..11
    uint32_t word2 = 0;  // bytes 12..15
};

// The family record (saved in slots 1..5). The household entries and the words after
// the blocks are live game state kept here; the blocks between them are a staging
// area that each owning subsystem fills when the family is saved and reads when it is
// loaded.
class theGameData {
public:
    static constexpr int kMusicTracks = 5;
    static constexpr int kReservedVillagerSlots = 3;
    static constexpr int kFamilyNameField = 24;
    static constexpr int kFamilyNameMax = 20;  // it must fit a slot name

    theGameData();

    std::span<uint8_t> Block(eFamilyPart part);
    std::span<const uint8_t> Block(eFamilyPart part) const;
    void ClearBlocks();

    // Serialises the whole record at its fixed offsets; reading validates the fields
    // this record owns (blocks are checked by their owners).
    static void Transfer(kivRecordStream& s, theGameData& d);

    HouseholdEntry household[kHouseholdEntryCount];
    int32_t reservedVillagerSlots[kReservedVillagerSlots];  // -1 free, else household slot
    char familyName[kFamilyNameField];
    uint32_t reserved316 = 0;
    uint32_t version = kFamilyRecordVersion;
    uint32_t nextIslandEventTime = 0;  // game-clock seconds
    uint32_t nextConceptionTime = 0;   // play-clock seconds, 1 = at once
    uint32_t partnerSearchTime = 0;    // game-clock seconds, 0 = none
    uint32_t datingVisitCount = 0;
    uint32_t nextLetterTime = 0;     // play-clock seconds
    uint32_t randomEventTime = 0;    // play-clock seconds, 0 = off
    uint32_t lastLifeTickTime = 0;   // play-clock seconds
    uint32_t maidTime = 0;           // game-clock seconds of a timed incident, 0 = off
    uint32_t gardenerTime = 0;       // game-clock seconds of a second timed incident, 0 = off
    uint32_t streakStart = 0;        // play-clock seconds
    uint8_t streakAchieved = 0;
    uint8_t reservedFlag = 0;
    uint8_t musicTrackEnabled[kMusicTracks];  // menu music, then songs 1..4
    float effectsVolume = 0.5f;
    float musicVolume = 0.5f;
    float scaleOption = 1.0f;
    int32_t speedSetting = 10;  // game clock divisor: 5, 10, 20; 999 stops time
    uint8_t reverseDayNight = 0;
    uint8_t storeFlag = 0;

    uint8_t blocks[kBlocksEnd - kBlocksBegin];
};

// Offsets of the record's own fields.
namespace FamilyRecordOffset {
inline constexpr uint32_t kReservedVillagerSlots = 154280;
inline constexpr uint32_t kFamilyName = 154292;
inline constexpr uint32_t kReserved316 = 154316;
inline constexpr uint32_t kVersion = 154320;
inline constexpr uint32_t kNextIslandEventTime = 154324;
inline constexpr uint32_t kNextConceptionTime = 154328;
inline constexpr uint32_t kPartnerSearchTime = 154332;
inline constexpr uint32_t kDatingVisitCount = 154336;
inline constexpr uint32_t kNextLetterTime = 154340;
inline constexpr uint32_t kRandomEventTime = 154344;
inline constexpr uint32_t kLastLifeTickTime = 154348;
inline constexpr uint32_t kMaidTime = 154352;
inline constexpr uint32_t kGardenerTime = 154356;
inline constexpr uint32_t kStreakStart = 154360;
inline constexpr uint32_t kStreakAchieved = 154364;
inline constexpr uint32_t kReservedFlag = 154365;
inline constexpr uint32_t kMusicTrackEnabled = 154366;
inline constexpr uint32_t kEffectsVolume = 154372;
inline constexpr uint32_t kMusicVolume = 154376;
inline constexpr uint32_t kScaleOption = 154380;
inline constexpr uint32_t kSpeedSetting = 154384;
inline constexpr uint32_t kReverseDayNight = 154388;
inline constexpr uint32_t kStoreFlag = 154389;
}  // namespace FamilyRecordOffset
