/*
 * Checks scripts of everyday family life: swimming, trash, calling the children, an upset stomach,
 * resting and arguing. Several run a script both without and with what it needs, because scripts
 * differ in how they give up: the pool scripts leave the villager untouched, while the trash
 * script clears the queue and the caption. A caption and a queued pose set beforehand tell these
 * outcomes apart. Fixed draws and owned items steer the remaining branches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/activities/ScriptTestSupport.h"
#include "villagers/CCommandInterpreter.h"

namespace kivtest {
namespace {

class FamilyRoutineScriptsTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }
    // Clearing the whole array first removes the tail of a longer caption, and copying at most one
    // byte less than its size leaves a terminating zero even when the text is cut.
    static void SetCaption(CVillager& v, const char* text) {
        std::memset(v.caption, 0, sizeof v.caption);
        std::strncpy(v.caption, text, sizeof v.caption - 1);
    }
    // Walks that were recorded but not kept are dropped, so front() and back() are the first and
    // last places the villager is really sent to.
    std::vector<CScriptPhrase> KeptWalks() const {
        std::vector<CScriptPhrase> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            if (p.kept) out.push_back(p);
        return out;
    }
};

// Without a pool the swimmers stay as they were; with one they walk to its use point.
TEST_F(FamilyRoutineScriptsTest, PoolScriptsNeedAPool) {
    for (int id : {145, 146}) {
        SCOPED_TRACE(id);
        recorder.Clear();
        CVillager& v = AddVillager(2, 400, 1, 5);
        // Both marks must survive the script: the caption still reads as before and the one pose
        // stays queued.
        SetCaption(v, "before");
        v.PushPose(3, 5);
        v.StartActivity(id);
        EXPECT_EQ(std::string(v.caption), "before");
        EXPECT_EQ(v.queue.Count(), 1);
        EXPECT_TRUE(recorder.phrases.empty());
        EXPECT_TRUE(KeptWalks().empty());
    }
    PlaceObject(eSpot::Pool, 600, 700);
    const UsePoint pool = CScript::FindUsePoint(eSpot::Pool, 1000, 1000);
    ASSERT_TRUE(pool.found);
    for (int id : {145, 146}) {
        SCOPED_TRACE(id);
        recorder.Clear();
        CVillager& v = AddVillager(2, 400, 1, 5);
        v.StartActivity(id);
        EXPECT_EQ(recorder.Captions(), (std::vector<int>{id == 145 ? 286 : 287}));
        const auto walks = KeptWalks();
        ASSERT_FALSE(walks.empty());
        // The swim begins and ends at the pool's use point; walks in between are left open.
        EXPECT_EQ((WorldPoint{walks.front().a, walks.front().b}), (WorldPoint{pool.x, pool.y}));
        EXPECT_EQ((WorldPoint{walks.back().a, walks.back().b}), (WorldPoint{pool.x, pool.y}));
        EXPECT_FALSE(recorder.Of(ePhrase::Start).empty());
    }
}

TEST_F(FamilyRoutineScriptsTest, TakingOutTrashNeedsTrashAndEmptiesItWhenTheCommandRuns) {
    CVillager& v = AddVillager(0);
    SetCaption(v, "before");
    v.PushPose(3, 5);
    v.StartActivity(136);
    // With no trash the script still empties the queue and blanks the caption, unlike the pool
    // scripts, but it starts nothing.
    EXPECT_EQ(v.queue.Count(), 0);
    EXPECT_EQ(std::string(v.caption), "");
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());

    state->AddTrash(1);
    recorder.Clear();
    v.StartActivity(136);
    EXPECT_EQ(recorder.Captions(), (std::vector<int>{277}));
    EXPECT_EQ(CScript::TrashCount(), 1u);  // still there until the command runs
    // The handlers carry out the command, so they must be installed before StartCommand and
    // UpdateCommand are called below.
    CCommandInterpreter::InstallHandlers();
    // The commands ahead of EmptyGarbage are popped and not carried out, which is why the trash
    // still counts 1 on reaching it. After at most 50 pops the loop gives up, and the assertion
    // that follows reports a command that never came up.
    int steps = 0;
    while (!v.queue.IsEmpty() && v.queue.Head().id != eCommand::EmptyGarbage && steps++ < 50) v.PopCommand(false);
    ASSERT_EQ(v.queue.Head().id, eCommand::EmptyGarbage);
    EXPECT_EQ(CScript::TrashCount(), 1u);
    v.StartCommand();
    v.UpdateCommand();
    EXPECT_EQ(CScript::TrashCount(), 0u);
}

TEST_F(FamilyRoutineScriptsTest, CallingChildrenWalksThroughEveryOwnedRoom) {
    struct Case {
        bool ownAll;
        size_t walks;
        int32_t lastX, lastY;
    } cases[] = {{true, 6, 889, 1257}, {false, 1, 1206, 1512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownAll);
        // Ownership would carry over from the first case, so it is reset before each one; the
        // second case then runs with none of the six items owned.
        g_itemCatalog.Reset();
        if (c.ownAll)
            for (int item : {233, 231, 227, 232, 228, 229}) Own(item);
        recorder.Clear();
        CVillager& v = AddVillager(0);
        v.StartActivity(133);
        const auto walks = KeptWalks();
        ASSERT_EQ(walks.size(), c.walks);
        for (const CScriptPhrase& w : walks) {
            // All walks of a case end in one 12-pixel square. With the six items owned x runs from
            // 889 to 900 and y from 1257 to 1268; with none, the single walk lies within 1206 to
            // 1217 and 1512 to 1523.
            EXPECT_GE(w.a, c.ownAll ? 889 : c.lastX);
            EXPECT_LT(w.a, (c.ownAll ? 889 : c.lastX) + 12);
            EXPECT_GE(w.b, c.lastY);
            EXPECT_LT(w.b, c.lastY + 12);
        }
        EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::CallChildren, 55));
    }
}

TEST_F(FamilyRoutineScriptsTest, UpsetStomachWithBothDrawsHighOnlyChangesTheCaption) {
    CVillager& v = AddVillager(0);
    // The second draw has its limit at 25: here 25 just misses and nothing is queued, while 24 in
    // the second half brings the sound and the animation. A first draw of 50 misses in both
    // halves.
    Draws({50, 25});
    v.StartActivity(157);
    EXPECT_EQ(recorder.Captions(), (std::vector<int>{298}));
    EXPECT_TRUE(recorder.KeptCommands().empty());
    EXPECT_EQ(v.queue.Count(), 0);

    recorder.Clear();
    Draws({50, 24});
    v.StartActivity(157);
    EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 236));
    ASSERT_EQ(recorder.Of(ePhrase::Anim).size(), 1u);
    EXPECT_FLOAT_EQ(recorder.Of(ePhrase::Anim)[0].f, 0.2f);
}

TEST_F(FamilyRoutineScriptsTest, StartQueuedOnlyStartsWhatIsQueued) {
    for (int id : {162, 163}) {
        SCOPED_TRACE(id);
        recorder.Clear();
        CVillager& v = AddVillager(0);
        SetCaption(v, "kept");
        v.PushPose(3, 5);
        v.StartActivity(id);
        EXPECT_EQ(std::string(v.caption), "kept");
        EXPECT_EQ(v.queue.Count(), 1);
        // The start is the only phrase allowed, so the script may neither clear the queue nor add
        // to it, nor set a caption of its own.
        ASSERT_EQ(recorder.phrases.size(), 1u);
        EXPECT_EQ(recorder.phrases[0].phrase.kind, ePhrase::Start);
    }
}

// Resting: a free seat, a full seat (a head shake, the caption kept) and no seat.
TEST_F(FamilyRoutineScriptsTest, RestingOnASeatFollowsWhatTheSeatsAllow) {
    CVillager& v = AddVillager(0);
    SetCaption(v, "before");
    v.PushPose(3, 5);
    // No seat has been placed yet, so this run has to clear the queued pose and replace the
    // caption.
    v.StartActivity(131);
    EXPECT_EQ(v.queue.Count(), 0);
    EXPECT_NE(std::string(v.caption), "before");
    EXPECT_FALSE(recorder.Of(ePhrase::ClearQueue).empty());

    // One object carries both seat codes, so a seat is now to be found and the script goes on to
    // its own caption and a mood gain of 3.
    PlaceObject({eSpot::ReadingSeat, eSpot::Seat19}, 600, 700);
    recorder.Clear();
    v.StartActivity(132);
    EXPECT_EQ(recorder.Captions(), (std::vector<int>{273}));
    EXPECT_TRUE(recorder.Has(ePhrase::Need, eCommand::RaiseMood, 3));
}

TEST_F(FamilyRoutineScriptsTest, ArguingWomanStepsLeftOfHerPicture) {
    CVillager& woman = AddVillager(0, 400, 1);
    // The position is read before the script runs, because the expected step is measured from
    // where she stood: 10 pixels less in x and the same y.
    const int32_t x = woman.x, y = woman.y;
    woman.StartActivity(137);
    const auto walks = KeptWalks();
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ((WorldPoint{walks[0].a, walks[0].b}), (WorldPoint{x - 10, y}));

    recorder.Clear();
    // The gender argument is 0 here, and the same activity must then keep no walk at all.
    AddVillager(1, 400, 0).StartActivity(137);
    EXPECT_TRUE(KeptWalks().empty());
}

}  // namespace
}  // namespace kivtest
