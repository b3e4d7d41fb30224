/*
 * Checks that families and settings survive the way to disk and back, and that a file which fails
 * validation leaves the running game untouched. Tests save a slot, often alter the file's bytes
 * directly, then load it and compare whole encoded records instead of single fields. Slot 0 holds
 * the settings and the higher slots hold families. Other tests cover what loading sets off, such
 * as walk map changes and the first generation, and how the start slot, the window mode and
 * autosaves are decided.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameClock.h"
#include "core/theStatistics.h"
#include "events/CCollectableItem.h"
#include "events/CLifeEventLog.h"
#include "tests/core/GameStateFixture.h"

using kivtest::GetU32;
using kivtest::PutU32;

namespace {

// Offsets into a record are shifted by this header when they address the file: record offset
// 154292 is file byte 154316.
constexpr size_t kHeader = 24;
constexpr size_t kFileSize = kHeader + kFamilyRecordSize;

// Marks a family as already started, so that loading it is not a first load.
void MarkHistoryStarted(theGameState* s) { s->Block(eFamilyPart_FamilyHistory)[4] = 1; }

// A family with something other than its default in every block and field.
void MakeUnusualFamily(theGameState* s) {
    // Each entry differs from its neighbours, for example entry 3 is {4, 1, 103, 203}, so an entry
    // loaded into the wrong place shows.
    for (uint32_t k = 0; k < kHouseholdEntryCount; ++k) s->household[k] = {k + 1, 1, 100 + k, 200 + k};
    // Blocks whose owners are not built yet are carried as they are.
    const eFamilyPart opaque[] = {eFamilyPart_Achievements, eFamilyPart_FamilyHistory, eFamilyPart_HouseObjects,
                                  eFamilyPart_ItemCatalog,  eFamilyPart_InventoryBar,  eFamilyPart_Tips,
                                  eFamilyPart_Pets,         eFamilyPart_Villagers};
    for (eFamilyPart part : opaque) {
        std::span<uint8_t> b = s->Block(part);
        // The pattern starts at a different byte for each part and repeats only after 256 bytes,
        // so swapped or slightly shifted blocks do not compare equal.
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7 + part);
    }
    // Has to follow the loop, which has just overwritten byte 4 of the family history with its
    // pattern.
    MarkHistoryStarted(s);
    CCollectableItem::SpawnGroupE(2);
    CCollectableItem::SetLucky(true);

    kivClock::Advance(5000);
    theGameClock::Get().SetSpeed(20);
    theBankAccount::Get().SetBalance(123.25f);
    theBankAccount::Get().SetRateForTest(0.05f);
    theBankAccount::Get().SetLastInterestTimeForTest(77);
    theFoodPantry::Get().SetFoodForTest(777);
    // Starting the subscription delivers one day's food at once, so it must follow the 777 set
    // above. The load test expects 777 + kFoodPerDay.
    theFoodPantry::Get().StartSubscription();
    theFoodPantry::Get().SetMealServed(2);
    for (int i = 0; i < theStatistics::kSavedWords; ++i) theStatistics::Get().SetWord(i, 500 + i);
    CLifeEventLog::Get().Add(2, 4, "Baby");
    CLifeEventLog::Get().Add(3, 1, "Worker");

    s->reservedVillagerSlots[1] = 12;
    std::strcpy(s->familyName, "Unusual");
    // These fields get numbers of their own, so a value read back from a neighbour's place changes
    // the encoded record.
    s->reserved316 = 316;
    s->nextIslandEventTime = 324;
    s->nextConceptionTime = 328;
    s->partnerSearchTime = 332;
    s->datingVisitCount = 336;
    s->nextLetterTime = 340;
    s->randomEventTime = 344;
    s->lastLifeTickTime = 348;
    s->maidTime = 99999;
    s->gardenerTime = 99998;
    s->streakStart = 360;
    s->streakAchieved = 1;
    s->reservedFlag = 1;
    s->musicTrackEnabled[3] = 0;
    s->effectsVolume = 0.1f;
    s->musicVolume = 0.9f;
    s->scaleOption = 2.0f;
    s->speedSetting = 20;
    s->reverseDayNight = 1;
    s->storeFlag = 1;
}

using GameStateSave = kivtest::GameStateTest;

}  // namespace

TEST_F(GameStateSave, SlotThreeIsKinhaven23AndTheOlderCopyBecomesKinhaven223) {
    std::strcpy(state->familyName, "First");
    ASSERT_TRUE(state->SaveGame(3));
    EXPECT_EQ(kivtest::FileSize(saveFolder + "Kinhaven 23.kiv"), static_cast<long>(kFileSize));
    // FileSize gives -1 for a file that does not exist: a first save has no predecessor to keep.
    EXPECT_EQ(kivtest::FileSize(saveFolder + "Kinhaven 223.kiv"), -1);

    std::strcpy(state->familyName, "Second");
    ASSERT_TRUE(state->SaveGame(3));
    std::vector<uint8_t> newest = kivtest::ReadFile(saveFolder + "Kinhaven 23.kiv");
    std::vector<uint8_t> older = kivtest::ReadFile(saveFolder + "Kinhaven 223.kiv");
    ASSERT_EQ(newest.size(), kFileSize);
    ASSERT_EQ(older.size(), kFileSize);
    EXPECT_EQ(std::memcmp(newest.data(), "kivg", 4), 0);
    // The size field at byte 16 counts the record alone, without the header.
    EXPECT_EQ(GetU32(newest, 16), kFamilyRecordSize);
    EXPECT_STREQ(reinterpret_cast<const char*>(&newest[kHeader + 154292]), "Second");
    EXPECT_STREQ(reinterpret_cast<const char*>(&older[kHeader + 154292]), "First");

    // The settings are saved twice but get no older copy, unlike a family slot.
    ASSERT_TRUE(state->SaveGame(0));
    ASSERT_TRUE(state->SaveGame(0));
    EXPECT_EQ(kivtest::FileSize(saveFolder + "Kinhaven 20.kiv"), static_cast<long>(kHeader + 144));
    EXPECT_EQ(kivtest::FileSize(saveFolder + "Kinhaven 220.kiv"), -1);
}

TEST_F(GameStateSave, AFamilyWithUnusualValuesEverywhereLoadsBackEqual) {
    MakeUnusualFamily(state);
    const std::vector<uint8_t> before = state->EncodeFamilyRecord();
    ASSERT_EQ(before.size(), kFamilyRecordSize);
    ASSERT_TRUE(state->SaveGame(2));

    state->ResetForNewGame();
    // Proves that the reset really changed the family. Otherwise a load that did nothing would
    // pass the comparison below.
    ASSERT_NE(state->EncodeFamilyRecord(), before);
    ASSERT_TRUE(state->LoadGame(2));

    EXPECT_EQ(state->EncodeFamilyRecord(), before);
    EXPECT_STREQ(state->familyName, "Unusual");
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 123.25f);
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetRate(), 0.05f);
    EXPECT_EQ(theFoodPantry::Get().GetFood(), 777 + theFoodPantry::kFoodPerDay);
    EXPECT_TRUE(theFoodPantry::Get().IsSubscribed());
    EXPECT_EQ(theGameClock::Get().GetDivisor(), 20u);
    // Word i was set to 500 + i, so word 12 must read 512.
    EXPECT_EQ(theStatistics::Get().GetWord(12), 512u);
    EXPECT_EQ(CLifeEventLog::Get().GetRecord(1).villager, 1);
    EXPECT_TRUE(CLifeEventLog::Get().IsLoaded());
}

namespace {

struct BadFile {
    const char* what;
    // Edits a copy of the good file in place, and may also shorten it.
    std::function<void(std::vector<uint8_t>&)> spoil;
};

// The offset counts from the start of the record, not of the file.
void PutPayloadU32(std::vector<uint8_t>& f, size_t offset, uint32_t v) { PutU32(f, kHeader + offset, v); }

}  // namespace

// A running family and a bad file from another family: the load fails and the
// running game, the play clock's start time and the settings stay exactly as they were.
TEST_F(GameStateSave, ABadFileChangesNothingAndFails) {
    // Each case breaks one thing, so a failure points to one check. 0xFFFFFFF9 is -7 as a signed
    // 32-bit number. The NaN matters because it compares false with both ends of a range, so a
    // test for "too small or too large" does not catch it.
    const BadFile cases[] = {
        {"truncated", [](std::vector<uint8_t>& f) { f.resize(100000); }},
        {"header only", [](std::vector<uint8_t>& f) { f.resize(kHeader); }},
        {"version 1000", [](std::vector<uint8_t>& f) { PutPayloadU32(f, 154320, 1000); }},
        {"reserved villager slot 5000", [](std::vector<uint8_t>& f) { PutPayloadU32(f, 154284, 5000); }},
        {"speed setting -7", [](std::vector<uint8_t>& f) { PutPayloadU32(f, 154384, 0xFFFFFFF9); }},
        {"music volume NaN", [](std::vector<uint8_t>& f) { PutPayloadU32(f, 154376, 0x7FC00001); }},
        {"clock divisor garbage", [](std::vector<uint8_t>& f) { PutPayloadU32(f, 91124, 0xDEADBEEF); }},
        {"balance infinite", [](std::vector<uint8_t>& f) { PutPayloadU32(f, 92332, 0x7F800000); }},
        {"size field wrong", [](std::vector<uint8_t>& f) { PutU32(f, 16, 154391); }},
    };

    // The other family, saved to slot 4 with a different play-clock start time.
    MakeUnusualFamily(state);
    // The start time has to be changed before saving, so that the file carries it. A load that
    // took it over before rejecting the file would shift the elapsed seconds compared below.
    kivSaveFile::SetStartTime(kStart - 999999);
    ASSERT_TRUE(state->SaveGame(4));
    const std::vector<uint8_t> good = kivtest::ReadFile(SlotPath(4));

    // The running family.
    kivSaveFile::SetStartTime(kStart);
    kivRandom::Seed(99);
    state->ResetForNewGame();
    MarkHistoryStarted(state);
    std::strcpy(state->familyName, "Running");
    theBankAccount::Get().SetBalance(42.0f);
    state->currentSlot = 1;
    // Taken once before all cases, so damage left by one bad file also shows in the cases after
    // it.
    const std::vector<uint8_t> family = state->EncodeFamilyRecord();
    const std::vector<uint8_t> settings = state->EncodeSettingsRecord();
    const uint32_t elapsed = state->GetElapsedSeconds();

    for (const BadFile& c : cases) {
        // Starts from the good bytes each time, so the spoilings do not add up.
        std::vector<uint8_t> bad = good;
        c.spoil(bad);
        ASSERT_TRUE(kivtest::WriteFile(SlotPath(4), bad));
        EXPECT_FALSE(state->LoadGame(4)) << c.what;
        EXPECT_EQ(state->EncodeFamilyRecord(), family) << c.what;
        EXPECT_EQ(state->EncodeSettingsRecord(), settings) << c.what;
        EXPECT_EQ(state->GetElapsedSeconds(), elapsed) << c.what;
        EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 42.0f) << c.what;
    }
    // The unspoilt file does load, so the failures above were the spoiling's doing.
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(4), good));
    EXPECT_TRUE(state->LoadGame(4));
    EXPECT_STREQ(state->familyName, "Unusual");
}

TEST_F(GameStateSave, AnOwnerRejectingItsBlockRejectsTheWholeFamily) {
    ASSERT_TRUE(state->SaveGame(1));
    std::strcpy(state->familyName, "Kept");
    bool loaded = false;
    theGameState::FamilyPartHooks villagers;
    // Accepts the block only at its full size and with a first byte of 0.
    villagers.check = [](std::span<const uint8_t> b) { return b.size() == 59400 && b[0] == 0; };
    villagers.load = [&loaded](std::span<const uint8_t>) { loaded = true; };
    // The hooks are set after the save, so the file was written without them.
    theGameState::SetPartHooks(eFamilyPart_Villagers, villagers);

    std::vector<uint8_t> f = kivtest::ReadFile(SlotPath(1));
    // Record offset 94880 is where the villagers' block begins, so this changes the b[0] that the
    // check looks at.
    f[kHeader + 94880] = 1;
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(1), f));
    EXPECT_FALSE(state->LoadGame(1));
    // All checks must pass before any part is loaded. Neither the villagers' load hook nor the
    // family name from the file may take effect.
    EXPECT_FALSE(loaded);
    EXPECT_STREQ(state->familyName, "Kept");
}

TEST_F(GameStateSave, AFileWithTheOlderTwelveByteHeaderLoads) {
    MarkHistoryStarted(state);
    std::strcpy(state->familyName, "Oldtimer");
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    // In this layout the start time is at byte 4, the size at byte 8 and the record at byte 12. It
    // opens with the same four letters as the longer header, so the loader must tell the two apart
    // by what follows.
    std::vector<uint8_t> file(12 + record.size());
    std::memcpy(file.data(), "kivg", 4);
    // One hour before the fixture's start, which gives the 3600 elapsed seconds expected after the
    // load.
    PutU32(file, 4, static_cast<uint32_t>(kStart - 3600));
    PutU32(file, 8, kFamilyRecordSize);
    std::copy(record.begin(), record.end(), file.begin() + 12);
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(5), file));
    // Clears the name, so "Oldtimer" can only come back from the file.
    state->ResetForNewGame();
    ASSERT_TRUE(state->LoadGame(5));
    EXPECT_STREQ(state->familyName, "Oldtimer");
    EXPECT_EQ(state->GetElapsedSeconds(), 3600u);
}

TEST_F(GameStateSave, OwnedUpgradesRewriteTheWalkMapInTableOrder) {
    MarkHistoryStarted(state);
    ASSERT_TRUE(state->SaveGame(1));
    std::vector<std::tuple<int, int, int, int, int, int>> calls;
    // Only two items count as owned, and exactly two calls are expected, so items not owned must
    // leave the map alone. Item 233 comes before 225: the order is the table's, not that of the
    // ids.
    theSubsystemLinks::Get().isItemOwned = [](int id) { return id == 225 || id == 233; };
    theSubsystemLinks::Get().replaceWalkMapKind = [&calls](int a, int b, int c, int d, int e, int f) {
        calls.emplace_back(a, b, c, d, e, f);
    };
    ASSERT_TRUE(state->LoadGame(1));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_tuple(11, 7, 0, 1, 56, 52));  // item 233
    EXPECT_EQ(calls[1], std::make_tuple(16, 6, 0, 1, 61, 51));  // item 225
}

TEST_F(GameStateSave, TheFirstLoadOfANewFamilyStartsItsFirstGeneration) {
    std::vector<int> layout;
    theSubsystemLinks::Get().startFirstGeneration = [] { return 2; };
    theSubsystemLinks::Get().setTipLayout = [&layout](int tip, const int* v) {
        // The link passes seven numbers by pointer. They are copied during the call and the tip's
        // id is put in front, giving the eight values compared at the end.
        layout.assign(v, v + 7);
        layout.insert(layout.begin(), tip);
    };
    state->maidTime = 5;  // passed
    state->gardenerTime = 0;
    // The history is deliberately not marked as started here, which makes the load below a first
    // load.
    ASSERT_TRUE(state->SaveGame(1));
    kivClock::Advance(100);
    ASSERT_TRUE(state->LoadGame(1));
    float balance = theBankAccount::Get().GetBalance();
    EXPECT_GE(balance, 50.0f);
    EXPECT_LE(balance, 189.0f);
    uint32_t now = theGameClock::Get().Now();
    EXPECT_EQ(state->partnerSearchTime, now + 180);
    // A maid time already passed is moved to between 180 and 779 seconds from now. The gardener's
    // 0 is left as it is and not treated as a passed time.
    EXPECT_GE(state->maidTime, now + 180);
    EXPECT_LT(state->maidTime, now + 780);
    EXPECT_EQ(state->gardenerTime, 0u);
    EXPECT_EQ(layout, (std::vector<int>{2003, 1, 3, 1539, 1032, 1, 1175, 781}));
}

TEST_F(GameStateSave, ScanNamesTheSlotsAndWritesTheSettings) {
    EXPECT_TRUE(state->ScanSaveSlots());
    EXPECT_EQ(state->currentSlot, 0);
    EXPECT_EQ(state->needsNewPlayer, 1);
    // No test line has saved slot 0: the scan itself wrote this file.
    std::vector<uint8_t> settings = kivtest::ReadFile(SlotPath(0));
    ASSERT_EQ(settings.size(), kHeader + 144);
    // Names start at byte 16 of the settings and take 21 bytes each, so the third begins at 16 +
    // 42 = 58.
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(reinterpret_cast<const char*>(&settings[kHeader + 16 + 21 * i]), "NEW PLAYER");

    MarkHistoryStarted(state);
    std::strcpy(state->familyName, "Smith");
    ASSERT_TRUE(state->SaveGame(2));
    EXPECT_FALSE(state->ScanSaveSlots());
    // Slots count from 1 but these arrays from 0, so slot 2 is found at index 1.
    EXPECT_STREQ(state->slotNames[1], "Smith");
    EXPECT_EQ(state->slotUsed[1], 1);
    EXPECT_STREQ(state->slotNames[0], "NEW PLAYER");
    EXPECT_EQ(state->slotUsed[0], 0);
    EXPECT_EQ(state->currentSlot, 2);
    EXPECT_STREQ(state->familyName, "Smith");
}

// A slot whose load failed never becomes current: the next used slot that loads
// does, and with none the game starts without a family.
TEST_F(GameStateSave, ASlotThatFailsToLoadNeverBecomesCurrent) {
    MarkHistoryStarted(state);
    std::strcpy(state->familyName, "Broken");
    ASSERT_TRUE(state->SaveGame(1));
    std::vector<uint8_t> f = kivtest::ReadFile(SlotPath(1));
    // The same version number that makes a load fail in the bad-file cases.
    PutPayloadU32(f, 154320, 1000);
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(1), f));
    std::strcpy(state->familyName, "Fine");
    ASSERT_TRUE(state->SaveGame(3));

    state->currentSlot = 1;
    // The scan is not run here, so the used marks for slots 1 and 3 are set by hand.
    state->slotUsed[0] = 1;
    state->slotUsed[2] = 1;
    EXPECT_FALSE(state->ChooseStartSlot());
    EXPECT_EQ(state->currentSlot, 3);
    EXPECT_STREQ(state->familyName, "Fine");

    // Now slot 1 is the only one marked as used and it cannot load, so no family is left to fall
    // back on.
    state->slotUsed[2] = 0;
    state->currentSlot = 1;
    EXPECT_TRUE(state->ChooseStartSlot());
    EXPECT_EQ(state->currentSlot, 0);
    EXPECT_EQ(state->needsNewPlayer, 1);
    // The name "Fine" from the load before must not linger once there is no family.
    EXPECT_STREQ(state->familyName, "");
}

TEST_F(GameStateSave, IniKeysDecideFullScreen) {
    struct Case {
        const char* ini;
        int stored;  // -1: no settings file
        int expected;
    };
    // FullScreen counts only while no settings file exists, whereas the two Force keys override a
    // stored choice. With both present, ForceFullScreen wins. Section and key names match in
    // either case.
    const Case cases[] = {
        {"", -1, 0},
        {"[kiv]\nFullScreen=1\n", -1, 1},
        {"[KIV]\nforcefullscreen=1\n", -1, 1},
        {"[kiv]\nForceFullScreen=1\n", 0, 1},
        {"[kiv]\nForceWindowed=1\n", 1, 0},
        {"[kiv]\nForceFullScreen=1\nForceWindowed=1\n", 0, 1},
        {"[kiv]\nFullScreen=1\n", 0, 0},
    };
    for (const Case& c : cases) {
        std::remove(SlotPath(0).c_str());
        if (c.stored >= 0) {
            // Clears the keys of the previous case before the stored value is written.
            WriteIni("");
            state->fullScreen = static_cast<uint8_t>(c.stored);
            ASSERT_TRUE(state->SaveGame(0));
        }
        WriteIni(c.ini);
        // The settings and the ini file are read when the instance is created, so both must be on
        // disk by now. The old pointer is dead after this call and has to be fetched again.
        theGameState::DestroyInstance();
        state = theGameState::GetInstance();
        EXPECT_EQ(state->fullScreen, c.expected) << c.ini << " stored " << c.stored;
        EXPECT_EQ(state->IsWindowed(), c.expected == 0);
    }
}

TEST_F(GameStateSave, SaveAllAndAutosaveKeepTheirTimes) {
    MarkHistoryStarted(state);
    state->currentSlot = 4;
    using eAutoSave = theGameState::eAutoSave;
    EXPECT_EQ(AutoSaveAndWait(), eAutoSave::NotDue);  // not due before 120 s
    kivClock::Advance(121);
    EXPECT_EQ(AutoSaveAndWait(), eAutoSave::Saved);
    EXPECT_EQ(kivtest::FileSize(SlotPath(4)), static_cast<long>(kFileSize));
    // An autosave writes the settings as well as the current family.
    EXPECT_EQ(kivtest::FileSize(SlotPath(0)), static_cast<long>(kHeader + 144));
    // The next time is counted from the moment of saving: saved at 121 seconds, due again at 241.
    EXPECT_EQ(state->nextAutosaveTime, kivClock::Now() + 120);
    EXPECT_EQ(AutoSaveAndWait(), eAutoSave::NotDue);
}

TEST_F(GameStateSave, RestartFamilyKeepsTheNameAndSaves) {
    std::strcpy(state->familyName, "Again");
    theBankAccount::Get().SetBalance(500.0f);
    // Starts at -1, so the 0 expected below proves that the link was called.
    int track = -1;
    theSubsystemLinks::Get().playMusicTrack = [&track](int t) { track = t; };
    state->currentSlot = 2;
    EXPECT_TRUE(state->RestartFamily());
    EXPECT_EQ(track, 0);
    EXPECT_STREQ(state->familyName, "Again");
    // Only the name is carried over; the 500 on the account is gone.
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 0.0f);
    EXPECT_EQ(kivtest::FileSize(SlotPath(2)), static_cast<long>(kFileSize));
    EXPECT_TRUE(state->DeleteSaveFile(2));
    EXPECT_EQ(kivtest::FileSize(SlotPath(2)), -1);
    EXPECT_FALSE(state->DeleteSaveFile(6));
}

// The fuzz target's seed must stay a loadable record.
TEST_F(GameStateSave, TheFuzzSeedIsAValidFamilyRecord) {
    std::vector<uint8_t> seed = kivtest::ReadFile(KIV_DATA_DIR "/../fuzz/corpus/family_record/valid_family.bin");
    // The seed is a bare record without a file header, so it goes straight to LoadFamilyRecord and
    // its size must match exactly.
    ASSERT_EQ(seed.size(), kFamilyRecordSize);
    EXPECT_TRUE(state->LoadFamilyRecord(seed.data(), seed.size()));
}
