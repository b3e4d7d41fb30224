#include "platform/FileOpen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/DurableFile.h"
#include "tests/TestSupport.h"

// A file to read is opened so that nothing on disk can hold the game up, and only a
// regular file is read: a FIFO, a link to one, a folder or a device is refused as "not a
// regular file", which is told apart from a missing file.
TEST(FileOpenTest, OnlyARegularFileIsReadAndNothingWaits) {
    const std::string dir = kivtest::MakeTempFolder("kivopen");
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), (dir + "/link").c_str()), 0);
    ASSERT_EQ(::mkdir((dir + "/folder").c_str(), 0700), 0);
    ASSERT_TRUE(kivtest::WriteText(dir + "/plain", "plain text"));
    const struct {
        std::string path;
        platform::ReadOutcome outcome;
        int error;
    } cases[] = {
        {fifo, platform::ReadOutcome::Failed, platform::kNotRegularFile},
        {dir + "/link", platform::ReadOutcome::Failed, platform::kNotRegularFile},
        {dir + "/folder", platform::ReadOutcome::Failed, platform::kNotRegularFile},
        {"/dev/null", platform::ReadOutcome::Failed, platform::kNotRegularFile},
        {dir + "/missing", platform::ReadOutcome::Missing, ENOENT},
        {dir + "/plain", platform::ReadOutcome::Read, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::ReadOutcome outcome = platform::ReadOutcome::Read;
        int error = 0;
        std::vector<uint8_t> bytes;
        bool readable = true;
        EXPECT_TRUE(kivtest::EndsWithoutWaitingOn(fifo, [&] {
            outcome = platform::ReadFileStart(c.path, 64, &bytes, &error);
            readable = platform::CanReadFile(c.path);
        }));
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(readable, c.outcome == platform::ReadOutcome::Read);
    }
    EXPECT_EQ(platform::FileErrorText(platform::kNotRegularFile), "Not a regular file");
    EXPECT_EQ(platform::FileErrorText(EACCES), "Permission denied");
}

// A file made to be written has a name of its own, never one that is already there, and
// the mode asked for whatever the umask (game data must be readable by everyone).
TEST(FileOpenTest, FreshFilesHaveNamesOfTheirOwnAndTheModeAskedFor) {
    const std::string dir = kivtest::MakeTempFolder("kivopen");
    const mode_t saved = ::umask(077);
    std::string first, second;
    const int a = platform::CreateFreshFile(dir + "/data", 0644, &first);
    const int b = platform::CreateFreshFile(dir + "/data", 0644, &second);
    ::umask(saved);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ::close(a);
    ::close(b);
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        EXPECT_EQ(name.rfind(dir + "/data.tmp.", 0), 0u) << name;
        EXPECT_EQ(name.size(), (dir + "/data.tmp.").size() + 6) << name;
        struct stat st;
        ASSERT_EQ(::stat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
    }
}
