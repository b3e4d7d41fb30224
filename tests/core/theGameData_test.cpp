/*
 * Pins the byte layout of the family record and the settings record, and the checks made when they
 * are read. One Transfer function per record serves both directions, and the stream decides
 * whether it writes or reads. The layout tests give the fields recognisable values, encode them
 * and look at fixed offsets; the others patch bytes in an encoded record or a filled buffer and
 * look at what reading refuses or repairs. A change to an offset here means that existing save
 * files no longer match.
 */
#include "core/theGameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/theGameInfo.h"
#include "engine/kivRecordStream.h"
#include "tests/core/GameStateFixture.h"

using kivtest::GetU32;
using kivtest::PutU32;

namespace {

// Returns an empty vector when the stream reports failure, which is how the callers test for a
// refused write. The buffer starts as 0xEE, so a byte that Transfer skips, padding included, does
// not pass for a written zero.
std::vector<uint8_t> Encode(theGameData& d, size_t size = kFamilyRecordSize) {
    std::vector<uint8_t> out(size, 0xEE);
    kivRecordStream s = kivRecordStream::Writer(out.data(), out.size());
    theGameData::Transfer(s, d);
    return s.Ok() ? out : std::vector<uint8_t>{};
}

bool Decode(const std::vector<uint8_t>& in, theGameData& d) {
    kivRecordStream s = kivRecordStream::Reader(in.data(), in.size());
    theGameData::Transfer(s, d);
    return s.Ok();
}

// Copies the representation, so the floats in the record can be compared bit for bit as words.
uint32_t FloatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

// The record offsets below are the save-file layout; the test writes a marker into
// each field and looks for it at its byte position.
TEST(FamilyRecord, EveryFieldLandsAtItsOffset) {
    auto d = std::make_unique<theGameData>();
    for (uint32_t k = 0; k < kHouseholdEntryCount; ++k) d->household[k] = {1000 + k, static_cast<uint8_t>(k + 1), 2000 + k, 3000 + k};
    // Each block gets its index at its first byte and 0xB0 + index at its last.
    struct BlockAt {
        eFamilyPart part;
        uint32_t offset, size;
    };
    const BlockAt blocks[] = {
        {eFamilyPart_Achievements, 352, 3516},   {eFamilyPart_Collectables, 3868, 2152},
        {eFamilyPart_LifeEvents, 6020, 180},     {eFamilyPart_FamilyHistory, 6200, 52084},
        {eFamilyPart_FoodPantry, 58284, 16},     {eFamilyPart_HouseObjects, 58300, 32772},
        {eFamilyPart_Statistics, 91072, 52},     {eFamilyPart_GameClock, 91124, 20},
        {eFamilyPart_ItemCatalog, 91144, 1188},  {eFamilyPart_BankAccount, 92332, 12},
        {eFamilyPart_CollectionSets, 92344, 12}, {eFamilyPart_InventoryBar, 92356, 72},
        {eFamilyPart_Tips, 92428, 1732},         {eFamilyPart_Pets, 94160, 720},
        {eFamilyPart_Villagers, 94880, 59400},
    };
    for (const BlockAt& b : blocks) {
        ASSERT_EQ(d->Block(b.part).size(), b.size) << kFamilyParts[b.part].name;
        // Adding one keeps the first marker nonzero even for part index 0, so it cannot be
        // confused with a block that was left blank.
        d->Block(b.part).front() = static_cast<uint8_t>(b.part + 1);
        d->Block(b.part).back() = static_cast<uint8_t>(0xB0 + b.part);
    }
    // Slot 1 is left alone on purpose of the check below, which expects its default of -1, stored
    // as 0xFFFFFFFF.
    d->reservedVillagerSlots[0] = 7;
    d->reservedVillagerSlots[2] = 29;
    std::strcpy(d->familyName, "Marker");
    // Many markers from here on spell the end of their own offset in hex digits: the word at
    // 154316 holds 0x316, and the byte at 154364 holds 0x64.
    d->reserved316 = 0x316;
    d->nextIslandEventTime = 0x324;
    d->nextConceptionTime = 0x328;
    d->partnerSearchTime = 0x332;
    d->datingVisitCount = 0x336;
    d->nextLetterTime = 0x340;
    d->randomEventTime = 0x344;
    d->lastLifeTickTime = 0x348;
    d->maidTime = 0x352;
    d->gardenerTime = 0x356;
    d->streakStart = 0x360;
    d->streakAchieved = 0x64;
    d->reservedFlag = 0x65;
    for (int i = 0; i < 5; ++i) d->musicTrackEnabled[i] = static_cast<uint8_t>(0x66 + i);
    // The volumes and the speed are checked when the record is read, so they need finite and
    // positive values instead of offset markers; otherwise the decode at the end would fail.
    d->effectsVolume = 0.25f;
    d->musicVolume = 0.75f;
    d->scaleOption = 1.5f;
    d->speedSetting = 20;
    d->reverseDayNight = 0x88;
    d->storeFlag = 0x89;

    std::vector<uint8_t> b = Encode(*d);
    ASSERT_EQ(b.size(), 154392u);
    EXPECT_TRUE(Encode(*d, kFamilyRecordSize - 1).empty()) << "a buffer one byte short must fail";

    // Household entry 2: value, flag, three zero padding bytes, two words.
    EXPECT_EQ(GetU32(b, 32), 1002u);
    EXPECT_EQ(b[36], 3);
    EXPECT_EQ(b[37] | b[38] | b[39], 0);
    EXPECT_EQ(GetU32(b, 40), 2002u);
    EXPECT_EQ(GetU32(b, 44), 3002u);
    // Entry 21 starts at 336, so its last word sits at 348 and ends at 352, where the achievements
    // block begins.
    EXPECT_EQ(GetU32(b, 21 * 16 + 12), 3021u);
    for (const BlockAt& blk : blocks) {
        EXPECT_EQ(b[blk.offset], blk.part + 1) << kFamilyParts[blk.part].name;
        EXPECT_EQ(b[blk.offset + blk.size - 1], 0xB0 + blk.part) << kFamilyParts[blk.part].name;
    }
    EXPECT_EQ(GetU32(b, 154280), 7u);
    EXPECT_EQ(GetU32(b, 154284), 0xFFFFFFFFu);
    EXPECT_EQ(GetU32(b, 154288), 29u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[154292]), "Marker");
    // The 1001 at 154320 is the record version. The test sets no field for it, so it has to come
    // from Transfer or the defaults.
    const std::pair<size_t, uint32_t> words[] = {
        {154316, 0x316}, {154320, 1001}, {154324, 0x324}, {154328, 0x328}, {154332, 0x332}, {154336, 0x336},
        {154340, 0x340}, {154344, 0x344}, {154348, 0x348}, {154352, 0x352}, {154356, 0x356}, {154360, 0x360},
        {154372, FloatBits(0.25f)}, {154376, FloatBits(0.75f)}, {154380, FloatBits(1.5f)}, {154384, 20},
    };
    for (auto [at, value] : words) EXPECT_EQ(GetU32(b, at), value) << "offset " << at;
    EXPECT_EQ(b[154364], 0x64);
    EXPECT_EQ(b[154365], 0x65);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b[154366 + i], 0x66 + i);
    // One zero byte follows the five track flags, so that the floats start at 154372, a multiple
    // of four.
    EXPECT_EQ(b[154371], 0);
    EXPECT_EQ(b[154388], 0x88);
    EXPECT_EQ(b[154389], 0x89);
    EXPECT_EQ(b[154390] | b[154391], 0);

    auto back = std::make_unique<theGameData>();
    ASSERT_TRUE(Decode(b, *back));
    // Encoding the decoded copy again compares the whole record at once, so a marked field that
    // was written but not read back would show up as a difference.
    EXPECT_EQ(Encode(*back), b);
}

TEST(FamilyRecord, DecodingChecksItsOwnFields) {
    auto d = std::make_unique<theGameData>();
    const std::vector<uint8_t> good = Encode(*d);
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // Each case spoils one word of a fresh copy, so a refusal can only come from that field. With
    // the values 7, 29 and -1 accepted above, 30 and -2 sit just outside the allowed slot range.
    const Case cases[] = {
        {"version 1000", 154320, 1000},
        {"reserved villager slot 30", 154284, 30},
        {"reserved villager slot -2", 154288, 0xFFFFFFFE},
        {"speed setting 0", 154384, 0},
        {"speed setting negative", 154384, 0x80000000},
        {"effects volume NaN", 154372, 0x7FC00000},
        {"music volume infinite", 154376, 0x7F800000},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        PutU32(bad, c.offset, c.value);
        EXPECT_FALSE(Decode(bad, *d)) << c.what;
    }
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    EXPECT_FALSE(Decode(shorter, *d));
}

TEST(FamilyRecord, FamilyNameIsForceTerminated) {
    auto d = std::make_unique<theGameData>();
    std::vector<uint8_t> b = Encode(*d);
    // Fills the whole 24-byte name field, up to the next field at 154316, and leaves no
    // terminator. Reading must cut the name to 20 characters instead of refusing the record.
    std::memset(&b[154292], 'Z', 24);
    ASSERT_TRUE(Decode(b, *d));
    EXPECT_EQ(std::strlen(d->familyName), 20u);
}

TEST(SettingsRecord, EveryFieldLandsAtItsOffset) {
    theGameInfo info;
    info.currentSlot = 3;
    info.previousSlot = 5;
    info.reserved8 = 0x08;
    info.fullScreen = 1;
    info.reserved12 = 0x12;
    for (int i = 0; i < 5; ++i) std::snprintf(info.slotNames[i], kSlotNameField, "Slot%d", i + 1);
    for (int i = 0; i < 5; ++i) info.slotUsed[i] = static_cast<uint8_t>(i + 1);
    info.needsNewPlayer = 1;
    info.reserved136 = 0x136;
    info.reserved140 = 0x140;
    std::vector<uint8_t> b(144);
    kivRecordStream w = kivRecordStream::Writer(b.data(), b.size());
    theGameInfo::Transfer(w, info);
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(GetU32(b, 0), 3u);
    EXPECT_EQ(GetU32(b, 4), 5u);
    EXPECT_EQ(b[8], 0x08);
    EXPECT_EQ(b[9], 1);
    EXPECT_EQ(GetU32(b, 12), 0x12u);
    // The names are 21 bytes apart with no padding between them: the fifth starts at 100 and ends
    // at 121, where the slot flags begin.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[16 + 21 * i])), "Slot" + std::to_string(i + 1));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b[121 + i], i + 1);
    EXPECT_EQ(GetU32(b, 128), 1001u);
    EXPECT_EQ(b[132], 1);
    EXPECT_EQ(GetU32(b, 136), 0x136u);
    EXPECT_EQ(GetU32(b, 140), 0x140u);
}

TEST(SettingsRecord, ReadingTerminatesNamesAndDropsSlotsThatDoNotExist) {
    // Filling with a letter leaves every name without a terminator, so the 20 characters expected
    // below prove that reading puts one in the last byte of each field.
    std::vector<uint8_t> b(144, 'A');
    PutU32(b, 0, 9);           // current slot
    PutU32(b, 4, 0xFFFFFFFF);  // previous slot -1
    PutU32(b, 128, 1001);      // the version is checked
    theGameInfo info;
    kivRecordStream r = kivRecordStream::Reader(b.data(), b.size());
    theGameInfo::Transfer(r, info);
    ASSERT_TRUE(r.Ok());
    // Slot numbers outside the range become 0 and the record still loads, unlike the family
    // record, where a bad reserved slot makes reading fail.
    EXPECT_EQ(info.currentSlot, 0);
    EXPECT_EQ(info.previousSlot, 0);
    for (const char* name : info.slotNames) EXPECT_EQ(std::strlen(name), 20u);

    // Only the version differs from the buffer that was just accepted, so the refusal is due to it
    // alone.
    PutU32(b, 128, 1000);
    kivRecordStream older = kivRecordStream::Reader(b.data(), b.size());
    theGameInfo refused;
    theGameInfo::Transfer(older, refused);
    EXPECT_FALSE(older.Ok());
}
