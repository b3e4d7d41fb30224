#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/theBankAccount.h"
#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "platform/ProcessEnd.h"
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

// A text with %1 and %2 (each at most once) filled in.
std::string Fill(std::string text, const std::string& first, const std::string& second) {
    if (size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, first);
    if (size_t at = text.find("%2"); at != std::string::npos) text.replace(at, 2, second);
    return text;
}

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
    {"checksum zeroed and a bit flipped in the family",
     [](std::vector<uint8_t>& f) {
         PutU32(f, 20, 0);
         Flip(f, kHeader + kNameAt);
     }},
    {"checksum zeroed", [](std::vector<uint8_t>& f) { PutU32(f, 20, 0); }},
    {"flipped bit in the play clock's start", [](std::vector<uint8_t>& f) { Flip(f, 10); }},
    {"flipped high bit of the play clock's start", [](std::vector<uint8_t>& f) { f[15] ^= 0x80; }},
    {"flipped bit in the family name", [](std::vector<uint8_t>& f) { Flip(f, kHeader + kNameAt); }},
    {"flipped bit in the villagers", [](std::vector<uint8_t>& f) { Flip(f, kHeader + kVillagersAt + 77); }},
    {"flipped bit in the history", [](std::vector<uint8_t>& f) { Flip(f, kHeader + kHistoryAt + 100); }},
    {"flipped bit in the tail", [](std::vector<uint8_t>& f) { Flip(f, f.size() - 1); }},
    {"wrong version", [](std::vector<uint8_t>& f) { RewriteWithChecksum(f, kVersionAt, 1000); }},
};

class GameStateDamage : public kivtest::GameStateTest {
protected:
    void TearDown() override {
        fault.Clear();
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

    kivtest::ScopedFileFault fault;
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
    // The log tells it once too.
    const std::string log = Log();
    for (const std::string& line : {"Slot 2: " + SlotPath(2) + " could not be loaded: ",
                                   "Slot 2: the previous save " + SlotPath(22) + " was loaded in its place"}) {
        size_t count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << line << "\n" << log;
    }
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

// A damaged previous copy is not dropped when the next save takes its place: it is kept
// aside as "<file>.damaged", and the slot's sound file becomes the previous copy.
TEST_F(GameStateDamage, ADamagedPreviousCopyIsKeptAsideWhenItIsReplaced) {
    SaveFamily(3, "First", 1.0f);
    const std::vector<uint8_t> second = SaveFamily(3, "Second", 2.0f);
    std::vector<uint8_t> previous = kivtest::ReadFile(SlotPath(23));
    Flip(previous, kHeader + kHistoryAt);
    ASSERT_TRUE(kivtest::WriteFile(SlotPath(23), previous));
    std::remove((SlotPath(23) + ".damaged").c_str());

    SaveFamily(3, "Third", 3.0f);
    EXPECT_EQ(kivtest::ReadFile(SlotPath(23) + ".damaged"), previous);
    EXPECT_EQ(kivtest::ReadFile(SlotPath(23)), second);
    EXPECT_NE(Log().find("The previous save " + SlotPath(23) + " is damaged"), std::string::npos) << Log();
    // A sound previous copy is simply replaced, and nothing more is kept aside.
    std::remove((SlotPath(23) + ".damaged").c_str());
    SaveFamily(3, "Fourth", 4.0f);
    EXPECT_EQ(kivtest::FileSize(SlotPath(23) + ".damaged"), -1);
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

// Files of older writers that carried no checksum (no flag, a zero word) still load; the
// same zero word on a file this game wrote is damage (the table above).
TEST_F(GameStateDamage, AnOlderFileWithoutAChecksumLoads) {
    std::vector<uint8_t> f = SaveFamily(1, "Plain", 3.0f);
    ASSERT_EQ(GetU32(f, 4), kivSaveFile::kChecksumFlag);
    PutU32(f, 4, 0);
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
        // The player hears of it, not only the log.
        const std::string told = state->GetPendingNotice();
        EXPECT_EQ(told.rfind("Your settings (" + SlotPath(0) + ") were damaged (", 0), 0u) << told;
        EXPECT_NE(told.find("; they are kept as " + SlotPath(0) + ".damaged. The game goes on with its default "
                            "settings."),
                  std::string::npos)
            << told;
        state->ClearPendingNotice();
        state->ScanSaveSlots();
        EXPECT_EQ(kivtest::ReadFile(SlotPath(0) + ".damaged"), settings);
        EXPECT_EQ(kivtest::FileSize(SlotPath(0) + ".damaged.tmp"), -1) << "kept aside twice, no link left behind";
        EXPECT_STREQ(reinterpret_cast<const char*>(&kivtest::ReadFile(SlotPath(0))[kHeader + 16]), "NEW PLAYER");
    }
}

// A full disk, a read-only folder or a file-size limit: the save fails, every earlier
// file stays byte for byte, and the failure with its file, step and reason is on disk
// in the log at once. The size limit is a real one (ulimit -f): the game ignores the
// signal that would otherwise end it at the first write past the limit.
TEST_F(GameStateDamage, AFailedSaveKeepsEveryFileAndReportsAtOnce) {
    using platform::DurableStep;
    struct Case {
        const char* what;
        DurableStep step;
        int code;
        bool sizeLimit;  // a real limit instead of the fault seam
    };
    const Case cases[] = {
        {"full disk", DurableStep::Write, ENOSPC, false},
        {"read-only folder", DurableStep::Open, EROFS, false},
        {"no permission", DurableStep::Open, EACCES, false},
        {"file-size limit", DurableStep::Write, EFBIG, true},
    };
    SaveFamily(1, "Safe", 1.0f);
    SaveFamily(1, "Safe", 2.0f);
    state->currentSlot = 1;
    ASSERT_TRUE(state->SaveGame(0));
    const std::vector<uint8_t> slot = kivtest::ReadFile(SlotPath(1));
    const std::vector<uint8_t> backup = kivtest::ReadFile(SlotPath(21));
    const std::vector<uint8_t> settings = kivtest::ReadFile(SlotPath(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct rlimit before {};
        struct sigaction signalBefore {};
        if (c.sizeLimit) {
            // Room for the settings and a fresh log, not for a family.
            kivLog::DestroyInstance();
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
            sigaction(SIGXFSZ, nullptr, &signalBefore);
            platform::IgnoreFileSizeSignal();
            struct rlimit limited = before;
            limited.rlim_cur = 64 * 1024;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
            fault.Clear();
        } else {
            fault.Set([&c](DurableStep s) { return s == c.step ? c.code : 0; });
        }
        theBankAccount::Get().SetBalance(99.0f);
        kivClock::Advance(200);
        EXPECT_EQ(AutoSaveAndWait(), theGameState::eAutoSave::Failed);
        if (c.sizeLimit) {
            setrlimit(RLIMIT_FSIZE, &before);
            sigaction(SIGXFSZ, &signalBefore, nullptr);
        }
        EXPECT_EQ(state->GetLastSaveFailure(), std::strerror(c.code));
        EXPECT_EQ(kivtest::ReadFile(SlotPath(1)), slot);
        EXPECT_EQ(kivtest::ReadFile(SlotPath(21)), backup);
        if (!c.sizeLimit) {
            EXPECT_EQ(kivtest::ReadFile(SlotPath(0)), settings);
        }
        EXPECT_EQ(kivtest::FileSize(SlotPath(1) + ".tmp"), -1);
        const std::string expected = "Could not save " + SlotPath(1) + ": " +
                                     platform::DurableStepName(c.step) + ": " + std::strerror(c.code);
        EXPECT_NE(Log().find(expected), std::string::npos) << Log();
    }
    fault.Clear();
    kivClock::Advance(200);
    EXPECT_EQ(AutoSaveAndWait(), theGameState::eAutoSave::Saved);
    EXPECT_TRUE(state->GetLastSaveFailure().empty());
}

// A file that is there but cannot be read is not a damaged one: nothing is restored over
// it, kept aside, reset or rotated, the player hears that it could not be read and why,
// and saving (the autosave too) leaves it exactly as it is. A FIFO in its place is such a
// file: it is never waited on. Permission is denied through the file seam, since the
// tests may run as root, whom file modes do not stop.
TEST_F(GameStateDamage, AFileThatCannotBeReadIsLeftAsItIsWhateverItsKind) {
    struct Case {
        const char* what;
        int lockedSlot;     // the slot whose file cannot be read
        bool damagedSlot;   // slot 2 is damaged, so that its previous copy is read
        const char* told;   // what the player hears (%1: the file, %2: why it could not be read)
        bool familyLoads;   // the family of slot 2 still loads
    };
    const Case cases[] = {
        {"settings", 0, false, "Your settings (%1) could not be read (%2). The game goes on with its default "
                               "settings and leaves that file as it is.", true},
        {"family", 2, false, "Save slot 2 (%1) could not be read (%2). It is left as it is and not used this time.",
         false},
        {"previous copy of a damaged family", 22, true, "Save slot 2 was damaged and could not be restored", false},
        // Told at the start, not first when the save at the end fails.
        {"previous copy of a sound family", 22, false,
         "The previous save of slot 2 (%1) could not be read (%2). It is left as it is, and the slot cannot be "
         "saved until that file is moved away.",
         true},
    };
    for (const bool fifo : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (fifo ? ", a FIFO" : ", no permission"));
            const std::string reason = fifo ? "Not a regular file" : "Permission denied";
            for (int slot : {0, 2, 22}) {
                std::remove(SlotPath(slot).c_str());
                std::remove((SlotPath(slot) + ".damaged").c_str());
            }
            theGameState::DestroyInstance();
            state = theGameState::GetInstance();
            SaveFamily(2, "Locke", 1.0f);
            SaveFamily(2, "Locke", 2.0f);
            state->currentSlot = 2;
            std::strcpy(state->slotNames[1], "Locke");
            state->slotUsed[1] = 1;
            ASSERT_TRUE(state->SaveGame(0));
            if (c.damagedSlot) {
                std::vector<uint8_t> damaged = kivtest::ReadFile(SlotPath(2));
                Flip(damaged, kHeader + kNameAt);
                ASSERT_TRUE(kivtest::WriteFile(SlotPath(2), damaged));
            }
            const std::string locked = SlotPath(c.lockedSlot);
            if (fifo) {
                std::remove(locked.c_str());
                ASSERT_EQ(::mkfifo(locked.c_str(), 0600), 0);
            }
            std::vector<std::vector<uint8_t>> before;
            for (int slot : {0, 2, 22})
                before.push_back(fifo && SlotPath(slot) == locked ? std::vector<uint8_t>{} : kivtest::ReadFile(SlotPath(slot)));
            if (!fifo)
                fault.Set([&locked](platform::DurableStep s, const std::string& path) {
                    return s == platform::DurableStep::Read && path == locked ? EACCES : 0;
                });

            // A new run: start, scan, autosave, a family saved, and the exit's saves.
            std::string notice;
            EXPECT_TRUE(kivtest::EndsWithoutWaitingOn(locked, [&] {
                theGameState::DestroyInstance();
                state = theGameState::GetInstance();
                state->ScanSaveSlots();
                notice = state->GetPendingNotice();
                kivClock::Advance(200);
                AutoSaveAndWait();
                if (!state->SaveGame(c.lockedSlot == 0 ? 0 : 2)) notice += state->GetLastSaveFailure();
            }));
            fault.Clear();
            EXPECT_NE(notice.find(Fill(c.told, locked, reason)), std::string::npos) << notice;
            EXPECT_EQ(state->IsSlotUsed(2), c.familyLoads);
            if (c.familyLoads) {
                EXPECT_STREQ(state->familyName, "Locke");
            }
            EXPECT_EQ(state->IsSlotUnreadable(c.lockedSlot), c.lockedSlot != 22);

            struct stat st;
            ASSERT_EQ(::lstat(locked.c_str(), &st), 0);
            EXPECT_EQ(S_ISFIFO(st.st_mode), fifo) << "the file that could not be read was replaced";
            const std::vector<int> slots = {0, 2, 22};
            for (size_t i = 0; i < slots.size(); ++i) {
                const bool kept = slots[i] == c.lockedSlot || (slots[i] == 2 && c.damagedSlot);
                if (kept && !(fifo && slots[i] == c.lockedSlot)) {
                    EXPECT_EQ(kivtest::ReadFile(SlotPath(slots[i])), before[i]) << "slot " << slots[i];
                }
            }
            EXPECT_EQ(kivtest::FileSize(locked + ".damaged"), -1);
            EXPECT_EQ(kivtest::FileSize(SlotPath(0) + ".damaged"), -1);
            const std::string logged = c.damagedSlot ? locked + " could not be loaded either: it could not be read: "
                                       : c.lockedSlot == 22 ? locked + " could not be read ("
                                                            : locked + " could not be read: ";
            EXPECT_NE(Log().find(logged + reason), std::string::npos) << Log();
            while (!state->GetPendingNotice().empty()) state->ClearPendingNotice();
            std::remove(locked.c_str());
        }
}
