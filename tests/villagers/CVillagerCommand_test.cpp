/*
 * Exercises a villager's command queue from the typed pushes through starting, updating and
 * popping to clearing. A command's a14 first holds a limit in seconds; starting it turns that into
 * a deadline on the play clock, and UpdateQueue pops the head once the deadline has passed and
 * starts the next one. An empty queue instead leads to an autonomous decision a second later.
 * Clearing does more than empty the queue: it also touches motion, caption, reservations, feet
 * position and, for a visitor, presence in the world. The tests share global managers, links and
 * the walk map, so the fixture sets up villager 0 afresh each time.
 */
#include "villagers/CVillagerCommand.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/villagers/VillagerTestSupport.h"
#include "villagers/CAnimationLibrary.h"
#include "world/CWalkMap.h"

namespace {

// Runs villager 0 with a pose handler that only records. The handler captures nothing, so it
// writes to a static vector, which SetUp must empty because it outlives each test.
class CommandQueueTest : public kivtest::VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        v = g_VillagerManager.GetVillager(0);
        v->inUse = 1;
        updates.clear();
        auto& h = CVillagerCommandHandlers::Get();
        // The pose keeps its timed start and notes every update it gets.
        h.Update(eCommand::Pose) = [](CVillager&, CVillagerCommand& c, uint32_t) { updates.push_back(c.a10); };
    }

    // Builds a raw command whose a10 serves as a tag. The tests read the tag back to see which
    // command sits in which slot.
    static CVillagerCommand Command(eCommand id, uint32_t seconds, int32_t tag = 0) {
        CVillagerCommand c;
        c.id = id;
        c.a14 = seconds;
        c.a10 = tag;
        return c;
    }

    CVillager* v = nullptr;
    static std::vector<int32_t> updates;
};
std::vector<int32_t> CommandQueueTest::updates;

TEST_F(CommandQueueTest, AppendsFillTheFirstFreeSlot) {
    // The second argument 0 appends. Tags 1, 2, 3 become 2, 3 after the pop, and the next append
    // makes 2, 3, 4; the slot after them must be blank, with no limit left over.
    for (int32_t tag : {1, 2, 3}) v->PushCommand(Command(eCommand::Pose, 5, tag), 0);
    v->PopCommand(false);
    v->PushCommand(Command(eCommand::Pose, 5, 4), 0);
    ASSERT_EQ(v->queue.Count(), 3);
    EXPECT_EQ(v->queue.At(0).a10, 2);
    EXPECT_EQ(v->queue.At(2).a10, 4);
    EXPECT_EQ(v->queue.At(3).id, eCommand::Empty);
    EXPECT_EQ(v->queue.At(3).a14, 0u);
}

TEST_F(CommandQueueTest, FullQueueKeeps225Commands) {
    for (int32_t i = 0; i < 225; ++i) ASSERT_TRUE(v->PushCommand(Command(eCommand::Pose, 5, i), 0));
    EXPECT_FALSE(v->PushCommand(Command(eCommand::Pose, 5, 999), 0));  // the 226th append is lost
    EXPECT_EQ(v->queue.At(224).a10, 224);

    // The result is false although the command did go in: it reports that something was lost, here
    // tag 224, and not that this push was refused.
    EXPECT_FALSE(v->PushCommand(Command(eCommand::Pose, 5, -7), 1));  // at the head: the last one goes
    EXPECT_EQ(v->queue.Count(), 225);
    EXPECT_EQ(v->queue.At(0).a10, -7);
    EXPECT_EQ(v->queue.At(1).a10, 0);
    EXPECT_EQ(v->queue.At(224).a10, 223);
    EXPECT_NE(ReadLog().find("Command queue of villager 0 is full"), std::string::npos);
}

// A slot's next villager starts with nothing lost: its own full queue is logged too.
TEST_F(CommandQueueTest, AVillagerInAResetSlotLogsItsOwnFullQueue) {
    auto fill = [&] {
        // One push more than the 225 slots, so every fill overflows exactly once.
        for (int32_t i = 0; i < 226; ++i) v->PushCommand(Command(eCommand::Pose, 5, i), 0);
    };
    fill();
    v->Reset();
    v->inUse = 1;
    fill();
    const std::string log = ReadLog();
    const std::string line = "Command queue of villager 0 is full";
    const size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos);
    // The search continues after the first match, so the message must appear a second time, from
    // the fill after the reset.
    EXPECT_NE(log.find(line, first + line.size()), std::string::npos) << log;
}

TEST_F(CommandQueueTest, DeadlinesOfStartedCommands) {
    struct Case {
        uint32_t limit;
        uint32_t startAt;
        uint32_t restartAt;  // 0: started once
        uint32_t deadline;
    };
    const Case cases[] = {
        {5, 1000, 0, 1005},     // a limit becomes now + limit
        {5, 1000, 1002, 1005},  // a restart keeps the first deadline
        {0, 1000, 0, 1000},     // a limit of 0 expires one second later
        {30, 5000, 5029, 5030},
    };
    for (const Case& c : cases) {
        // Drops the command of the previous case; without this the new pose would wait behind it
        // and the checks on the head would read the old deadline.
        v->ClearCommandQueue(true);
        v->PushPose(c.limit, 0);
        SetPlayNow(c.startAt);
        v->StartCommand();
        if (c.restartAt) {
            SetPlayNow(c.restartAt);
            // With limit 5, a start at 1000 and another at 1002 must still give 1005, not 1007.
            // Starting the same head twice may not extend it.
            v->StartCommand();
        }
        const CVillagerCommand& head = v->queue.Head();
        EXPECT_EQ(head.a14, c.deadline) << c.limit << " at " << c.startAt;
        // Expiry is strict: the command still runs in the second of its deadline and counts as
        // expired one second later. That is why a limit of 0 lasts into the next second.
        EXPECT_FALSE(head.IsExpired(c.deadline));
        EXPECT_TRUE(head.IsExpired(c.deadline + 1));
    }
}

TEST_F(CommandQueueTest, ExpiredHeadIsPoppedBeforeAnyUpdate) {
    // This head is already marked finished when it is pushed, so the first UpdateQueue must pop it
    // without calling its update handler.
    v->PushCommand(Command(eCommand::Pose, CVillagerCommand::kFinished, 1), 0);
    v->PushCommand(Command(eCommand::Pose, 5, 2), 0);
    v->UpdateQueue();
    EXPECT_TRUE(updates.empty());          // nothing else happened in that frame
    EXPECT_EQ(v->queue.Head().a10, 2);
    EXPECT_EQ(v->queue.Head().a14, 1005u);  // the next one was started
    v->UpdateQueue();
    // Only tag 2 is recorded: the finished pose was never updated, and the second one gets its
    // first update a frame after it was started.
    EXPECT_EQ(updates, std::vector<int32_t>{2});
}

TEST_F(CommandQueueTest, OneShotCommandHoldsTheHeadForTwoFrames) {
    v->PushHoldProp(12);
    v->PushPose(5, 0);
    v->StartCommand();  // frame 0: started
    v->UpdateQueue();   // frame 1: updated and finished
    EXPECT_EQ(v->queue.Head().id, eCommand::HoldProp);
    // The update marks the prop command finished but leaves it in place, so whatever is queued
    // behind it starts one frame later.
    EXPECT_EQ(v->queue.Head().a14, CVillagerCommand::kFinished);
    v->UpdateQueue();  // frame 2: popped, the pose starts
    EXPECT_EQ(v->queue.Head().id, eCommand::Pose);
    EXPECT_EQ(v->queue.Head().a14, 1005u);
}

TEST_F(CommandQueueTest, UnstartedHeadWithAPastLimitCountsAsExpired) {
    // Neither pose is started, so the head's a14 is still the bare limit 5, which reads as a time
    // long before 1000. Code that fills an empty queue has to call StartCommand, or the first
    // command is lost this way.
    v->PushPose(5, 0);
    v->PushPose(7, 0);
    v->UpdateQueue();  // 5 < now: popped, and the one behind is started normally
    EXPECT_EQ(v->queue.Count(), 1);
    EXPECT_EQ(v->queue.Head().a14, 1007u);
}

TEST_F(CommandQueueTest, LastPopLeavesCaptionNothing) {
    v->PushCommand(Command(eCommand::Pose, CVillagerCommand::kFinished), 0);
    v->SetCaption("Busy");
    v->UpdateQueue();
    EXPECT_TRUE(v->IsQueueEmpty());
    // Running out of commands sets the caption to "Nothing", whereas ClearCommandQueue leaves it
    // empty.
    EXPECT_STREQ(v->caption, "Nothing");
}

TEST_F(CommandQueueTest, IdleVillagerDecidesOneClockSecondLater) {
    static int decisions = 0;
    // The counter is static so that the captureless lambda can reach it, and it is set to 0 again
    // in case the test runs more than once in a process.
    decisions = 0;
    CVillagerLinks::Get().chooseAutonomousActivity = [](CVillager&) { ++decisions; };
    // The first update with an empty queue only sets the decision time to 1001. The second, still
    // at 1000, must not decide.
    v->UpdateQueue();
    EXPECT_EQ(v->nextDecisionTime, 1001u);
    v->UpdateQueue();
    EXPECT_EQ(decisions, 0);
    SetPlayNow(1001);
    v->UpdateQueue();
    EXPECT_EQ(decisions, 1);
    // The time is back to 0 after the decision, and the villager has been put into a fixed stance:
    // posture 16, body pose 46 and facing 6.
    EXPECT_EQ(v->nextDecisionTime, 0u);
    EXPECT_EQ(v->posture, 16);
    EXPECT_EQ(v->bodyPose, 46);
    EXPECT_EQ(v->facing, 6);
}

TEST_F(CommandQueueTest, PausedVillagerIsNotAskedAndPopClearsThePause) {
    static int decisions = 0;
    decisions = 0;
    CVillagerLinks::Get().chooseAutonomousActivity = [](CVillager&) { ++decisions; };
    v->autonomyPaused = 1;
    // The decision is already due at the current time, so only the pause can hold it back.
    v->nextDecisionTime = 1000;
    v->UpdateQueue();
    EXPECT_EQ(decisions, 0);
    v->PushPose(1, 0);
    v->PopCommand(false);
    EXPECT_EQ(v->autonomyPaused, 0);
}

TEST_F(CommandQueueTest, ClearingAVisitorTakesItOutOfTheWorld) {
    static std::vector<int> stopped;
    stopped.clear();
    CVillagerLinks::Get().stopEnvironmentEffect = [](int effect) { stopped.push_back(effect); };
    // Slot 31 is treated as a visitor, unlike villager 0.
    CVillager* visitor = g_VillagerManager.GetVillager(31);
    visitor->inUse = 1;
    visitor->PushPose(5, 0);
    visitor->ClearCommandQueue(false);
    EXPECT_EQ(visitor->inUse, 0);
    // A visitor who is removed keeps the pose in the queue: this path ends its use of the slot and
    // stops ten effects, in the order listed, but does not clear the queue.
    EXPECT_EQ(visitor->queue.Count(), 1);
    EXPECT_EQ(stopped, (std::vector<int>{61, 68, 69, 65, 66, 67, 64, 63, 62, 70}));

    visitor->inUse = 1;
    visitor->ClearCommandQueue(true);  // keeping the visitor just clears
    EXPECT_EQ(visitor->inUse, 1);
    EXPECT_TRUE(visitor->IsQueueEmpty());
}

TEST_F(CommandQueueTest, ClearingOnABlockedCellMovesTheFeet) {
    v->SetFeetPos(800, 800);
    int row, column;
    CWalkMap::PixelToCell(800, 800, row, column);
    // Blocks the cell under the feet, which is what makes ClearCommandQueue move the villager.
    g_WalkMap.SetCell(row, column, true, 2, 0, 0, 0);
    v->PushWalkStraightTo(640, 720, 200);
    v->ClearCommandQueue(false);
    // With a walk in the queue, its target becomes the new position.
    EXPECT_EQ(v->GetFeetPos(), (WorldPoint{640, 720}));

    v->SetFeetPos(800, 800);
    // A pose has no target to fall back on, so the villager must be put on some unblocked spot
    // instead, within 500 pixels sideways.
    v->PushPose(3, 0);
    v->ClearCommandQueue(false);
    const WorldPoint feet = v->GetFeetPos();
    EXPECT_FALSE(g_WalkMap.IsBlocked(feet.x, feet.y));
    EXPECT_LE(std::abs(feet.x - 800), 500);
    // The walk map is global, so the blocked cell is opened again.
    g_WalkMap.SetCode(row, column, 0);
}

TEST_F(CommandQueueTest, ClearResetsMotionCaptionAndReservations) {
    // A reservation stores the index of the villager holding it, so 0 is villager 0 and -1 is
    // free.
    state->spotReservations[5] = 0;
    state->spotReservations[51] = 0;
    v->PushPose(5, 0);
    v->SetCaption("Dancing");
    v->vx = 30;
    v->verticalOffset = 12;
    v->posture = 9;
    v->ClearCommandQueue(false);
    EXPECT_TRUE(v->IsQueueEmpty());
    EXPECT_STREQ(v->caption, "");
    EXPECT_EQ(v->vx, 0);
    EXPECT_EQ(v->verticalOffset, 0);
    EXPECT_EQ(v->posture, 0);
    EXPECT_EQ(state->spotReservations[5], -1);
    EXPECT_EQ(state->spotReservations[51], 0);  // entry 51 only goes with the whole table
}

TEST_F(CommandQueueTest, TypedPushesFillTheirWords) {
    CActivityParam p;
    // A different value in each word would expose words that are swapped or shifted on the way
    // through the command.
    for (int i = 0; i < CActivityParam::kWords; ++i) p.words[i] = 100 + i;
    v->PushStartActivity(361, p);
    const CVillagerCommand& c = v->queue.Head();
    EXPECT_EQ(c.id, eCommand::StartActivity);
    EXPECT_EQ(c.a1, 361);
    int32_t words[8];
    c.GetParamWords(words);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(words[i], 100 + i);

    v->PushPlaySound(12, 0.5f, 2);
    // The volume-like second argument travels as the bits of a float in an integer word, so it has
    // to be read back through BitsFloat.
    EXPECT_EQ(CVillagerCommand::BitsFloat(v->queue.At(1).a2), 0.5f);

    v->PushWalkStraightTo(10, 20, 300);  // always at the head
    EXPECT_EQ(v->queue.Head().id, eCommand::WalkStraightTo);
    EXPECT_EQ(v->queue.Head().a1, 300);

    // The count is also the index of the next append. Three commands are queued, so the mail check
    // lands in slot 3, "Cheer" in 4 and the object in 5.
    const int before = v->queue.Count();
    v->PushPlayAnimByName(3, "No Such Animation", false, 0.0f);  // pushes nothing
    EXPECT_EQ(v->queue.Count(), before);
    // An unknown name is handled differently here: the animation push drops the command, while the
    // mail check is queued all the same and carries -1.
    v->PushCheckMail(3, "No Such Animation", true, 0.0f);  // pushes the index -1
    EXPECT_EQ(v->queue.At(before).id, eCommand::CheckMail);
    EXPECT_EQ(v->queue.At(before).a1, -1);
    EXPECT_EQ(v->queue.At(before).a2, 1);
    v->PushPlayAnimByName(3, "Cheer", false, 0.0f);
    EXPECT_EQ(v->queue.At(before + 1).a1, g_animationLibrary.FindAnimation("Cheer"));

    CVillagerLinks::Get().isObjectInUse = [](int serial) { return serial == 7; };
    // Object 7 is reported as in use, so nothing is queued for it; object 8 is free and goes in.
    v->PushUseObject(7, 2);
    EXPECT_EQ(v->queue.Count(), before + 2);
    v->PushUseObject(8, 2);
    EXPECT_EQ(v->queue.At(before + 2).a10, 8);
    EXPECT_EQ(v->queue.At(before + 2).a11, 2);
}

TEST_F(CommandQueueTest, ReplanFallsBackToThePathWalkBehindOrClears) {
    v->PushWalkTo(300, 300, 200, 0);
    // The straight walk goes in front of the path walk, giving two commands in the queue.
    v->PushWalkStraightTo(100, 100, 200);
    v->ReplanBlockedWalk();  // the straight walk in front goes; the path walk starts again
    EXPECT_EQ(v->queue.Count(), 1);
    EXPECT_EQ(v->queue.Head().id, eCommand::WalkTo);

    v->ClearCommandQueue(true);
    v->PushPose(4, 0);
    // With no walk to fall back on, replanning empties the queue, pose included.
    v->ReplanBlockedWalk();
    EXPECT_TRUE(v->IsQueueEmpty());
}

TEST_F(CommandQueueTest, ApplyInstantlyPlacesWalksAndTakesProps) {
    CVillagerCommand walk = Command(eCommand::WalkTo, 0);
    walk.a2 = 900;
    walk.a3 = 1000;
    // The command is carried out on the spot without entering the queue: the feet jump to the
    // target held in a2 and a3.
    v->ApplyCommandInstantly(walk);
    EXPECT_EQ(v->GetFeetPos(), (WorldPoint{900, 1000}));
    for (eCommand id : {eCommand::WalkTo, eCommand::WalkStraightTo}) {
        CVillagerCommand nowhere = Command(id, 0);  // a walk whose spot was not found
        // The target words were never filled in, so the villager must stay at (900, 1000).
        v->ApplyCommandInstantly(nowhere);
        EXPECT_EQ(v->GetFeetPos(), (WorldPoint{900, 1000})) << id;
    }
    CVillagerCommand prop = Command(eCommand::HoldProp, 0);
    prop.a1 = 12;
    v->ApplyCommandInstantly(prop);
    EXPECT_EQ(v->heldProp, 12);
    v->ApplyCommandInstantly(Command(eCommand::Work, 5));  // anything else does nothing
    EXPECT_EQ(v->heldProp, 12);
}

}  // namespace
