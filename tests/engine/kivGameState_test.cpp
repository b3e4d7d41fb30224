#include "engine/kivGameState.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <regex>

#include "engine/kivClock.h"
#include "engine/kivLog.h"
#include "tests/TestSupport.h"

namespace {

using TestState = kivtest::TestGameState;

class EnginePathsTest : public ::testing::Test {
protected:
    void SetUp() override { root = kivtest::MakeTempFolder("kivstate"); }
    void TearDown() override {
        SetExeFolderOverride("");
        kivClock::ClearFake();
    }
    std::string root;
};

}  // namespace

TEST_F(EnginePathsTest, DataFolderBesideTheExecutableWins) {
    mkdir((root + "/bin").c_str(), 0700);
    mkdir((root + "/bin/images").c_str(), 0700);
    mkdir((root + "/images").c_str(), 0700);
    kivtest::WriteText(root + "/bin/images/a.png", "x");
    kivtest::WriteText(root + "/images/a.png", "x");
    SetExeFolderOverride(root + "/bin");
    TestState state;
    EXPECT_EQ(state.GetImagePath("a.png"), root + "/bin/images/a.png");
    EXPECT_EQ(state.GetSoundPath("s.ogg"), root + "/bin/sounds/s.ogg");
}

TEST_F(EnginePathsTest, ParentFolderFoundByTheFirstProbeServesAllFolders) {
    mkdir((root + "/bin").c_str(), 0700);
    mkdir((root + "/sounds").c_str(), 0700);
    kivtest::WriteText(root + "/sounds/hello.ogg", "x");
    SetExeFolderOverride(root + "/bin");
    TestState state;
    // The sound probe tries the parent folder before committing to it.
    EXPECT_EQ(state.GetSoundPath("hello.ogg"), root + "/bin/../sounds/hello.ogg");
    EXPECT_EQ(state.GetImagePath("x.png"), root + "/bin/../images/x.png");
    EXPECT_EQ(state.GetAssetPath("sm.xml"), root + "/bin/../assets/sm.xml");
}

// An installation with the executable in bin/ and its data one folder up, whose first
// path asked for is a file that no installation has.
TEST_F(EnginePathsTest, DataOneFolderUpIsFoundWhateverFileIsAskedFirst) {
    mkdir((root + "/bin").c_str(), 0700);
    mkdir((root + "/images").c_str(), 0700);
    mkdir((root + "/sounds").c_str(), 0700);
    kivtest::WriteText(root + "/images/font.png", "x");
    SetExeFolderOverride(root + "/bin");
    TestState state;
    EXPECT_EQ(state.GetImagePath("icon.png"), root + "/bin/../images/icon.png");
    EXPECT_TRUE(state.UsesParentFolder());
    EXPECT_EQ(state.GetImagePath("font.png"), root + "/bin/../images/font.png");
    EXPECT_EQ(state.GetSoundPath("click.ogg"), root + "/bin/../sounds/click.ogg");
}

TEST_F(EnginePathsTest, DataBesideTheExecutableWinsEvenWithoutTheFileAskedFirst) {
    mkdir((root + "/bin").c_str(), 0700);
    mkdir((root + "/bin/sounds").c_str(), 0700);
    mkdir((root + "/images").c_str(), 0700);
    kivtest::WriteText(root + "/images/icon.png", "x");
    SetExeFolderOverride(root + "/bin");
    TestState state;
    EXPECT_EQ(state.GetImagePath("icon.png"), root + "/bin/images/icon.png");
    EXPECT_FALSE(state.UsesParentFolder());
}

TEST_F(EnginePathsTest, SoundProbeDoesNotCommitToAMissingParentFolder) {
    SetExeFolderOverride(root);
    TestState state;
    EXPECT_EQ(state.GetSoundPath("nothing.ogg"), root + "/sounds/nothing.ogg");
    EXPECT_FALSE(state.UsesParentFolder());
}

TEST_F(EnginePathsTest, PathsAreValuesAndNamesMatchWithoutCase) {
    mkdir((root + "/images").c_str(), 0700);
    kivtest::WriteText(root + "/images/MapX0Y1.jpg", "x");
    SetExeFolderOverride(root);
    TestState state;
    std::string first = state.GetImagePath("mapx0y1.JPG");
    std::string second = state.GetImagePath("other.png");
    EXPECT_EQ(first, root + "/images/MapX0Y1.jpg");  // not overwritten by the second call
    EXPECT_EQ(second, root + "/images/other.png");
}

TEST_F(EnginePathsTest, SaveFileNamesLiveInTheUserFolder) {
    TestState state;
    std::string p0 = state.GetSaveFilePath(0);
    std::string p23 = state.GetSaveFilePath(23);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(xdg, nullptr);
    EXPECT_EQ(p0.rfind(std::string(xdg) + "/KIV/", 0), 0u);
    EXPECT_EQ(p0.substr(p0.rfind('/') + 1), "Kinhaven 20.kiv");
    EXPECT_EQ(p23.substr(p23.rfind('/') + 1), "Kinhaven 223.kiv");
    struct stat st;
    ASSERT_EQ(stat(p0.substr(0, p0.rfind('/')).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(EnginePathsTest, ElapsedSecondsRestartWhenTheClockGoesBack) {
    kivClock::SetFake(1000);
    TestState state;
    kivClock::Advance(90);
    EXPECT_EQ(state.GetElapsedSeconds(), 90u);
    kivClock::SetFake(500);
    EXPECT_EQ(state.GetElapsedSeconds(), 0u);
    kivClock::Advance(7);
    EXPECT_EQ(state.GetElapsedSeconds(), 7u);
    state.ShiftStartTime(-3);
    EXPECT_EQ(state.GetElapsedSeconds(), 10u);
}

TEST_F(EnginePathsTest, ReadingASaveRestoresThePlayClock) {
    kivClock::SetFake(2000);
    TestState state;
    kivClock::Advance(300);
    int payload = 5;
    ASSERT_TRUE(state.WriteSaveFile(&payload, sizeof payload, 1));
    TestState later;  // a new run starts its own clock ...
    EXPECT_EQ(later.GetElapsedSeconds(), 0u);
    ASSERT_TRUE(later.ReadSaveFile(&payload, sizeof payload, 1));
    EXPECT_EQ(later.GetElapsedSeconds(), 300u);  // ... until a save file says otherwise
    EXPECT_TRUE(later.DeleteSaveFile(1));
    EXPECT_FALSE(later.ReadSaveFile(&payload, sizeof payload, 1));
}

TEST_F(EnginePathsTest, IniLookups) {
    SetExeFolderOverride(root);
    kivtest::WriteText(root + "/kiv.ini",
                       "; display switches\n[other]\nFullScreen=7\n"
                       "[KIV]\r\n  fullscreen  =   1\r\nForceWindowed=yes\nName =  Villa  \nNum=12abc\n");
    struct Case {
        const char* key;
        int def;
        int expected;
    } cases[] = {
        {"FullScreen", 5, 1},     // case-insensitive section and key, blanks skipped, CR/LF
        {"ForceWindowed", 5, 0},  // not a number
        {"Num", 5, 12},           // leading digits count
        {"Missing", 5, 5},        // missing key: the default
    };
    for (const Case& c : cases) EXPECT_EQ(GetIniInt(c.key, c.def, "kiv.ini"), c.expected) << c.key;
    EXPECT_EQ(GetIniString("name", "d", "kiv.ini"), "Villa");
    EXPECT_EQ(GetIniString("nothing", "d", "kiv.ini"), "d");
    EXPECT_EQ(GetIniInt("FullScreen", 4, "absent.ini"), 4);
}

TEST_F(EnginePathsTest, ShellOpenRefusesAnythingButWebAddresses) {
    for (const char* bad : {"", "file:///etc/passwd", "/bin/sh", "http://a b", "javascript:x", "https://x\n;rm"})
        EXPECT_FALSE(ShellOpen(bad)) << bad;
}

TEST(LogTest, EntriesCarryTheLocalTimeAndAColon) {
    kivLog::DestroyInstance();
    kivLog::Write("first %d", 1);
    kivLog::Write("%s", "second with %d literal");
    kivLog::Flush();
    std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    std::string text(bytes.begin(), bytes.end());
    // "Sat Dec 12 18:17:04 2026: first 1"
    std::regex line(R"(^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}: first 1\n)"
                    R"([A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\d \d\d:\d\d:\d\d \d{4}: second with %d literal\n$)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
    kivLog::DestroyInstance();
    // A new run starts a new log.
    kivLog::Write("fresh");
    kivLog::Flush();
    bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("first"), std::string::npos);
    kivLog::DestroyInstance();
}

// A user folder that cannot be made is named with its reason, so that the game can
// say so instead of quietly writing beside the executable.
TEST(UserFolderTest, AFolderThatCannotBeMadeIsNamedWithItsReason) {
    const std::string saved = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    EXPECT_EQ(GetUserFolderProblem(), "");
    const std::string blocker = kivtest::MakeTempFolder("kivblocked") + "/a-file";
    ASSERT_TRUE(kivtest::WriteText(blocker, "in the way"));
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);
    const std::string problem = GetUserFolderProblem();
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    EXPECT_EQ(problem.rfind(blocker + "/KIV/", 0), 0u) << problem;
    EXPECT_NE(problem.find("cannot be created: Not a directory"), std::string::npos) << problem;
}
