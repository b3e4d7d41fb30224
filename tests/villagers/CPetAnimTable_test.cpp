// Pet animations and petanimpts.dat.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "villagers/CPetAnimTable.h"

namespace {

// Writes v least significant byte first, so 0x0102 becomes 02 01 00 00. There is no bounds check:
// the buffer must already hold at + 4 bytes.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of half 0's second point y of a row in record k of the file.
size_t SecondY(int k, int row) { return 4 + 468 * k + 124 + 8 * row + 4; }

class PetAnimTableTest : public ::testing::Test {
protected:
    // The default points are applied before every test, so EncodeAnimPoints returns a valid file
    // image that each test can patch.
    void SetUp() override { table.ApplyDefaultPoints(0, 0); }
    CPetAnimTable table;
};

TEST_F(PetAnimTableTest, AValidFileReplacesThePointsAndTheTarantulaStillClimbs) {
    std::vector<uint8_t> file = table.EncodeAnimPoints();
    // Record 71, row 13 gives offset 4 + 33228 + 124 + 104 + 4 = 33464.
    PutU32(file, SecondY(71, 13), 30);
    PutU32(file, SecondY(10, 2), 41);
    ASSERT_TRUE(table.LoadAnimPointsFromMemory(file.data(), file.size()));
    // The getter adds 22 to this record's stored y, while record 10 comes back unchanged. The
    // addition is not written back, because the encoded block still equals the file.
    EXPECT_EQ(table.GetSecondPoint(71, 0, 13, 1.0f, nullptr, nullptr).y, 52);  // 30 + 22
    EXPECT_EQ(table.GetSecondPoint(10, 0, 2, 1.0f, nullptr, nullptr).y, 41);
    EXPECT_EQ(table.EncodeAnimPoints(), file);
}

TEST_F(PetAnimTableTest, UnusableFilesLeaveOrRestoreTheDefaults) {
    const std::vector<uint8_t> defaults = table.EncodeAnimPoints();
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // Each case spoils one word of an otherwise valid file. The first length is one more than 76
    // records of 468 bytes, which make 35568.
    const Case cases[] = {
        {"length above the block", 0, 35569},
        {"another image for the sheet", 4 + 468 * 3 + 4, 9},
        {"a column beyond the sheet", 4 + 468 * 75 + 8, 76},
        {"a huge anchor point", SecondY(40, 5), 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = defaults;
        // This valid change sits beside the bad word, so a loader that stopped halfway would leave
        // 11 behind and fail the comparison with the defaults.
        PutU32(file, SecondY(20, 1), 11);  // a change that must not stick
        PutU32(file, c.offset, c.value);
        EXPECT_FALSE(table.LoadAnimPointsFromMemory(file.data(), file.size())) << c.what;
        EXPECT_EQ(table.EncodeAnimPoints(), defaults) << c.what;
    }
    std::vector<uint8_t> longer = defaults;
    PutU32(longer, SecondY(20, 1), 11);
    longer.push_back(0);  // a byte past the block its format allows
    EXPECT_FALSE(table.LoadAnimPointsFromMemory(longer.data(), longer.size()));
    EXPECT_EQ(table.EncodeAnimPoints(), defaults);
}

TEST_F(PetAnimTableTest, AShortFileKeepsTheRestOfTheBlock) {
    std::vector<uint8_t> file = table.EncodeAnimPoints();
    PutU32(file, SecondY(0, 0), 33);
    file.resize(4 + 468);  // one record
    // The length word counts the bytes after itself, so one record gives 468 in a file of 472
    // bytes.
    PutU32(file, 0, 468);
    ASSERT_TRUE(table.LoadAnimPointsFromMemory(file.data(), file.size()));
    EXPECT_EQ(table.GetSecondPoint(0, 0, 0, 1.0f, nullptr, nullptr).y, 33);
    // Records 68 and 70 lie past the end of the short file and keep their default points. For
    // record 70 the getter adds 15 to the stored 69.
    EXPECT_EQ(table.GetSecondPoint(68, 0, 13, 1.0f, nullptr, nullptr).y, 55);
    EXPECT_EQ(table.GetSecondPoint(70, 0, 13, 1.0f, nullptr, nullptr).y, 69 + 15);
}

TEST_F(PetAnimTableTest, LoadsFromAFile) {
    std::vector<uint8_t> file = table.EncodeAnimPoints();
    PutU32(file, SecondY(5, 5), 44);
    const std::string path = (std::filesystem::temp_directory_path() / "kiv_petanimpts_test.dat").string();
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
    EXPECT_TRUE(table.LoadAnimPointsFromFile(path));
    EXPECT_EQ(table.GetSecondPoint(5, 0, 5, 1.0f, nullptr, nullptr).y, 44);
    std::filesystem::remove(path);
    // With the file removed, the same path must make the load return false.
    EXPECT_FALSE(table.LoadAnimPointsFromFile(path));
}

TEST_F(PetAnimTableTest, PlayerSpeedsAndStillCells) {
    CPetAnimPlayer p;
    p.Play(CPetAnimTable::kJumpAnimation, false, 0.0f);
    EXPECT_FLOAT_EQ(p.speed, 0.125f);
    p.Play(CPetAnimTable::kWalkAnimation, false, 0.0f);
    EXPECT_FLOAT_EQ(p.speed, 0.0f);
    // A negative speed is replaced by 0.6 for the walk, whereas the 0 given to Play above was
    // kept.
    p.SetSpeed(-1.0f);
    EXPECT_FLOAT_EQ(p.speed, 0.6f);
    // Animation 19 does not count as playing even with a speed of 0.3, so Advance must leave the
    // cell at 5.
    p.Play(19, false, 0.3f);
    EXPECT_FALSE(p.IsPlaying());
    int32_t cell = 5, facing = 3;
    p.Advance(&cell, &facing);
    EXPECT_EQ(cell, 5);

    struct Case {
        int32_t state, facing, cell;
    };
    for (const Case c : {Case{0, 1, 16}, Case{0, 4, 56}, Case{0, 7, 40}, Case{9, 0, 67}, Case{23, 0, 67},
                         Case{18, 0, 66}, Case{2, 0, 64}}) {
        // Starting from -5, which no case expects, shows whether StateToCell wrote a result. State
        // 0 depends on the facing: 1, 4 and 7 give cells 16, 56 and 40.
        int32_t out = -5;
        CPetAnimTable::StateToCell(c.state, &out, c.facing);
        EXPECT_EQ(out, c.cell) << c.state;
    }
}

}  // namespace
