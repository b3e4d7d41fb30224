/*
 * Checks the built-in animation records, the rules that turn a whole frame number into pose, head
 * and facing, the link points, and the two binary files that store them. Tests that need records
 * build a fresh library, so edits to it do not reach the next test. Random choices become
 * predictable through a script of values handed to kivRandom, and image grids through a fake
 * lookup; both are static state, which the fixture clears after each test. The file tests encode a
 * library, patch bytes at offsets written out by hand, load the result and encode again, so a
 * change of the format or a half-applied load shows up as differing bytes.
 */
#include "villagers/CAnimationLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivLog.h"
#include "engine/kivRandom.h"
#include "tests/TestSupport.h"

namespace {

// The library comes with its 29 built-in records already filled in, but its link points stay zero
// until ApplyBuiltInLinkPoints or a points file sets them.
std::unique_ptr<CAnimationLibrary> NewLibrary() { return std::make_unique<CAnimationLibrary>(); }

// Reads a little-endian word. The top byte is cast before its shift because a plain uint8_t
// promotes to int, and a value of 0x80 or more shifted by 24 would not fit a signed int. There is
// no bounds check: the caller makes sure that off + 3 is inside the buffer.
uint32_t U32At(const std::vector<uint8_t>& b, size_t off) {
    return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | static_cast<uint32_t>(b[off + 3]) << 24;
}

// Overwrites four bytes in place, lowest byte first, so 29 is written as 1D 00 00 00. It never
// grows the buffer, which must already reach past off + 3.
void PutU32(std::vector<uint8_t>& b, size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Copies the bit pattern instead of converting the value, so NaN and infinity can be planted in a
// file image as well as ordinary speeds.
void PutF32(std::vector<uint8_t>& b, size_t off, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(b, off, bits);
}

// A fake grid pointer that carries the image id, so lookups can be checked without images.
kivImageGrid* FakeGrid(int imageId) { return reinterpret_cast<kivImageGrid*>(static_cast<intptr_t>(0x10000 + imageId)); }
// The inverse of FakeGrid. The offset of 0x10000 keeps image id 0 apart from a null pointer, which
// comes back as -65536 and matches no expected id. These pointers are only compared and must never
// be dereferenced.
int FakeGridId(kivImageGrid* g) { return static_cast<int>(reinterpret_cast<intptr_t>(g) - 0x10000); }

// Base fixture for the tests here. It holds no library itself; its job is to undo the static
// settings that a test may have made.
class AnimLibraryTest : public ::testing::Test {
protected:
    // The random script and the grid lookup belong to no single library object. Left in place,
    // they would feed scripted values or fake pointers to whatever test runs next in the same
    // process.
    void TearDown() override {
        kivRandom::SetScript({});
        CAnimationLibrary::SetImageGridLookup(nullptr);
    }
};

}  // namespace

TEST_F(AnimLibraryTest, BuiltInRecords) {
    auto lib = NewLibrary();
    // Fatal on purpose: with a different count the row by row comparison below would only add
    // noise.
    ASSERT_EQ(lib->GetRecordCount(), 29);
    struct Row {
        int id;
        const char* name;
        int32_t mode;
        float speed;
        int32_t frames;
    } rows[] = {
        {0, "Walk NE", 1, 0.0f, 8},          {1, "Walk SE", 1, 0.0f, 8},
        {2, "Walk SW", 1, 0.0f, 8},          {3, "Walk NW", 1, 0.0f, 8},
        {4, "Bend", 2, 0.0714286f, 4},       {5, "Cheer", 1, 0.0714286f, 6},
        {6, "Climb", 2, 0.0714286f, 4},      {7, "Dance", 1, 0.125f, 1},
        {8, "Dive", 0, 0.0f, 2},             {9, "Embrace", 0, 1.0f, 1},
        {10, "Exorcist", 1, 0.1285714f, 6},  {11, "Joy Twirl CW", 1, 0.1428571f, 5},
        {12, "Jump", 0, 0.125f, 2},          {13, "Twirl CCW", 1, 0.2714286f, 4},
        {14, "Twirl CW", 1, 0.2714286f, 4},  {15, "Disco", 1, 0.1285714f, 16},
        {16, "Do The Monkey", 1, 0.1285714f, 6}, {17, "Revel", 1, 0.1071429f, 6},
        {18, "Lie Down", 0, 0.0714286f, 6},  {19, "Scrub", 1, 0.1071429f, 12},
        {20, "Shake Head", 2, 0.5f, 5},      {21, "Swim On Back", 1, 0.0714286f, 1},
        {22, "Work", 2, 0.0714286f, 4},      {23, "Pushups", 2, 0.2142857f, 2},
        {24, "Sit NE", 0, 0.1071429f, 1},    {25, "Sit NW", 0, 0.1071429f, 1},
        {26, "Sit In Chair NE", 1, 0.1071429f, 2}, {27, "Sit In Chair NW", 1, 0.1071429f, 2},
        {28, "Lie SW", 0, 0.1071429f, 1},
    };
    // Row ids are the record ids, so this also pins the order of the records. Looking each name up
    // must lead back to the same id, which fails if an earlier record carries the same name.
    for (const Row& r : rows) {
        const CAnimation* a = lib->GetAnimation(r.id);
        ASSERT_NE(a, nullptr) << r.id;
        EXPECT_STREQ(a->name, r.name);
        EXPECT_EQ(a->playMode, r.mode) << r.name;
        // The table gives speeds to at most seven decimals, such as 0.0714286 for 1/14 =
        // 0.07142857, so the comparison allows for the rounding.
        EXPECT_NEAR(a->speed, r.speed, 5e-7) << r.name;
        EXPECT_EQ(lib->GetFrameCount(r.id), r.frames) << r.name;
        EXPECT_EQ(lib->FindAnimation(r.name), r.id);
    }
    // Walks: eight poses of their facing; heads re-rolled on the first and fifth frame.
    for (int dir = 0; dir < 4; ++dir) {
        const CAnimation* walk = lib->GetAnimation(dir);
        for (int i = 0; i < 8; ++i) {
            // Each facing owns a run of eight poses: direction 2, frame 3 is pose 2 * 8 + 3 = 19.
            // Heads are -2 (random) on frames 0 and 4 and -1 (keep) on the others.
            EXPECT_EQ(walk->frames[i].pose, dir * 8 + i);
            EXPECT_EQ(walk->frames[i].head, i % 4 == 0 ? -2 : -1);
            // The walk of direction 0 stores -1, which keeps the villager's facing, while the
            // other three store their own direction number.
            EXPECT_EQ(walk->frames[i].facing, dir == 0 ? -1 : dir);
        }
    }
    const CAnimation* disco = lib->GetAnimation(15);
    EXPECT_EQ(disco->frames[13].pose, 48);
    EXPECT_EQ(disco->frames[13].facing, 1);
    EXPECT_EQ(lib->GetAnimation(28)->frames[0].head, 9);
    // Id 29 is the first one behind the built-in records. Ids outside the records on either side
    // answer 0 frames instead of being read.
    EXPECT_EQ(lib->GetFrameCount(29), 0);
    EXPECT_EQ(lib->GetFrameCount(-1), 0);
}

TEST_F(AnimLibraryTest, NamesAreExactAndCut) {
    auto lib = NewLibrary();
    EXPECT_EQ(lib->FindAnimation("walk ne"), -1);
    EXPECT_EQ(lib->FindAnimation("Walk NE "), -1);
    EXPECT_EQ(lib->FindAnimation(nullptr), -1);
    CAnimation a;
    // The name field holds 32 bytes, so 31 characters and the terminator fit and the rest of a
    // longer name is dropped.
    a.Init("An animation name longer than thirty-one", 1, 0.5f);
    EXPECT_EQ(std::strlen(a.name), 31u);
    EXPECT_EQ(std::string(a.name), "An animation name longer than t");
    for (int i = 0; i < 20; ++i) a.AddFrame(i, 0, 0);
    EXPECT_EQ(a.frameCount, 16);  // the 17th frame on is dropped, never written past the array
    *lib->GetAnimation(28) = a;
    // Record 28 now carries the copy. The search compares with the stored, cut name and does not
    // cut the text it is asked for, so the full name finds nothing.
    EXPECT_EQ(lib->FindAnimation("An animation name longer than t"), 28);
    EXPECT_EQ(lib->FindAnimation("An animation name longer than thirty-one"), -1);
}

TEST_F(AnimLibraryTest, EditorAddsAndDeletesRecords) {
    auto lib = NewLibrary();
    EXPECT_FALSE(lib->DeleteAnimation(28));  // built in
    // New records are appended and the id returned is their index, so the first one after the
    // built-in 0..28 is 29.
    EXPECT_EQ(lib->AddAnimation("Untitled1", eAnimPlayMode_PingPong, 0.0f), 29);
    EXPECT_EQ(lib->AddAnimation("Untitled2", eAnimPlayMode_PingPong, 0.0f), 30);
    EXPECT_EQ(lib->GetFrameCount(29), 0);
    // Deleting 29 moves the record behind it down, so Untitled2 changes its id from 30 to 29 and
    // the count drops from 31 to 30. An id kept from before a deletion therefore has to be looked
    // up again, and 30 is now past the end.
    EXPECT_TRUE(lib->DeleteAnimation(29));
    EXPECT_EQ(lib->FindAnimation("Untitled2"), 29);
    EXPECT_EQ(lib->GetRecordCount(), 30);
    EXPECT_FALSE(lib->DeleteAnimation(30));
    while (lib->GetRecordCount() < CAnimationLibrary::kMaxRecords) ASSERT_GE(lib->AddAnimation("More", 1, 0.1f), 0);
    // With the table full the call reports -1 and adds nothing.
    EXPECT_EQ(lib->AddAnimation("One too many", 1, 0.1f), -1);
    std::vector<uint8_t> full = lib->EncodeAnims();
    // 8 header bytes and 129 records of 236 bytes make 30,452. The loader has to accept this
    // largest size, or a full library could be saved but not read back.
    EXPECT_EQ(full.size(), 8u + 129u * 236u);
    EXPECT_TRUE(NewLibrary()->LoadAnimsFromMemory(full.data(), full.size()));
}

TEST_F(AnimLibraryTest, PlayModesFrameByFrame) {
    auto lib = NewLibrary();
    // A 4-frame record whose poses 40..43 show the index that each whole frame picks.
    CAnimation* a = lib->GetAnimation(4);
    // Ping-pong runs there and back over 2 * 4 frames and shows both end frames twice: whole frame
    // 5 lies in the second half and picks 7 - 5 = 2. Loop takes the remainder by 4, and once stops
    // at the last frame. Reverse mirrors the picked index, so the same whole frame 5 gives 3 - 2 =
    // 1 in ping-pong.
    struct Case {
        int32_t mode;
        bool reverse;
        std::vector<int> indexes;  // for whole frames 0..9
    } cases[] = {
        {eAnimPlayMode_PingPong, false, {0, 1, 2, 3, 3, 2, 1, 0, 0, 1}},
        {eAnimPlayMode_PingPong, true, {3, 2, 1, 0, 0, 1, 2, 3, 3, 2}},
        {eAnimPlayMode_Loop, false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
        {eAnimPlayMode_Loop, true, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2}},
        {eAnimPlayMode_Once, false, {0, 1, 2, 3, 3, 3, 3, 3, 3, 3}},
        {eAnimPlayMode_Once, true, {3, 2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {7, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // an unknown mode shows frame 0
    };
    for (const Case& c : cases) {
        // Init empties the record as well as naming it; otherwise the four frames would be added
        // behind those of the previous case.
        a->Init("Probe", c.mode, 0.1f);
        a->AddFrame(40, 0, 0).AddFrame(41, 0, 0).AddFrame(42, 0, 0).AddFrame(43, 0, 0);
        for (int f = 0; f < 10; ++f) {
            // The pose starts at a value that no case expects, so a call that writes nothing
            // cannot pass. Head and facing of the probe frames are plain values, which keeps
            // random draws out of this test.
            int32_t pose = -5, head = 0, facing = 0;
            lib->ApplyFrame(4, f, f == 0, c.reverse, &pose, &head, &facing);
            EXPECT_EQ(pose - 40, c.indexes[f]) << "mode " << c.mode << " reverse " << c.reverse << " frame " << f;
            // Negative whole frames count by their magnitude.
            int32_t negPose = -5;
            lib->ApplyFrame(4, -f, f == 0, c.reverse, &negPose, &head, &facing);
            EXPECT_EQ(negPose, pose);
        }
    }
    // Extreme whole frames stay inside the record.
    int32_t pose = 0, head = 0, facing = 0;
    a->Init("Probe", eAnimPlayMode_PingPong, 0.1f);
    a->AddFrame(40, 0, 0).AddFrame(41, 0, 0).AddFrame(42, 0, 0);
    // The lowest int32_t has no positive counterpart in 32 bits, so taking its magnitude needs
    // care. Which frame it lands on is left open; the test only demands one of the three poses
    // 40..42.
    lib->ApplyFrame(4, std::numeric_limits<int32_t>::min(), false, false, &pose, &head, &facing);
    EXPECT_GE(pose, 40);
    EXPECT_LE(pose, 42);
}

// Negative frame values are instructions rather than indexes: -1 keeps what the villager has and
// -2 picks at random, while -3 as a head tries for an upward look. The facing is settled before
// the head, because the head is drawn from the table of the new facing. With the script {1, 2} on
// a first frame the facing becomes 1, and entry 2 of that facing's heads is 4.
TEST_F(AnimLibraryTest, SpecialFrameValues) {
    auto lib = NewLibrary();
    CAnimation* a = lib->GetAnimation(9);
    // One probe frame, the state before it and the state wanted after it. Chances are tested on
    // both sides of their limit: a draw of 29 re-rolls the facing and 30 keeps it; 4 re-rolls the
    // head and 5 keeps it. On the first frame these chances are skipped and the roll is certain. A
    // kept head is checked against the facing only when the facing changes, which is why head 1
    // stays with facing 3 in one case and is replaced in another.
    struct Case {
        const char* what;
        AnimFrame frame;
        bool first;
        int32_t pose, head, facing;  // before
        // Raw random values in the order they are used; an empty list marks a case that should
        // need none.
        std::vector<int> script;
        int32_t wantPose, wantHead, wantFacing;
    } cases[] = {
        {"random pose from 0..7", {-2, 0, 1}, true, 50, 0, 1, {5}, 5, 0, 1},
        {"keep pose", {-1, 2, 1}, true, 50, 0, 1, {}, 50, 2, 1},
        {"random facing on the first frame, then head for it", {0, -2, -2}, true, 0, 0, 0, {1, 2}, 0, 4, 1},
        {"later frame: facing re-rolled under 30", {0, 3, -2}, false, 0, 0, 0, {29, 3}, 0, 3, 3},
        {"later frame: facing kept at 30", {0, 3, -2}, false, 0, 0, 0, {30}, 0, 3, 0},
        {"facing out of range becomes 2", {0, 3, 9}, false, 0, 0, 0, {}, 0, 3, 2},
        {"kept facing out of range becomes 2", {0, 3, -1}, false, 0, 0, 12, {}, 0, 3, 2},
        {"random head kept 95 in 100", {0, -2, 1}, false, 0, 6, 1, {5}, 0, 6, 1},
        {"random head re-rolled below 5", {0, -2, 1}, false, 0, 6, 1, {4, 1}, 0, 1, 1},
        {"random head always rolled on the first frame", {0, -2, 1}, true, 0, 6, 1, {3}, 0, 5, 1},
        {"upward head for facing 2", {0, -3, 2}, true, 0, 0, 2, {1}, 0, 7, 2},
        {"upward roll missed", {0, -3, 2}, true, 0, 0, 2, {0, 0}, 0, 3, 2},
        {"keep head: facing unchanged", {0, -1, 3}, false, 0, 1, 3, {}, 0, 1, 3},
        {"keep head: still fits the new facing", {0, -1, 3}, false, 0, 2, 0, {}, 0, 2, 3},
        {"keep head: does not fit the new facing", {0, -1, 3}, false, 0, 1, 0, {1}, 0, 2, 3},
        {"head below -3 is stored", {0, -4, 3}, false, 0, 1, 3, {}, 0, -4, 3},
    };
    for (const Case& c : cases) {
        // The record holds a single frame, so whole frame 0 is certain to pick the frame under
        // test.
        a->Init("Probe", eAnimPlayMode_Once, 1.0f);
        a->AddFrame(c.frame.pose, c.frame.head, c.frame.facing);
        kivRandom::SetScript(c.script.empty() ? std::vector<int>{9999} : c.script);
        int32_t pose = c.pose, head = c.head, facing = c.facing;
        lib->ApplyFrame(9, 0, c.first, false, &pose, &head, &facing);
        EXPECT_EQ(pose, c.wantPose) << c.what;
        EXPECT_EQ(head, c.wantHead) << c.what;
        EXPECT_EQ(facing, c.wantFacing) << c.what;
        if (c.script.empty()) {
            EXPECT_EQ(kivRandom::Next(), 9999) << c.what << ": drew a random value";
        }
    }
}

TEST_F(AnimLibraryTest, ShakeHeadKeepsPoseAndFacesSouthEast) {
    auto lib = NewLibrary();
    int32_t id = lib->FindAnimation("Shake Head");
    for (int f = 0; f < 12; ++f) {
        // All three values are set anew for each whole frame, so each frame has to turn the facing
        // from 3 to 1 by itself and cannot inherit the result of the one before. Twelve frames run
        // past a full ping-pong pass of this five-frame record, which is ten.
        int32_t pose = 47, head = 0, facing = 3;
        lib->ApplyFrame(id, f, f == 0, false, &pose, &head, &facing);
        EXPECT_EQ(pose, 47);
        EXPECT_EQ(facing, 1);
    }
}

TEST_F(AnimLibraryTest, FacingAndHeadTables) {
    // Poses 0..31 are the walks, eight to a facing, so pose 15 faces 1. Poses without a facing,
    // such as 56, and indexes out of range both answer -1.
    EXPECT_EQ(CAnimationLibrary::GetPoseFacing(32), 3);
    EXPECT_EQ(CAnimationLibrary::GetPoseFacing(56), -1);
    EXPECT_EQ(CAnimationLibrary::GetPoseFacing(-1), -1);
    EXPECT_EQ(CAnimationLibrary::GetPoseFacing(15), 1);
    EXPECT_EQ(CAnimationLibrary::GetPoseFacing(51), 0);
    EXPECT_EQ(CAnimationLibrary::GetPoseFacing(55), 2);
    EXPECT_EQ(CAnimationLibrary::GetHeadFacing(12), -1);
    EXPECT_EQ(CAnimationLibrary::GetHeadFacing(7), 6);
    EXPECT_EQ(CAnimationLibrary::GetHeadFacing(11), 6);

    // Facing -1 means no facing and accepts all 15 heads. Facings 5 and 6 accept the same heads as
    // 1, while 4, 7 and 8 accept none.
    struct Allowed {
        int32_t facing;
        std::vector<int> heads;
    } allowed[] = {
        {-1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {0, {0, 1, 3}}, {1, {1, 2, 4, 5, 6, 7}}, {2, {2, 4, 5, 6, 7}}, {3, {0, 2, 3}},
        {4, {}}, {5, {1, 2, 4, 5, 6, 7}}, {6, {1, 2, 4, 5, 6, 7}}, {7, {}}, {8, {}},
    };
    for (const Allowed& a : allowed) {
        for (int head = 0; head < 15; ++head) {
            // Heads missing from the list must be refused, so each of the 15 is checked and not
            // only those that fit.
            bool want = std::find(a.heads.begin(), a.heads.end(), head) != a.heads.end();
            EXPECT_EQ(CAnimationLibrary::IsHeadAllowedForFacing(head, a.facing), want)
                << "head " << head << " facing " << a.facing;
        }
    }

    // Ids without a posture of their own, among them 24 and the negative -3, get pose 2 and the
    // random facing -2. Id 4 answers -1 for both, which keeps what the villager has.
    struct Posture {
        int32_t id, pose, facing;
    } postures[] = {{0, 2, -2}, {4, -1, -1}, {9, 54, 1}, {15, 45, 4}, {23, 55, 2}, {24, 2, -2}, {-3, 2, -2}};
    for (const Posture& p : postures) {
        // Starting from 99 shows that both outputs are written for each id, the unknown ones
        // included.
        int32_t pose = 99, facing = 99;
        CAnimationLibrary::GetPostureInfo(p.id, &pose, &facing);
        EXPECT_EQ(pose, p.pose) << p.id;
        EXPECT_EQ(facing, p.facing) << p.id;
    }
}

TEST_F(AnimLibraryTest, RandomHeadsComeFromTheFacingsTable) {
    // The tables to draw from are data apart from the lists of allowed heads. Facings 0, 1 and 5
    // share one table, and 2, 3 and the unknown 9 another; the order of the entries matters
    // because a draw picks by index.
    struct Case {
        int32_t facing;
        std::vector<int> table;
    } cases[] = {{0, {0, 1, 4, 5}}, {1, {0, 1, 4, 5}}, {5, {0, 1, 4, 5}}, {2, {3, 2, 6, 5}},
                 {3, {3, 2, 6, 5}}, {9, {3, 2, 6, 5}}, {4, {0, 3}},       {6, {1, 2, 4, 5, 6}}};
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.table.size(); ++i) {
            // A draw is reduced by the size of the table, so a scripted i below that size picks
            // entry i itself.
            kivRandom::SetScript({static_cast<int>(i)});
            EXPECT_EQ(CAnimationLibrary::RandomHeadForFacing(c.facing, false), c.table[i]) << c.facing;
        }
    }
    // With the upward look asked for, a first draw of 1 gives head 7 straight away, without a pick
    // from the table.
    kivRandom::SetScript({1});
    EXPECT_EQ(CAnimationLibrary::RandomHeadForFacing(6, true), 7);
    kivRandom::SetScript({1, 0});  // facing 0 cannot look up: the first draw picks from the table
    EXPECT_EQ(CAnimationLibrary::RandomHeadForFacing(0, true), 1);
    kivRandom::SetScript({0, 4});
    EXPECT_EQ(CAnimationLibrary::RandomPose(), 0);
    EXPECT_EQ(CAnimationLibrary::RandomPose(), 4);

    kivRandom::SetScript({9999});
    EXPECT_EQ(CAnimationLibrary::ChooseHeadDirection(3, 0), 3);  // fits: no draw
    EXPECT_EQ(kivRandom::Next(), 9999);
    kivRandom::SetScript({1});
    // Head 2 does not fit facing 0, so a new one is drawn: entry 1 of {0, 1, 4, 5} is 1.
    EXPECT_EQ(CAnimationLibrary::ChooseHeadDirection(2, 0), 1);
    kivRandom::SetScript({1});
    EXPECT_EQ(CAnimationLibrary::ChooseHeadDirection(-3, 2), 7);
}

TEST_F(AnimLibraryTest, BuiltInLinkPoints) {
    // The fake lookup stands in before any grid is asked for, so the image pointers below carry
    // the ids that the library looked up.
    CAnimationLibrary::SetImageGridLookup(FakeGrid);
    auto lib = NewLibrary();
    LinkPoint p;
    EXPECT_EQ(lib->GetBodyNeckPoint(&p, 0, 0, 0, 0, 1.0f).x, 0);  // all zero until loaded
    lib->ApplyBuiltInLinkPoints();

    struct Neck {
        int32_t pose, x, y;
    } necks[] = {{0, 45, 19}, {53, 45, 19}, {54, 25, 19}, {55, 65, 19}, {56, 82, 42}};
    // The neck depends on the pose alone: both sexes give the same point, here at look 49, the
    // last valid one.
    for (const Neck& n : necks) {
        for (int sex = 0; sex < 2; ++sex) {
            lib->GetBodyNeckPoint(&p, n.pose, 0, sex, 49, 1.0f);
            EXPECT_EQ(p.x, n.x) << n.pose;
            EXPECT_EQ(p.y, n.y) << n.pose;
        }
    }
    // The poses are spread over three grids per sex: 0..31, 32..46 and from 47 on, with ids 497,
    // 498, 499 for sex 0 and 493, 494, 495 for sex 1. The column is the pose less the first pose
    // of its grid, so pose 46 is column 46 - 32 = 14. Pose 56 is the exception: both sexes share
    // grid 22 and the sex is the column.
    struct Feet {
        int32_t pose, sex, x, y, image, column;
    } feet[] = {
        {5, 0, 45, 70, 497, 5},   {31, 1, 45, 70, 493, 31}, {32, 0, 51, 55, 498, 0}, {32, 1, 52, 55, 494, 0},
        {33, 1, 62, 55, 494, 1},  {35, 1, 67, 51, 494, 3},  {38, 0, 45, 66, 498, 6}, {42, 0, 45, 69, 498, 10},
        {46, 1, 47, 70, 494, 14}, {47, 0, 45, 47, 499, 0},  {54, 1, 47, 37, 495, 7}, {55, 0, 41, 36, 499, 8},
        {56, 0, 82, 143, 22, 0},  {56, 1, 82, 143, 22, 1},
    };
    for (const Feet& f : feet) {
        kivImageGrid* image = nullptr;
        int32_t column = -1;
        lib->GetBodyFeetPoint(&p, f.pose, 0, f.sex, 7, 1.0f, &image, &column);
        EXPECT_EQ(p.x, f.x) << f.pose << "/" << f.sex;
        EXPECT_EQ(p.y, f.y) << f.pose << "/" << f.sex;
        EXPECT_EQ(FakeGridId(image), f.image) << f.pose;
        EXPECT_EQ(column, f.column) << f.pose;
        EXPECT_EQ(lib->GetPoseLinkPoints(f.pose).sheetCount, 2u);
    }
    // Heads 0..11 sit in one grid per sex, with the head as the column. Heads 12..14 share grid
    // 21, three columns per sex: head 13 of sex 1 is 13 - 12 + 3 = 4. The look can shift the neck
    // point, as with head 11 of sex 1, where look 6 gives y 34 instead of 36.
    struct Head {
        int32_t head, sex, look, x, y, image, column;
    } heads[] = {
        {0, 0, 0, 28, 36, 496, 0},   {11, 1, 0, 28, 36, 492, 11}, {11, 1, 6, 28, 34, 492, 11},
        {11, 0, 6, 28, 36, 496, 11}, {12, 0, 1, 50, 66, 21, 0},   {12, 1, 1, 50, 57, 21, 3},
        {13, 1, 1, 50, 55, 21, 4},   {14, 1, 1, 50, 54, 21, 5},   {13, 1, 10, 50, 62, 21, 4},
        {12, 1, 10, 50, 66, 21, 3},  {13, 1, 23, 49, 66, 21, 4},  {14, 1, 38, 50, 52, 21, 5},
        {12, 1, 48, 50, 54, 21, 3},  {13, 0, 48, 50, 66, 21, 1},
    };
    for (const Head& h : heads) {
        kivImageGrid* image = nullptr;
        // Column 0 is a valid answer, so the start value has to be one that no row expects.
        int32_t column = -1;
        lib->GetHeadNeckPoint(&p, h.head, h.sex, h.look, 1.0f, &image, &column);
        EXPECT_EQ(p.x, h.x) << h.head << "/" << h.sex << "/" << h.look;
        EXPECT_EQ(p.y, h.y) << h.head << "/" << h.sex << "/" << h.look;
        EXPECT_EQ(FakeGridId(image), h.image);
        EXPECT_EQ(column, h.column);
    }
    // Scaled points round half up: (82 * 0.5 + 0.5, 143 * 0.5 + 0.5) truncated.
    p = lib->GetBodyFeetPoint(nullptr, 56, 0, 0, 0, 0.5f, nullptr, nullptr);
    EXPECT_EQ(p.x, 41);
    EXPECT_EQ(p.y, 72);
    // Indexes outside their ranges answer nothing instead of reading past the tables.
    kivImageGrid* image = FakeGrid(1);
    // Image and column start with plausible values, so a refused lookup has to clear them to null
    // and 0 and not just leave them alone.
    int32_t column = 9;
    p = lib->GetBodyFeetPoint(nullptr, 57, 0, 0, 0, 1.0f, &image, &column);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(column, 0);
    // Valid are poses 0..56, sexes 0..1 and looks 0..49. Each call goes just past one of these
    // limits, and a null output pointer is allowed because the point is also returned.
    EXPECT_EQ(lib->GetHeadNeckPoint(nullptr, 3, 2, 0, 1.0f, nullptr, nullptr).x, 0);
    EXPECT_EQ(lib->GetBodyNeckPoint(nullptr, 3, 0, 0, 50, 1.0f).x, 0);
    EXPECT_EQ(lib->GetBodyNeckPoint(nullptr, 3, 2, 0, 0, 1.0f).x, 0);
}

// --- files --------------------------------------------------------------------------------

class AnimFilesTest : public AnimLibraryTest {
protected:
    void SetUp() override { folder_ = kivtest::MakeTempFolder("kiv-anims"); }
    // The folder override is dropped before the folder it may name is deleted. The base TearDown
    // has to be called by hand, since this override replaces it and the random script and grid
    // lookup would otherwise stay set.
    void TearDown() override {
        SetExeFolderOverride("");
        std::filesystem::remove_all(folder_);
        AnimLibraryTest::TearDown();
    }

    // A library with an added record and values in the parts only the file carries.
    static std::unique_ptr<CAnimationLibrary> EditedLibrary() {
        // The edits follow ApplyBuiltInLinkPoints, which writes values of its own. They are chosen
        // to catch layout mistakes: a negative coordinate, an image id in the last of a pose's
        // four sheets, and the last look of a head of sex 1.
        auto lib = NewLibrary();
        lib->ApplyBuiltInLinkPoints();
        lib->GetPoseLinkPoints(12).sheets[1].first[3] = LinkPoint{-7, 99};
        lib->GetPoseLinkPoints(40).sheets[3].imageId = 1234;
        lib->GetHeadSheet(1, 5).first[49] = LinkPoint{11, 12};
        return lib;
    }

    // Temporary folder of the running test, made in SetUp and deleted with its contents in
    // TearDown.
    std::string folder_;
};

TEST_F(AnimFilesTest, SaveAndLoadRoundTrip) {
    auto lib = EditedLibrary();
    const std::string anims = folder_ + "/anims.dat", points = folder_ + "/animpts.dat";
    ASSERT_TRUE(lib->SaveToFiles(anims, points));
    // The records file is two header words and then the records. The points file has two parts,
    // each behind its own length word: 57 pose blocks of 3236 bytes and 30 head sheets of 808
    // bytes, 208,700 bytes in all.
    EXPECT_EQ(kivtest::FileSize(anims), 8 + 29 * 236);
    EXPECT_EQ(kivtest::FileSize(points), 4 + 184452 + 4 + 24240);

    std::vector<uint8_t> a = kivtest::ReadFile(anims);
    // The first word is the byte size of the records and the second their number. They say the
    // same thing twice, and the loader refuses a file in which they disagree.
    EXPECT_EQ(U32At(a, 0), 29u * 236u);
    EXPECT_EQ(U32At(a, 4), 29u);
    // A record is a 32-byte name, 16 frames of three words, then frame count, speed and play mode:
    // 32 + 192 + 12 = 236 bytes. That puts the count at offset 224.
    const size_t dance = 8 + 7 * 236;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&a[dance])), "Dance");
    for (size_t i = dance + 5; i < dance + 32; ++i) ASSERT_EQ(a[i], 0) << "name padding";
    EXPECT_EQ(static_cast<int32_t>(U32At(a, dance + 32)), -2);  // frame 0 pose
    EXPECT_EQ(U32At(a, dance + 224), 1u);                       // frame count
    EXPECT_EQ(U32At(a, dance + 228), 0x3E000000u);              // 0.125f
    EXPECT_EQ(U32At(a, dance + 232), 1u);                       // loop
    std::vector<uint8_t> p = kivtest::ReadFile(points);
    EXPECT_EQ(U32At(p, 0), 184452u);
    EXPECT_EQ(U32At(p, 184456), 24240u);
    // A pose block is a sheet count and four sheets of 808 bytes. A sheet has 8 bytes, image id
    // first, and then two lists of 50 points, so look 3 of the second sheet is found behind 4 +
    // 808 + 8 + 3 * 8 bytes.
    const size_t pose12 = 4 + 12 * 3236;
    EXPECT_EQ(U32At(p, pose12), 2u);                                        // sheet count
    EXPECT_EQ(U32At(p, pose12 + 4), 497u);                                  // sex 0 sheet 0 image
    EXPECT_EQ(static_cast<int32_t>(U32At(p, pose12 + 4 + 808 + 8 + 3 * 8)), -7);  // sheet 1 neck, look 3
    // Head sheets begin after both parts' length words and the poses, at 184,460. Fifteen belong
    // to each sex, so head 5 of sex 1 is sheet 20.
    const size_t femaleHead5 = 184460 + (15 + 5) * 808;
    EXPECT_EQ(U32At(p, femaleHead5), 492u);
    EXPECT_EQ(U32At(p, femaleHead5 + 8 + 49 * 8), 11u);

    auto loaded = NewLibrary();
    loaded->LoadFromFiles(anims, points);
    EXPECT_EQ(loaded->EncodeAnims(), lib->EncodeAnims());
    {
        // Longer than its format allows (129 records): the built-in records stay.
        std::vector<uint8_t> longer = a;
        // Only zeros are added behind 29 good records, so the length is the one thing wrong with
        // the file.
        longer.resize(CAnimationLibrary::kAnimsFileMax + 1);
        ASSERT_TRUE(kivtest::WriteFile(folder_ + "/long.dat", longer));
        auto refused = NewLibrary();
        refused->LoadFromFiles(folder_ + "/long.dat", points);
        EXPECT_EQ(refused->EncodeAnims(), NewLibrary()->EncodeAnims());
    }
    // Comparing the encoded bytes covers all poses, sheets and heads at once, including sheets
    // that the sheet count does not reach.
    EXPECT_EQ(loaded->EncodeAnimPoints(), lib->EncodeAnimPoints());
    EXPECT_EQ(loaded->GetPoseLinkPoints(40).sheets[3].imageId, 1234);
}

TEST_F(AnimFilesTest, EditedRecordsSurviveTheRoundTrip) {
    auto lib = NewLibrary();
    CAnimation* work = lib->GetAnimation(22);
    std::memset(work->name, 'x', sizeof work->name);  // an editor leaving junk behind the name
    std::strcpy(work->name, "Hammer");
    // The fifth frame uses special values, down to the lowest head the loader accepts, to show
    // that negative numbers survive the file.
    work->AddFrame(-1, -3, -2);
    std::vector<uint8_t> bytes = lib->EncodeAnims();
    // Encoding writes zeros behind the terminator whatever the name buffer holds, so two libraries
    // with the same content give the same bytes.
    for (size_t i = 8 + 22 * 236 + 6; i < 8 + 22 * 236 + 32; ++i) ASSERT_EQ(bytes[i], 0);
    auto loaded = NewLibrary();
    ASSERT_TRUE(loaded->LoadAnimsFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded->FindAnimation("Hammer"), 22);
    EXPECT_EQ(loaded->FindAnimation("Work"), -1);
    EXPECT_EQ(loaded->GetFrameCount(22), 5);
    EXPECT_EQ(loaded->GetAnimation(22)->frames[4].head, -3);
}

TEST_F(AnimFilesTest, AFileWithFewerRecordsKeepsTheRestInvalid) {
    auto lib = NewLibrary();
    std::vector<uint8_t> bytes = lib->EncodeAnims();
    // Size word, count and actual length are cut down together; changing just one of them would
    // make the file malformed.
    PutU32(bytes, 0, 2 * 236);
    PutU32(bytes, 4, 2);
    bytes.resize(8 + 2 * 236);
    auto loaded = NewLibrary();
    ASSERT_TRUE(loaded->LoadAnimsFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded->GetRecordCount(), 2);
    // Dance was built in as record 7. Loading replaces the whole set, so a shorter file leaves it
    // out of reach by name and by id.
    EXPECT_EQ(loaded->FindAnimation("Dance"), -1);
    EXPECT_EQ(loaded->GetFrameCount(7), 0);
}

TEST_F(AnimFilesTest, MalformedAnimsFilesAreRefusedWhole) {
    auto reference = NewLibrary();
    // The file would set this speed back to 0. Most planted defects sit in record 5, behind this
    // one, so a loader that copied records while still checking them would be caught with record 3
    // already changed.
    reference->GetAnimation(3)->speed = 0.5f;  // a state that differs from the file's
    const std::vector<uint8_t> good = NewLibrary()->EncodeAnims();
    const size_t rec5 = 8 + 5 * 236;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
    cases.push_back({"header only half there", std::vector<uint8_t>(good.begin(), good.begin() + 6)});
    cases.push_back({"empty", {}});
    {
        // Size word, count and length agree here, and zeroed records are otherwise acceptable; 130
        // is simply one more than the table holds.
        std::vector<uint8_t> b(8 + 130 * 236, 0);
        PutU32(b, 0, 130 * 236);
        PutU32(b, 4, 130);
        cases.push_back({"count 130", b});
    }
    {
        std::vector<uint8_t> b = good;
        PutU32(b, 0, 236);
        PutU32(b, 4, 2);
        cases.push_back({"size word 236 with count 2", b});
    }
    {
        std::vector<uint8_t> b = good;
        PutU32(b, 0, 0);
        // The wrapped product would equal the size word of 0, so a check done in 32 bits would
        // take the two for a match and go on to a billion records.
        PutU32(b, 4, 0x40000000);  // 2^30 * 236 wraps to 0 in 32 bits
        cases.push_back({"count whose byte size wraps", b});
    }
    // Starts from a good copy each time, so a case has one defect and its refusal can be put down
    // to that word.
    auto patched = [&](const char* what, size_t off, uint32_t v) {
        std::vector<uint8_t> b = good;
        PutU32(b, off, v);
        cases.push_back({what, b});
    };
    // The values lie one step outside what is accepted: frame count 0..16, play mode 0..2, pose
    // -2..56 and head -3..14. Offsets 32 and 36 are the pose and head of the record's first frame.
    patched("frame count 17", rec5 + 224, 17);
    patched("frame count -1", rec5 + 224, 0xFFFFFFFFu);
    patched("play mode 3", rec5 + 232, 3);
    patched("play mode -1", rec5 + 232, 0xFFFFFFFFu);
    patched("pose 57", rec5 + 32, 57);
    patched("pose -3", rec5 + 32, 0xFFFFFFFDu);
    patched("head 15", rec5 + 36, 15);
    patched("head -4", rec5 + 36, 0xFFFFFFFCu);
    {
        std::vector<uint8_t> b = good;
        // Comparisons with NaN are false, so a plain range check can let it slip through; it needs
        // a test of its own.
        PutF32(b, rec5 + 228, std::numeric_limits<float>::quiet_NaN());
        cases.push_back({"speed NaN", b});
        PutF32(b, rec5 + 228, std::numeric_limits<float>::infinity());
        cases.push_back({"speed infinite", b});
    }
    {
        std::vector<uint8_t> b = good;
        // All 32 bytes are filled, so a string read from here would run on into the frame data.
        std::memset(&b[rec5], 'A', 32);
        cases.push_back({"name without terminator", b});
    }
    for (const Case& c : cases) {
        // Each case works on its own copy of the reference, and the encoding taken before the call
        // is what must still be there afterwards.
        auto lib = std::make_unique<CAnimationLibrary>(*reference);
        const std::vector<uint8_t> before = lib->EncodeAnims();
        EXPECT_FALSE(lib->LoadAnimsFromMemory(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(lib->EncodeAnims(), before) << c.what;
        EXPECT_EQ(lib->GetRecordCount(), 29) << c.what;
    }
    // A pose of frames past the count is never used, so it does not matter.
    std::vector<uint8_t> b = good;
    // Dance has one frame, so the pose of frame index 5, at 12 bytes a frame, is spare room. Only
    // frames below the count are checked.
    PutU32(b, 8 + 7 * 236 + 32 + 5 * 12, 1000);
    EXPECT_TRUE(NewLibrary()->LoadAnimsFromMemory(b.data(), b.size()));
}

TEST_F(AnimFilesTest, AnimPointsRules) {
    auto edited = EditedLibrary();
    const std::vector<uint8_t> good = edited->EncodeAnimPoints();
    // Truncated files and a missing head length are refused without a change.
    for (size_t cut : {size_t{1}, size_t{24240}, size_t{24244}, size_t{24250}, good.size() - 3, good.size()}) {
        // The cuts leave in turn: one byte short of the heads, the head length without heads, no
        // head length, a torn body, three bytes of the first word, and nothing at all.
        auto lib = EditedLibrary();
        // This point differs from the file's, so a body part taken over before the missing heads
        // are noticed would show.
        lib->GetPoseLinkPoints(0).sheets[1].second[0] = LinkPoint{5, 5};
        const std::vector<uint8_t> before = lib->EncodeAnimPoints();
        EXPECT_FALSE(lib->LoadAnimPointsFromMemory(good.data(), good.size() - cut)) << cut;
        EXPECT_EQ(lib->EncodeAnimPoints(), before) << cut;
    }
    {
        // A body length beyond the pose blocks: no body part, the head length follows.
        std::vector<uint8_t> b(8 + 24240);
        // One byte more than the 184,452 of the pose blocks. No body bytes are consumed for it, so
        // the word straight after it is read as the head length.
        PutU32(b, 0, 184453);
        std::copy(good.begin() + 184456, good.end(), b.begin() + 4);
        auto lib = NewLibrary();
        ASSERT_TRUE(lib->LoadAnimPointsFromMemory(b.data(), b.size()));
        EXPECT_EQ(lib->GetHeadSheet(1, 5).first[49].x, 11);
        EXPECT_EQ(lib->GetPoseLinkPoints(12).sheetCount, 0u);
    }
    {
        // A short body part covers a prefix of the pose blocks; a head length other than
        // 24,240 leaves the heads alone.
        std::vector<uint8_t> b(4 + 8 + 4);
        PutU32(b, 0, 8);
        PutU32(b, 4, 3);       // pose 0 sheet count
        PutU32(b, 8, 777);     // pose 0, sex 0 sheet 0 image
        PutU32(b, 12, 24239);  // head length
        // An edited library gives the parts the file does not cover known values, which must still
        // be there after the load.
        auto lib = EditedLibrary();
        // The load succeeds although the heads are passed over: the body prefix is applied and the
        // refusal of the heads goes to the log only.
        ASSERT_TRUE(lib->LoadAnimPointsFromMemory(b.data(), b.size()));
        EXPECT_EQ(lib->GetPoseLinkPoints(0).sheetCount, 3u);
        EXPECT_EQ(lib->GetPoseLinkPoints(0).sheets[0].imageId, 777);
        EXPECT_EQ(lib->GetPoseLinkPoints(0).sheets[0].first[0].x, 45);  // beyond the prefix: kept
        EXPECT_EQ(lib->GetPoseLinkPoints(12).sheets[1].first[3].x, -7);
        EXPECT_EQ(lib->GetHeadSheet(1, 5).first[49].x, 11);
        // A part left out is a part of the file refused: the log says so.
        const std::vector<uint8_t> log = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
        EXPECT_NE(std::string(log.begin(), log.end()).find("animpts.dat: the head points are refused (length word 24239)"),
                  std::string::npos);
    }
}

TEST_F(AnimFilesTest, StartUpLoadThroughTheAssetFolder) {
    // Save and Load work in the assets folder below the executable's folder, so both are set up
    // inside the temporary folder first.
    ASSERT_TRUE(std::filesystem::create_directory(folder_ + "/assets"));
    SetExeFolderOverride(folder_);
    auto edited = EditedLibrary();
    edited->GetAnimation(0)->speed = 0.25f;
    ASSERT_TRUE(edited->Save());
    // Sheet 0 from the file is overwritten by the built-in points; the rest is the file's.
    edited->GetPoseLinkPoints(12).sheets[0].first[0] = LinkPoint{1, 1};
    ASSERT_TRUE(edited->Save());

    auto lib = NewLibrary();
    lib->Load();
    EXPECT_EQ(lib->GetAnimSpeed(0), 0.25f);
    // The file says 1 here, yet 45 comes back: Load reads the files first and lays the built-in
    // points over them. The point of the second sheet, checked next, keeps the file's value.
    EXPECT_EQ(lib->GetPoseLinkPoints(12).sheets[0].first[0].x, 45);
    EXPECT_EQ(lib->GetPoseLinkPoints(12).sheets[1].first[3].x, -7);

    // Without files the built-ins and the built-in link points remain.
    std::filesystem::remove(folder_ + "/assets/anims.dat");
    std::filesystem::remove(folder_ + "/assets/animpts.dat");
    auto bare = NewLibrary();
    bare->Load();
    EXPECT_EQ(bare->GetRecordCount(), 29);
    EXPECT_EQ(bare->GetAnimSpeed(0), 0.0f);
    EXPECT_EQ(bare->GetBodyNeckPoint(nullptr, 12, 0, 1, 3, 1.0f).x, 45);
}

TEST_F(AnimFilesTest, SaveReportsFailure) {
    auto lib = NewLibrary();
    // The folder "missing" does not exist and saving does not create it. One failed file is enough
    // for a false result, whichever of the two it is.
    EXPECT_FALSE(lib->SaveToFiles(folder_ + "/missing/anims.dat", folder_ + "/animpts.dat"));
    EXPECT_EQ(kivtest::FileSize(folder_ + "/animpts.dat"), 208700);  // the other file is still written
    EXPECT_FALSE(lib->SaveToFiles(folder_ + "/anims.dat", folder_ + "/missing/animpts.dat"));
}

// The fuzz targets start from these files; they are made here from the built-ins so that
// they always match the format. KIV_FUZZ_SEED_DIR=<fuzz/corpus> writes them there.
TEST_F(AnimFilesTest, FuzzSeedsAreValidFiles) {
    auto lib = NewLibrary();
    lib->ApplyBuiltInLinkPoints();
    std::vector<uint8_t> anims = lib->EncodeAnims();
    // The copied header still speaks of 29 records, so both words are rewritten to fit the single
    // one kept.
    std::vector<uint8_t> one(anims.begin(), anims.begin() + 8 + 236);
    PutU32(one, 0, 236);
    PutU32(one, 4, 1);
    std::vector<uint8_t> none(8, 0);

    std::vector<uint8_t> points = lib->EncodeAnimPoints();
    // A body length of 0 is followed directly by the head length word and the heads, taken from
    // offset 184,456 of the full file.
    std::vector<uint8_t> headsOnly(8 + 24240);
    PutU32(headsOnly, 0, 0);
    std::copy(points.begin() + 184456, points.end(), headsOnly.begin() + 4);
    std::vector<uint8_t> firstPose(4 + 3236 + 4);
    PutU32(firstPose, 0, 3236);
    std::copy(points.begin() + 4, points.begin() + 4 + 3236, firstPose.begin() + 4);
    // A head length of 0 is valid and leaves the heads as they are.
    PutU32(firstPose, 4 + 3236, 0);
    std::vector<uint8_t> emptyPoints(8, 0);

    struct Seed {
        const char* dir;
        const char* name;
        // Points at the buffers built above, which therefore have to outlive the table.
        const std::vector<uint8_t>* bytes;
        bool isAnims;
    } seeds[] = {
        {"anims", "builtins.dat", &anims, true},     {"anims", "one_record.dat", &one, true},
        {"anims", "no_records.dat", &none, true},    {"animpts", "heads_only.dat", &headsOnly, false},
        {"animpts", "first_pose.dat", &firstPose, false}, {"animpts", "lengths_only.dat", &emptyPoints, false},
    };
    // Null when the variable is unset. The seeds are loaded and checked in any case; files are
    // written only when it names a folder.
    const char* out = std::getenv("KIV_FUZZ_SEED_DIR");
    for (const Seed& s : seeds) {
        auto check = NewLibrary();
        bool ok = s.isAnims ? check->LoadAnimsFromMemory(s.bytes->data(), s.bytes->size())
                            : check->LoadAnimPointsFromMemory(s.bytes->data(), s.bytes->size());
        EXPECT_TRUE(ok) << s.name;
        if (out && *out) {
            std::filesystem::create_directories(std::string(out) + "/" + s.dir);
            EXPECT_TRUE(kivtest::WriteFile(std::string(out) + "/" + s.dir + "/" + s.name, *s.bytes));
        }
    }
}
