/*
 * Runs villagers frame by frame on a test clock and checks what they do with their command queue,
 * their attachments and the hand that drags them. A test queues commands, calls StartCommand to
 * begin the first one, and then lets RunFrames carry the queue forward. Time away from home,
 * voices and child scales are checked by direct calls without running frames.
 */
#include "core/theGameClock.h"
#include "tests/villagers/InterpreterTestSupport.h"
#include "world/IVillagerAttachment.h"

namespace kivtest {
namespace {

using VillagerUpdateTest = InterpreterTest;

// A walk, a wait, an animation and need changes, run frame by frame to the end.
TEST_F(VillagerUpdateTest, ScriptRunsFrameByFrameToItsEnd) {
    CVillager& v = MakeVillager();
    v.needs.SetEnergy(40);
    v.needs.SetDirtiness(60);
    v.PushWalkTo(1040, 1000, 200, 0);
    v.PushPose(2, 0);
    v.PushPlayAnim(1, 5, false, 0.0f);
    v.PushLowerEnergy(10);
    v.PushRaiseDirtiness(5);
    v.PushRaiseMood(200);
    // The mood is read before the script starts because it is not set here, unlike energy and
    // dirtiness; the last check needs it as a base.
    const int32_t mood = v.needs.mood;
    v.StartCommand();
    int frames = 0;
    bool sawPose = false, sawAnim = false;
    // The limit of 1000 frames turns a queue that gets stuck into a failed check instead of an
    // endless loop.
    while (!v.queue.IsEmpty() && frames < 1000) {
        RunFrames(v, 1);
        ++frames;
        // The pose and the animation last for only part of the run, so they are noted as they
        // pass; at the end they can no longer be seen.
        sawPose = sawPose || v.queue.Head().id == eCommand::Pose;
        sawAnim = sawAnim || v.animPlayer.GetAnimationId() == 5;
    }
    ASSERT_TRUE(v.queue.IsEmpty());
    EXPECT_TRUE(sawPose);
    EXPECT_TRUE(sawAnim);
    const WorldPoint feet = v.GetFeetPos();
    EXPECT_EQ(feet.x, 1040);
    EXPECT_EQ(feet.y, 1000);
    EXPECT_EQ(v.needs.energy, 30);
    EXPECT_EQ(v.needs.dirtiness, 65);
    EXPECT_EQ(v.needs.mood, mood + 200);
    EXPECT_STREQ(v.caption, "Nothing");
    // 20 walking frames, then about 3 and 2 seconds of waiting at 30 frames a second.
    EXPECT_GT(frames, 20 + 2 * kFps);
}

TEST_F(VillagerUpdateTest, HeldVillagerDanglesUnlessPaused) {
    CVillager& v = MakeVillager();
    v.PushPose(5, 0);
    v.StartCommand();
    // While the villager is held the queue stands still, so ten frames do not bring it to the
    // prop.
    v.heldByHand = 1;
    v.PushHoldProp(10);  // would be taken by a queue step
    RunFrames(v, 10);
    EXPECT_EQ(v.heldProp, -1);
    state->speedSetting = 999;
    // Clears the earlier pose as well, because its waiting time would keep the prop command from
    // being reached within two frames. The villager is still held; only the speed setting differs
    // from the first half.
    v.queue.Clear();
    v.PushHoldProp(10);
    v.StartCommand();
    RunFrames(v, 2);
    EXPECT_EQ(v.heldProp, 10);
}

TEST_F(VillagerUpdateTest, DragClearsTheQueueAndKeepsTheBelly) {
    CVillager& v = MakeVillager();
    v.needs.pregnancyStart = 400;
    v.heldProp = 3;
    v.PushPose(5, 0);
    v.StartCommand();
    // Dragging drops the queued commands but not the prop in the hand. After the drag the caption
    // is empty, not the "Nothing" shown when a queue runs out.
    v.BeginDrag();
    EXPECT_TRUE(v.heldByHand);
    EXPECT_TRUE(v.queue.IsEmpty());
    EXPECT_EQ(v.heldProp, 3);
    v.EndDrag();
    EXPECT_FALSE(v.heldByHand);
    EXPECT_EQ(v.bodyPose, 2);
    EXPECT_STREQ(v.caption, "");
}

TEST_F(VillagerUpdateTest, TimeAwayFromHome) {
    CVillager& v = MakeVillager();
    // A villager that has not left counts 0 units, while one that left this very moment already
    // counts 1.
    EXPECT_EQ(v.GetTimeAwayFromHome(), 0u);
    kivClock::Advance(40000);
    v.LeaveHome();
    const uint32_t left = v.timeOfLeaving;
    struct Case {
        uint32_t away, units;
    } cases[] = {{0, 1}, {5999, 1}, {24000, 2}, {36001, 3}};
    for (const Case& c : cases) {
        // Moves the stamp back instead of the clock forward, so each case stands apart from the
        // one before.
        v.timeOfLeaving = theGameClock::Get().Now() - c.away;
        EXPECT_EQ(v.GetTimeAwayFromHome(), c.units) << c.away;
    }
    // A plain unsigned subtraction would give 4294967286 here, a huge absence; the result must be
    // 0.
    v.timeOfLeaving = theGameClock::Get().Now() + 10;  // a clock behind the stamp
    EXPECT_EQ(v.GetTimeAwayFromHome(), 0u);
    (void)left;
}

TEST_F(VillagerUpdateTest, VoiceByAgeAndGender) {
    std::vector<int> played;
    theSubsystemLinks::Get().playSound = [&](int id) { played.push_back(id); };
    struct Case {
        int gender;
        int32_t age;
        int sound;
    } cases[] = {{1, 400, 79}, {0, 400, 71}, {1, 100, 58}, {0, 100, 58}, {0, 280, 71}};
    for (const Case& c : cases) {
        CVillager& v = MakeVillager(c.gender, c.age);
        // Fixed so that only gender and age differ between the cases. Age 280 already gets the
        // grown-up sound, while the two children share one.
        v.identity.familyValue = 20;
        played.clear();
        v.PlayVoice();
        EXPECT_EQ(played, std::vector<int>{c.sound});
        v.inUse = 0;
    }
}

TEST_F(VillagerUpdateTest, ChildScales) {
    CVillager& v = MakeVillager(1, 140);
    // The body scale is 0.5 + 140 / 700 = 0.7. The head has its own, larger scale, so a child's
    // head is big for its body.
    EXPECT_NEAR(v.GetScale(), 0.7f, 1e-6);
    EXPECT_NEAR(v.GetHeadScale(), 0.9f, 1e-6);
}

// Counts what the per-frame step does with an attachment.
struct CountingAttachment : IVillagerAttachment {
    int moves = 0, filters = 0, detaches = 0;
    int32_t lastX = 0;
    void SetPosition(int32_t, int32_t x, int32_t) override {
        ++moves;
        lastX = x;
    }
    // Hands the value back unchanged, so that counting does not alter the villager.
    int32_t FilterValue(CVillager*, int32_t value, uint32_t) override {
        ++filters;
        return value;
    }
    void OnDetach(CVillager*, int32_t) override { ++detaches; }
};

TEST_F(VillagerUpdateTest, AttachmentsFollowAndExpire) {
    CVillager& v = MakeVillager(1, 140);  // scale 0.7
    CountingAttachment a;
    ASSERT_TRUE(v.AddAttachment(&a, 4, 10, 0, PlayNow() + 1));
    RunFrames(v, 1);
    EXPECT_EQ(a.moves, 1);
    EXPECT_EQ(a.filters, 1);
    // The offset of 10 shrinks with the villager: 10 * 0.7 = 7.
    EXPECT_EQ(a.lastX, v.x + 7);
    // The end time was one unit ahead, so the first frame still moves the attachment and the frame
    // after this step removes it.
    kivClock::Advance(1);
    RunFrames(v, 1);
    EXPECT_EQ(a.detaches, 1);
    EXPECT_EQ(v.attachmentCount, 0);
}

}  // namespace
}  // namespace kivtest
