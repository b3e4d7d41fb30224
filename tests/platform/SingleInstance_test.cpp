#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>

#include "tests/TestSupport.h"

namespace {

using platform::SingleInstance;
using Outcome = SingleInstance::Outcome;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = kivtest::MakeTempFolder("kivlock");
        lockPath = folder + "/Kinhaven2-TEST.lock";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string lockPath;
};

TEST_F(SingleInstanceTest, SecondHolderIsToldAnotherRunsUntilTheFirstLetsGo) {
    SingleInstance first;
    SingleInstance second;
    EXPECT_EQ(first.Acquire(lockPath), Outcome::First);
    EXPECT_EQ(first.Acquire(lockPath), Outcome::First) << "asking again keeps the lock";
    EXPECT_EQ(second.Acquire(lockPath), Outcome::AlreadyRunning);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire(lockPath), Outcome::First);
}

TEST_F(SingleInstanceTest, EndOfTheHolderReleasesTheLock) {
    {
        SingleInstance gone;
        ASSERT_EQ(gone.Acquire(lockPath), Outcome::First);
    }
    SingleInstance next;
    EXPECT_EQ(next.Acquire(lockPath), Outcome::First);
}

TEST_F(SingleInstanceTest, PublishedWindowIdIsReadBackAndClearedByTheNextRun) {
    {
        SingleInstance running;
        EXPECT_FALSE(running.PublishWindowId(77)) << "no lock, nothing to write";
        ASSERT_EQ(running.Acquire(lockPath), Outcome::First);
        EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 0u) << "nothing published yet";
        ASSERT_TRUE(running.PublishWindowId(0x3A00007));
        EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 0x3A00007u);
        ASSERT_TRUE(running.PublishWindowId(5));
        EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 5u) << "a shorter id replaces a longer one whole";
    }
    SingleInstance nextRun;
    ASSERT_EQ(nextRun.Acquire(lockPath), Outcome::First);
    EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 0u) << "the old window is gone";
}

TEST_F(SingleInstanceTest, AnythingButADecimalIdReadsAsNone) {
    const struct {
        const char* text;
        uint64_t id;
    } cases[] = {
        {"", 0},
        {"\n", 0},
        {"abc", 0},
        {"12x", 0},
        {"-5", 0},
        {"99999999999999999999999", 0},  // does not fit 64 bits
        {"00000000000012345678\n", 12345678},
        {"42", 42},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(kivtest::WriteText(lockPath, c.text));
        EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), c.id) << "'" << c.text << "'";
    }
    EXPECT_EQ(SingleInstance::ReadWindowId(folder + "/missing.lock"), 0u);
}

TEST_F(SingleInstanceTest, AnUnusableLockFileLetsTheGameRunUnguarded) {
    SingleInstance holder;
    EXPECT_EQ(holder.Acquire(folder + "/no/such/folder/x.lock"), Outcome::Unguarded);
    EXPECT_FALSE(holder.GetLastError().empty());
    // A link planted where the lock goes is not followed.
    std::filesystem::create_symlink(folder + "/elsewhere", lockPath);
    EXPECT_EQ(holder.Acquire(lockPath), Outcome::Unguarded);
    EXPECT_FALSE(std::filesystem::exists(folder + "/elsewhere"));
    std::filesystem::remove(lockPath);
    // A FIFO neither stops the start nor is taken for the lock.
    ASSERT_EQ(mkfifo(lockPath.c_str(), 0600), 0);
    EXPECT_EQ(holder.Acquire(lockPath), Outcome::Unguarded);
    EXPECT_FALSE(holder.IsHeld());
    EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 0u);
}

// The lock's name made a hard link to a save slot (or any file with a second name): the
// slot keeps every byte, nothing is locked through it, and the game is told to run
// unguarded. Before, the slot was cut to the window id's 21 bytes.
TEST_F(SingleInstanceTest, AHardLinkAtTheLockIsNeverWrittenThrough) {
    const std::string slot = folder + "/Kinhaven 21.kiv";
    std::string family(154392 + 24, '\0');
    for (size_t i = 0; i < family.size(); ++i) family[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(kivtest::WriteText(slot, family));
    ASSERT_EQ(link(slot.c_str(), lockPath.c_str()), 0);
    SingleInstance holder;
    EXPECT_EQ(holder.Acquire(lockPath), Outcome::Unguarded);
    EXPECT_FALSE(holder.IsHeld());
    EXPECT_NE(holder.GetLastError().find("hard link"), std::string::npos) << holder.GetLastError();
    EXPECT_FALSE(holder.PublishWindowId(0x3A00007));
    EXPECT_EQ(ReadAll(slot), family) << "the slot was changed through the lock's name";
}

// The holder's record is written in place: the bytes past it stay, no truncation.
TEST_F(SingleInstanceTest, TheHolderWritesItsProcessAndWindowAtFixedPlaces) {
    ASSERT_TRUE(kivtest::WriteText(lockPath, std::string(40, 'x')));
    SingleInstance holder;
    ASSERT_EQ(holder.Acquire(lockPath), Outcome::First);
    EXPECT_EQ(SingleInstance::ReadHolderProcess(lockPath), static_cast<long>(getpid()));
    EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 0u);
    ASSERT_TRUE(holder.PublishWindowId(0x3A00007));
    EXPECT_EQ(SingleInstance::ReadWindowId(lockPath), 0x3A00007u);
    EXPECT_EQ(SingleInstance::ReadHolderProcess(lockPath), static_cast<long>(getpid())) << "the id left the pid alone";
    char record[64];
    std::snprintf(record, sizeof record, "%020d\n%010d\n", 0x3A00007, static_cast<int>(getpid()));
    EXPECT_EQ(ReadAll(lockPath), record + std::string(8, 'x'));
    EXPECT_EQ(SingleInstance::ReadHolderProcess(folder + "/missing.lock"), 0);
}

TEST_F(SingleInstanceTest, TheLockLiesInTheUserFolderWhateverTheRuntimeFolderSays) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    for (const char* runtime : {folder.c_str(), "", "/no/such/runtime/dir"}) {
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        EXPECT_EQ(SingleInstance::LockFilePath("Kinhaven2-X", "/user/folder/"), "/user/folder/Kinhaven2-X.lock")
            << "'" << runtime << "'";
    }
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstance::LockFilePath("Kinhaven2-X", "/user/folder"), "/user/folder/Kinhaven2-X.lock");
    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

TEST_F(SingleInstanceTest, RaisingAWindowThatIsNotThereFails) {
    EXPECT_FALSE(SingleInstance::RaiseWindow(0));
    EXPECT_FALSE(SingleInstance::RaiseWindow(uint64_t{1} << 40));
}

}  // namespace
