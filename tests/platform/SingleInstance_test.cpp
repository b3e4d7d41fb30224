#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/TestSupport.h"

namespace {

using platform::SingleInstance;
using Outcome = SingleInstance::Outcome;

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
}

TEST_F(SingleInstanceTest, LockGoesIntoTheRuntimeFolderElseTheFallback) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    EXPECT_EQ(SingleInstance::LockFilePath("Kinhaven2-X", "/fallback/"), folder + "/Kinhaven2-X.lock");
    for (const char* unusable : {"", "relative/dir", "/no/such/runtime/dir"}) {
        setenv("XDG_RUNTIME_DIR", unusable, 1);
        EXPECT_EQ(SingleInstance::LockFilePath("Kinhaven2-X", "/fallback/"), "/fallback/Kinhaven2-X.lock")
            << "'" << unusable << "'";
    }
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstance::LockFilePath("Kinhaven2-X", "/fallback"), "/fallback/Kinhaven2-X.lock");
    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

TEST_F(SingleInstanceTest, RaisingAWindowThatIsNotThereFails) {
    EXPECT_FALSE(SingleInstance::RaiseWindow(0));
    EXPECT_FALSE(SingleInstance::RaiseWindow(uint64_t{1} << 40));
}

}  // namespace
