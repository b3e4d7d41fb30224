/*
 * Pins the byte layout of a saved villager and the way a record is read back. Slot 0 of
 * g_VillagerManager holds a villager with known values, WriteSaveRecord turns it into bytes, and
 * tests then inspect those bytes or alter some of them and load the result into slot 1. Besides
 * the plain round trip this covers an older layout with wider weights, and the repair of values no
 * villager could have. Offsets are written as literal numbers, so moving a field in the record
 * breaks these tests instead of silently changing the format.
 */
#include "villagers/CVillagerSaveRecord.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CLifeSimulation.h"

namespace {

using namespace VillagerSaveRecord;
using kivtest::GetI32;
using kivtest::GetU16;
using kivtest::GetU32;

class VillagerSaveRecordTest : public kivtest::VillagerTest {
protected:
    // A villager whose every saved field holds a value of its own.
    CVillager& MakeKnownVillager() {
        // The reference points into the manager, so a test's later changes act on slot 0 itself,
        // and calling this again overwrites the same villager.
        CVillager& v = *g_VillagerManager.GetVillager(0);
        // The four numbers after the names are the father's body and head look, then the mother's.
        // The record stores the head before the body, which is why offset 112 holds 4 and 116
        // holds 3.
        v.Spawn(7, 1, 400, "Bono", "Ada", 3, 4, 5, 6, 0, 0, false);
        v.leftHome = 1;
        v.timeOfLeaving = 0x01020304;
        CVillagerIdentity& id = v.identity;
        id.age = 401;
        id.nameIndex = 77;
        id.familyValue = 9;
        std::strcpy(id.firstName, "Pixie");
        id.headLook = 11;
        id.bodyLook = 12;
        id.pregnancyFatherSlot = 2;
        std::strcpy(id.pregnancyFatherName, "Zulu");
        id.pregnancyFatherBodyLook = 13;
        id.pregnancyFatherHeadLook = 14;
        CVillagerNeeds& n = v.needs;
        // Step 395 and pregnancy start 390 lie below the age of 401, and the disease and buff ends
        // lie ahead of the clock. Loading would correct values that break these rules, and the
        // round trip could then not be byte for byte equal.
        n.ageSeconds = 100;
        n.lastTick = 200;
        n.upkeepStep = 395;
        n.health = 55;
        n.pregnancyStart = 390;
        n.babyCount = 2;
        n.walkSpeed = 31;
        n.energy = 41;
        n.happiness = 42;
        n.mood = -43;
        n.hunger = 44;
        n.dirtiness = 45;
        n.bladder = 46;
        n.fertility = 47;
        n.wantsChildren = 48;
        n.lastJudgedActivity = 49;
        n.judgedRepeatCount = 3;
        n.disease[4] = 1;
        n.diseaseEnd[4] = 5000;
        n.proneB = 1;
        n.buff[2] = 1;
        n.buffEnd[2] = 6000;
        v.career = CCareer{2, 7, 2999, 230};
        v.likes.Clear();
        // Every place of both lists filled: a place left at -1 reads the same whether it
        // was saved or not.
        v.likes.Add(10);
        v.likes.Add(120);
        v.likes.Add(33);
        v.dislikes.Clear();
        v.dislikes.Add(0);
        v.dislikes.Add(7);
        v.dislikes.Add(66);
        // Weights run from 100 to 510, each different, so a weight read from a neighbour's place
        // is noticed.
        for (int k = 0; k < CVillager::kActivityCount; ++k) v.rules[k].weight = 100 + k;
        return v;
    }

    // The buffer starts out filled with a non-zero byte, so any byte WriteSaveRecord leaves
    // untouched still holds 0xAB and fails the check for zeros.
    std::vector<uint8_t> Write(const CVillager& v, uint8_t fill = 0xAB) {
        std::vector<uint8_t> record(kSize, fill);
        v.WriteSaveRecord(record.data());
        return record;
    }
};

TEST_F(VillagerSaveRecordTest, FieldsLieAtTheirOffsets) {
    const std::vector<uint8_t> r = Write(MakeKnownVillager());
    struct Word {
        size_t offset;
        int32_t value;
        const char* what;
    };
    // Sums such as 268 + 16 are the start of an array plus four bytes per index: disease 4 ends at
    // 268 + 4 * 4, buff 2 at 304 + 4 * 2. The father's and mother's looks come from Spawn, not
    // from the assignments after it.
    const Word words[] = {
        {4, 0x01020304, "time of leaving"},
        {8, 401, "age"},        {12, 1, "gender"},         {16, 77, "name index"},  {20, 9, "family value"},
        {52, 11, "head look"},  {56, 12, "body look"},     {112, 4, "father head"}, {116, 3, "father body"},
        {120, 6, "mother head"}, {124, 5, "mother body"},  {128, 2, "pregnancy father slot"},
        {160, 13, "pregnancy father body"}, {164, 14, "pregnancy father head"},
        {168, 100, "age seconds"}, {172, 200, "last tick"}, {176, 395, "upkeep step"}, {180, 55, "health"},
        {184, -1, "cause of death"}, {204, 390, "pregnancy start"}, {208, 2, "baby count"},
        {216, 31, "walk speed"}, {220, 41, "energy"}, {224, 42, "happiness"}, {228, -43, "mood"},
        {232, 44, "hunger"}, {236, 45, "dirtiness"}, {240, 46, "bladder"}, {244, 47, "fertility"},
        {248, 48, "wants children"}, {252, 49, "judged activity"}, {256, 3, "judged count"},
        {268 + 16, 5000, "end of disease 4"}, {304 + 8, 6000, "end of buff 2"},
        {320, 2, "job"}, {324, 7, "level"}, {328, 2999, "experience"}, {332, 230, "salary"},
        {336, 10, "like 0"}, {340, 120, "like 1"}, {344, 33, "like 2"},
        {348, 0, "dislike 0"}, {352, 7, "dislike 1"}, {356, 66, "dislike 2"},
        {1976, 411, "weight count"},
    };
    for (const Word& w : words) EXPECT_EQ(GetI32(r, w.offset), w.value) << w.what;

    EXPECT_EQ(r[0], 1);  // in use
    EXPECT_EQ(r[1], 1);  // left home
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[24]), "Pixie");
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[60]), "Bono");
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[86]), "Ada");
    EXPECT_STREQ(reinterpret_cast<const char*>(&r[132]), "Zulu");
    EXPECT_EQ(r[260 + 4], 1);  // disease 4
    EXPECT_EQ(r[296 + 1], 1);  // prone flag B
    EXPECT_EQ(r[300 + 2], 1);  // buff 2
    // Two bytes per weight put the last one, 410, at 1180. The weights thus end at 1182, where the
    // zero tail begins that runs up to the count at 1976.
    for (int k = 0; k < 411; ++k) ASSERT_EQ(GetU16(r, 360 + 2 * k), 100 + k) << "weight " << k;

    // Padding, reserved words and the unwritten tail are zero whatever the buffer held.
    const std::pair<size_t, size_t> zeroRanges[] = {{2, 4}, {49, 52}, {156, 160}, {188, 204}, {212, 216},
                                                    {267, 268}, {298, 300}, {1182, 1976}};
    for (auto [from, to] : zeroRanges)
        for (size_t i = from; i < to; ++i) ASSERT_EQ(r[i], 0) << "byte " << i;
}

TEST_F(VillagerSaveRecordTest, RoundTripKeepsEverySavedField) {
    CVillager& v = MakeKnownVillager();
    const std::vector<uint8_t> r = Write(v);
    CVillager& back = *g_VillagerManager.GetVillager(1);
    back.ReadSaveRecord(r.data());
    EXPECT_EQ(back.inUse, 1);
    EXPECT_EQ(back.leftHome, 1);
    EXPECT_EQ(back.timeOfLeaving, 0x01020304u);
    // Writing the loaded villager again must give the same bytes, which covers every field in the
    // record at once. The single checks below look at the loaded object itself, since equal bytes
    // alone do not show where a value ended up.
    EXPECT_EQ(0, std::memcmp(Write(back).data(), r.data(), kSize));
    EXPECT_STREQ(back.identity.firstName, "Pixie");
    EXPECT_EQ(back.needs.mood, -43);
    EXPECT_EQ(back.career.salary, 230);
    EXPECT_TRUE(back.likes.Contains(120));
    EXPECT_EQ(back.likes.Get(2), 33);
    EXPECT_EQ(back.dislikes.Get(2), 66);
    EXPECT_EQ(back.rules[410].weight, 510);
}

TEST_F(VillagerSaveRecordTest, WeightAboveItsMaximumIsSavedAsTheMaximum) {
    CVillager& v = MakeKnownVillager();
    // The limit is applied while writing: 3000 is stored as the rule's own maximum of 2000.
    v.rules[7].maximumWeight = 2000;
    v.rules[7].weight = 3000;
    EXPECT_EQ(GetU16(Write(v), 360 + 2 * 7), 2000);
}

TEST_F(VillagerSaveRecordTest, CopyIsSavedAsNotInUse) {
    CVillager& v = MakeKnownVillager();
    // The slot is in use and would otherwise write 1 in the first byte, so the zero comes from the
    // copy flag alone.
    v.isCopy = 1;
    EXPECT_EQ(Write(v)[0], 0);
}

TEST_F(VillagerSaveRecordTest, OlderLayoutReadsFourByteWeightsAndKeepsFreshOnesAfter) {
    std::vector<uint8_t> r = Write(MakeKnownVillager());
    // Clearing up to 1980 also wipes the weight count at 1976. Each of the 403 weights then takes
    // four bytes with an empty upper half, filling 360 to 1972. The last eight rules have no place
    // in this layout and keep freshly made weights.
    std::fill(r.begin() + 360, r.begin() + 1980, 0);
    for (int k = 0; k < 403; ++k) kivtest::PutU16(r, 360 + 4 * k, static_cast<uint16_t>(2000 + k));
    CVillager& back = *g_VillagerManager.GetVillager(1);
    back.ReadSaveRecord(r.data());
    for (int k = 0; k < 403; ++k) ASSERT_EQ(back.rules[k].weight, 2000 + k) << k;
    for (int k = 403; k < 411; ++k) {
        EXPECT_GE(back.rules[k].weight, 1200) << k;  // the default 1500, jittered by at most a fifth
        EXPECT_LE(back.rules[k].weight, 1800) << k;
    }
}

TEST_F(VillagerSaveRecordTest, WeightCountOutsideItsRangeReads403) {
    // Counts from 403 to 411 are accepted; 402 and 412 are the nearest values outside. The weights
    // are still two bytes wide here, so a bad count changes how many are read, not how. Rule 402
    // is the last one taken from the record.
    for (int32_t count : {0, 402, 412, -5}) {
        std::vector<uint8_t> r = Write(MakeKnownVillager());
        kivtest::PutU32(r, 1976, static_cast<uint32_t>(count));
        CVillager& back = *g_VillagerManager.GetVillager(1);
        back.ReadSaveRecord(r.data());
        EXPECT_EQ(back.rules[402].weight, 502) << count;
        EXPECT_GE(back.rules[403].weight, 1200) << count;  // fresh, not the saved 503
    }
}

TEST_F(VillagerSaveRecordTest, ValuesOutOfRangeAreBroughtBackAndNamesTerminated) {
    std::vector<uint8_t> r = Write(MakeKnownVillager());
    // Two kinds of repair are at work. Gender and looks are choices, so an impossible one falls
    // back to 0, as head look 50 does. Health, babies, energy and mood are amounts and move to the
    // nearest limit: 250 becomes 100 and 9 babies become 3.
    kivtest::PutU32(r, 12, 7);     // gender
    kivtest::PutU32(r, 52, 50);    // head look
    kivtest::PutU32(r, 56, static_cast<uint32_t>(-3));  // body look
    kivtest::PutU32(r, 112, 999);  // father's head look
    kivtest::PutU32(r, 180, 250);  // health
    kivtest::PutU32(r, 208, 9);    // babies
    kivtest::PutU32(r, 220, 0);    // energy
    kivtest::PutU32(r, 228, 9000); // mood
    // 120 is still a valid like, as the known villager has it, so 121 is the first value past the
    // end. It leaves the place empty, shown by -1.
    kivtest::PutU32(r, 336, 121);  // like
    // The three fills cover their name fields to the last byte. Loading gives up the final
    // character for the terminator, which leaves lengths of 24, 25 and 23.
    std::memset(&r[24], 'x', 25);  // first name without a terminator
    std::memset(&r[60], 'y', 26);
    std::memset(&r[132], 'z', 24);
    // Flags are reduced to 0 or 1 on loading, so the 9 and the 5 both come back as 1.
    r[0] = 9;
    r[260] = 5;
    CVillager& back = *g_VillagerManager.GetVillager(1);
    back.ReadSaveRecord(r.data());
    EXPECT_EQ(back.inUse, 1);
    EXPECT_EQ(back.identity.gender, 0);
    EXPECT_EQ(back.identity.headLook, 0);
    EXPECT_EQ(back.identity.bodyLook, 0);
    EXPECT_EQ(back.identity.fatherHeadLook, 0);
    EXPECT_EQ(back.needs.health, 100);
    EXPECT_EQ(back.needs.babyCount, 3);
    EXPECT_EQ(back.needs.energy, 1);
    EXPECT_EQ(back.needs.mood, 500);
    EXPECT_EQ(back.needs.disease[0], 1);
    EXPECT_EQ(back.likes.Get(0), -1);
    EXPECT_EQ(std::strlen(back.identity.firstName), 24u);
    EXPECT_EQ(std::strlen(back.identity.fatherName), 25u);
    EXPECT_EQ(std::strlen(back.identity.pregnancyFatherName), 23u);
}

// Clock fields that no game writes: the villager keeps an age it can grow from, owes at
// most one day of upkeep steps, and nothing it carries ends later than it ever could.
TEST_F(VillagerSaveRecordTest, ExtremeClockFieldsOweAtMostOneDayOfUpkeep) {
    // The jump value goes into the walk speed word at 216, and expectedJump is compared with
    // walkSpeed.
    struct Case {
        int32_t age, upkeepStep, pregnancyStart;
        uint32_t ageSeconds, lastTick, end;
        int32_t jump;
        int32_t expectedAge, expectedStep, expectedPregnancy;
        int32_t expectedJump;
    };
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    const int32_t top = CVillagerIdentity::kMaxAge;
    const int32_t day = CVillagerNeeds::kMaxUpkeepBacklog;
    // The age is limited first, and the other clocks are then measured against it. In the third
    // row step -4400 rises to 600 - day and the start of the pregnancy rises to 1. In the last row
    // step 700 and start 650 both drop to the age of 600. The fourth row is plausible throughout
    // and must pass unchanged.
    const Case cases[] = {
        {kMax, kMin, 0, UINT32_MAX, UINT32_MAX, UINT32_MAX, -40, top, top - day, 0, 30},
        {-7, kMax, kMax, 0, 0, 0, kMax, 0, 0, 0, 30},
        {600, 600 - 5000, kMin, 7, 900, 0, 300, 600, 600 - day, 1, 300},
        {600, 590, 580, 86400, 1000, 1000 + 86400, 0, 600, 590, 580, 0},
        {600, 700, 650, 0, 10, 0, 31, 600, 600, 600, 31},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> r = Write(MakeKnownVillager());
        r[1] = 0;  // at home
        kivtest::PutU32(r, 8, static_cast<uint32_t>(c.age));
        kivtest::PutU32(r, 168, c.ageSeconds);
        kivtest::PutU32(r, 172, c.lastTick);
        kivtest::PutU32(r, 176, static_cast<uint32_t>(c.upkeepStep));
        kivtest::PutU32(r, 204, static_cast<uint32_t>(c.pregnancyStart));
        kivtest::PutU32(r, 216, static_cast<uint32_t>(c.jump));
        kivtest::PutU32(r, 268 + 16, c.end);
        kivtest::PutU32(r, 304 + 8, c.end);
        CVillager& v = *g_VillagerManager.GetVillager(1);
        v.ReadSaveRecord(r.data());
        const uint32_t now = PlayNow();
        EXPECT_EQ(v.identity.age, c.expectedAge) << c.age;
        EXPECT_EQ(v.needs.upkeepStep, c.expectedStep) << c.upkeepStep;
        EXPECT_EQ(v.needs.pregnancyStart, c.expectedPregnancy) << c.pregnancyStart;
        // A start of 0 means no pregnancy, so the two babies in the record must be dropped with
        // it. Either both values are zero or neither is.
        EXPECT_EQ(v.needs.babyCount == 0, c.expectedPregnancy == 0);
        EXPECT_EQ(v.needs.walkSpeed, c.expectedJump) << c.jump;
        EXPECT_LE(v.needs.ageSeconds, CVillagerNeeds::kMaxAgeSeconds);
        EXPECT_LE(v.needs.lastTick, now);
        // The limits are measured from the current clock, so even an end of UINT32_MAX leaves a
        // disease or buff that runs out in reasonable time.
        EXPECT_LE(v.needs.diseaseEnd[4], now + CVillagerNeeds::kMaxDiseaseSeconds);
        EXPECT_LE(v.needs.buffEnd[2], now + CVillagerNeeds::kMaxBuffSeconds);

        // The first frame after the load runs the steps owed, and no more than a day's.
        v.needs.lastTick = now;
        v.needs.health = 100;
        const int32_t before = v.needs.upkeepStep;
        CLifeSimulation::UpkeepHousehold();
        EXPECT_LE(v.needs.upkeepStep - before, day);
        // The household pass has changed the villagers, so the manager is started afresh before
        // the next case fills its slots.
        g_VillagerManager.Init();
    }
}

TEST_F(VillagerSaveRecordTest, ImpossibleCareerIsCleared) {
    struct Case {
        int32_t job, level;
        bool kept;
    };
    // Jobs go up to 131 and levels from 0 to 7. The value -1 is accepted only in both fields
    // together, meaning no job. One bad field clears both: job 5 with level 8 comes back as -1 and
    // -1, and so does no job with level 3.
    const Case cases[] = {{131, 7, true}, {-1, -1, true}, {132, 0, false}, {5, 8, false}, {5, -1, false},
                          {-1, 3, false}};
    for (const Case& c : cases) {
        std::vector<uint8_t> r = Write(MakeKnownVillager());
        kivtest::PutU32(r, 320, static_cast<uint32_t>(c.job));
        kivtest::PutU32(r, 324, static_cast<uint32_t>(c.level));
        CVillager& back = *g_VillagerManager.GetVillager(1);
        back.ReadSaveRecord(r.data());
        EXPECT_EQ(back.career.job, c.kept ? c.job : -1) << c.job << "/" << c.level;
        EXPECT_EQ(back.career.level, c.kept ? c.level : -1) << c.job << "/" << c.level;
    }
}

TEST_F(VillagerSaveRecordTest, ZeroWeightsAtTheLayoutMarksDoNotTurnIntoAnOlderRecord) {
    CVillager& v = MakeKnownVillager();
    // Weights 1, 3 and 5 lie at 362, 366 and 370, exactly where the older layout keeps the empty
    // upper halves of its first three weights. Zeros there make a current record look like an
    // older one, yet it must still be read two bytes at a time. Rule 100 would come back wrong
    // with the wider step.
    for (int k : {1, 3, 5}) v.rules[k].weight = 0;
    const std::vector<uint8_t> r = Write(v);
    CVillager& back = *g_VillagerManager.GetVillager(1);
    back.ReadSaveRecord(r.data());
    EXPECT_EQ(back.rules[3].weight, 0);
    EXPECT_EQ(back.rules[5].weight, 0);
    EXPECT_EQ(back.rules[100].weight, 200);
    EXPECT_EQ(back.rules[410].weight, 510);
}

}  // namespace
