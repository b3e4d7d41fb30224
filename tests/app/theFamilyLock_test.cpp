#include "app/theFamilyLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "tests/TestSupport.h"
#include "tests/support/SavedEnvironment.h"

namespace kivtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecord = "Kinhaven2-TEST.lock";

// A home of its own: the usual user folder and the places its saves go when it cannot be
// written. Each start looks at the folders anew, as a new process would; both starts run
// in this process, which flock() tells apart by their own opens of each folder.
class FamilyLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = MakeTempFolder("kivfamilylock");
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
        ASSERT_TRUE(fs::create_directories(root + "/game"));
        SetExeFolderOverride(root + "/game");
        ForgetUserFolderCheck();
        usual = GetUsualUserFolder();
        ASSERT_EQ(usual.rfind(root + "/data/KIV/", 0), 0u) << usual;
        fallback = root + "/home/.local/share" + usual.substr((root + "/data").size());
    }
    void TearDown() override {
        fault.Clear();
        savedEnvironment.Restore();
        SetExeFolderOverride("");
        ForgetUserFolderCheck();
        kivLog::DestroyInstance();
        fs::remove_all(root);
    }

    // The usual folder can be read but not written (through the file seam: the tests may
    // run as root).
    void ReadOnly(bool on) {
        if (!on) {
            fault.Clear();
            return;
        }
        const std::string folder = usual + "/";
        fault.Set([folder](platform::DurableStep step, const std::string& path) {
            return step != platform::DurableStep::Read && path.rfind(folder, 0) == 0 ? EACCES : 0;
        });
    }

    // What a start sees of the folders, and the lock it takes on them.
    struct Start {
        std::vector<std::string> folders;
        std::string saves;
        theFamilyLock lock;
    };
    // As the game starts: the folders as they look are locked, and only then checked
    // (written to); the check finds the same families.
    void Begin(Start& start, theFamilyLock::Outcome expected) {
        ForgetUserFolderCheck();
        const UserFolderCheck look = LookAtUserFolders();
        start.folders = theFamilyLock::FamilyFolders(look);
        start.saves = look.folder;
        ASSERT_EQ(start.lock.Acquire(start.folders, start.saves, kRecord), expected);
        if (expected == theFamilyLock::Outcome::AlreadyRunning) return;
        EXPECT_EQ(theFamilyLock::FamilyFolders(GetUserFolderCheck()), start.folders);
        EXPECT_EQ(GetUserFilePath("", false), start.saves + "/");
    }

    // Every name, kind, size and change time under the home and the data root.
    std::vector<std::string> Listing() const {
        std::vector<std::string> lines;
        for (const char* top : {"/data", "/home"}) {
            std::error_code error;
            if (!fs::exists(root + top, error)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root + top)) {
                struct stat st {};
                ::lstat(entry.path().c_str(), &st);
                lines.push_back(entry.path().string() + " " + std::to_string(st.st_mode) + " " +
                                std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                std::to_string(st.st_mtim.tv_nsec));
            }
        }
        struct stat st {};
        ::lstat((root + "/data").c_str(), &st);
        lines.push_back("data " + std::to_string(st.st_mtim.tv_nsec));
        return lines;
    }

    // A record an earlier game left, naming a window that may be anyone's now.
    static void LeaveOldRecord(const std::string& folder) {
        char pid[16];
        std::snprintf(pid, sizeof pid, "%010d\n", 1);
        ASSERT_TRUE(WriteText(folder + "/" + kRecord,
                              ":7.0" + std::string(251, ' ') + "\n" + "00000000000000000005\n" + pid));
    }

    const SavedEnvironment savedEnvironment{{"XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"}};
    kivtest::ScopedFileFault fault;
    std::string root, usual, fallback;
};

// Two starts that see the folders differently still meet: one while the usual folder
// cannot be written (it saves elsewhere and still plays the families there), one while
// it can (it plays them there and takes back what was saved elsewhere). The second finds
// the first, and the record the first keeps where it saves (never one an earlier game
// left in a folder the first only reads), and holds nothing; once the first ends, it runs.
TEST_F(FamilyLockTest, TwoStartsOnOneFamilyMeetWhereverEachSaves) {
    const struct {
        const char* what;
        std::function<void()> first, second;  // arrange the folders for each
        bool usualThereFirst;
        std::vector<std::string> firstFolders, secondFolders;  // with U, F for the two folders
        const char* held;                                      // "U" or "F"
        const char* record;                                    // where the first keeps it
    } cases[] = {
        {"the first saves elsewhere, the second can write the folder again",
         [this] { ReadOnly(true); }, [this] { ReadOnly(false); }, true,
         {"U", "F"}, {"U", "F"}, "U", "F"},
        {"the first plays in the folder, the second finds it read-only",
         [this] { ReadOnly(false); }, [this] { ReadOnly(true); }, true, {"U"},
         {"U", "F"}, "U", "U"},
        {"both save elsewhere", [this] { ReadOnly(true); },
         [this] { ReadOnly(true); }, true, {"U", "F"}, {"U", "F"}, "U", "F"},
        {"the folder could not be made for the first; the second makes it",
         [this] { ASSERT_TRUE(WriteText(root + "/data", "in the way")); },
         [this] { fs::remove(root + "/data"); }, false, {"F"}, {"U", "F"}, "F", "F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root + "/data");
        fs::remove_all(root + "/home");
        if (c.usualThereFirst) {
            ASSERT_TRUE(fs::create_directories(usual));
            LeaveOldRecord(usual);
        }
        const auto named = [this](const std::vector<std::string>& letters) {
            std::vector<std::string> folders;
            for (const std::string& l : letters) folders.push_back(l == "U" ? usual : fallback);
            return folders;
        };
        Start first, second;
        c.first();
        Begin(first, theFamilyLock::Outcome::First);
        EXPECT_EQ(first.folders, named(c.firstFolders));
        ASSERT_TRUE(first.lock.PublishWindow(":7.0", 77));

        c.second();
        const std::vector<std::string> before = Listing();
        Begin(second, theFamilyLock::Outcome::AlreadyRunning);
        EXPECT_EQ(Listing(), before) << "the refused start wrote";
        EXPECT_EQ(second.folders, named(c.secondFolders));
        const std::string held = named({c.held}).front();
        EXPECT_EQ(second.lock.GetHeldFolder(), held);
        const theFamilyLock::Holder holder = theFamilyLock::FindHolder(held, second.folders, kRecord);
        EXPECT_EQ(holder.pid, static_cast<long>(getpid()));
        EXPECT_EQ(holder.recordPath, named({c.record}).front() + "/" + kRecord);
        EXPECT_TRUE(holder.record.readable) << holder.record.problem;
        EXPECT_EQ(holder.record.display, ":7.0");
        EXPECT_EQ(holder.record.window, 77u);

        first.lock.Release();
        ASSERT_EQ(second.lock.Acquire(second.folders, second.saves, kRecord), theFamilyLock::Outcome::First)
            << "the second held nothing of what it met";
        EXPECT_EQ(theFamilyLock::FamilyFolders(GetUserFolderCheck()), second.folders);
        second.lock.Release();
        ReadOnly(false);
    }
}

// The holder's record cannot be found (the folder it saves in is none of this start's):
// a record an earlier game left is not taken for it, and what is told is why.
TEST_F(FamilyLockTest, ARecordAnEarlierGameLeftIsNotTheHolders) {
    ASSERT_TRUE(fs::create_directories(usual));
    LeaveOldRecord(usual);
    theFamilyLock holder;
    ASSERT_EQ(holder.Acquire({usual}, root + "/game", kRecord), theFamilyLock::Outcome::First);
    const theFamilyLock::Holder found = theFamilyLock::FindHolder(usual, {usual}, kRecord);
    EXPECT_EQ(found.pid, static_cast<long>(getpid()));
    EXPECT_FALSE(found.record.readable);
    EXPECT_EQ(found.record.problem, "it was left by another process");
    EXPECT_EQ(found.record.window, 0u);
}

// A folder that cannot be locked at all leaves the others locked and the game running,
// and says which folder and why.
TEST_F(FamilyLockTest, AFolderThatCannotBeLockedIsToldAndTheOthersStayLocked) {
    ASSERT_TRUE(fs::create_directories(usual));
    theFamilyLock lock;
    EXPECT_EQ(lock.Acquire({root + "/missing", usual}, usual, kRecord), theFamilyLock::Outcome::Unguarded);
    EXPECT_EQ(lock.GetUnguardedFolder(), root + "/missing");
    EXPECT_EQ(lock.GetLastError(), "No such file or directory");
    EXPECT_TRUE(lock.HasRecord());
    theFamilyLock second;
    EXPECT_EQ(second.Acquire({usual}, usual, kRecord), theFamilyLock::Outcome::AlreadyRunning);
}

}  // namespace
}  // namespace kivtest
