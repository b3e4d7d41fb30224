#include "core/theFallbackSaves.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "tests/core/GameStateFixture.h"
#include "tests/support/SavedEnvironment.h"

namespace kivtest {
namespace {

namespace fs = std::filesystem;

// A home of its own for each test: the usual user folder, and the first place the saves
// go when it cannot be written. The usual folder is made read-only through the file
// seam (the tests may run as root): everything in it may be read, nothing written.
class FallbackSavesTest : public GameStateTest {
protected:
    void SetUp() override {
        const std::string root = MakeTempFolder("kivfallback");
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        // The game names its folder after its executable, whatever the test program is called.
        usual = GetUsualUserFolder();
        ASSERT_EQ(usual.rfind(root + "/data/KIV/", 0), 0u) << usual;
        fallback = root + "/home/.local/share" + usual.substr((root + "/data").size());
        ForgetUserFolderCheck();
        GameStateTest::SetUp();
    }
    void TearDown() override {
        GameStateTest::TearDown();
        fault.Clear();
        savedEnvironment.Restore();
        ForgetUserFolderCheck();
        kivLog::DestroyInstance();  // its file lies in this test's home
    }

    void ReadOnly(bool on) {
        if (on) {
            const std::string folder = usual + "/";
            fault.Set([folder](platform::DurableStep step, const std::string& path) {
                return step != platform::DurableStep::Read && path.rfind(folder, 0) == 0 ? EACCES : 0;
            });
        } else {
            fault.Clear();
        }
    }
    // The next start of the game: the folders are checked again.
    void NewRun() {
        theGameState::DestroyInstance();
        ForgetUserFolderCheck();
        state = theGameState::GetInstance();
    }
    void SaveFamily(int slot, const char* name, float balance) {
        state->ResetForNewGame();
        state->Block(eFamilyPart_FamilyHistory)[4] = 1;
        std::strcpy(state->familyName, name);
        theBankAccount::Get().SetBalance(balance);
        ASSERT_TRUE(state->SaveGame(slot));
    }
    std::string In(const std::string& folder, int slot) const {
        return folder + "/Kinhaven 2" + std::to_string(slot) + ".kiv";
    }

    const SavedEnvironment savedEnvironment{{"XDG_DATA_HOME", "HOME"}};
    kivtest::ScopedFileFault fault;
    std::string usual, fallback;
};

// Three families sit in a folder that can no longer be written: all three are still
// there to play, saves go to the other place (the previous copy made from the family
// that was read), the usual folder is left as it was, and the next run reads the newer
// copy of each slot.
TEST_F(FallbackSavesTest, FamiliesInAFolderThatCannotBeWrittenArePlayedAndSavedElsewhere) {
    SaveFamily(1, "Ash", 1.0f);
    SaveFamily(2, "Birch", 2.0f);
    SaveFamily(3, "Cedar", 3.0f);
    state->currentSlot = 2;
    ASSERT_TRUE(state->SaveGame(0));
    const std::vector<uint8_t> birch = ReadFile(In(usual, 2));

    ReadOnly(true);
    NewRun();
    EXPECT_NE(GetUserFolderProblem().find("Until they can, the game saves in " + fallback + "; the families saved in " +
                                          usual + " are still there to play"),
              std::string::npos)
        << GetUserFolderProblem();
    EXPECT_FALSE(state->ScanSaveSlots());
    EXPECT_EQ(state->currentSlot, 2);
    EXPECT_STREQ(state->familyName, "Birch");
    for (int slot = 1; slot <= 3; ++slot) EXPECT_TRUE(state->IsSlotUsed(slot)) << slot;
    EXPECT_STREQ(state->slotNames[0], "Ash");
    EXPECT_STREQ(state->slotNames[2], "Cedar");

    theBankAccount::Get().SetBalance(22.0f);
    ASSERT_TRUE(state->SaveAll()) << state->GetLastSaveFailure();
    EXPECT_EQ(ReadFile(In(usual, 2)), birch);
    EXPECT_EQ(ReadFile(In(fallback, 22)), birch) << "the family read is the previous copy";
    EXPECT_GT(FileSize(In(fallback, 2)), 0);

    NewRun();
    EXPECT_FALSE(state->ScanSaveSlots());
    EXPECT_STREQ(state->familyName, "Birch");
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 22.0f);
    ASSERT_TRUE(state->LoadGame(1));
    EXPECT_STREQ(state->familyName, "Ash");
}

// Once the usual folder can be written again, what was saved elsewhere comes back, so
// that no family stays hidden: the newer copy of each slot takes the slot and the older
// becomes its previous save, a family started elsewhere comes back as it is, and the
// player is told. Nothing is left in the other place.
TEST_F(FallbackSavesTest, SavesMadeElsewhereComeBackOnceTheFolderCanBeWritten) {
    SaveFamily(1, "Ash", 1.0f);
    SaveFamily(2, "Birch", 2.0f);
    state->currentSlot = 1;
    ASSERT_TRUE(state->SaveGame(0));
    const std::vector<uint8_t> ashBefore = ReadFile(In(usual, 1));

    ReadOnly(true);
    NewRun();
    state->ScanSaveSlots();
    SaveFamily(1, "Ash", 11.0f);   // played on elsewhere
    SaveFamily(2, "Bark", 12.0f);  // a family older than the one in the usual folder
    SaveFamily(4, "Dune", 14.0f);  // a family started elsewhere
    ASSERT_TRUE(state->SaveGame(0));
    const std::vector<uint8_t> ash = ReadFile(In(fallback, 1));
    const std::vector<uint8_t> bark = ReadFile(In(fallback, 2));
    const std::vector<uint8_t> dune = ReadFile(In(fallback, 4));
    fs::last_write_time(In(fallback, 2), fs::last_write_time(In(usual, 2)) - std::chrono::hours(1));
    const std::vector<uint8_t> birch = ReadFile(In(usual, 2));

    ReadOnly(false);
    NewRun();
    const std::string told = state->GetPendingNotice();
    EXPECT_EQ(told.rfind("Your saves are kept in " + usual + " again. ", 0), 0u) << told;
    for (const std::string& line :
         {"Save slot 1 (Ash) came back from " + fallback +
              "; it is newer than the save that was there, which is kept as its previous save.",
          "Save slot 2 (Bark): the save made in " + fallback + " is older than the one in " + usual +
              "; it is kept as its previous save.",
          "Save slot 4 (Dune) came back from " + fallback + "."})
        EXPECT_NE(told.find(line), std::string::npos) << line << "\n" << told;

    auto payload = [](const std::vector<uint8_t>& file) { return std::vector<uint8_t>(file.begin() + 24, file.end()); };
    EXPECT_EQ(payload(ReadFile(In(usual, 1))), payload(ash));
    EXPECT_EQ(ReadFile(In(usual, 21)), ashBefore);
    EXPECT_EQ(ReadFile(In(usual, 2)), birch);
    EXPECT_EQ(payload(ReadFile(In(usual, 22))), payload(bark));
    EXPECT_EQ(payload(ReadFile(In(usual, 4))), payload(dune));
    for (const auto& entry : fs::directory_iterator(fallback))
        EXPECT_NE(entry.path().extension(), ".kiv") << entry.path() << " stays where the game no longer looks";

    EXPECT_FALSE(state->ScanSaveSlots());
    EXPECT_STREQ(state->familyName, "Ash");
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 11.0f);
    EXPECT_TRUE(state->IsSlotUsed(4));
    EXPECT_STREQ(state->slotNames[1], "Birch");
}

// A copy that came back but could not be removed from the other place (which can no
// longer be written) is told of once: on the next starts it is the slot's family already,
// and the save that was there before stays the slot's previous save.
TEST_F(FallbackSavesTest, ACopyThatCannotBeRemovedComesBackOnce) {
    SaveFamily(1, "Ash", 1.0f);
    const std::vector<uint8_t> ashBefore = ReadFile(In(usual, 1));
    ReadOnly(true);
    NewRun();
    state->ScanSaveSlots();
    SaveFamily(1, "Ash", 11.0f);
    const std::vector<uint8_t> ash = ReadFile(In(fallback, 1));

    const std::string away = fallback + "/";
    fault.Set([away](platform::DurableStep step, const std::string& path) {
        return step == platform::DurableStep::Remove && path.rfind(away, 0) == 0 ? EROFS : 0;
    });
    auto payload = [](const std::vector<uint8_t>& file) { return std::vector<uint8_t>(file.begin() + 24, file.end()); };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        NewRun();
        const std::string told = state->GetPendingNotice();
        EXPECT_EQ(told.find("Save slot 1 (Ash) came back") != std::string::npos, start == 1) << told;
        EXPECT_EQ(told.find("previous save") != std::string::npos, start == 1) << told;
        EXPECT_EQ(payload(ReadFile(In(usual, 1))), payload(ash));
        EXPECT_EQ(ReadFile(In(usual, 21)), ashBefore) << "the save before the one made elsewhere";
    }
}

// A place that never stood in for the usual folder gives nothing back: the default
// folder, which holds the player's own saves when $XDG_DATA_HOME points elsewhere for a
// while, is not emptied into the folder it names.
TEST_F(FallbackSavesTest, APlaceThatNeverStoodInForTheFolderKeepsItsSaves) {
    fs::create_directories(fallback);
    const std::string own = In(fallback, 1);
    SaveFamily(1, "Elsewhere", 5.0f);
    fs::rename(SlotPath(1), own);
    const std::vector<uint8_t> kept = ReadFile(own);

    NewRun();
    EXPECT_EQ(state->GetPendingNotice(), "");
    EXPECT_EQ(ReadFile(own), kept);
    EXPECT_EQ(FileSize(SlotPath(1)), -1);
}

}  // namespace
}  // namespace kivtest
