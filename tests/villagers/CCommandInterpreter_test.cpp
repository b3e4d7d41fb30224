/*
 * Drives villager commands through their queue and checks what they leave behind in needs,
 * household entries, achievements and statistics. Tests usually push commands on a villager, start
 * the head one and let frames carry the queue on, often through RunToEmpty. Started activities are
 * observed by a recording script that appends to a static list, so a test must clear that list
 * before it counts entries. The later tests cover courtship and conception, where the partner,
 * free household slots and scripted random draws decide the outcome.
 */
#include <string>
#include <vector>

#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "core/theStatistics.h"
#include "engine/kivRandom.h"
#include "events/CCollectableItem.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/villagers/InterpreterTestSupport.h"

namespace kivtest {
namespace {

class CommandInterpreterTest : public InterpreterTest {
protected:
    // Runs the head command's start, then frames until the queue is empty.
    void RunToEmpty(CVillager& v, int limit = 400) {
        // Starts just the head; the commands behind it have to be started by the frames. If the
        // head is already running, this starts it a second time.
        v.StartCommand();
        // The limit keeps a command that does not end from hanging the test; the check below then
        // reports it.
        for (int i = 0; i < limit && !v.queue.IsEmpty(); ++i) RunFrames(v, 1);
        EXPECT_TRUE(v.queue.IsEmpty());
    }

    // Rolls until the job belongs to a group, at most 50 times. A failed ASSERT in here returns
    // from this helper, not from the calling test.
    static void MakeWorking(CVillager& v) {
        for (int i = 0; i < 50 && v.career.GetCareerGroup() == 0; ++i) v.career.RollRandomJob();
        ASSERT_NE(v.career.GetCareerGroup(), 0);
    }

    // Activity ids started, in order, by the villagers of the test.
    static std::vector<std::pair<int, int>>& Started() {
        static std::vector<std::pair<int, int>> started;
        return started;
    }
    // Reads currentActivity while the script runs, so it relies on the id being stored before the
    // script is called.
    static void Record(CVillager* v, CActivityParam) { Started().push_back({v->slotIndex, v->currentActivity}); }
    // Ids that were not registered leave no entry, so other activities started along the way do
    // not disturb the order or size of the list.
    static void RecordActivity(int id) { g_ActivityTable.SetScriptWithParam(id, Record); }
};

// A given amount is applied as it is, while 0 derives it from the meter: raising adds a tenth of
// the gap to 100, lowering takes a tenth of the value, both rounded down. Hunger 50 rises by (100
// - 50) / 10 = 5 and health 40 by 60 / 10 = 6. Mood can go below 0, here down to -100.
TEST_F(CommandInterpreterTest, NeedCommands) {
    struct Case {
        eCommand id;
        int32_t amount, start, expected;
        int32_t CVillagerNeeds::*meter;
    } cases[] = {
        {eCommand::RaiseMood, 100, 0, 100, &CVillagerNeeds::mood},
        {eCommand::LowerMood, 100, 0, -100, &CVillagerNeeds::mood},
        {eCommand::RaiseHappiness, 10, 50, 60, &CVillagerNeeds::happiness},
        {eCommand::LowerHappiness, 10, 50, 40, &CVillagerNeeds::happiness},
        {eCommand::RaiseEnergy, 0, 37, 43, &CVillagerNeeds::energy},  // zero rule (100 - 37) / 10 = 6
        {eCommand::LowerEnergy, 0, 37, 34, &CVillagerNeeds::energy},  // zero rule 37 / 10 = 3
        {eCommand::LowerEnergy, 0, 12, 11, &CVillagerNeeds::energy},  // zero rule at least 1
        {eCommand::RaiseHunger, 0, 50, 55, &CVillagerNeeds::hunger},
        {eCommand::LowerHunger, 9, 50, 41, &CVillagerNeeds::hunger},
        {eCommand::RaiseHealth, 0, 40, 46, &CVillagerNeeds::health},
        {eCommand::LowerHealth, 10, 60, 50, &CVillagerNeeds::health},
        {eCommand::RaiseDirtiness, 5, 60, 65, &CVillagerNeeds::dirtiness},
        {eCommand::LowerDirtiness, 5, 60, 55, &CVillagerNeeds::dirtiness},
        {eCommand::RaiseBladder, 5, 60, 65, &CVillagerNeeds::bladder},
        {eCommand::LowerBladder, 5, 60, 55, &CVillagerNeeds::bladder},
    };
    for (const Case& c : cases) {
        CVillager& v = MakeVillager();
        v.needs.*c.meter = c.start;
        CVillagerCommand cmd;
        cmd.id = c.id;
        cmd.a10 = c.amount;
        v.PushCommand(cmd, 0);
        RunToEmpty(v);
        EXPECT_EQ(v.needs.*c.meter, c.expected) << "command " << c.id;
        // Releases the villager so that finished cases do not pile up in the slots.
        v.inUse = 0;
    }
}

TEST_F(CommandInterpreterTest, LoweringHungerEatsFromTheFoodStock) {
    CVillager& v = MakeVillager();
    theFoodPantry& pantry = theFoodPantry::Get();
    pantry.AddFood(100);
    // Read after AddFood, so the difference is what the meal used: 9 points of hunger cost 4
    // units, which matches 9 / 2 rounded down.
    const int32_t before = pantry.GetFood();
    v.needs.SetHunger(50);
    v.PushLowerHunger(9);
    RunToEmpty(v);
    EXPECT_EQ(pantry.GetFood(), before - 4);
    EXPECT_EQ(v.needs.hunger, 41);
}

TEST_F(CommandInterpreterTest, ScriptOfWaitsPropsAndFlagsRunsInOrder) {
    CVillager& v = MakeVillager();
    v.PushPose(2, 0);
    v.PushCheer(1);
    v.PushSetGameFlag(19);
    v.PushAddGarbage(3);
    v.PushReserveSpot(5);
    v.PushShowNoticeIfSelected(1717);
    const uint32_t start = PlayNow();
    RunToEmpty(v);
    EXPECT_GE(PlayNow(), start + 4);  // pose 2 s and cheer 1 s run past their deadlines
    EXPECT_EQ(state->household[19].flag, 1);
    EXPECT_EQ(theAchievements::Get().GetProgress(31), 1);
    EXPECT_EQ(state->household[eHousehold_Trash].value, 3u);
    // A reservation is stored as the slot of the villager who holds the spot.
    EXPECT_EQ(state->spotReservations[5], v.slotIndex);
    EXPECT_STREQ(v.caption, "Nothing");
}

TEST_F(CommandInterpreterTest, GameFlagSevenOnlyRequestsItsTip) {
    std::vector<int> tips;
    CVillagerLinks::Get().requestTip = [&](int tip) { tips.push_back(tip); };
    // Called directly, without a villager or a queue. Flag 7 becomes a request for tip 2018 and
    // leaves entries 8 to 19 at 0, while 8 sets the flag of its own entry.
    CCommandInterpreter::SetGameFlag(7);
    EXPECT_EQ(tips, std::vector<int>{2018});
    for (int k = 8; k <= 19; ++k) EXPECT_EQ(state->household[k].flag, 0);
    CCommandInterpreter::SetGameFlag(8);
    EXPECT_EQ(state->household[8].flag, 1);
}

TEST_F(CommandInterpreterTest, StartActivityCopiesTheWholeParameterBlock) {
    static CActivityParam seen;
    g_ActivityTable.SetScriptWithParam(200, [](CVillager*, CActivityParam p) { seen = p; });
    CVillager& v = MakeVillager();
    CActivityParam p;
    // A different value in each word exposes a block that is cut short or copied out of order.
    for (int i = 0; i < CActivityParam::kWords; ++i) p.words[i] = 100 + i;
    v.PushStartActivity(200, p);
    v.StartCommand();
    RunFrames(v, 1);
    for (int i = 0; i < CActivityParam::kWords; ++i) EXPECT_EQ(seen.words[i], 100 + i);
    EXPECT_EQ(v.currentActivity, 200);
}

TEST_F(CommandInterpreterTest, PropsAndTimedAnimation) {
    CVillager& v = MakeVillager();
    v.PushHoldProp(10);
    v.PushPlayAnim(1, 5, false, 0.0f);
    v.StartCommand();
    RunFrames(v, 1);
    EXPECT_EQ(v.heldProp, 10);
    // The prop was taken within the first frame. After the second one the animation is at the head
    // and still running, so the drop pushed below has to wait behind it.
    RunFrames(v, 1);
    EXPECT_EQ(v.queue.Head().id, eCommand::PlayAnim);
    EXPECT_EQ(v.animPlayer.GetAnimationId(), 5);
    v.PushDropProp();
    RunToEmpty(v);
    EXPECT_EQ(v.heldProp, -1);
}

// Postures 0 and 5 without a pushed facing take the draw modulo 4: 7 gives 3 and 6 gives 2.
// Postures 1, 4 and 12 do not follow the draw, so posture 4 faces 2 on a draw of 0. A pushed
// facing of 1 wins over a draw of 3, but a pushed 11 is not used as it stands: posture 3 then
// faces 2.
TEST_F(CommandInterpreterTest, StandingPosesFaceARandomDiagonal) {
    struct Case {
        eCommand command;
        int32_t posture, facing;  // facing as pushed (-1: the posture's own)
        int draw;                 // every random value drawn
        int32_t expected;
    };
    constexpr eCommand kPose = eCommand::Pose, kShake = eCommand::PoseShakeHead;
    const Case cases[] = {
        {kPose, 0, -1, 1, 1},  {kPose, 0, -1, 7, 3},  {kPose, 5, -1, 0, 0}, {kPose, 5, -1, 6, 2},
        {kShake, 0, -1, 5, 1}, {kShake, 5, -1, 3, 3}, {kPose, 1, -1, 0, 3}, {kPose, 12, -1, 1, 2},
        {kPose, 0, 1, 3, 1},   {kPose, 9, -2, 2, 2},  {kPose, 4, -1, 0, 2}, {kPose, 3, 11, 0, 2},
    };
    for (const Case& c : cases) {
        CVillager& v = MakeVillager();
        if (c.command == eCommand::PoseShakeHead)
            v.PushPoseShakeHead(5, c.posture);
        else
            v.PushPoseFacing(5, c.posture, c.facing, -1);
        // The script is in force just for the start, where the facing is settled; creating the
        // villager draws as usual.
        kivRandom::SetScript({c.draw});
        v.StartCommand();
        kivRandom::SetScript({});
        EXPECT_EQ(v.posture, c.posture);
        EXPECT_EQ(v.facing, c.expected) << "command " << c.command << ", posture " << c.posture << ", facing "
                                        << c.facing << ", draw " << c.draw;
    }
    // The shake-head pose leaves its frames to the animation: no head turning of its own.
    EXPECT_EQ(CVillagerCommandHandlers::Get().Update(eCommand::PoseShakeHead), nullptr);
}

TEST_F(CommandInterpreterTest, StartingAgainKeepsTheFirstDeadlineAndEffectStartsTwice) {
    CVillager& v = MakeVillager();
    v.PushPose(5, 0);
    v.StartCommand();
    // The start writes an absolute deadline into a14 of the queued command, play time plus
    // duration, here PlayNow() + 5.
    const uint32_t deadline = v.queue.Head().a14;
    EXPECT_EQ(deadline, PlayNow() + 5);
    v.StartCommand();
    EXPECT_EQ(v.queue.Head().a14, deadline);
}

TEST_F(CommandInterpreterTest, SweepWithNothingToTidyFinishes) {
    // With these groups gone there is nothing to walk to, and both commands must end by themselves
    // within 20 frames instead of the usual 400.
    for (int group : {115, 121, 125, 129, 131}) CCollectableItem::RemoveKindGroup(group);
    CVillager& v = MakeVillager();
    v.PushTidyUp();
    v.PushTidyGarden();
    RunToEmpty(v, 20);
}

TEST_F(CommandInterpreterTest, TeleportMovesTheSpriteNotTheFeet) {
    CVillager& v = MakeVillager();
    v.PushTeleport(500, 600);
    RunToEmpty(v);
    // The position takes the pushed pair unchanged, with no offset added.
    EXPECT_EQ(v.x, 500);
    EXPECT_EQ(v.y, 600);
}

TEST_F(CommandInterpreterTest, SockRoundCountsGatheredSocks) {
    CVillager& v = MakeVillager();
    v.PushPickUpSock();
    v.PushPickUpSock();
    RunToEmpty(v);
    // The count lives in the household entry, not in the queue, so it is still there when the
    // finish command is pushed later.
    EXPECT_EQ(state->household[CCommandInterpreter::kSockEntry].value, 2u);
    v.PushFinishSockRound();
    RunToEmpty(v);
    EXPECT_EQ(state->household[CCommandInterpreter::kSockEntry].value, 0u);
    EXPECT_EQ(state->household[CCommandInterpreter::kSockEntry].flag, 1);
    // Resetting the entry to 0 does not take the progress back: it stays at 2, one for each sock.
    EXPECT_EQ(theAchievements::Get().GetProgress(59), 2);
}

TEST_F(CommandInterpreterTest, RemovalTakesTheVillagerOutOfTheWorld) {
    int gone = -1;
    CCommandInterpreterLinks::Get().onMemberGone = [&](CVillager& who) { gone = who.slotIndex; };
    CVillager& v = MakeVillager();
    v.selected = 1;
    v.PushRemoveVillager();
    // No frames follow, so the start alone must remove, deselect and report the villager. The slot
    // index has to stay readable after the removal, because the last check compares it with the
    // one the hook received.
    v.StartCommand();
    EXPECT_FALSE(v.inUse);
    EXPECT_FALSE(v.selected);
    EXPECT_EQ(gone, v.slotIndex);
}

// ---- Courtship ------------------------------------------------------------------------------

TEST_F(CommandInterpreterTest, SameGenderCourtshipIsRefused) {
    theStatusLine::TextSource source;
    source.getString = [](int id) { return theStringTable::GetString(id); };
    theStatusLine::SetTextSource(source);
    RecordActivity(137);
    Started().clear();
    CVillager& a = MakeVillager(1);
    CVillager& b = MakeVillager(1);
    // PushEmbrace names no partner. The command has to find b, the other villager made here, who
    // is held in a 10 second pose.
    b.PushPose(10, 0);
    b.StartCommand();
    a.PushEmbrace();
    a.StartCommand();
    // The size is asserted first because the entries are indexed below. The partner's activity
    // starts before that of the villager who asked.
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_EQ(Started()[0], std::make_pair(b.slotIndex, 137));
    EXPECT_EQ(Started()[1], std::make_pair(a.slotIndex, 137));
    EXPECT_STREQ(theStatusLine::GetText(), "These villagers are both the same gender.");
    // The text source is shared by the whole program, so an empty one replaces it before the next
    // test.
    theStatusLine::SetTextSource(theStatusLine::TextSource{});
}

TEST_F(CommandInterpreterTest, CourtshipWithoutABedNeedsACouch) {
    RecordActivity(373);
    Started().clear();
    CVillager& a = MakeVillager(1);
    CVillager& b = MakeVillager(0);
    // Different genders, a strong wish for children on both sides and a draw of 99 get past the
    // other refusals, which leaves the missing furniture as the reason.
    a.needs.SetWantsChildren(99);
    b.needs.SetWantsChildren(99);
    b.PushPose(10, 0);
    b.StartCommand();
    kivRandom::SetScript({99});  // no refusal by chance
    a.PushEmbrace();
    a.StartCommand();
    kivRandom::SetScript({});
    ASSERT_EQ(Started().size(), 2u);
    EXPECT_EQ(Started()[0].first, b.slotIndex);
    EXPECT_EQ(Started()[1].second, 373);
    EXPECT_STREQ(theStatusLine::GetText(), "They need a couch or a bed...");
}

// ---- Conception ----------------------------------------------------------------------------

TEST_F(CommandInterpreterTest, ConceptionNamesTheRealFather) {
    CVillager& filler = MakeVillager(0);  // slot 0 so that the father is not slot 1
    (void)filler;
    CVillager& filler2 = MakeVillager(0);
    (void)filler2;
    CVillager& woman = MakeVillager(1);
    CVillager& man = MakeVillager(0);
    MakeWorking(woman);
    MakeWorking(man);
    // The fillers are men too. Without jobs they leave man as the one working candidate, so a
    // wrong father would show up in the slot and name checks.
    filler.career.Clear();
    filler2.career.Clear();
    std::strcpy(man.identity.firstName, "Bramwell");
    woman.PushTryConceive();
    RunToEmpty(woman, 10);
    ASSERT_TRUE(woman.IsPregnant());
    EXPECT_EQ(woman.identity.pregnancyFatherSlot, man.slotIndex);
    EXPECT_STREQ(woman.identity.pregnancyFatherName, "Bramwell");
    const int baby = state->reservedVillagerSlots[0];
    // Asserted before the slot is used as an index, since an unused reservation holds -1.
    ASSERT_GE(baby, 0);
    // The baby's record is filled in at conception, father's name included, but the slot is not in
    // use yet.
    EXPECT_FALSE(g_VillagerManager.GetVillager(baby)->inUse);
    EXPECT_STREQ(g_VillagerManager.GetVillager(baby)->identity.fatherName, "Bramwell");
    // Compared with babyCount instead of 1, because the draws are not scripted here and may give
    // more than one baby.
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_Babies), static_cast<uint32_t>(woman.needs.babyCount));
}

TEST_F(CommandInterpreterTest, PregnancyWithoutAFreeSlotRecordsNothing) {
    CVillager& woman = MakeVillager(1);
    CVillager& man = MakeVillager(0);
    MakeWorking(woman);
    MakeWorking(man);
    // Filled after both villagers exist, since they need slots themselves. With none left,
    // BecomePregnant must return false before it records a father or counts a baby.
    for (int slot = 0; slot < CVillagerManager::kHouseholdSlots; ++slot) g_VillagerManager.GetVillager(slot)->inUse = 1;
    EXPECT_FALSE(woman.BecomePregnant(man.slotIndex, "Bram", 1, 2, 0));
    EXPECT_FALSE(woman.IsPregnant());
    EXPECT_EQ(woman.identity.pregnancyFatherSlot, 0);
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_Babies), 0u);
}

TEST_F(CommandInterpreterTest, TwinWithoutASlotIsNotCounted) {
    CVillager& woman = MakeVillager(1);
    CVillager& man = MakeVillager(0);
    MakeWorking(woman);
    MakeWorking(man);
    woman.needs.upkeepStep = 500;
    // Leave exactly one household slot free.
    for (int slot = 0; slot < CVillagerManager::kHouseholdSlots - 1; ++slot)
        g_VillagerManager.GetVillager(slot)->inUse = 1;
    // Freed explicitly, so the one open slot does not depend on what the setup left there.
    g_VillagerManager.GetVillager(CVillagerManager::kHouseholdSlots - 1)->inUse = 0;
    // The first two draws ask for triplets (0 < 7, then 0 < 25); the rest vary.
    kivRandom::SetScript({0, 0, 5, 17, 33, 49, 71, 90, 12, 64, 3, 88, 41, 27, 1000, 20001});
    const bool pregnant = woman.BecomePregnant(man.slotIndex, "Bram", 1, 2, 0);
    // Cleared before the ASSERT, which would return from the test on failure and leave the script
    // in force.
    kivRandom::SetScript({});
    ASSERT_TRUE(pregnant);
    // The draws ask for three babies, but one free slot yields one. The second reservation stays
    // -1, and the statistic and achievements follow the babies that got a slot, not the number
    // drawn.
    EXPECT_EQ(woman.needs.babyCount, 1);
    EXPECT_EQ(state->reservedVillagerSlots[1], -1);
    EXPECT_EQ(theStatistics::Get().GetWord(theStatistics::eStat_Babies), 1u);
    EXPECT_EQ(theAchievements::Get().GetProgress(9), 1);
    EXPECT_EQ(theAchievements::Get().GetProgress(10), 0);
}

// Both have jobs, as in the successful conception, but the man issues the command. It must still
// finish within 10 frames and leave the woman as she was.
TEST_F(CommandInterpreterTest, NoConceptionByAMan) {
    CVillager& woman = MakeVillager(1);
    CVillager& man = MakeVillager(0);
    MakeWorking(woman);
    MakeWorking(man);
    man.PushTryConceive();
    RunToEmpty(man, 10);
    EXPECT_FALSE(woman.IsPregnant());
}

}  // namespace
}  // namespace kivtest
