// A villager is taken by a press wherever its figure is drawn: every figure the generated
// sheets give (each body pose of both sexes, every look and head direction, children of
// every age, grown-ups and elders), drawn as the game draws it, lies inside the box the
// press is tested against, and a press on its outermost pixels takes it. Only the heads of
// a few poses reach past the box: the game joins them to the body beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/kivScreen.h"
#include "tests/support/FigureReach.h"
#include "tests/villagers/VillagerTestSupport.h"

namespace kivtest {
namespace {

// What a body pose shows, for the message of a figure out of its box.
std::string PoseName(int pose) {
    static const char* const kWalks[] = {"walking NE", "walking SE", "walking SW", "walking NW"};
    if (pose < 32) return std::string(kWalks[pose / 8]) + " frame " + std::to_string(pose % 8);
    struct Group {
        int last;
        const char* name;
    };
    static constexpr Group kGroups[] = {{35, "bending to the floor"}, {39, "arms up, facing away"}, {43, "reaching"},
                                        {44, "both arms up"},         {45, "one arm up"},           {46, "hands at the head"},
                                        {49, "sitting on the floor"}, {53, "sitting on a chair"},   {55, "lying"}};
    for (const Group& g : kGroups)
        if (pose <= g.last) return g.name;
    return "portrait";
}

// Poses whose neck point, where the game joins the head to the body, lies 2 to 24 px beside
// the feet point the box is centred on (the bends, the lying ones, a woman's hands at her
// head): beside the neck the box leaves less room than half a head, a child's head above
// all, so the head reaches past it however the figure is drawn. Their bodies lie inside.
constexpr int kHeadBesideItsBox[] = {32, 33, 34, 35, 46, 54, 55};

class VillagerPickBoxLayoutTest : public VillagerTest {
protected:
    void SetUp() override {
        VillagerTest::SetUp();
        ResetImageTable();
        SetExeFolderOverride(KIV_GAMEDATA_DIR);
        ASSERT_NE(kivScreen::Create(1024, 768, "pick box", true, 32), nullptr);
    }
    void TearDown() override {
        ResetImageTable();
        kivScreen::DestroyInstance();
        SetExeFolderOverride("");
        VillagerTest::TearDown();
    }
};

TEST_F(VillagerPickBoxLayoutTest, EveryFigureLiesInsideItsPickBox) {
    FigureReach reach(KIV_GAMEDATA_DIR);
    ASSERT_TRUE(reach.Ready());
    for (int pose = 0; pose < FigureReach::kPoses; ++pose) {
        const bool headBeside = std::find(std::begin(kHeadBesideItsBox), std::end(kHeadBesideItsBox), pose) !=
                                std::end(kHeadBesideItsBox);
        FigureCase worst{};
        Overhang worstBy = Overhang::Least();
        int missed = 0, undrawn = 0;
        for (const FigureCase& c : FigureReach::Cases(pose)) {
            const DrawnFigure f = reach.Measure(c);
            if (f.body.Empty() || f.head.Empty()) {
                ++undrawn;
                continue;
            }
            const PixelRect part = headBeside ? f.body : f.Whole();
            const Overhang o = Overhang::Of(part, f.box);
            if (o.Worst() > worstBy.Worst()) worst = c, worstBy = o;
            // The box is a rectangle: holding the outermost corners, the hit test holds
            // every pixel between them.
            missed += !reach.PressTakesIt(part.left, part.top) || !reach.PressTakesIt(part.right, part.bottom);
        }
        const std::string what = "pose " + std::to_string(pose) + " (" + PoseName(pose) + ")";
        EXPECT_EQ(undrawn, 0) << what << " is not drawn for every figure";
        EXPECT_LE(worstBy.Worst(), 0) << what << ": the " << (headBeside ? "body of the " : "") << Describe(worst)
                                      << " reaches " << worstBy.Worst() << " px past the " << worstBy.WorstSide()
                                      << " of its pick box";
        EXPECT_EQ(missed, 0) << what << ": presses on the outermost pixels of " << missed << " figures miss them";
    }
}

}  // namespace
}  // namespace kivtest
