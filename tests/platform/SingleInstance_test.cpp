#include "platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/TestSupport.h"

namespace {

using platform::SingleInstance;
using Outcome = SingleInstance::Outcome;

constexpr const char* kRecord = "Kinhaven2-TEST.lock";

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = kivtest::MakeTempFolder("kivlock");
        recordPath = folder + "/" + kRecord;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string recordPath;
};

// The folder is the lock: a second holder, whatever path it takes to the folder (a link
// to it, a trailing slash), is told another game runs until the first lets go or ends.
TEST_F(SingleInstanceTest, OneHolderPerFolderWhicheverWayItIsReached) {
    const std::string linked = folder + "-link";
    std::filesystem::create_directory_symlink(folder, linked);
    {
        SingleInstance first;
        SingleInstance second;
        EXPECT_EQ(first.Acquire(folder, kRecord), Outcome::First);
        EXPECT_EQ(first.Acquire(folder, kRecord), Outcome::First) << "asking again keeps the lock";
        EXPECT_EQ(second.Acquire(linked + "/", kRecord), Outcome::AlreadyRunning);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_EQ(SingleInstance::LockHolderProcess(linked), static_cast<long>(getpid()));
        first.Release();
        EXPECT_EQ(second.Acquire(linked, kRecord), Outcome::First);
    }
    SingleInstance next;
    EXPECT_EQ(next.Acquire(folder, kRecord), Outcome::First) << "the end of the holder let go";
    EXPECT_EQ(SingleInstance::LockHolderProcess(folder + "/missing"), 0);
    std::filesystem::remove(linked);
}

// The record's name taken by a folder, a FIFO, a symbolic link or a hard link to a save
// slot: the folder is still locked, nothing is written through the name, and both the
// holder and a reader say why there is no record.
TEST_F(SingleInstanceTest, ARecordNameTakenLeavesTheFolderLockedAndIsToldWhy) {
    const std::string slot = folder + "/Kinhaven 21.kiv";
    std::string family(154392 + 24, '\0');
    for (size_t i = 0; i < family.size(); ++i) family[i] = static_cast<char>('a' + i % 26);
    const struct {
        const char* name;
        void (*plant)(const std::string& record, const std::string& slot);
        const char* problem;
    } cases[] = {
        {"folder", [](const std::string& r, const std::string&) { std::filesystem::create_directory(r); },
         "it is a folder"},
        {"FIFO", [](const std::string& r, const std::string&) { ASSERT_EQ(mkfifo(r.c_str(), 0600), 0); },
         "it is a FIFO"},
        {"symbolic link",
         [](const std::string& r, const std::string& s) { std::filesystem::create_symlink(s + ".elsewhere", r); },
         "it is a symbolic link"},
        {"hard link to a slot", [](const std::string& r, const std::string& s) { ASSERT_EQ(link(s.c_str(), r.c_str()), 0); },
         "it has another name too (a hard link)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kivtest::WriteText(slot, family));
        c.plant(recordPath, slot);
        {
            SingleInstance holder;
            SingleInstance second;
            EXPECT_EQ(holder.Acquire(folder, kRecord), Outcome::First);
            EXPECT_FALSE(holder.HasRecord());
            EXPECT_EQ(holder.GetRecordProblem(), c.problem);
            EXPECT_FALSE(holder.PublishWindow(":0.0", 0x3A00007));
            EXPECT_EQ(second.Acquire(folder, kRecord), Outcome::AlreadyRunning);
            const SingleInstance::Record record = SingleInstance::ReadRecord(recordPath);
            EXPECT_FALSE(record.readable);
            EXPECT_EQ(record.problem, c.problem);
            EXPECT_EQ(SingleInstance::LockHolderProcess(folder), static_cast<long>(getpid()));
        }
        EXPECT_EQ(ReadAll(slot), family) << "the slot was changed through the record's name";
        EXPECT_FALSE(std::filesystem::exists(slot + ".elsewhere"));
        std::filesystem::remove_all(recordPath);
    }
}

// The record is written in place, never cut: the display padded to its field, the window
// id and the process id at fixed places, the bytes past them left. The next holder clears
// the window a gone run left.
TEST_F(SingleInstanceTest, TheHolderWritesDisplayWindowAndProcessAtFixedPlaces) {
    ASSERT_TRUE(kivtest::WriteText(recordPath, std::string(300, 'x')));
    char pid[16];
    std::snprintf(pid, sizeof pid, "%010d\n", static_cast<int>(getpid()));
    {
        SingleInstance holder;
        ASSERT_EQ(holder.Acquire(folder, kRecord), Outcome::First);
        ASSERT_TRUE(holder.HasRecord());
        SingleInstance::Record record = SingleInstance::ReadRecord(recordPath);
        EXPECT_TRUE(record.readable);
        EXPECT_EQ(record.display, "");
        EXPECT_EQ(record.window, 0u);
        EXPECT_EQ(record.pid, static_cast<long>(getpid()));
        ASSERT_TRUE(holder.PublishWindow("host.example:12.0", 0x3A00007));
        ASSERT_TRUE(holder.PublishWindow(":5.0", 5));
        record = SingleInstance::ReadRecord(recordPath);
        EXPECT_EQ(record.display, ":5.0") << "a shorter name replaces a longer one whole";
        EXPECT_EQ(record.window, 5u);
        EXPECT_EQ(record.pid, static_cast<long>(getpid())) << "the window left the pid alone";
        const std::string expected =
            ":5.0" + std::string(251, ' ') + "\n" + "00000000000000000005\n" + pid + std::string(12, 'x');
        EXPECT_EQ(ReadAll(recordPath), expected);
        ASSERT_TRUE(holder.PublishWindow(std::string(300, 'd'), 7));
        EXPECT_EQ(SingleInstance::ReadRecord(recordPath).display, "") << "a name too long for its field is none";
    }
    SingleInstance next;
    ASSERT_EQ(next.Acquire(folder, kRecord), Outcome::First);
    EXPECT_EQ(SingleInstance::ReadRecord(recordPath).window, 0u) << "the old window is gone";
}

TEST_F(SingleInstanceTest, WhatIsNotAWholeRecordReadsAsNone) {
    const std::string pad(256, ' ');
    const struct {
        std::string text;
        std::string display;
        uint64_t window;
        long pid;
    } cases[] = {
        {"", "", 0, 0},
        {":1" + pad.substr(2), "", 0, 0},  // cut before its line end
        {":1" + pad.substr(3) + "\n" + "12x\n", ":1", 0, 0},
        {":1" + pad.substr(3) + "\n" + "99999999999999999999999\n", ":1", 0, 0},  // does not fit 64 bits
        {":1" + pad.substr(3) + "\n" + "00000000000012345678\n" + "-000000005\n", ":1", 12345678, 0},
        {":1" + pad.substr(3) + "\n" + "00000000000012345678\n" + "9999999999\n", ":1", 12345678, 0},
        {":1" + pad.substr(3) + "\n" + "00000000000012345678\n" + "0000004711\n", ":1", 12345678, 4711},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(kivtest::WriteText(recordPath, c.text));
        const SingleInstance::Record record = SingleInstance::ReadRecord(recordPath);
        EXPECT_TRUE(record.readable) << "'" << c.text << "'";
        EXPECT_EQ(record.display, c.display) << "'" << c.text << "'";
        EXPECT_EQ(record.window, c.window) << "'" << c.text << "'";
        EXPECT_EQ(record.pid, c.pid) << "'" << c.text << "'";
    }
    const SingleInstance::Record missing = SingleInstance::ReadRecord(folder + "/missing.lock");
    EXPECT_FALSE(missing.readable);
    EXPECT_EQ(missing.problem, "No such file or directory");
}

// A folder the holder only reads is locked without a record: nothing is written there.
TEST_F(SingleInstanceTest, WithoutARecordNameTheFolderIsOnlyLocked) {
    SingleInstance holder;
    SingleInstance second;
    EXPECT_EQ(holder.Acquire(folder, ""), Outcome::First);
    EXPECT_FALSE(holder.HasRecord());
    EXPECT_EQ(holder.GetRecordProblem(), "");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(second.Acquire(folder, kRecord), Outcome::AlreadyRunning);
    EXPECT_FALSE(std::filesystem::exists(recordPath));
}

TEST_F(SingleInstanceTest, AFolderThatCannotBeLockedLetsTheGameRunUnguarded) {
    SingleInstance holder;
    EXPECT_EQ(holder.Acquire(folder + "/no/such/folder", kRecord), Outcome::Unguarded);
    EXPECT_FALSE(holder.IsHeld());
    EXPECT_EQ(holder.GetLastError(), "No such file or directory");
}

// A window id names a window of one X server only; the screen part of a name does not matter.
TEST(SingleInstanceDisplayTest, OnlyTheSameServerIsTheSameDisplay) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {":5.0", ":5", true},       {":5.0", ":5.1", true},        {"host:5.0", "host:5", true},
        {":5.0", ":6.0", false},    {":5.0", ":50.0", false},      {"host:5.0", ":5.0", false},
        {"", "", false},            {"", ":0.0", false},           {"a.b.c:0.0", "a.b.c:0", true},
    };
    for (const auto& c : cases) EXPECT_EQ(SingleInstance::SameDisplay(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
