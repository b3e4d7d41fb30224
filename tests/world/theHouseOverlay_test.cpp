/*
 * Checks which sprites the house overlay lists for a given state of the house, and when a fully
 * repaired house unlocks its goal. The links answer from the fixture's fields, so a test sets
 * owned items, active effects, socks and food, calls Rebuild and searches the resulting list.
 * Changing a field has no effect on the list until the next Rebuild.
 */
#include "world/theHouseOverlay.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/theAchievements.h"
#include "tests/core/GameStateFixture.h"

namespace {

class HouseOverlay : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and taken down last, so the game state exists for as
        // long as the overlay's links and the achievements are in use.
        GameStateTest::SetUp();
        theAchievements::Get().Reset();
        theHouseOverlayLinks& l = theHouseOverlayLinks::Get();
        l.Clear();
        l.isOwned = [this](int item) { return owned.count(item) != 0; };
        l.isEffectActive = [this](int effect) { return active.count(effect) != 0; };
        l.sockCount = [this] { return socks; };
        l.food = [this] { return food; };
        l.garbage = [] { return 0; };
        // The 7 comes back as the cell of image 524 in the row for effect 4 below.
        l.storedEffectValue = [](int slot) { return slot == 1 ? 7 : -1; };
        // A position unlike the fixed ones, so the row for effect 13 shows that its sprite is
        // placed by this callback.
        l.effectPosition = [](int, int* x, int* y) {
            *x = 11;
            *y = 22;
            return true;
        };
    }
    void TearDown() override {
        theHouseOverlayLinks::Get().Clear();
        theAchievements::Get().Reset();
        GameStateTest::TearDown();
    }

    // image, cell, x, y of every sprite, in drawing order
    std::vector<std::vector<int>> Sprites() const {
        std::vector<std::vector<int>> out;
        for (int i = 0; i < overlay.GetCount(); ++i) {
            const theHouseOverlay::Sprite& s = overlay.GetSprite(i);
            out.push_back({s.image, s.cell, s.x, s.y});
        }
        return out;
    }
    // All four numbers must match; other sprites in the list do not matter.
    bool Has(std::vector<int> sprite) const {
        for (const auto& s : Sprites())
            if (s == sprite) return true;
        return false;
    }

    theHouseOverlay& overlay = theHouseOverlay::Get();
    std::set<int> owned;
    std::set<int> active;
    int socks = 0;
    int food = 0;
};

// Owning all ten of these items, with no service at work, is what unlocks goal 57.
constexpr int kRepairs[] = {225, 226, 227, 228, 229, 230, 231, 232, 233, 234};

}  // namespace

TEST_F(HouseOverlay, RunDownHouseShowsEveryDamageAndTheOldComputers) {
    overlay.Rebuild();
    const auto sprites = Sprites();
    // An assertion that ends the test, because the next check reads the first element.
    ASSERT_EQ(sprites.size(), 13u);
    EXPECT_EQ(sprites[0], (std::vector<int>{446, -1, 50, 596}));  // the living room first
    EXPECT_TRUE(Has({460, -1, 1424, 963}));
    EXPECT_TRUE(Has({461, -1, 1755, 878}));
    EXPECT_TRUE(Has({457, -1, 607, 1463}));  // the door of effect 59 while it is off
    for (int i = 0; i < overlay.GetCount(); ++i) EXPECT_EQ(overlay.GetSprite(i).opacity, 1.0f);
    EXPECT_FALSE(theAchievements::Get().IsUnlocked(57));
}

TEST_F(HouseOverlay, RepairedHouseUnlocksItsGoalUnlessAServiceIsWorking) {
    owned.insert(std::begin(kRepairs), std::end(kRepairs));
    active.insert(66);  // the kids' room is being worked on
    overlay.Rebuild();
    EXPECT_TRUE(Has({449, -1, 1061, 261}));
    EXPECT_FALSE(theAchievements::Get().IsUnlocked(57));
    active.clear();
    overlay.Rebuild();
    EXPECT_TRUE(theAchievements::Get().IsUnlocked(57));
    EXPECT_EQ(theAchievements::Get().GetPending(0), 57);
    overlay.Rebuild();  // only the first time counts
    // The first entry is still 57, so -1 in the second shows that the repeated Rebuild queued
    // nothing more.
    EXPECT_EQ(theAchievements::Get().GetPending(1), -1);
}

TEST_F(HouseOverlay, PilesUpgradesAndEffectProps) {
    struct Case {
        int socks, food;
        std::set<int> owned, active;
        std::vector<int> expected;  // image, cell, x, y
    };
    // Pairs of rows pin the limits: 30 socks give cell 5 but 29 give cell 4, and food 1000 gives
    // image 229 but 999 gives 230. Owning item 246 besides 252 lifts image 474 from y 1041 to
    // 1013.
    const Case cases[] = {
        {30, 0, {}, {}, {377, 5, 607, 1434}},
        {29, 0, {}, {}, {377, 4, 607, 1434}},
        {1, 0, {}, {}, {377, 0, 607, 1434}},
        {0, 1000, {}, {}, {229, -1, 1239, 1090}},
        {0, 999, {}, {}, {230, -1, 1126, 1117}},
        {0, 0, {}, {29}, {491, 0, 748, 1428}},
        {0, 0, {}, {73}, {491, 1, 1118, 330}},
        {0, 0, {243}, {}, {468, -1, 1793, 924}},
        {0, 0, {252, 246}, {}, {474, -1, 1305, 1013}},
        {0, 0, {252}, {}, {474, -1, 1305, 1041}},
        {0, 500, {255}, {3}, {223, 4, 1129, 1129}},
        {0, 0, {}, {4}, {524, 7, 1251, 1214}},
        {0, 0, {}, {13}, {233, -1, 11, 22}},
        {0, 0, {}, {20}, {394, 5, 1184, 909}},
        {0, 0, {}, {46}, {394, 28, 1088, 1178}},
        {0, 0, {230}, {}, {456, -1, 1189, 281}},
    };
    for (const Case& c : cases) {
        // Every input is replaced for each row, so nothing carries over from the row before.
        socks = c.socks;
        food = c.food;
        owned = c.owned;
        active = c.active;
        overlay.Rebuild();
        EXPECT_TRUE(Has(c.expected)) << c.expected[0] << " cell " << c.expected[1];
    }
    // Effect 60's door shows only while the effect is off.
    active = {60};
    // Socks, food and owned items are still those of the last row, which did show this door, so
    // only the effect can have removed it.
    overlay.Rebuild();
    EXPECT_FALSE(Has({456, -1, 1189, 281}));
}

TEST_F(HouseOverlay, FullListRefusesMoreSprites) {
    // The overlay is shared and may still hold sprites from an earlier Rebuild, which would use up
    // part of the capacity.
    overlay.Clear();
    for (int i = 0; i < theHouseOverlay::kCapacity; ++i) ASSERT_TRUE(overlay.AddSprite(1, i, i, 1.0f));
    // The list was filled through AddSprite and AddCell is refused, so both draw on the same
    // limit.
    EXPECT_FALSE(overlay.AddCell(1, 0, 0, 2, 1.0f));
    EXPECT_EQ(overlay.GetCount(), theHouseOverlay::kCapacity);
    overlay.Clear();
    EXPECT_EQ(overlay.GetCount(), 0);
}
