#include "platform/DurableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileOpen.h"
#include "tests/TestSupport.h"

namespace {

// The names in a folder, sorted.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Text(const std::string& path) {
    const std::vector<uint8_t> bytes = kivtest::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(DurableFileTest, NewFilesAreOwnerOnlyAndNoTempIsLeft) {
    std::string dir = kivtest::MakeTempFolder("kivdurable");
    platform::DurableWrite w;
    const char data[] = "hello";
    w.payload = data;
    w.payloadSize = 5;
    ASSERT_TRUE(platform::WriteFileDurably(dir + "/f", w));
    struct stat st;
    ASSERT_EQ(stat((dir + "/f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"f"});
    EXPECT_EQ(kivtest::FileSize(dir + "/f"), 5);
}

TEST(DurableFileTest, AFailedBackupLeavesTheFileUntouched) {
    std::string dir = kivtest::MakeTempFolder("kivdurable");
    kivtest::WriteText(dir + "/f", "old");
    platform::DurableWrite w;
    const char data[] = "new";
    w.payload = data;
    w.payloadSize = 3;
    w.backupPath = dir + "/missing-folder/f.bak";
    EXPECT_FALSE(platform::WriteFileDurably(dir + "/f", w));
    EXPECT_EQ(Text(dir + "/f"), "old");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"f"});
}

namespace {

struct DurableFault : ::testing::Test {
    kivtest::ScopedFileFault fault;
};

platform::DurableWrite NewContent(const std::string& backup) {
    static const char data[] = "new content";
    platform::DurableWrite w;
    w.payload = data;
    w.payloadSize = sizeof data - 1;
    w.backupPath = backup;
    return w;
}

}  // namespace

// A failing system call at any step before the rename leaves the old file and the old
// backup as they were, no temporary file behind, and names the step and errno.
TEST_F(DurableFault, AFailureAtAnyStepKeepsTheOldFilesAndNamesTheStep) {
    using platform::DurableStep;
    const struct {
        DurableStep step;
        int code;
    } cases[] = {
        {DurableStep::Open, EROFS},  {DurableStep::Open, EACCES}, {DurableStep::Write, ENOSPC},
        {DurableStep::Fsync, EIO},   {DurableStep::Backup, ENOSPC}, {DurableStep::Rename, EXDEV},
    };
    for (const auto& c : cases) {
        const std::string dir = kivtest::MakeTempFolder("kivdurable");
        kivtest::WriteText(dir + "/f", "old");
        kivtest::WriteText(dir + "/f.bak", "older");
        fault.Set([&c](DurableStep s) { return s == c.step ? c.code : 0; });
        platform::DurableError error;
        const std::string name = platform::DurableStepName(c.step);
        EXPECT_FALSE(platform::WriteFileDurably(dir + "/f", NewContent(dir + "/f.bak"), &error)) << name;
        EXPECT_TRUE(error.failed) << name;
        EXPECT_EQ(error.step, c.step) << name;
        EXPECT_EQ(error.code, c.code) << name;
        EXPECT_EQ(error.Describe(), name + ": " + std::strerror(c.code));
        const std::vector<uint8_t> file = kivtest::ReadFile(dir + "/f");
        const std::vector<uint8_t> backup = kivtest::ReadFile(dir + "/f.bak");
        EXPECT_EQ(std::string(file.begin(), file.end()), "old") << name;
        // Only a failed rename comes after the backup step: the previous file is then
        // the backup as well as still the file itself.
        EXPECT_EQ(std::string(backup.begin(), backup.end()), c.step == DurableStep::Rename ? "old" : "older") << name;
        EXPECT_EQ(Entries(dir), (std::vector<std::string>{"f", "f.bak"})) << name;
    }
}

// Once the new file is renamed into place the save has happened: a folder that cannot
// be synced is reported, not turned into a failed save.
TEST_F(DurableFault, AFailedFolderSyncAfterTheRenameStillSucceeds) {
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    kivtest::WriteText(dir + "/f", "old");
    fault.Set([](platform::DurableStep s) { return s == platform::DurableStep::FolderSync ? EIO : 0; });
    platform::DurableError error;
    EXPECT_TRUE(platform::WriteFileDurably(dir + "/f", NewContent(dir + "/f.bak"), &error));
    EXPECT_FALSE(error.failed);
    EXPECT_EQ(error.step, platform::DurableStep::FolderSync);
    EXPECT_EQ(error.code, EIO);
    const std::vector<uint8_t> file = kivtest::ReadFile(dir + "/f");
    const std::vector<uint8_t> backup = kivtest::ReadFile(dir + "/f.bak");
    EXPECT_EQ(std::string(file.begin(), file.end()), "new content");
    EXPECT_EQ(std::string(backup.begin(), backup.end()), "old");
}

// Keeping the same file aside twice (a refused settings file met at construction and
// again by the slot scan) makes the second rename one between two links of one file,
// which does nothing: the temporary link must still go.
TEST(DurableFileTest, KeepingACopyTwiceLeavesNoTemporaryLink) {
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    kivtest::WriteText(dir + "/f", "refused");
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(platform::KeepCopyOf(dir + "/f", dir + "/f.damaged")) << i;
    EXPECT_EQ(Text(dir + "/f.damaged"), "refused");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"f", "f.damaged"}));
}

// A link or a FIFO put where a write once made its temporary files takes nothing and
// holds nothing up: the new files are made under fresh names and renamed into place,
// and the file a link points at stays as it was.
TEST(DurableFileTest, NoLinkOrFifoBesideAFileTakesItsWrite) {
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFOs" : "links");
        const std::string dir = kivtest::MakeTempFolder("kivdurable");
        const std::string target = dir + "/elsewhere";
        kivtest::WriteText(target, "not yours");
        kivtest::WriteText(dir + "/f", "old");
        for (const char* name : {"/f.tmp", "/f.bak.tmp", "/f.damaged.tmp"}) {
            const std::string at = dir + name;
            ASSERT_EQ(fifo ? ::mkfifo(at.c_str(), 0600) : ::symlink(target.c_str(), at.c_str()), 0) << name;
        }
        const platform::DurableWrite w = NewContent(dir + "/f.bak");
        bool written = false;
        EXPECT_TRUE(kivtest::EndsWithoutWaitingOn(dir + "/f.tmp", [&] {
            written = platform::WriteFileDurably(dir + "/f", w) && platform::KeepCopyOf(dir + "/f", dir + "/f.damaged");
        }));
        EXPECT_TRUE(written);
        EXPECT_EQ(Text(target), "not yours");
        for (const char* name : {"/f", "/f.bak", "/f.damaged"}) {
            struct stat st;
            ASSERT_EQ(::lstat((dir + name).c_str(), &st), 0) << name;
            EXPECT_TRUE(S_ISREG(st.st_mode)) << name << " is not a file of its own";
        }
        EXPECT_EQ(Text(dir + "/f"), "new content");
        EXPECT_EQ(Text(dir + "/f.bak"), "old");
        EXPECT_EQ(Text(dir + "/f.damaged"), "new content");
    }
}

// What a write that was cut short left under its fresh names goes with the next write of
// that file; names that only look alike stay.
TEST(DurableFileTest, TheNextWriteRemovesWhatAnInterruptedOneLeft) {
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    platform::DurableWrite w = NewContent("");
    w.stopBefore = [](int step) { return step == 2; };  // killed once the new file is written
    EXPECT_FALSE(platform::WriteFileDurably(dir + "/f", w));
    ASSERT_EQ(Entries(dir).size(), 1u);
    EXPECT_EQ(Entries(dir)[0].rfind("f.tmp.", 0), 0u) << Entries(dir)[0];
    kivtest::WriteText(dir + "/f.tmp.other", "someone else's");
    kivtest::WriteText(dir + "/g.tmp.AAAAAA", "another file's");
    w.stopBefore = {};
    ASSERT_TRUE(platform::WriteFileDurably(dir + "/f", w));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"f", "f.tmp.other", "g.tmp.AAAAAA"}));
}

// A file that is not there and one that is there but cannot be read are different
// answers: only the first may be taken for "nothing saved yet".
TEST_F(DurableFault, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    kivtest::WriteText(dir + "/locked", "kept");
    kivtest::WriteText(dir + "/open", "0123456789");
    ASSERT_EQ(::mkdir((dir + "/folder").c_str(), 0700), 0);
    fault.Set([&dir](platform::DurableStep s, const std::string& path) {
        return s == platform::DurableStep::Read && path == dir + "/locked" ? EACCES : 0;
    });
    const struct {
        const char* name;
        platform::ReadOutcome outcome;
        int error;
        const char* text;
    } cases[] = {
        {"missing", platform::ReadOutcome::Missing, ENOENT, ""},
        {"missing/below", platform::ReadOutcome::Missing, ENOENT, ""},
        {"locked", platform::ReadOutcome::Failed, EACCES, ""},
        {"folder", platform::ReadOutcome::Failed, platform::kNotRegularFile, ""},
        {"open", platform::ReadOutcome::Read, 0, "0123"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = {1, 2, 3};
        int error = 0;
        EXPECT_EQ(platform::ReadFileStart(dir + "/" + c.name, 4, &bytes, &error), c.outcome) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.text) << c.name;
    }
    const std::vector<uint8_t> locked = kivtest::ReadFile(dir + "/locked");
    EXPECT_EQ(std::string(locked.begin(), locked.end()), "kept");
}

// The probe of a folder goes the way of a save: whichever step fails, the folder is
// not taken, the failing step is named, and no probe file stays behind.
TEST_F(DurableFault, AFolderProbeFailsAtAnyStepOfASaveAndLeavesNothing) {
    using platform::DurableStep;
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    platform::DurableError error;
    ASSERT_TRUE(platform::ProbeFolder(dir, &error)) << error.Describe();
    for (DurableStep step : {DurableStep::Open, DurableStep::Write, DurableStep::Fsync, DurableStep::Rename}) {
        const std::string name = platform::DurableStepName(step);
        fault.Set([step](DurableStep s) { return s == step ? EROFS : 0; });
        EXPECT_FALSE(platform::ProbeFolder(dir, &error)) << name;
        EXPECT_EQ(error.step, step) << name;
        EXPECT_EQ(error.code, EROFS) << name;
    }
    fault.Clear();
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_FALSE(platform::ProbeFolder(dir + "/no-such-folder", &error));
    EXPECT_EQ(error.code, ENOENT);
}

// A start killed during its folder probe leaves the probe, or the probe's temporary
// file, behind: the next probe removes those of runs that are gone, and leaves those of
// a run still there (a start probing at the same moment) and names that only look alike.
TEST(DurableFileTest, AProbeRemovesWhatEndedRunsLeftAndKeepsALiveOnes) {
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    // A process id that is surely gone: a child that has ended and been waited for.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string gone = std::to_string(child), alive = std::to_string(::getppid());
    for (const std::string& name : std::vector<std::string>{".kiv-write-probe-" + gone, ".kiv-write-probe-" + gone + ".tmp.AbC123",
                                    ".kiv-write-probe-" + alive, ".kiv-write-probe-x1", "kiv-write-probe-" + gone})
        ASSERT_TRUE(kivtest::WriteText(dir + "/" + name, "left"));
    ASSERT_TRUE(platform::ProbeFolder(dir));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{".kiv-write-probe-" + alive, ".kiv-write-probe-x1",
                                                      "kiv-write-probe-" + gone}));
    std::filesystem::remove_all(dir);
}

// A slot that is a symbolic link keeps a real copy as its previous one, never a second
// link to wherever it points (which a later write there would change); a link to no
// regular file is refused, and nothing is left beside it.
TEST(DurableFileTest, KeepingACopyOfALinkKeepsTheFileItLeadsTo) {
    const std::string dir = kivtest::MakeTempFolder("kivdurable");
    ASSERT_TRUE(kivtest::WriteText(dir + "/family", "saved family"));
    ASSERT_EQ(::symlink((dir + "/family").c_str(), (dir + "/slot").c_str()), 0);
    ASSERT_TRUE(platform::KeepCopyOf(dir + "/slot", dir + "/previous"));
    struct stat st;
    ASSERT_EQ(::lstat((dir + "/previous").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << "the previous copy is a link";
    EXPECT_EQ(st.st_nlink, 1u) << "the previous copy shares the file the link leads to";
    ASSERT_TRUE(kivtest::WriteText(dir + "/family", "changed later"));
    EXPECT_EQ(Text(dir + "/previous"), "saved family");

    ASSERT_EQ(::mkdir((dir + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink((dir + "/folder").c_str(), (dir + "/odd").c_str()), 0);
    platform::DurableError error;
    EXPECT_FALSE(platform::KeepCopyOf(dir + "/odd", dir + "/odd-previous", &error));
    EXPECT_EQ(error.step, platform::DurableStep::Backup);
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"family", "folder", "odd", "previous", "slot"}));
    std::filesystem::remove_all(dir);
}
