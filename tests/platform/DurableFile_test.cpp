#include "platform/DurableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/TestSupport.h"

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
    EXPECT_EQ(kivtest::FileSize(dir + "/f.tmp"), -1);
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
    std::vector<uint8_t> got = kivtest::ReadFile(dir + "/f");
    EXPECT_EQ(std::string(got.begin(), got.end()), "old");
    EXPECT_EQ(kivtest::FileSize(dir + "/f.tmp"), -1);
}
