// A file rewritten every frame is replaced whole, and never written through a link that
// someone left at its name.
#include "platform/VolatileFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/TestSupport.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(VolatileFile, ReplacesTheFileWholeAndNeverWritesThroughALink) {
    const std::string folder = kivtest::MakeTempFolder("volatile");
    const std::string path = folder + "/account.txt";
    const std::string target = folder + "/someone-elses.txt";
    std::ofstream(target) << "keep me";
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);

    ASSERT_TRUE(platform::ReplaceFileWithoutSync(path, "frame 1\n"));
    ASSERT_TRUE(platform::ReplaceFileWithoutSync(path, "frame 2\n"));
    EXPECT_EQ(Read(target), "keep me");
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(Read(path), "frame 2\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

TEST(VolatileFile, AFolderThatIsNotThereIsAFailure) {
    EXPECT_FALSE(platform::ReplaceFileWithoutSync(kivtest::MakeTempFolder("volatile") + "/no/such/file", "x"));
}

}  // namespace
