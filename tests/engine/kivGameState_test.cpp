#include "engine/kivGameState.h"

#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/kivClock.h"
#include "engine/kivLog.h"
#include "engine/kivSaveFile.h"
#include "platform/DurableFile.h"
#include "platform/WholeIo.h"
#include "tests/TestSupport.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/KeptState.h"

namespace {

using TestState = kivtest::TestGameState;

class EnginePathsTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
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
    EXPECT_EQ(state.DataPlace(), "../");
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
    EXPECT_EQ(state.DataPlace(), "");
}

TEST_F(EnginePathsTest, SoundProbeDoesNotCommitToAMissingParentFolder) {
    SetExeFolderOverride(root);
    TestState state;
    EXPECT_EQ(state.GetSoundPath("nothing.ogg"), root + "/sounds/nothing.ogg");
    EXPECT_EQ(state.DataPlace(), "");
}

// The places the data may lie, with the executable in <root>/bin: the first that holds a
// data folder wins, so an installation moved to another prefix still finds its own.
TEST_F(EnginePathsTest, DataIsTakenFromTheFirstPlaceThatHoldsIt) {
    struct Case {
        std::vector<const char*> folders;  // data folders made under <root>
        const char* place;                 // where the data is then taken from
    };
    const Case cases[] = {
        {{"share/kinhaven2/images"}, "../share/kinhaven2/"},
        {{"share/kinhaven2/assets"}, "../share/kinhaven2/"},
        {{"share/kinhaven2/sounds", "images"}, "../"},
        {{"share/kinhaven2/images", "bin/sounds"}, ""},
        {{"share/images", "share/kinhaven/images"}, ""},
    };
    for (const Case& c : cases) {
        const std::string top = kivtest::MakeTempFolder("kivplaces");
        for (const char* folder : c.folders) std::filesystem::create_directories(top + "/" + folder);
        std::filesystem::create_directories(top + "/bin");
        SetExeFolderOverride(top + "/bin");
        TestState state;
        EXPECT_EQ(state.GetImagePath("font.png"), top + "/bin/" + c.place + "images/font.png") << c.folders[0];
        EXPECT_EQ(state.DataPlace(), c.place) << c.folders[0];
        std::filesystem::remove_all(top);
    }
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

// An older file carries a start time no checksum covers; whatever it holds, the play
// clock neither overflows nor runs backwards.
TEST_F(EnginePathsTest, AnyStartTimeGivesElapsedSecondsWithinRange) {
    constexpr int64_t kNow = 1'700'000'000;
    const struct {
        int64_t start;
        uint32_t elapsed;
    } cases[] = {
        {kNow - 5, 5u},
        {kNow + 1, 0u},                          // the future: the count starts again now
        {INT64_MAX, 0u},
        {kNow - int64_t{UINT32_MAX}, UINT32_MAX},
        {kNow - int64_t{UINT32_MAX} - 1, UINT32_MAX},  // clamped, not wrapped to 0
        {INT64_MIN, UINT32_MAX},
        {-1, static_cast<uint32_t>(kNow + 1)},
    };
    kivClock::SetFake(kNow);
    TestState state;
    for (const auto& c : cases) {
        kivSaveFile::SetStartTime(c.start);
        EXPECT_EQ(state.GetElapsedSeconds(), c.elapsed) << c.start;
    }
    kivSaveFile::SetStartTime(INT64_MIN + 1);
    state.ShiftStartTime(-10);  // saturates instead of wrapping to the far future
    EXPECT_EQ(kivSaveFile::GetStartTime(), INT64_MIN);
    kivSaveFile::SetStartTime(INT64_MAX - 1);
    state.ShiftStartTime(10);
    EXPECT_EQ(kivSaveFile::GetStartTime(), INT64_MAX);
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

namespace {

// A log line: the local time as "Sat Dec 12 18:17:04 2026", a colon, a blank and the message.
// 'A' stands for an upper-case letter, 'a' a lower-case one, '9' a digit, '_' a blank or digit.
bool StampedLine(const std::string& line, const std::string& message) {
    const std::string shape = "Aaa Aaa _9 99:99:99 9999: ";
    if (line.size() != shape.size() + message.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const bool fits = shape[i] == 'A'   ? std::isupper(c) != 0
                          : shape[i] == 'a' ? std::islower(c) != 0
                          : shape[i] == '9' ? std::isdigit(c) != 0
                          : shape[i] == '_' ? (c == ' ' || std::isdigit(c) != 0)
                                            : c == static_cast<unsigned char>(shape[i]);
        if (!fits) return false;
    }
    return line.compare(shape.size(), std::string::npos, message) == 0;
}

}  // namespace

TEST(LogTest, EntriesCarryTheLocalTimeAndAColon) {
    kivLog::DestroyInstance();
    kivLog::Write("first %d", 1);
    kivLog::Write("%s", "second with %d literal");
    std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    std::string text(bytes.begin(), bytes.end());
    // "Sat Dec 12 18:17:04 2026: first 1"
    const size_t end = text.find('\n');
    ASSERT_NE(end, std::string::npos) << text;
    EXPECT_TRUE(StampedLine(text.substr(0, end), "first 1")) << text;
    EXPECT_EQ(text.back(), '\n') << text;
    EXPECT_TRUE(StampedLine(text.substr(end + 1, text.size() - end - 2), "second with %d literal")) << text;
    kivLog::DestroyInstance();
    // A new run starts a new log.
    kivLog::Write("fresh");
    bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("first"), std::string::npos);
    kivLog::DestroyInstance();
}

// Each line is in the file once written, without a flush or the log's end: a kill
// right after it loses nothing. A line longer than any stream buffer arrives whole too.
TEST(LogTest, EveryLineIsInTheFileOnceWritten) {
    kivLog::DestroyInstance();
    const std::string path = GetUserFilePath("kivLog.txt", false);
    const std::string longLine(3 * BUFSIZ, 'w');
    const char* lines[] = {"the first line", "the second line", longLine.c_str()};
    for (const char* line : lines) {
        kivLog::Write("%s", line);
        const std::vector<uint8_t> bytes = kivtest::ReadFile(path);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_NE(text.find(std::string(": ") + line + "\n"), std::string::npos) << "after writing " << line;
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the log ends inside a line";
    }
    kivLog::DestroyInstance();
}

namespace {

// Every write(2) the platform's writes make while it lives, each as the file gets it.
class RecordedWrites : public platform::Writes {
public:
    RecordedWrites() { platform::UseWrites(this); }
    ~RecordedWrites() override { platform::UseWrites(nullptr); }
    ssize_t Write(int fd, const void* data, size_t size) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back({fd, std::string(static_cast<const char*>(data), size)});
        }
        return ::write(fd, data, size);
    }
    // The calls made on one file (a save on its own thread may write another meanwhile).
    std::vector<std::string> To(int fd) {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> bytes;
        for (const Call& c : calls)
            if (c.fd == fd) bytes.push_back(c.bytes);
        return bytes;
    }
    struct Call {
        int fd;
        std::string bytes;
    };
    std::mutex mutex;
    std::vector<Call> calls;
};

}  // namespace

// A kill lands between two writes, never inside one: each entry, however long, goes to
// the file in one write, the stream's 4,096-byte buffer and the newline's place whatever.
TEST(LogTest, EachLineOfAnyLengthReachesTheFileInOneWrite) {
    kivLog::DestroyInstance();
    int log = -1;
    {
        RecordedWrites opening;  // the first entry makes the file
        kivLog::Write("opened");
        std::lock_guard<std::mutex> lock(opening.mutex);
        for (const RecordedWrites::Call& c : opening.calls)
            if (c.bytes.find(": opened\n") != std::string::npos) log = c.fd;
    }
    ASSERT_GE(log, 0) << "the first entry was not written through the platform's writes";
    for (const size_t length : {size_t{1}, size_t{4000}, size_t{4096}, size_t{4097}, size_t{10000}, size_t{70000}}) {
        const std::string message(length, 'w');
        RecordedWrites writes;
        kivLog::Write("%s", message.c_str());
        const std::vector<std::string> calls = writes.To(log);
        ASSERT_EQ(calls.size(), 1u) << "a line of " << length << " bytes";
        ASSERT_FALSE(calls[0].empty());
        EXPECT_EQ(calls[0].back(), '\n') << length;
        EXPECT_TRUE(StampedLine(calls[0].substr(0, calls[0].size() - 1), message)) << length;
    }
    const std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find(": " + std::string(10000, 'w') + "\n"), std::string::npos);
    kivLog::DestroyInstance();
}

// The log of a run is a new file in the place of the last one, whatever stands there: a
// link is replaced, not written through (its target keeps what it held), and a FIFO
// neither holds up the first entry (written with the log's lock held) nor takes it.
TEST(LogTest, ALinkOrAFifoAtTheLogsNameTakesNothing) {
    const std::string log = GetUserFilePath("kivLog.txt", false);
    const std::string target = kivtest::MakeTempFolder("kivlog") + "/elsewhere";
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link");
        kivLog::DestroyInstance();
        std::filesystem::remove(log);
        ASSERT_TRUE(kivtest::WriteText(target, "not the log"));
        ASSERT_EQ(fifo ? ::mkfifo(log.c_str(), 0600) : ::symlink(target.c_str(), log.c_str()), 0);
        EXPECT_TRUE(kivtest::EndsWithoutWaitingOn(log, [] {
            kivLog::Write("an entry");
        }));
        kivLog::DestroyInstance();
        struct stat st;
        ASSERT_EQ(::lstat(log.c_str(), &st), 0);
        // Read only a file of its own: reading a FIFO left there would wait for ever.
        ASSERT_TRUE(S_ISREG(st.st_mode));
        const std::vector<uint8_t> bytes = kivtest::ReadFile(log);
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(": an entry\n"), std::string::npos);
        const std::vector<uint8_t> kept = kivtest::ReadFile(target);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "not the log");
    }
}

namespace {

// Each case sets up the environment, then the folder check runs anew; the environment and
// the check are restored afterwards, so that later tests use the test run's own folder.
class UserFolderTest : public ::testing::Test {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        root = kivtest::MakeTempFolder("kivfolders");
        exe = root + "/game/";
        ASSERT_EQ(::mkdir(exe.c_str(), 0700), 0);
        SetExeFolderOverride(exe);
        setenv("HOME", (root + "/home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
        ForgetUserFolderCheck();
    }
    void TearDown() override {
        fault.Clear();
        savedEnvironment.Restore();
        SetExeFolderOverride("");
        ForgetUserFolderCheck();
        kivLog::DestroyInstance();  // a log opened here lies in this test's home
    }
    // Every durable step (only the writes, when writesOnly) in the folders given fails
    // with the error given.
    void Refuse(std::vector<std::string> folders, int error, bool writesOnly = false) {
        fault.Set([folders, error, writesOnly](platform::DurableStep step, const std::string& path) {
            if (writesOnly && step != platform::DurableStep::Write) return 0;
            for (const std::string& f : folders)
                if (path.rfind(f + "/", 0) == 0) return error;
            return 0;
        });
    }
    // Back to an empty home before the next case.
    void Clear() {
        fault.Clear();
        for (const char* place : {"/data", "/home", "/state"}) std::filesystem::remove_all(root + place);
        for (const auto& entry : std::filesystem::directory_iterator(exe)) std::filesystem::remove_all(entry.path());
        ForgetUserFolderCheck();
    }
    // The game's own folder in the place given ("/data", "/home/.local/share", "/state"):
    // "/KIV/" and a name the game takes from its executable, so that the tests hold
    // whatever the test program is called.
    std::string GameFolderIn(const std::string& place) const {
        const std::string usual = GetUsualUserFolder();
        const std::string data = root + "/data";
        EXPECT_EQ(usual.rfind(data + "/KIV/", 0), 0u) << usual;
        return root + place + usual.substr(data.size());
    }
    const kivtest::SavedEnvironment savedEnvironment{{"XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"}};
    kivtest::ScopedFileFault fault;
    std::string root, exe;
};

}  // namespace

// A user folder that cannot be made or written sends the saves to the first place that
// passes the same probe, and the player hears the reason and that place. A full disk is
// no reason to move; and with no place left, no place is claimed.
TEST_F(UserFolderTest, AFolderThatCannotBeWrittenIsToldWithAPlaceThatWorks) {
    const std::string usual = GameFolderIn("/data");
    const std::string shared = GameFolderIn("/home/.local/share");
    const std::string state = GameFolderIn("/state");
    const std::string exeFolder = root + "/game";
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string folder;  // where the files go
        std::string said;    // a part of what the player is told ("" for nothing)
    } cases[] = {
        {"all is well", [] {}, usual, ""},
        {"not a folder",
         [&] { ASSERT_TRUE(kivtest::WriteText(root + "/data", "in the way")); },
         shared, "(it cannot be created: Not a directory). Until they can, the game saves in " + shared + "."},
        {"read-only", [&] { Refuse({usual}, EROFS); }, shared,
         "(it cannot be written: open: Read-only file system). Until they can, the game saves in " + shared +
             "; the families saved in " + usual +
             " are still there to play, and their newer saves go back there once it can be written again."},
        {"no permission, nor beside", [&] { Refuse({usual, shared}, EACCES); }, state,
         "Until they can, the game saves in " + state + "; "},
        {"only beside the game", [&] { Refuse({usual, shared, state}, EROFS); }, exeFolder,
         "Until they can, the game saves in " + exeFolder + "; "},
        {"full", [&] { Refuse({usual}, ENOSPC, true); }, usual,
         "(it cannot be written: write: No space left on device). Nothing can be saved until there is room there "
         "again."},
        {"nowhere", [&] { Refuse({usual, shared, state, exeFolder}, EROFS); }, usual,
         "and no other place could take them: nothing can be saved until this is mended."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        c.arrange();
        const std::string told = GetUserFolderProblem();
        EXPECT_EQ(GetUserFilePath("x.kiv", false), c.folder + "/x.kiv");
        if (c.said.empty()) {
            EXPECT_EQ(told, "");
        } else {
            EXPECT_NE(told.find(c.said), std::string::npos) << told;
            EXPECT_EQ(told.rfind("Your saves cannot be kept in " + usual + " (", 0), 0u) << told;
        }
        // Only a place that passed the probe is named, and saves really go there.
        if (GetUserFolderCheck().writable) {
            fault.Clear();
            EXPECT_TRUE(kivtest::WriteText(GetUserFilePath("x.kiv", false), "saved"));
        }
    }
}

// While the usual folder cannot be written, a slot may have a copy there and a newer one
// where the saves go. Deleting the slot removes both, or says it failed: a copy left in
// the usual folder would be read as the slot's family again.
TEST_F(UserFolderTest, DeletingASlotRemovesItsCopyInEachFolderOrFails) {
    const std::string usual = GameFolderIn("/data");
    for (const bool usualRemovable : {true, false}) {
        SCOPED_TRACE(usualRemovable ? "the usual copy can be removed" : "the usual copy cannot be removed");
        Clear();
        ASSERT_TRUE(std::filesystem::create_directories(usual));
        kivClock::SetFake(1000);
        kivtest::TestGameState state;
        const std::string old = usual + "/" + std::filesystem::path(state.GetSaveFilePath(1)).filename().string();
        int payload = 7;
        // The usual folder's copy, written while it could still be written ...
        ASSERT_TRUE(state.WriteSaveFile(&payload, sizeof payload, 1));
        ASSERT_TRUE(std::filesystem::exists(old));
        std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        // ... and the newer one, written elsewhere once it could not.
        Refuse({usual}, EROFS, true);
        ForgetUserFolderCheck();
        payload = 8;
        ASSERT_TRUE(state.WriteSaveFile(&payload, sizeof payload, 1));
        ASSERT_NE(state.GetSaveFilePath(1), old);
        if (!usualRemovable)
            fault.Set([usual](platform::DurableStep step, const std::string& path) {
                return step == platform::DurableStep::Write || step == platform::DurableStep::Remove
                           ? (path.rfind(usual + "/", 0) == 0 ? EROFS : 0)
                           : 0;
            });
        EXPECT_EQ(state.DeleteSaveFile(1), usualRemovable);
        EXPECT_FALSE(std::filesystem::exists(state.GetSaveFilePath(1)));
        EXPECT_EQ(std::filesystem::exists(old), !usualRemovable);
        EXPECT_EQ(state.ReadSaveFile(&payload, sizeof payload, 1), !usualRemovable);
        kivClock::ClearFake();
    }
}

// A home that cannot be written: the user folder cannot be made, and no other place
// takes the saves. A save then fails for the reason the folder could not be made, as the
// start told it, not for the missing folder that follows from it. (Root is held to the
// folder's mode while its file-system user is another.)
TEST_F(UserFolderTest, ASaveInAReadOnlyHomeFailsForTheReasonTheStartTold) {
    const std::string home = root + "/home";
    ASSERT_EQ(::mkdir(home.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(root.c_str(), 0711), 0);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    unsetenv("XDG_STATE_HOME");
    Refuse({root + "/game"}, EROFS);
    const int ownUser = static_cast<int>(::geteuid());
    if (ownUser == 0) ::setfsuid(65534);
    const std::string reason = std::strerror(EACCES);
    const std::string told = GetUserFolderProblem();
    kivtest::TestGameState state;
    int payload = 7;
    const bool saved = state.WriteSaveFile(&payload, sizeof payload, 1);
    if (ownUser == 0) ::setfsuid(0);
    ::chmod(home.c_str(), 0700);

    EXPECT_NE(told.find("(it cannot be created: " + reason + ")"), std::string::npos) << told;
    EXPECT_FALSE(saved);
    EXPECT_EQ(kivSaveFile::GetLastWriteFailure(), "the save folder cannot be created: " + reason);
}
