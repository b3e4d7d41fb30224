/*
 * Checks the scripts for sinks, showers and selling online: which place a villager takes, what
 * happens when none is free, and what the script then writes. Run adds a villager in slot 2, fixes
 * the draws and starts the activity; the small helpers condense the recorded phrases into lists
 * that can be compared. Sinks and showers are claimed while the script is written, so their
 * entries hold 2 right away, whereas the desk for selling is claimed by a queued command. Other
 * villagers are represented by slot 9, whose entries must stay as they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/activities/ScriptTestSupport.h"
#include "world/theItemIds.h"

namespace kivtest {
namespace {

class GroomingTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
    }

    // Runs the activity for a fresh villager in slot 2 and answers it.
    CVillager& Run(int id, int nameIndex = 1, int gender = 0, std::vector<int> draws = {}) {
        CVillager& v = AddVillager(2, 400, gender, nameIndex);
        // Slot 2 is used again and again, so the phrases of an earlier run have to go first.
        recorder.Clear();
        Draws(draws);  // after the spawn, which draws as well
        v.StartActivity(id);
        return v;
    }

    // A walk to a point shows up as 0 here, since only zone walks carry a code.
    std::vector<int> WalkCodes() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk)) out.push_back(p.d);
        return out;
    }
    std::vector<int> EffectsOn() const {
        std::vector<int> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Effect))
            if (p.command == eCommand::StartEffect) out.push_back(p.a);
        return out;
    }
    // Raising and lowering go into one list, so an unwanted raise makes the comparison fail too.
    std::vector<int> Dirtiness() const {
        std::vector<int> out;
        for (const auto& [command, amount] : recorder.Needs())
            if (command == eCommand::RaiseDirtiness || command == eCommand::LowerDirtiness) out.push_back(amount);
        return out;
    }
    // Counts releases written by the script; none of them has been carried out.
    size_t Releases() const { return recorder.Of(ePhrase::ReleaseReservations).size(); }
};

// The search starts at the zero-based index (n + 10) mod the number of sinks, 2 or 4, then goes up
// and wraps around. In the last case 11 mod 4 = 3 means sink 4, which is held, then sink 1, also
// held, then sink 2, which is free.
TEST_F(GroomingTest, SinkSearch) {
    struct Case {
        const char* what;
        bool secondBathroom;
        int nameIndex;
        std::vector<int> held;
        int sink;  // 1..4
    } cases[] = {
        {"two sinks, preferred (1 + 10) mod 2 = 1 is free", false, 1, {}, 2},
        {"two sinks, preferred (2 + 10) mod 2 = 0 is free", false, 2, {}, 1},
        {"two sinks, preferred held, wraps to the first", false, 1, {36}, 1},
        {"four sinks, preferred (1 + 10) mod 4 = 3 is free", true, 1, {}, 4},
        {"four sinks, preferred held, the next one up", true, 3, {35}, 2},
        {"sinks 1 and 3 held, preference 3 gives sink 4", true, 4, {35, 37}, 4},
        {"sinks 3 and 4 held, preference 4 gives sink 1", true, 5, {37, 38}, 1},
        {"three held, the last free one", true, 1, {35, 37, 38}, 2},
    };
    for (const Case& c : cases) {
        for (int32_t& e : state->spotReservations) e = -1;
        // Drops the second bathroom of an earlier case, which would turn two sinks into four.
        g_itemCatalog.Reset();
        if (c.secondBathroom) Own(eItem_SecondBathroom);
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = Run(164, c.nameIndex, 0, {1});
        // The sink numbers of the table start at 1, the rows at 0.
        const SinkRow& sink = kSinkRows[c.sink - 1];
        EXPECT_EQ(Entry(sink.entry), 2) << c.what;
        EXPECT_EQ(recorder.Captions(), std::vector<int>{304}) << c.what;
        EXPECT_EQ(WalkCodes(), std::vector<int>{Code(sink.spot)}) << c.what;
        // The tap effect is switched on twice in the course of one wash.
        EXPECT_EQ(EffectsOn(), (std::vector<int>{sink.tapEffect, sink.tapEffect})) << c.what;
        EXPECT_EQ(Releases(), 1u) << c.what;
        EXPECT_EQ(Dirtiness(), std::vector<int>{-3}) << c.what;
        for (int e : c.held) EXPECT_EQ(Entry(e), 9) << c.what;
        v.ClearCommandQueue(false);
        Draws({});
    }
}

// When no sink is free the villager goes to the bathroom door, says no and jumps three times. The
// caption depends on the id: 164 and 183 have their own, the others share 195. No reservation is
// made, so none is released.
TEST_F(GroomingTest, EverySinkHeldShowsTheFallbackOfTheIdAndClaimsNothing) {
    struct Case {
        int id;
        int caption;
    } cases[] = {{164, 202}, {169, 195}, {170, 195}, {171, 195}, {172, 195}, {173, 195}, {174, 195},
                 {175, 195}, {176, 195}, {181, 195}, {182, 195}, {183, 203}};
    for (bool secondBathroom : {false, true}) {
        g_itemCatalog.Reset();
        if (secondBathroom) Own(eItem_SecondBathroom);
        for (int32_t& e : state->spotReservations) e = -1;
        // Without the second bathroom its sinks do not count even when free.
        for (int e : {35, 36}) HoldEntry(e, 9);
        // Entries 37 and 38 are held only when the second bathroom is owned. In the first pass
        // they stay at -1, and the refusal shows that a free sink there is ignored.
        if (secondBathroom)
            for (int e : {37, 38}) HoldEntry(e, 9);
        for (const Case& c : cases) {
            CVillager& v = Run(c.id, 3, 1);
            EXPECT_EQ(recorder.Captions(), std::vector<int>{c.caption}) << c.id;
            EXPECT_EQ(WalkCodes(), std::vector<int>{Code(eSpot::BathroomDoor)}) << c.id;
            EXPECT_TRUE(recorder.Has(ePhrase::Sound, eCommand::PlaySound, 37)) << c.id;  // her "no"
            EXPECT_EQ(recorder.Of(ePhrase::Move).size(), 3u) << c.id;  // three jumps
            EXPECT_TRUE(recorder.EntriesTaken().empty()) << c.id;
            EXPECT_EQ(Releases(), 0u) << c.id;
            EXPECT_EQ(Entry(37), secondBathroom ? 9 : -1) << c.id;
            v.ClearCommandQueue(false);
        }
    }
}

// These ids name their sink directly. Entries 35 to 38 all belong to slot 9, yet the villager
// washes anyway, and the script lowers dirtiness and writes a release twice.
TEST_F(GroomingTest, GivenSinkWashesWithoutAClaimAndLowersDirtinessTwice) {
    struct Case {
        int id, zone, tap;
    } cases[] = {{165, 32, 1}, {166, 33, 2}, {167, 110, 1}, {168, 111, 2}};
    for (int e : {35, 36, 37, 38}) HoldEntry(e, 9);
    for (const Case& c : cases) {
        CVillager& v = Run(c.id);
        EXPECT_EQ(WalkCodes(), std::vector<int>{c.zone}) << c.id;
        EXPECT_EQ(EffectsOn(), (std::vector<int>{c.tap, c.tap})) << c.id;
        EXPECT_EQ(Dirtiness(), (std::vector<int>{-3, -3})) << c.id;
        EXPECT_EQ(Releases(), 2u) << c.id;
        EXPECT_TRUE(recorder.EntriesTaken().empty()) << c.id;
        v.ClearCommandQueue(false);
    }
    for (int e : {35, 36, 37, 38}) EXPECT_EQ(Entry(e), 9);
}

// The same activity differs by sink. For flossing, name index 2 gives 12 mod 4 = 0, sink 1, with
// one work command; 3 gives sink 2 with two. For brushing, name index 4 gives 14 mod 4 = 2, sink
// 3, where no drawer is heard.
TEST_F(GroomingTest, VariantsFollowTheSinkTaken) {
    Own(eItem_SecondBathroom);
    struct Case {
        int id;
        int nameIndex;  // (n + 10) mod 4 picks the sink
        size_t works;   // work commands (floss) or drawer sounds (brushing)
    } cases[] = {{170, 2, 1}, {170, 3, 2}, {171, 2, 2}, {171, 4, 0}};
    for (const Case& c : cases) {
        CVillager& v = Run(c.id, c.nameIndex);
        if (c.id == 170) {
            size_t works = 0;
            // The Move kind also covers jumps, so the command has to be compared as well.
            for (const CScriptPhrase& p : recorder.Of(ePhrase::Move)) works += p.command == eCommand::Work;
            EXPECT_EQ(works, c.works) << c.id << "/" << c.nameIndex;
        } else {
            size_t drawers = 0;
            for (const CScriptPhrase& p : recorder.Of(ePhrase::Sound)) drawers += p.a == 188;
            EXPECT_EQ(drawers, c.works) << c.id << "/" << c.nameIndex;
        }
        v.ClearCommandQueue(false);
    }
    Run(176);
    EXPECT_EQ(recorder.Of(ePhrase::Walk).front().c, 350);
}

// Both halves use the same thirsty villager. First the sinks are held and the fallback must leave
// the thirst alone, then sink 2 is freed and the drink has to end it.
TEST_F(GroomingTest, DrinkCuresThirstAtOnceButItsFallbackDoesNot) {
    CVillager& v = AddVillager(2);
    v.needs.StartDisease(0);
    // Makes sure the illness really began; otherwise the later check for zero would pass without a
    // cure.
    ASSERT_NE(v.needs.disease[0], 0);
    for (int e : {35, 36}) HoldEntry(e, 9);
    v.StartActivity(183);
    EXPECT_NE(v.needs.disease[0], 0);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{203});
    v.ClearCommandQueue(false);

    // Writing -1 gives entry 36 back, while 35 stays held, so only one sink can be chosen.
    HoldEntry(36, -1);
    recorder.Clear();
    v.StartActivity(183);
    EXPECT_EQ(v.needs.disease[0], 0);  // before any command has run
    EXPECT_EQ(Entry(36), 2);
    EXPECT_EQ(recorder.Captions(), std::vector<int>{320});
}

// Entry 34 is the first shower, entry 50 the one that counts only with the second bathroom. The
// first walk goes to the shower taken, the second to the seat at (920, 1584) in either case.
// Unlike at the sinks, a refusal shows the same caption 321 as the activity itself.
TEST_F(GroomingTest, WashingFeetUsesTheSameSeatFromEitherShower) {
    struct Case {
        const char* what;
        bool secondBathroom;
        std::vector<int> held;
        int entry;  // -1: refused at the door
        WorldPoint shower;
    } cases[] = {
        {"the shower", false, {}, 34, {937, 1578}},
        {"the second bathroom's shower", true, {34}, 50, {1156, 319}},
        {"shower held, no second bathroom", false, {34}, -1, {}},
        {"both held", true, {34, 50}, -1, {}},
    };
    for (const Case& c : cases) {
        for (int32_t& e : state->spotReservations) e = -1;
        g_itemCatalog.Reset();
        if (c.secondBathroom) Own(eItem_SecondBathroom);
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = Run(188, 1, 0, {1});
        EXPECT_EQ(recorder.Captions(), std::vector<int>{321}) << c.what;
        const auto walks = recorder.Of(ePhrase::Walk);
        if (c.entry < 0) {
            EXPECT_TRUE(recorder.EntriesTaken().empty()) << c.what;
            EXPECT_EQ(WalkCodes(), std::vector<int>{Code(eSpot::BathroomDoor)}) << c.what;
            EXPECT_EQ(Releases(), 0u) << c.what;
        } else {
            EXPECT_EQ(recorder.EntriesTaken(), std::vector<int>{c.entry}) << c.what;
            ASSERT_EQ(walks.size(), 2u) << c.what;
            EXPECT_EQ((WorldPoint{walks[0].a, walks[0].b}), c.shower) << c.what;
            EXPECT_EQ((WorldPoint{walks[1].a, walks[1].b}), (WorldPoint{920, 1584})) << c.what;
            EXPECT_EQ(Releases(), 1u) << c.what;
        }
        v.ClearCommandQueue(false);
        Draws({});
    }
}

// Odd n + 10 prefers entry 29, even prefers 30: name index 1 gives 11 and desk 1, name index 2
// gives 12 and desk 2. The choice appears as a ReserveSpot phrase, and the table does not change
// until that command runs.
TEST_F(GroomingTest, SellingOnlineClaimsItsDeskByAQueuedCommand) {
    MarkSpot(eSpot::ComputerDesk1, 800, 800);
    MarkSpot(eSpot::ComputerDesk2, 1200, 800);
    MarkSpot(eSpot::OfficeShelf75, 1000, 1200);
    struct Case {
        const char* what;
        int nameIndex;
        std::vector<int> held;
        int entry;  // -1: no desk
        int screen;
    } cases[] = {
        {"odd (n + 10) prefers desk 1", 1, {}, 29, 36},
        {"even (n + 10) prefers desk 2", 2, {}, 30, 37},
        {"preferred desk held, the other", 2, {30}, 29, 36},
        {"both held", 1, {29, 30}, -1, -1},
    };
    for (const Case& c : cases) {
        for (int32_t& e : state->spotReservations) e = -1;
        for (int e : c.held) HoldEntry(e, 9);
        CVillager& v = Run(189, c.nameIndex);
        EXPECT_TRUE(recorder.EntriesTaken().empty()) << c.what;  // nothing written while it runs
        EXPECT_NE(Entry(29), 2) << c.what;
        EXPECT_NE(Entry(30), 2) << c.what;
        const auto reserve = recorder.Of(ePhrase::ReserveSpot);
        const auto walks = recorder.Of(ePhrase::Walk);
        if (c.entry < 0) {
            EXPECT_TRUE(reserve.empty()) << c.what;
            ASSERT_EQ(walks.size(), 1u) << c.what;
            // One cell is marked for each of these codes, so the random pick can have only one
            // result and may be repeated here. The point is 10 to the right of the shelf cell and
            // 20 above the desk cell, with these marks (1010, 780).
            const ScriptPoint desk = CScript::RandomCellOf(eSpot::ComputerDesk1),
                              shelf = CScript::RandomCellOf(eSpot::OfficeShelf75);
            EXPECT_EQ((WorldPoint{walks[0].a, walks[0].b}), (WorldPoint{shelf.x + 10, desk.y - 20})) << c.what;
            EXPECT_TRUE(recorder.Has(ePhrase::Need, eCommand::LowerMood, -10)) << c.what;
        } else {
            ASSERT_EQ(reserve.size(), 1u) << c.what;
            EXPECT_EQ(reserve[0].a, c.entry) << c.what;
            EXPECT_EQ(EffectsOn(), std::vector<int>{c.screen}) << c.what;
            EXPECT_TRUE(recorder.Of(ePhrase::Effect).size() == 1u) << c.what;  // the screen stays on
            EXPECT_EQ(walks.size(), 2u) << c.what;
        }
        // A release is written even when no desk was found.
        EXPECT_EQ(Releases(), 1u) << c.what;
        v.ClearCommandQueue(false);
    }
}

// A walk that needs an unmarked cell is still recorded, but with kept false, and does not enter
// the queue. With desk 2 taken this hits only the second walk; with both desks held it hits the
// only one.
TEST_F(GroomingTest, SellingOnlineWalksNowhereWhenACellIsMissing) {
    MarkSpot(eSpot::ComputerDesk2, 1200, 800);  // no cell carries the first desk or shelf 75
    CVillager& v = Run(189, 2);
    auto walks = recorder.Of(ePhrase::Walk);
    ASSERT_EQ(walks.size(), 2u);
    EXPECT_TRUE(walks[0].kept);
    EXPECT_FALSE(walks[1].kept);  // its y comes from a code-61 cell
    v.ClearCommandQueue(false);
    HoldEntry(29, 9);
    HoldEntry(30, 9);
    // This refills slot 2, the villager v refers to, so the loop below looks at the queue of this
    // second run.
    Run(189, 2);
    walks = recorder.Of(ePhrase::Walk);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_FALSE(walks[0].kept);
    for (int i = 0; i < v.queue.Count(); ++i) EXPECT_NE(v.queue.At(i).id, eCommand::WalkTo);
}

}  // namespace
}  // namespace kivtest
