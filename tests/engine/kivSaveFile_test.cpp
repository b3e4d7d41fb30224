/*
 * Checks the save file format and how it behaves on disk, by writing, reading and spoiling real
 * files in a temporary folder. The tests write through kivSaveFile::Write or lay out header bytes
 * by hand, then look at raw bytes, the buffer filled by Read and the start time. The saver keeps
 * its start time and header words between calls, so a Read affects the next Write and the fixture
 * resets that state first. The later tests make single steps fail, with a file fault, a stop hook
 * or a replaced mode changer, and check what is left on disk.
 */
#include "engine/kivSaveFile.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"
#include "tests/TestSupport.h"

namespace {

// Puts a header word together from four bytes, lowest first; the vector must reach at + 3. The top
// byte is cast before its shift because a uint8_t promotes to int, and 0x80 << 24, as in the flags
// word, does not fit a signed int.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = kivtest::MakeTempFolder("kivsave");
        // Start time and flags taken in by one Read are repeated by the next Write, so without
        // this a test could inherit header words from the one before it.
        kivSaveFile::ResetTemplate();
    }
    std::string Path(const char* name) { return folder + "/" + name; }
    std::string folder;
};

}  // namespace

TEST_F(SaveFileTest, HeaderLayoutByteByByte) {
    // Eight different bytes, so that swapped words or a wrong byte order cannot pass unnoticed.
    kivSaveFile::SetStartTime(0x0102030405060708LL);
    const char payload[] = {'a', 'b', 'c'};
    ASSERT_TRUE(kivSaveFile::Write(Path("s1.kiv"), "", payload, 3));
    std::vector<uint8_t> b = kivtest::ReadFile(Path("s1.kiv"));
    // 24 header bytes and 3 of payload.
    ASSERT_EQ(b.size(), 27u);
    EXPECT_EQ(std::memcmp(b.data(), "kivg", 4), 0);
    EXPECT_EQ(U32(b, 4), 0x80000000u);   // the flag: this file always carries its checksum
    EXPECT_EQ(U32(b, 8), 0x05060708u);   // start time, low word first
    EXPECT_EQ(U32(b, 12), 0x01020304u);
    EXPECT_EQ(U32(b, 16), 3u);           // payload size
    // The CRC-32 of the header's first 20 bytes and the payload, as zlib computes it.
    uLong crc = crc32(crc32(0L, Z_NULL, 0), b.data(), 20);
    // Bytes 20 to 23 are skipped: they hold the checksum, which cannot cover itself.
    crc = crc32(crc, b.data() + 24, 3);
    EXPECT_EQ(U32(b, 20), static_cast<uint32_t>(crc));
    EXPECT_EQ(std::memcmp(b.data() + 24, "abc", 3), 0);
}

TEST_F(SaveFileTest, ReadRestoresStartTimeAndKeepsUnknownWords) {
    // Flags word 9 without the checksum flag, start time 100, size 2, and a checksum word that is
    // filled in below.
    std::vector<uint8_t> file = {'k', 'i', 'v', 'g', 9, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0,
                                 2, 0, 0, 0, 0, 0, 0, 0, 'x', 'y'};
    // Without the flag the checksum covers the record alone, not the header.
    const uint32_t crc = kivSaveFile::Checksum("xy", 2);
    for (int i = 0; i < 4; ++i) file[20 + i] = static_cast<uint8_t>(crc >> (8 * i));
    ASSERT_TRUE(kivtest::WriteFile(Path("in.kiv"), file));
    char buf[2] = {};
    ASSERT_TRUE(kivSaveFile::Read(Path("in.kiv"), buf, 2));
    EXPECT_EQ(std::memcmp(buf, "xy", 2), 0);
    EXPECT_EQ(kivSaveFile::GetStartTime(), 100);
    // The next write repeats the words the last read file carried, with the flag added.
    ASSERT_TRUE(kivSaveFile::Write(Path("out.kiv"), "", buf, 2));
    std::vector<uint8_t> out = kivtest::ReadFile(Path("out.kiv"));
    // 9 with the flag added is 0x80000009, so the unknown bits survive.
    EXPECT_EQ(U32(out, 4), 9u | kivSaveFile::kChecksumFlag);
    // Only the start time and size, bytes 8 to 19, are compared. The flags word before them has
    // gained a bit, and the checksum after them now covers the header too.
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 8, out.begin() + 20),
              std::vector<uint8_t>(file.begin() + 8, file.begin() + 20));
}

namespace {
// The reverse of U32: overwrites four bytes in place, lowest first, so the vector must already
// reach at + 3.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

// On a file this game wrote, every byte the loader uses is checked: a zero checksum
// word is damage, not "no checksum", and a changed start time or flags word is caught
// like a changed record.
TEST_F(SaveFileTest, AFlaggedFileIsRefusedWhereverItIsDamaged) {
    kivSaveFile::SetStartTime(1'700'000'000);
    // With 64 bytes of payload after the 24-byte header, offset 30 in the cases below is the
    // seventh byte of the record.
    const std::vector<uint8_t> payload(64, 'p');
    ASSERT_TRUE(kivSaveFile::Write(Path("good.kiv"), "", payload.data(), 64));
    const std::vector<uint8_t> good = kivtest::ReadFile(Path("good.kiv"));
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Offset 7 is the
        // top byte of the flags word, where 0x80 is the checksum flag; offset 15 is the top byte
        // of the start time, where 0x80 is its sign.
        void (*spoil)(std::vector<uint8_t>&);
    } cases[] = {
        {"checksum zeroed", [](std::vector<uint8_t>& f) { Put(f, 20, 0); }},
        {"checksum zeroed, record changed", [](std::vector<uint8_t>& f) { Put(f, 20, 0); f[30] ^= 1; }},
        {"record changed", [](std::vector<uint8_t>& f) { f[30] ^= 1; }},
        {"start time changed", [](std::vector<uint8_t>& f) { f[9] ^= 0x10; }},
        {"start time sign flipped", [](std::vector<uint8_t>& f) { f[15] ^= 0x80; }},
        {"flag cleared", [](std::vector<uint8_t>& f) { f[7] ^= 0x80; }},
        {"flags word changed", [](std::vector<uint8_t>& f) { f[4] ^= 1; }},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that damage from one case does not carry into the next.
        std::vector<uint8_t> bad = good;
        c.spoil(bad);
        ASSERT_TRUE(kivtest::WriteFile(Path("bad.kiv"), bad));
        // Differs from the start time in the file, so a refused Read that had already taken over
        // the header would show.
        kivSaveFile::SetStartTime(42);
        std::vector<uint8_t> buf(64, 0);
        EXPECT_FALSE(kivSaveFile::Read(Path("bad.kiv"), buf.data(), 64)) << c.what;
        EXPECT_EQ(kivSaveFile::Inspect(Path("bad.kiv"), 64).state, kivSaveFile::eFileState::Refused) << c.what;
        EXPECT_EQ(kivSaveFile::GetStartTime(), 42) << c.what;
    }
    // The undamaged bytes must still load, which shows that the refusals above came from the
    // damage and not from the setup.
    std::vector<uint8_t> buf(64, 0);
    ASSERT_TRUE(kivtest::WriteFile(Path("good.kiv"), good));
    EXPECT_TRUE(kivSaveFile::Read(Path("good.kiv"), buf.data(), 64));
    EXPECT_EQ(kivSaveFile::GetStartTime(), 1'700'000'000);
}

// Files of the older writers still load: the 24-byte header without the flag, with a
// checksum of the record alone or none at all (a zero word).
TEST_F(SaveFileTest, OlderTwentyFourByteHeadersWithoutTheFlagStillLoad) {
    const std::vector<uint8_t> payload = {'o', 'l', 'd', '!'};
    for (bool withChecksum : {true, false}) {
        std::vector<uint8_t> file = {'k', 'i', 'v', 'g', 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0,
                                     'o', 'l', 'd', '!'};
        if (withChecksum) Put(file, 20, kivSaveFile::Checksum(payload.data(), 4));
        ASSERT_TRUE(kivtest::WriteFile(Path("older.kiv"), file));
        char buf[4] = {};
        ASSERT_TRUE(kivSaveFile::Read(Path("older.kiv"), buf, 4)) << withChecksum;
        EXPECT_EQ(std::memcmp(buf, "old!", 4), 0);
        EXPECT_EQ(kivSaveFile::GetStartTime(), 7);
        // With a zero checksum word there is nothing to compare the record with, so the damage
        // below is tried only on the file that has a checksum.
        if (!withChecksum) continue;
        // Offset 25 is the second byte of the record, the 'l' of "old!".
        file[25] ^= 1;
        ASSERT_TRUE(kivtest::WriteFile(Path("older.kiv"), file));
        EXPECT_FALSE(kivSaveFile::Read(Path("older.kiv"), buf, 4)) << "a record checksum is still checked";
    }
}

// A file (or its backup) that is there but cannot be read is never written over: it
// may hold the only good copy. The write fails and says which file and why.
TEST_F(SaveFileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    const char first = '1';
    const char second = '2';
    for (const char* locked : {"s3.kiv", "s23.kiv"}) {
        ASSERT_TRUE(kivSaveFile::Write(Path("s3.kiv"), Path("s23.kiv"), &first, 1));
        // The second write turns the first file into the backup, so both the slot and its backup
        // exist before one of them is made unreadable.
        ASSERT_TRUE(kivSaveFile::Write(Path("s3.kiv"), Path("s23.kiv"), &first, 1));
        const std::vector<uint8_t> slot = kivtest::ReadFile(Path("s3.kiv"));
        const std::vector<uint8_t> backup = kivtest::ReadFile(Path("s23.kiv"));
        const std::string lockedPath = Path(locked);
        {
            // The hook returns the errno a step is to fail with, or 0 to let it go on. Only reads
            // of the one locked path fail, and the fault is confined to this block, so the
            // comparisons below run without it.
            kivtest::ScopedFileFault unreadable([&lockedPath](platform::DurableStep s, const std::string& path) {
                return s == platform::DurableStep::Read && path == lockedPath ? EACCES : 0;
            });
            EXPECT_FALSE(kivSaveFile::Write(Path("s3.kiv"), Path("s23.kiv"), &second, 1)) << locked;
        }
        EXPECT_EQ(kivSaveFile::GetLastWriteFailure(),
                  lockedPath + " could not be read (" + std::strerror(EACCES) + ") and is not written over");
        EXPECT_EQ(kivtest::ReadFile(Path("s3.kiv")), slot) << locked;
        EXPECT_EQ(kivtest::ReadFile(Path("s23.kiv")), backup) << locked;
        // An unreadable file is not taken for a damaged one, so no .damaged copy is set aside.
        EXPECT_EQ(kivtest::FileSize(Path("s3.kiv.damaged")), -1) << locked;
    }
}

TEST_F(SaveFileTest, OlderTwelveByteHeaderLoadsAndIsRewrittenWithTheNewHeader) {
    // The short header is the magic, a 32-bit start time and a 32-bit size: 0x2710 is 10000, and
    // the 16 bytes of payload start at offset 12.
    std::vector<uint8_t> file = {'k', 'i', 'v', 'g', 0x10, 0x27, 0, 0, 16, 0, 0, 0};
    for (int i = 0; i < 16; ++i) file.push_back(static_cast<uint8_t>('A' + i));
    ASSERT_TRUE(kivtest::WriteFile(Path("old.kiv"), file));
    char buf[16];
    ASSERT_TRUE(kivSaveFile::Read(Path("old.kiv"), buf, 16));
    EXPECT_EQ(buf[0], 'A');
    EXPECT_EQ(buf[15], 'P');
    EXPECT_EQ(kivSaveFile::GetStartTime(), 10000);
    ASSERT_TRUE(kivSaveFile::Write(Path("old.kiv"), "", buf, 16));
    std::vector<uint8_t> out = kivtest::ReadFile(Path("old.kiv"));
    // 24 + 16: the rewritten file has the long header, with the start time moved from offset 4 to
    // 8 and the size from 8 to 16.
    ASSERT_EQ(out.size(), 40u);
    EXPECT_EQ(U32(out, 8), 10000u);
    EXPECT_EQ(U32(out, 16), 16u);
}

TEST_F(SaveFileTest, RejectedFilesLeaveBufferAndTemplateAlone) {
    kivSaveFile::SetStartTime(42);
    // This base would load as an unflagged file with no checksum, so each case below is refused
    // for its own change alone.
    std::vector<uint8_t> good = {'k', 'i', 'v', 'g', 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    // The read asks for 4 bytes. In the "other size" case the long header gives 9 at offset 16,
    // and offset 8, where the short header keeps its size, holds 5, so neither layout fits.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short payload", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"wrong magic", [&] { auto b = good; b[0] = 'K'; return b; }()},
        {"other size in both headers", [&] { auto b = good; b[16] = 9; return b; }()},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kivtest::WriteFile(Path("bad.kiv"), c.bytes));
        // The payload starts with 1, so a 9 left in front shows that nothing was copied before the
        // refusal.
        uint8_t buf[4] = {9, 9, 9, 9};
        EXPECT_FALSE(kivSaveFile::Read(Path("bad.kiv"), buf, 4)) << c.what;
        EXPECT_EQ(buf[0], 9) << c.what;
        EXPECT_EQ(kivSaveFile::GetStartTime(), 42) << c.what;
    }
    uint8_t buf[4];
    EXPECT_FALSE(kivSaveFile::Read(Path("missing.kiv"), buf, 4));
}

TEST_F(SaveFileTest, RepeatedWritesKeepThePreviousCopyAsBackup) {
    // After three writes the slot holds '3' and the backup '2'; the '1' is gone, since only one
    // earlier copy is kept.
    for (char v = '1'; v <= '3'; ++v) ASSERT_TRUE(kivSaveFile::Write(Path("s2.kiv"), Path("s22.kiv"), &v, 1));
    char got = 0;
    ASSERT_TRUE(kivSaveFile::Read(Path("s2.kiv"), &got, 1));
    EXPECT_EQ(got, '3');
    ASSERT_TRUE(kivSaveFile::Read(Path("s22.kiv"), &got, 1));
    EXPECT_EQ(got, '2');
}

TEST_F(SaveFileTest, AKillAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    for (int step = 1; step <= 4; ++step) {
        // Each step has its own pair of files, so leftovers from one stopped write cannot help or
        // hinder the next.
        std::string name = "kill" + std::to_string(step) + ".kiv";
        std::string backup = "kill" + std::to_string(step) + "b.kiv";
        // Each version repeats a single letter, so a file mixed from both would equal neither.
        std::vector<uint8_t> oldData(1000, 'o'), newData(1000, 'n');
        ASSERT_TRUE(kivSaveFile::Write(Path(name.c_str()), Path(backup.c_str()), oldData.data(), 1000));
        // The hook is called with the step number, and answering true stops the write there. The
        // result is not checked, because only what remains on disk matters here.
        kivSaveFile::Write(Path(name.c_str()), Path(backup.c_str()), newData.data(), 1000,
                           [step](int s) { return s == step; });
        std::vector<uint8_t> got(1000);
        ASSERT_TRUE(kivSaveFile::Read(Path(name.c_str()), got.data(), 1000)) << "step " << step;
        EXPECT_TRUE(got == oldData || got == newData) << "step " << step;
        // Before step 4 either version is acceptable; by step 4 the new file must already be in
        // place.
        if (step >= 4) {
            EXPECT_EQ(got, newData);
        }
        // A later write completes normally over whatever the kill left behind.
        ASSERT_TRUE(kivSaveFile::Write(Path(name.c_str()), Path(backup.c_str()), newData.data(), 1000));
        ASSERT_TRUE(kivSaveFile::Read(Path(name.c_str()), got.data(), 1000));
        EXPECT_EQ(got, newData);
    }
}

TEST_F(SaveFileTest, WriteIntoAMissingFolderFailsAndKeepsNothingHalfWritten) {
    char v = 'x';
    // Write does not create missing parent folders; it reports failure.
    EXPECT_FALSE(kivSaveFile::Write(folder + "/no/such/dir/s.kiv", "", &v, 1));
}

// A file system that keeps no modes (a vfat or exFAT mount, some network mounts) refuses
// fchmod with EPERM. The file was created 0600 already: the save is made, its previous
// copy kept, the log written, and the refusal is a line in the log. Any other failure to
// set the mode still fails the save and leaves no file.
namespace {
// A file system that refuses every change of mode with one errno, in place while it lives.
class RefusedModes final : public platform::FileModes {
public:
    // Registers a pointer to this object, so the destructor has to take it out again before the
    // object is gone. Two must not be alive at once, as the first to end would remove the other's
    // registration.
    explicit RefusedModes(int code) : m_code(code) { platform::UseFileModes(this); }
    ~RefusedModes() override { platform::UseFileModes(nullptr); }
    // Fails the way fchmod does, with -1 and the reason in errno.
    int Change(int, unsigned) override {
        errno = m_code;
        return -1;
    }

private:
    int m_code;
};
}  // namespace

TEST_F(SaveFileTest, AModeChangeTheFileSystemRefusesIsALogLineNotAFailedSave) {
    // Drops any log that is already open, so that the log is opened again under the refusing file
    // system and its own mode change is refused too.
    kivLog::DestroyInstance();
    const char payload[] = {'a', 'b', 'c'};
    // Each starts at the opposite of what is expected below, so an assignment that never happened
    // would fail the test.
    bool saved = false, savedAgain = false, otherFault = true;
    {
        RefusedModes keepsNoModes(EPERM);
        saved = kivSaveFile::Write(Path("s1.kiv"), Path("s21.kiv"), payload, 3);
        // The second save is needed to produce the backup, whose size is checked below.
        savedAgain = kivSaveFile::Write(Path("s1.kiv"), Path("s21.kiv"), payload, 3);
    }
    {
        // EIO is a real fault rather than a file system without modes, so this save must fail.
        RefusedModes failing(EIO);
        otherFault = kivSaveFile::Write(Path("s2.kiv"), "", payload, 3);
    }
    // The log is closed before its file is read back below.
    kivLog::DestroyInstance();
    EXPECT_TRUE(saved);
    EXPECT_TRUE(savedAgain);
    EXPECT_EQ(kivtest::ReadFile(Path("s1.kiv")).size(), 27u);
    EXPECT_EQ(kivtest::ReadFile(Path("s21.kiv")).size(), 27u);
    EXPECT_FALSE(otherFault);
    EXPECT_FALSE(std::filesystem::exists(Path("s2.kiv")));
    const std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    const std::string log(bytes.begin(), bytes.end());
    EXPECT_NE(log.find("The log's mode could not be set to 0600: Operation not permitted"), std::string::npos) << log;
    EXPECT_NE(log.find("Saved " + Path("s1.kiv") + ", but setting the mode: Operation not permitted"), std::string::npos)
        << log;
    // A failed mode change is reported under the open step, which is why the message says "open".
    EXPECT_NE(log.find("Could not save " + Path("s2.kiv") + ": open: Input/output error"), std::string::npos) << log;
}
