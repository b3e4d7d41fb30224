/*
 * Starts social activities by number and checks what they say, which branch they take and what
 * they leave in the villager's queue, caption and the status line. The recorder also sees phrases
 * the queue refused, so counts taken from it measure what a script said, while checks on the queue
 * show what was kept. The sit-a-while duration and the status line are shared state outside the
 * villagers, so the fixture resets both before and after each test. Tests that depend on a draw
 * either script it, accept a range or repeat the run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "activities/SocialScripts.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/activities/ScriptTestSupport.h"

namespace kivtest {
namespace {

// These ids go into a villager's likes and dislikes and have to match the ones activity 365 looks
// up, or its branches would not be reached.
constexpr int kTopicDancing = 31;
constexpr int kTopicJumping = 38;

class SocialScriptTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // A duration left by an earlier test would be reused, so it is dropped before the first
        // activity 375 draws one.
        ResetSitAWhileDuration();
        // The status line gets its text through these two functions; the test of activity 369
        // expects a real sentence from the string table.
        theStatusLine::SetTextSource({&theStringTable::GetString, &theStringTable::FormatString});
        theStatusLine::Clear();
    }
    void TearDown() override {
        ResetSitAWhileDuration();
        theStatusLine::Clear();
        ScriptWorldTest::TearDown();
    }

    // Seconds of the pose-0 waits before the first walk.
    int WaitBeforeWalking() const {
        int seconds = 0;
        for (const auto& s : recorder.phrases) {
            // Waits after the first walk are not counted. If the script never walks, the sum
            // covers all its pose-0 waits.
            if (s.phrase.kind == ePhrase::Walk) break;
            if (s.phrase.kind == ePhrase::Pose && s.phrase.a == 0) seconds += s.phrase.b;
        }
        return seconds;
    }
    int Count(ePhrase kind, eCommand command) const {
        int n = 0;
        // The condition adds 1 or 0, and refused phrases count too, so a long run of jumps is
        // counted in full even if the queue fills up.
        for (const auto& s : recorder.phrases) n += s.phrase.kind == kind && s.phrase.command == command;
        return n;
    }
};

TEST_F(SocialScriptTest, DancingDislikeWinsOverALikedJump) {
    struct Case {
        const char* what;
        bool dislikesDancing;
        bool likesJumping;
        int jumps;  // -1: nothing but a clearing
    } cases[] = {
        {"dislikes dancing and likes jumping", true, true, -1},
        {"likes jumping", false, true, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVillager& v = AddVillager(0);
        // Both lists are emptied because the cases reuse slot 0, and the first case's dislike
        // would otherwise decide the second.
        v.likes.Clear();
        v.dislikes.Clear();
        if (c.dislikesDancing) v.dislikes.Add(kTopicDancing);
        if (c.likesJumping) v.likes.Add(kTopicJumping);
        v.PushWork(9);
        v.SetCaption("Busy");
        recorder.Clear();
        v.StartActivity(365);
        if (c.jumps < 0) {
            // Stops the test here on a wrong count, since the next line reads element 0.
            ASSERT_EQ(recorder.phrases.size(), 1u);
            EXPECT_EQ(recorder.phrases[0].phrase.kind, ePhrase::ClearQueue);
            EXPECT_TRUE(v.IsQueueEmpty());
            continue;
        }
        EXPECT_EQ(Count(ePhrase::Move, eCommand::Jump), c.jumps);
        EXPECT_EQ(recorder.phrases.back().phrase.kind, ePhrase::Start);
    }
}

// The first villager's activity draws the duration, 10 to 19, and the second one's reuses it. The
// recorder is not cleared in between, so it holds one pose from each, in starting order.
TEST_F(SocialScriptTest, SitAWhileSharesOneDurationAcrossVillagers) {
    CVillager& a = AddVillager(0);
    CVillager& b = AddVillager(1);
    a.StartActivity(375);
    const int32_t t = SitAWhileDuration();
    EXPECT_GE(t, 10);
    EXPECT_LE(t, 19);
    kivRandom::Seed(99);  // a different generator state changes nothing
    b.StartActivity(375);
    const auto poses = recorder.Of(ePhrase::Pose);
    ASSERT_EQ(poses.size(), 2u);
    EXPECT_EQ(poses[0].b, t);
    EXPECT_EQ(poses[1].b, t);
    EXPECT_EQ(SitAWhileDuration(), t);
}

// The couple's try: the man waits 2 s for d = 1 and 1 s for d = 0; the woman 1 s only for d = 0.
TEST_F(SocialScriptTest, MakeBabyWaitsByGenderAndDraw) {
    // The second point fixes the effect's place checked below: 760 - 40 = 720 and 720 - 40 = 680.
    g_VillagerManager.SetConceptionPoints({700, 700}, {760, 720});
    struct Case {
        int gender;
        int d;
        int wait;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gender " << c.gender << " d " << c.d);
        CVillager& v = AddVillager(0, 400, c.gender);
        // Scripted values are cycled, so every draw in the activity gives d. They are set after
        // the spawn and taken back right after the run, which leaves all other draws to the seeded
        // generator.
        Draws({c.d});
        recorder.Clear();
        v.StartActivity(358);
        Draws({});
        EXPECT_EQ(WaitBeforeWalking(), c.wait);
        EXPECT_EQ(recorder.Captions(), std::vector<int>{631});
        // The couple's effect goes to the place the embrace check stored: B - (40, 40).
        const auto moves = recorder.Of(ePhrase::Effect);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves[0].command, eCommand::MoveEffect);
        EXPECT_EQ((WorldPoint{moves[0].b, moves[0].c}), (WorldPoint{720, 680}));
        EXPECT_EQ(Count(ePhrase::Other, eCommand::TryConceive), 1);  // the try itself
        EXPECT_EQ(recorder.phrases.back().phrase.kind, ePhrase::Start);
    }
}

TEST_F(SocialScriptTest, MakeBabyOnASeatWantsAProperBedWhenNoneIsFree) {
    struct Case {
        const char* what;
        bool seat;
        bool full;
    } cases[] = {{"seats full", true, true}, {"no seat at all", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        // The reading seat is what the script looks for; Seat19 gives the object its single user
        // slot, which villager 5 takes in the full case.
        if (c.seat) PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 800, 800);
        if (c.full) {
            AddVillager(5, 400, 0, 3, 820, 820);
            FurnitureUsePoint p;
            ASSERT_TRUE(g_furnitureManager.ReserveUsePoint(Code(eSpot::ReadingSeat), 5, p, true, 0, false));
        }
        CVillager& v = AddVillager(0);
        v.PushWork(9);
        recorder.Clear();
        v.StartActivity(359);
        EXPECT_EQ(recorder.Captions(), (std::vector<int>{631, 632}));
        EXPECT_STREQ(v.caption, "They need a proper bed");
        // With full seats the earlier work stays and the head shake joins it, making 2 commands.
        // With no seat the queue is cleared first, so only the head shake remains.
        ASSERT_EQ(v.queue.Count(), c.full ? 2 : 1);
        const CVillagerCommand& shake = v.queue.At(v.queue.Count() - 1);
        EXPECT_EQ(shake.id, eCommand::PoseShakeHead);
        EXPECT_EQ(Count(ePhrase::ClearQueue, eCommand::Empty), c.full ? 0 : 1);
    }
}

TEST_F(SocialScriptTest, PoolSeatingPlaysBothSetsOverRuns) {
    std::set<std::string> seats;
    CVillager& v = AddVillager(0);
    // One run shows only the set its draw picked, so names are gathered over 20 runs. The seed set
    // in SetUp makes the outcome repeatable, and comparing whole sets also rejects any third chair
    // animation.
    for (int run = 0; run < 20; ++run) {
        recorder.Clear();
        v.ClearCommandQueue(false);
        v.StartActivity(368);
        for (const std::string& name : recorder.AnimNames())
            if (name.rfind("Sit In Chair", 0) == 0) seats.insert(name);
    }
    EXPECT_EQ(seats, (std::set<std::string>{"Sit In Chair NE", "Sit In Chair NW"}));
}

TEST_F(SocialScriptTest, PacingLeavesItsWalksForTheQueueToStart) {
    CVillager& v = AddVillager(0);
    v.SetCaption("Busy");
    v.StartActivity(355);
    EXPECT_EQ(Count(ePhrase::Walk, eCommand::WalkTo), 5);
    // Unlike activities 358 and 365, which end with a Start phrase, this one says none and also
    // leaves the caption alone.
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
    EXPECT_STREQ(v.caption, "Busy");
}

TEST_F(SocialScriptTest, RunAwayAndConfusedReadOnlyValidStringIds) {
    CVillager& v = AddVillager(0);
    v.SetCaption("Busy");
    // The parameter is a string id: 1808 has a row and becomes the caption. Further down, -5 has
    // none, so the caption set before the call must survive.
    v.StartActivity(361, CActivityParam::FromInt(1808));
    EXPECT_STREQ(v.caption, "Running away");
    EXPECT_EQ(recorder.Of(ePhrase::Walk).front().c, 350);

    v.SetCaption("Busy");
    v.StartActivity(361, CActivityParam::FromInt(-5));
    EXPECT_STREQ(v.caption, "Busy");

    // The status line only for the selected villager.
    for (bool selected : {false, true}) {
        // Emptied on each pass, so any text found afterwards comes from this run. The caption
        // changes either way; only the status line depends on selection.
        theStatusLine::Clear();
        v.selected = selected;
        v.StartActivity(369, CActivityParam::FromInt(1681));
        EXPECT_STREQ(v.caption, "Confused");
        EXPECT_EQ(std::string(theStatusLine::GetText()), selected ? "Trash can is already full!" : "");
    }
    // Villagers live in the global manager and outlast the test, so the selection is taken back.
    v.selected = 0;
}

TEST_F(SocialScriptTest, PonderingWalksSlowlyAndHumsOnlyWhilePregnant) {
    for (bool pregnant : {false, true}) {
        CVillager& v = AddVillager(0, 400, 1);
        // A start of 0 means not pregnant; any other value, such as 5, switches the script to the
        // slower walks and sound 0.
        v.needs.pregnancyStart = pregnant ? 5 : 0;
        recorder.Clear();
        v.StartActivity(377);
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) EXPECT_EQ(p.c, pregnant ? 140 : 200);
        EXPECT_EQ(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 0), pregnant);
    }
}

}  // namespace
}  // namespace kivtest
