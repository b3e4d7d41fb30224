#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "core/theBankAccount.h"
#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "tests/core/GameStateFixture.h"

using kivtest::GetU32;
using kivtest::PutU32;

namespace {

constexpr size_t kHeader = 24;
constexpr size_t kNameAt = 154292;
constexpr size_t kVersionAt = 154320;
constexpr size_t kHistoryAt = 6200;
constexpr size_t kVillagersAt = 94880;
constexpr const char* kRestored = "was damaged; the previous save was restored.";

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// A spoiling of a good family file.
struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
};

void Flip(std::vector<uint8_t>& f, size_t at) { f[at] ^= 0x10; }

// The payload changed and the checksum made to match, as a file written by a faulty
// program would be: only the owners' checks can refuse it.
void RewriteWithChecksum(std::vector<uint8_t>& f, size_t payloadAt, uint32_t value) {
    PutU32(f, kHeader + payloadAt, value);
    PutU32(f, 20, kivSaveFile::Checksum(f.data() + kHeader, kFamilyRecordSize));
}

const Damage kDamages[] = {
    {"truncated", [](std::vector<uint8_t>& f) { f.resize(f.size() / 2); }},
    {"zero-filled", [](std::vector<uint8_t>& f) { std::fill(f.begin(), f.end(), 0); }},
    {"empty", [](std::vector<uint8_t>& f) { f.clear(); }},
    {"flipped bit in the magic", [](std::vector<uint8_t>& f) { Flip(f, 1); }},
    {"flipped bit in the size field", [](std::vector<uint8_t>& f) { Flip(f, 17); }},
    {"flipped bit in the checksum", [](std::vector<uint8_t>& f) { Flip(f, 20); }},
    {"flipped bit in the family name", [](std::vector<uint8_t>& f) { Flip(f, kHeader + kNameAt); }},
    {"flipped bit in the villagers", [](std::vector<uint8_t>& f) { Flip(f, kHeader + kVillagersAt + 77); }},
    {"flipped bit in the history", [](std::vector<uint8_t>& f) { Flip(f, kHeader + kHistoryAt + 100); }},
    {"flipped bit in the tail", [](std::vector<uint8_t>& f) { Flip(f, f.size() - 1); }},
    {"wrong version", [](std::vector<uint8_t>& f) { RewriteWithChecksum(f, kVersionAt, 1000); }},
};

class GameStateDamage : public kivtest::GameStateTest {
protected:
    void TearDown() override {
        platform::SetDurableFaultForTest({});
        kivtest::GameStateTest::TearDown();
    }

    // Saves a started family under the name; returns the file as written.
    std::vector<uint8_t> SaveFamily(int slot, const char* name, float balance) {
        state->ResetForNewGame();
        state->Block(eFamilyPart_FamilyHistory)[4] = 1;
        std::strcpy(state->familyName, name);
        theBankAccount::Get().SetBalance(balance);
        EXPECT_TRUE(state->SaveGame(slot));
        return kivtest::ReadFile(SlotPath(slot));
    }

    std::string Log() {
        // Failure lines must already be on disk: the log is read without a flush.
        return Text(kivtest::ReadFile(saveFolder + "kivLog.txt"));
    }
};

}  // namespace

// Every kind of damage is detected; the backup takes the slot's place, the damaged file
// stays on disk untouched, and the next save keeps it aside without touching the backup.
TEST_F(GameStateDamage, ADamagedSlotIsRestoredFromItsBackupAndNothingGoodIsLost) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        const std::vector<uint8_t> older = SaveFamily(3, "Older", 10.0f);
        std::vector<uint8_t> damaged = SaveFamily(3, "Newer", 20.0f);
        const std::vector<uint8_t> backup = kivtest::ReadFile(SlotPath(23));
        ASSERT_EQ(backup, older);
        d.spoil(damaged);
        ASSERT_TRUE(kivtest::WriteFile(SlotPath(3), damaged));
        std::remove((SlotPath(3) + ".damaged").c_str());

        // A new run: the player has not heard of this slot yet.
        theGameState::DestroyInstance();
        state = theGameState::GetInstance();
        state->ResetForNewGame();
        const uint32_t serial = state->GetPendingNoticeSerial();
        ASSERT_TRUE(state->LoadGame(3));
        EXPECT_STREQ(state->familyName, "Older");
        EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 10.0f);
        EXPECT_EQ(state->GetPendingNoticeSerial(), serial + 1);
        EXPECT_NE(state->GetPendingNotice().find(kRestored), std::string::npos) << state->GetPendingNotice();
        EXPECT_FALSE(state->IsSlotDamaged(3));
        EXPECT_EQ(kivtest::ReadFile(SlotPath(3)), damaged);
        EXPECT_NE(Log().find(SlotPath(3)), std::string::npos);

        ASSERT_TRUE(state->SaveGame(3));
        EXPECT_EQ(kivtest::ReadFile(SlotPath(3) + ".damaged"), damaged);
        EXPECT_EQ(kivtest::ReadFile(SlotPath(23)), older);
        state->ResetForNewGame();
        ASSERT_TRUE(state->LoadGame(3));
        EXPECT_STREQ(state->familyName, "Older");
        state->ClearPendingNotice();
    }
}

// The player hears of a damaged slot once, however often the game loads it.
TEST_F(GameStateDamage, ScanningTellsOnceAndNamesTheSlotAfterTheRestoredFamily) {
    SaveFamily(2, "Smith", 5.0f);
    std::vector<uint8_t> f = SaveFamily(2, "Smythe", 6.0f);
    Flip(f, kHeader + kNameAt + 2);
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(2), f));
    state->currentSlot = 2;
    ASSERT_TRUE(state->SaveGame(0));

    const uint32_t serial = state->GetPendingNoticeSerial();
    EXPECT_FALSE(state->ScanSaveSlots());  // loads slot 2 twice: scan, then start
    EXPECT_FALSE(state->ScanSaveSlots());
    EXPECT_EQ(state->GetPendingNoticeSerial(), serial + 1);
    EXPECT_EQ(state->GetPendingNotice(), std::string("Save slot 2 (Smith) ") + kRestored);
    EXPECT_EQ(state->currentSlot, 2);
    EXPECT_STREQ(state->slotNames[1], "Smith");
    EXPECT_EQ(state->slotUsed[1], 1);
}

// With no good copy anywhere the slot is left exactly as it is on disk and nothing is
// written into it, until a new family is chosen for it.
TEST_F(GameStateDamage, ASlotWithoutAGoodCopyIsNeverWrittenUntilANewFamilyIsChosen) {
    const struct {
        const char* what;
        bool backupExists;
    } cases[] = {{"damaged backup", true}, {"no backup", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(SlotPath(24).c_str());
        std::remove(SlotPath(4).c_str());
        std::remove((SlotPath(4) + ".damaged").c_str());
        std::vector<uint8_t> file = SaveFamily(4, "Lost", 1.0f);
        Flip(file, kHeader + kVillagersAt);
        ASSERT_TRUE(kivtest::WriteFile(SlotPath(4), file));
        std::vector<uint8_t> backup = file;
        Flip(backup, kHeader + kHistoryAt);
        if (c.backupExists) {
            ASSERT_TRUE(kivtest::WriteFile(SlotPath(24), backup));
        }

        theGameState::DestroyInstance();
        state = theGameState::GetInstance();
        state->ResetForNewGame();
        std::strcpy(state->familyName, "Kept");
        EXPECT_FALSE(state->LoadGame(4));
        EXPECT_STREQ(state->familyName, "Kept");
        EXPECT_TRUE(state->IsSlotDamaged(4));
        EXPECT_NE(state->GetPendingNotice().find("Save slot 4 was damaged and could not be restored"),
                  std::string::npos);

        state->currentSlot = 4;
        EXPECT_FALSE(state->SaveAll());
        EXPECT_FALSE(state->GetLastSaveFailure().empty());
        EXPECT_EQ(kivtest::ReadFile(SlotPath(4)), file);
        EXPECT_EQ(kivtest::FileSize(SlotPath(24)), c.backupExists ? static_cast<long>(backup.size()) : -1);

        state->ReleaseDamagedSlot(4);
        EXPECT_TRUE(state->SaveGame(4));
        EXPECT_EQ(kivtest::ReadFile(SlotPath(4) + ".damaged"), file);
        if (c.backupExists) {
            EXPECT_EQ(kivtest::ReadFile(SlotPath(24)), backup);
        }
    }
}

// A missing slot file is an empty slot, not a damaged one: a deleted family never comes
// back from its old backup.
TEST_F(GameStateDamage, ADeletedSlotDoesNotComeBackFromItsBackup) {
    SaveFamily(5, "Gone", 1.0f);
    SaveFamily(5, "Gone", 2.0f);
    ASSERT_TRUE(state->DeleteSaveFile(5));
    ASSERT_GT(kivtest::FileSize(SlotPath(25)), 0);
    const uint32_t serial = state->GetPendingNoticeSerial();
    EXPECT_FALSE(state->LoadGame(5));
    EXPECT_FALSE(state->IsSlotDamaged(5));
    EXPECT_EQ(state->GetPendingNoticeSerial(), serial);
}

// Files written without a checksum (a zero word) still load.
TEST_F(GameStateDamage, AFileWithoutAChecksumLoads) {
    std::vector<uint8_t> f = SaveFamily(1, "Plain", 3.0f);
    ASSERT_NE(GetU32(f, 20), 0u);
    PutU32(f, 20, 0);
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(1), f));
    state->ResetForNewGame();
    ASSERT_TRUE(state->LoadGame(1));
    EXPECT_STREQ(state->familyName, "Plain");
}

// A refused settings file is kept aside before the defaults are written over it.
TEST_F(GameStateDamage, RefusedSettingsAreKeptAsideAndDefaultsWritten) {
    const Damage cases[] = {
        {"garbage", [](std::vector<uint8_t>& f) { std::fill(f.begin(), f.end(), 0x5A); }},
        {"flipped slot name", [](std::vector<uint8_t>& f) { Flip(f, kHeader + 16); }},
        {"version 1000",
         [](std::vector<uint8_t>& f) {
             PutU32(f, kHeader + 128, 1000);
             PutU32(f, 20, kivSaveFile::Checksum(f.data() + kHeader, kSettingsRecordSize));
         }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        std::remove((SlotPath(0) + ".damaged").c_str());
        state->currentSlot = 3;
        std::strcpy(state->slotNames[2], "Mine");
        ASSERT_TRUE(state->SaveGame(0));
        std::vector<uint8_t> settings = kivtest::ReadFile(SlotPath(0));
        d.spoil(settings);
        ASSERT_TRUE(kivtest::WriteFile(SlotPath(0), settings));

        theGameState::DestroyInstance();
        state = theGameState::GetInstance();
        EXPECT_EQ(state->currentSlot, 0);
        EXPECT_EQ(kivtest::ReadFile(SlotPath(0) + ".damaged"), settings);
        EXPECT_NE(Log().find("Settings file " + SlotPath(0) + " refused"), std::string::npos);
        state->ScanSaveSlots();
        EXPECT_EQ(kivtest::ReadFile(SlotPath(0) + ".damaged"), settings);
        EXPECT_STREQ(reinterpret_cast<const char*>(&kivtest::ReadFile(SlotPath(0))[kHeader + 16]), "NEW PLAYER");
    }
}

// A full disk or a read-only folder: the save fails, every earlier file stays byte for
// byte, and the failure with its file, step and reason is on disk in the log at once.
TEST_F(GameStateDamage, AFailedSaveKeepsEveryFileAndReportsAtOnce) {
    using platform::DurableStep;
    const struct {
        const char* what;
        DurableStep step;
        int code;
    } cases[] = {
        {"full disk", DurableStep::Write, ENOSPC},
        {"read-only folder", DurableStep::Open, EROFS},
        {"no permission", DurableStep::Open, EACCES},
    };
    SaveFamily(1, "Safe", 1.0f);
    SaveFamily(1, "Safe", 2.0f);
    state->currentSlot = 1;
    ASSERT_TRUE(state->SaveGame(0));
    const std::vector<uint8_t> slot = kivtest::ReadFile(SlotPath(1));
    const std::vector<uint8_t> backup = kivtest::ReadFile(SlotPath(21));
    const std::vector<uint8_t> settings = kivtest::ReadFile(SlotPath(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SetDurableFaultForTest([&c](DurableStep s) { return s == c.step ? c.code : 0; });
        theBankAccount::Get().SetBalance(99.0f);
        kivClock::Advance(200);
        EXPECT_EQ(state->AutoSave(), theGameState::eAutoSave::Failed);
        EXPECT_EQ(state->GetLastSaveFailure(), std::strerror(c.code));
        EXPECT_EQ(kivtest::ReadFile(SlotPath(1)), slot);
        EXPECT_EQ(kivtest::ReadFile(SlotPath(21)), backup);
        EXPECT_EQ(kivtest::ReadFile(SlotPath(0)), settings);
        const std::string expected = "Could not save " + SlotPath(1) + ": " +
                                     platform::DurableStepName(c.step) + ": " + std::strerror(c.code);
        EXPECT_NE(Log().find(expected), std::string::npos) << Log();
    }
    platform::SetDurableFaultForTest({});
    kivClock::Advance(200);
    EXPECT_EQ(state->AutoSave(), theGameState::eAutoSave::Saved);
    EXPECT_TRUE(state->GetLastSaveFailure().empty());
}
