/*
 * Checks the activities around a building site: the crew of five that is spawned to do the job,
 * the household that watches them, and villagers who look over an object or wish for rooms. Most
 * tests start an activity and then read the phrases the recorder noted while the script ran, so
 * they judge what was queued, not what was carried out. Only the crew test also runs a queue to
 * its end and looks at the world afterwards. The recorder and the singletons are shared, so loops
 * clear the recorder before each round.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/activities/ScriptTestSupport.h"
#include "tests/activities/QueueRunner.h"

namespace kivtest {
namespace {

// Slots 30 to 34 follow directly on the household's slots, 0 to 29, so the five workers never take
// a family member's place.
constexpr int kFirstWorker = 30;
constexpr int kLastWorker = 34;

class ConstructionScriptsTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        // The fixture house: the entrance and the bedroom-1 site.
        MarkSpot(eSpot::Entrance, 1500, 1560, 16, 16);
        MarkSpot(eSpot::EastBedroomRing, 1200, 900, 32, 16);
    }
    // Returns the phrases in the order they were said, including those not marked kept; callers
    // that care must test kept themselves.
    std::vector<CScriptPhrase> PhrasesOf(int slot, ePhrase kind) const {
        std::vector<CScriptPhrase> out;
        for (const ScriptRecorder::Said& s : recorder.phrases)
            if (s.villager == slot && s.phrase.kind == kind) out.push_back(s.phrase);
        return out;
    }
    // Leaves out phrases without a command and those not kept, so the last entries are the last
    // commands the script really left for this villager.
    std::vector<eCommand> KeptCommandsOf(int slot) const {
        std::vector<eCommand> out;
        for (const ScriptRecorder::Said& s : recorder.phrases)
            if (s.villager == slot && s.phrase.command != eCommand::Empty && s.phrase.kept)
                out.push_back(s.phrase.command);
        return out;
    }
};

TEST_F(ConstructionScriptsTest, CrewBuildsBedroomAndLeaves) {
    // The effect has to be on before the crew arrives, or the closing check that it is off would
    // pass without anyone stopping it.
    StartEffect(65);
    g_VillagerManager.SpawnVisitors(330);
    EXPECT_EQ(CScript::ConstructionWorker(), kLastWorker);
    for (int slot = kFirstWorker; slot <= kLastWorker; ++slot) {
        SCOPED_TRACE(slot);
        // Sound 252 is expected from slot 30 alone, so five workers arriving together make one
        // ring and not five.
        bool rang = false;
        for (const CScriptPhrase& p : PhrasesOf(slot, ePhrase::Sound)) rang |= p.a == 252;
        EXPECT_EQ(rang, slot == kFirstWorker);
        EXPECT_TRUE(PhrasesOf(slot, ePhrase::Start).empty());  // the spawner starts them
        const std::vector<eCommand> kept = KeptCommandsOf(slot);
        // This must stop the test on a short list, because kept.end() - 2 below would otherwise
        // point before its start.
        ASSERT_GE(kept.size(), 4u);
        // The job's end: site effect off ... household celebration ... release, leave.
        EXPECT_EQ(std::vector<eCommand>(kept.end() - 2, kept.end()),
                  (std::vector<eCommand>{eCommand::ReleaseReservations, eCommand::Despawn}));
        const auto sites = PhrasesOf(slot, ePhrase::Walk);
        // Only kept walks with 49 in d count towards the four; the script's other walks may vary
        // without failing the test.
        int siteWalks = 0;
        for (const CScriptPhrase& w : sites) siteWalks += w.d == 49 && w.kept;
        EXPECT_EQ(siteWalks, 4);
        const CVillager& v = *g_VillagerManager.GetVillager(slot);
        EXPECT_EQ(std::string(v.caption), "Doing Construction");
    }
    EXPECT_TRUE(recorder.Has(ePhrase::Effect, eCommand::StopEffect, 65));
    EXPECT_TRUE(recorder.Has(ePhrase::Other, eCommand::HouseholdActivity, 125));

    // One worker's queue carried out to its end: the site is done and the worker gone.
    CVillager& worker = *g_VillagerManager.GetVillager(kFirstWorker);
    // A single finished queue is enough to turn effect 65 off and to remove that worker; the other
    // workers are not run here.
    RunQueueToTheEnd(worker);
    EXPECT_FALSE(g_Environment.IsEffectActive(65));
    EXPECT_FALSE(worker.IsPresent());
}

// The household start of each watch id: everyone present watches, and each watcher's
// poses hold for a while.
TEST_F(ConstructionScriptsTest, HouseholdWatchesTheWorkers) {
    for (int id = 336; id <= 345; ++id) {
        SCOPED_TRACE(id);
        recorder.Clear();
        // By the age unit of a twentieth of a year, 400 is a woman of 20 and 100 a boy of 5, so
        // both a grown-up and a child must get a watching script.
        AddVillager(0, 400, 1, 3);
        AddVillager(1, 100, 0, 8);
        g_VillagerManager.StartActivityForHousehold(id, CVillagerManager::kNoLimit, CVillagerManager::kNoLimit, -1,
                                                    nullptr, 0);
        for (int slot : {0, 1}) {
            const CVillager& v = *g_VillagerManager.GetVillager(slot);
            EXPECT_EQ(v.currentActivity, id);
            EXPECT_EQ(std::string(v.caption), "Watching the workers");
            const auto poses = PhrasesOf(slot, ePhrase::Pose);
            const auto anims = PhrasesOf(slot, ePhrase::Anim);
            // A watcher may show poses, animations or both; the hold of at least 2 is asked of
            // poses only.
            EXPECT_FALSE(poses.empty() && anims.empty());
            for (const CScriptPhrase& p : poses) EXPECT_GE(p.b, 2) << "pose " << p.a;
            EXPECT_FALSE(PhrasesOf(slot, ePhrase::Start).empty());
        }
    }
}

// The five parameter words are left, top, right, bottom and facing. The facing picks the pose as
// 10 + facing, so 2 gives 12, and the script shows it, then pose 0, then the same pose again.
TEST_F(ConstructionScriptsTest, WatchingArrangingPosesByFacingInsideTheBox) {
    struct Case {
        int32_t facing;
        int pose;
    } cases[] = {{0, 10}, {1, 11}, {2, 12}, {3, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        recorder.Clear();
        CActivityParam p;
        const int32_t block[] = {900, 900, 1000, 980, c.facing};
        for (int i = 0; i < 5; ++i) p.words[i] = block[i];
        AddVillager(0).StartActivity(346, p);
        const auto poses = recorder.Of(ePhrase::Pose);
        ASSERT_EQ(poses.size(), 3u);
        EXPECT_EQ(poses[0].a, c.pose);
        EXPECT_EQ(poses[1].a, 0);
        EXPECT_EQ(poses[2].a, c.pose);
        const auto walks = recorder.Of(ePhrase::Walk);
        ASSERT_EQ(walks.size(), 1u);
        EXPECT_TRUE(walks[0].kept);
        // The search box is half the object's size around its centre.
        EXPECT_GE(walks[0].a, 950 - 25 - 8);
        // The box from 900 to 1000 has its centre at 950 and a quarter of its width is 25; with 8
        // pixels of tolerance x may lie from 917 to 983. In the same way y lies from 912 to 968
        // around 940.
        EXPECT_LE(walks[0].a, 950 + 25 + 8);
        EXPECT_GE(walks[0].b, 940 - 20 - 8);
        EXPECT_LE(walks[0].b, 940 + 20 + 8);
    }
}

TEST_F(ConstructionScriptsTest, WatchingArrangingWithoutAPlaceDoesNotWalk) {
    // An empty box, and a box on cells where nobody can stand.
    for (int row = 0; row < CWalkMap::kSize; ++row)
        for (int column = 0; column < CWalkMap::kSize; ++column)
            if (row < 40 && column < 40) g_WalkMap.SetCell(row, column, true, 0, 0, 0, 0);
    // The first box has no width or height. The second has its centre at (120, 120), and its
    // halved search area runs from 80 to 160 on both axes.
    const int32_t boxes[][4] = {{500, 500, 500, 500}, {40, 40, 200, 200}};
    for (const auto& b : boxes) {
        recorder.Clear();
        CActivityParam p;
        for (int i = 0; i < 4; ++i) p.words[i] = b[i];
        CVillager& v = AddVillager(0);
        v.StartActivity(346, p);
        // A walk may still be recorded when no place is found, as long as it is not kept; the
        // caption and the three poses must come regardless.
        for (const CScriptPhrase& w : recorder.Of(ePhrase::Walk)) EXPECT_FALSE(w.kept);
        EXPECT_EQ(recorder.Captions(), (std::vector<int>{14}));
        EXPECT_EQ(recorder.Of(ePhrase::Pose).size(), 3u);
    }
}

TEST_F(ConstructionScriptsTest, WishingForRoomsNeverShowsTheUnusedCaption) {
    // The list skips 410: a draw of 2 gives 409 and a draw of 3 gives 411.
    const int expected[] = {407, 408, 409, 411, 412, 413, 414, 415};
    for (int k = 0; k < 8; ++k) {
        recorder.Clear();
        // The first room's draw comes up; its walk and looks; then the caption's draw.
        CVillager& v = AddVillager(0);
        Draws({0, 0, 0, 0, 0, 0, k});
        v.StartActivity(347);
        Draws({});
        EXPECT_EQ(recorder.Captions(), (std::vector<int>{399, expected[k]}));
    }
}

TEST_F(ConstructionScriptsTest, WishingWithTheWestRoomOwnedAndNoDrawEndsEmpty) {
    Own(226);
    CVillager& v = AddVillager(0);
    // The queued pose is there to be lost: a count of 0 afterwards shows that the script cleared
    // the queue and did not merely add nothing.
    v.PushPose(3, 5);
    Draws({99});
    v.StartActivity(347);
    EXPECT_EQ(v.queue.Count(), 0);
    EXPECT_EQ(std::string(v.caption), "");
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
    EXPECT_TRUE(recorder.Of(ePhrase::Sound).empty());
}

}  // namespace
}  // namespace kivtest
