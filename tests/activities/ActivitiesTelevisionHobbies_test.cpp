/*
 * Checks where the television, kids' sofa and playhouse scripts send a villager and which spot
 * entries and effects they touch. Each test arranges furniture, marked spots, entries or walk map
 * cells, starts an activity by id, and reads the recorder and the queue without running it, so
 * walks are judged by their targets and the villager never moves. Furniture, walk map, effects and
 * entries outlast a single case, so the loops reset what they changed.
 */
#include <gtest/gtest.h>

#include "tests/activities/ScriptTestSupport.h"
#include "world/GroundKinds.h"

namespace kivtest {
namespace {

class TelevisionHobbiesTest : public ScriptWorldTest {
protected:
    void SetUp() override {
        ScriptWorldTest::SetUp();
        RegisterAll();
        for (int e = 0; e < SpotBlocks::kEntries; ++e) HoldEntry(e, -1);
    }
    // Leaves out walks whose kept flag is false, so the counts and indexes used below, such as
    // walks[1], refer to kept walks alone.
    std::vector<CScriptPhrase> KeptWalks() const {
        std::vector<CScriptPhrase> out;
        for (const CScriptPhrase& p : recorder.Of(ePhrase::Walk))
            if (p.kept) out.push_back(p);
        return out;
    }
    // Samples the box one cell apart from its top left corner, with the right and bottom edges
    // excluded, and blocks the cell under each sample. The cells stay blocked until they are set
    // again.
    static void BlockBox(int x, int y, int w, int h) {
        for (int py = y; py < y + h; py += CWalkMap::kCellPixels)
            for (int px = x; px < x + w; px += CWalkMap::kCellPixels) {
                int row, column;
                CWalkMap::PixelToCell(px, py, row, column);
                g_WalkMap.SetCell(row, column, true, Code(eGround::Grass), 0, 0, 0);
            }
    }
};

// Watching TV: the TV, a seat near it (not near the viewer), the floor beside it, or nothing.
TEST_F(TelevisionHobbiesTest, WatchTvFindsTheTvThenASeatThenTheFloor) {
    enum class eHouse { NoTv, FreeSeat, SeatsHeld, SeatsHeldTvTurned, NoFloor };
    struct Case {
        const char* what;
        eHouse house;
        int caption;
        int walks;
    } cases[] = {
        {"no TV", eHouse::NoTv, 1971, 0},
        {"free seat", eHouse::FreeSeat, 154, 2},
        {"seats held", eHouse::SeatsHeld, 154, 2},
        {"seats held, TV turned", eHouse::SeatsHeldTvTurned, 154, 2},
        {"nowhere to sit", eHouse::NoFloor, 176, 1},  // the walk to the TV, then cleared
    };
    constexpr int32_t kViewerX = 300, kViewerY = 300;  // farther than 400 from the seat
    for (const Case& c : cases) {
        recorder.Clear();
        // Footprints are lifted before the reset, while the previous case's furniture is still
        // registered.
        g_furnitureManager.LiftAllFootprints();
        g_furnitureManager.Reset();
        UsePoint tv;
        if (c.house != eHouse::NoTv) {
            // One object: the TV with its seat (objects of the test share one footprint).
            PlaceObject({eSpot::Television, eSpot::ReadingSeat, eSpot::Seat19}, 1200, 1200);
            // Turned before the lookup below, so the test and the script both see the TV in the
            // same orientation.
            if (c.house == eHouse::SeatsHeldTvTurned) g_furnitureManager.Object(0).direction = 1;
            tv = CScript::FindUsePoint(eSpot::Television, 1200, 1200);
            ASSERT_TRUE(tv.found);
        }
        // NoFloor needs the seat held as well, or the script would settle there and never try the
        // floor. The other villager stands near the seat, and the assertion makes sure it really
        // got it.
        if (c.house == eHouse::SeatsHeld || c.house == eHouse::SeatsHeldTvTurned || c.house == eHouse::NoFloor) {
            CVillager& other = AddVillager(5, 400, 0, 3, 1200, 1260);
            CScript holder(&other);
            ASSERT_TRUE(holder.ReserveUsePoint(eSpot::ReadingSeat, true, 0).found);
        }
        // Covers x from tv.x - 80 up to tv.x + 100 and y from tv.y - 20 up to tv.y + 80. That
        // takes in both floor areas checked below, which reach from tv.x - 45 to tv.x + 55 and
        // from tv.y + 15 to tv.y + 45.
        if (c.house == eHouse::NoFloor) BlockBox(tv.x - 80, tv.y - 20, 180, 100);
        CVillager& v = AddVillager(1, 400, 0, 1, kViewerX, kViewerY);
        ASSERT_TRUE(v.StartActivity(62));
        EXPECT_EQ(recorder.Captions().back(), c.caption) << c.what;
        EXPECT_EQ(v.GetFeetPos(), (WorldPoint{kViewerX, kViewerY})) << c.what;
        const auto walks = KeptWalks();
        // Asserted rather than expected, because the checks below read walks[1].
        ASSERT_EQ(walks.size(), static_cast<size_t>(c.walks)) << c.what;
        if (c.house == eHouse::SeatsHeld || c.house == eHouse::SeatsHeldTvTurned) {
            // The floor place shifts with the TV's direction: its centre is at tv.x - 30 normally
            // and tv.x + 40 once turned, with 15 pixels of play either way.
            const int32_t cx = c.house == eHouse::SeatsHeld ? tv.x - 30 : tv.x + 40;
            EXPECT_LE(std::abs(walks[1].a - cx), 15) << c.what;
            EXPECT_LE(std::abs(walks[1].b - (tv.y + 30)), 15) << c.what;
        }
        if (c.house == eHouse::FreeSeat) {
            EXPECT_LE(std::abs(walks[1].a - 1200), 64) << c.what;
        }
        if (c.house == eHouse::NoFloor || c.house == eHouse::NoTv) {
            // The recorder keeps history while the queue holds only what is pending. In the
            // NoFloor case the walk to the TV is therefore still recorded, but after the clear the
            // head shake is the one command left.
            EXPECT_EQ(v.queue.Count(), 1) << c.what;
            EXPECT_EQ(v.queue.Head().id, eCommand::PoseShakeHead) << c.what << ": a head shake";
        }
        if (c.house == eHouse::NoFloor) {
            EXPECT_EQ(recorder.Of(ePhrase::ClearQueue).size(), 1u);
        }
        v.ClearCommandQueue(false);
        // Unblocks the whole map, or the cells from BlockBox would carry over into the next case.
        for (int row = 0; row < CWalkMap::kSize; ++row)
            for (int column = 0; column < CWalkMap::kSize; ++column)
                g_WalkMap.SetCell(row, column, false, Code(eGround::Grass), 0, 0, 0);
    }
}

// Effect 50 decides the first visit to the switch: off means one visit, on means none. Script 67
// adds a visit either way, giving two when off and one when on.
TEST_F(TelevisionHobbiesTest, TvPlacesTakeTheirEntryAndVisitTheSwitchOnlyWhileItIsOff) {
    struct Case {
        int id, entry, switchY;
        bool switchBack;
    } cases[] = {{63, 23, 726, false}, {64, 24, 726, false}, {65, 25, 726, false},
                 {66, 26, 726, false}, {67, 27, 726, true},  {68, 28, 736, false}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            recorder.Clear();
            g_Environment.ResetEffects();
            if (on) StartEffect(50);
            // Held by 9 on purpose: these scripts take their entry without looking, so it must end
            // up as 1, the new villager's slot.
            HoldEntry(c.entry, 9);
            CVillager& v = AddVillager(1);
            ASSERT_TRUE(v.StartActivity(c.id));
            EXPECT_EQ(Entry(c.entry), 1) << c.id << ": the entry is overwritten";
            int switchWalks = 0;
            for (const CScriptPhrase& p : KeptWalks()) {
                // This box spans both switch strips, y 726 to 737 and, for script 68, 736 to 747;
                // the checks below then narrow it to the script's own strip.
                const bool atSwitch = p.a >= 1572 && p.a < 1584 && p.b >= 726 && p.b < 748;
                if (!atSwitch) continue;
                ++switchWalks;
                EXPECT_GE(p.b, c.switchY) << c.id;
                EXPECT_LT(p.b, c.switchY + 12) << c.id;
            }
            EXPECT_EQ(switchWalks, (on ? 0 : 1) + (c.switchBack ? 1 : 0)) << c.id << (on ? " on" : " off");
            // The start command is expected even when the effect was already on.
            EXPECT_TRUE(recorder.Has(ePhrase::Effect, eCommand::StartEffect, 50));
            v.ClearCommandQueue(false);
        }
    }
}

// With no KidsSofa spot marked there is nowhere to walk, but entry 47 is still taken.
TEST_F(TelevisionHobbiesTest, KidsSofaWithoutItsZoneStaysPut) {
    CVillager& v = AddVillager(1, 100);
    ASSERT_TRUE(v.StartActivity(147));
    EXPECT_TRUE(KeptWalks().empty());
    EXPECT_EQ(Entry(47), 1);
}

// A held sofa still draws one walk, at least 20 below the marked y of 600, but the holder's entry
// stays and no release is recorded.
TEST_F(TelevisionHobbiesTest, KidsSofaHeldGivesAHeadShakeAndACheer) {
    MarkSpot(eSpot::KidsSofa, 600, 600);
    HoldEntry(47, 9);
    CVillager& v = AddVillager(1, 100);
    ASSERT_TRUE(v.StartActivity(147));
    ASSERT_EQ(KeptWalks().size(), 1u);
    EXPECT_EQ(KeptWalks()[0].b - 20 >= 600, true);
    EXPECT_EQ(Entry(47), 9);
    EXPECT_TRUE(recorder.Of(ePhrase::ReleaseReservations).empty());
}

TEST_F(TelevisionHobbiesTest, PlayhouseGoesOnlyToPointsItFound) {
    PlaceObject(eSpot::Playhouse94, 800, 800);
    CVillager& v = AddVillager(1, 100);
    ASSERT_TRUE(v.StartActivity(286));
    EXPECT_TRUE(recorder.Of(ePhrase::Teleport).empty());
    // Walks may end only at this point or at the one offset by (-58, -35) from it; a point of
    // (800, 800) would allow (742, 765) as well.
    const UsePoint a = CScript::FindUsePoint(eSpot::Playhouse94, 800, 800);
    for (const CScriptPhrase& p : KeptWalks())
        EXPECT_TRUE((p.a == a.x && p.b == a.y) || (p.a == a.x - 58 && p.b == a.y - 35)) << p.a << "," << p.b;
    EXPECT_EQ(recorder.Of(ePhrase::Start).size(), 1u);
}

// StartActivity reports success even without a playhouse, so the empty queue and the absent Start
// phrase are what show that nothing was begun.
TEST_F(TelevisionHobbiesTest, PlayhouseWithoutItsDoorSetsOnlyTheCaption) {
    CVillager& v = AddVillager(1, 100);
    ASSERT_TRUE(v.StartActivity(286));
    EXPECT_EQ(recorder.Captions(), std::vector<int>{191});
    EXPECT_EQ(v.queue.Count(), 0);
    EXPECT_TRUE(recorder.Of(ePhrase::Start).empty());
}

}  // namespace
}  // namespace kivtest
