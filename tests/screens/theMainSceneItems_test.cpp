#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/theAchievements.h"
#include "core/theFoodPantry.h"
#include "tests/screens/MainSceneInputSupport.h"
#include "villagers/CPet.h"
#include "world/CFurnitureManager.h"
#include "world/GroundKinds.h"

namespace {

using kivtest::StartedLog;

class MainSceneItems : public kivtest::MainSceneInputTest {};

TEST_F(MainSceneItems, AMedicineCuresItsDiseaseOrIsRefusedAndIsUsedUpEitherWay) {
    struct Case {
        int item;
        bool ill;
        bool refused;
        int bladder, energy;
    };
    const Case cases[] = {
        {24, false, true, 20, 50}, {25, false, true, 90, 40}, {27, false, true, 20, 30},
        {24, true, false, 20, 50}, {25, true, false, 20, 50},
    };
    for (const Case& c : cases) {
        StartedLog().clear();
        theAchievements::Get().Reset();
        g_VillagerManager.Init();
        CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
        ada->needs.bladder = 20;
        ada->needs.energy = 50;
        const int disease = c.item - 23;
        ada->needs.disease[disease] = c.ill ? 1 : 0;
        TakeOut(c.item, 1);
        UseOn(*ada);
        EXPECT_EQ(Slot().item, 0) << c.item << " used up";
        EXPECT_FALSE(g_inventoryBar.IsDragging());
        EXPECT_EQ(state->selectedVillager, 0);
        EXPECT_EQ(Started(0, 373), c.refused) << c.item;
        EXPECT_EQ(ada->needs.disease[disease], 0);
        EXPECT_EQ(theAchievements::Get().GetProgress(32), c.ill ? 1 : 0);
        EXPECT_EQ(ada->needs.bladder, c.bladder) << c.item;
        EXPECT_EQ(ada->needs.energy, c.energy) << c.item;
        if (!c.refused) {
            EXPECT_FALSE(ada->queue.IsEmpty()) << "the thanks are queued";
        }
    }
}

TEST_F(MainSceneItems, GroceriesStockTheKitchenOneBagPerPressAndStayOnTheHandElsewhere) {
    TakeOut(4, 2);
    UseAt(900, 1000);
    EXPECT_EQ(Status(), "Groceries must be placed in the kitchen.");
    EXPECT_EQ(Slot().count, 2);
    EXPECT_TRUE(g_inventoryBar.IsDragging());

    g_Camera.CenterOn(1300, 1260, false);
    UseAt(1300, 1260);  // nobody at home: no member is asked about buffs
    EXPECT_EQ(Slot().count, 1);
    EXPECT_TRUE(g_inventoryBar.IsDragging()) << "the rest of the stack stays on the hand";
    EXPECT_EQ(theFoodPantry::Get().GetFood(), 150);

    Spawn(0, 400, 1, 1100, 1500, "Ada");
    UseAt(1300, 1260);
    EXPECT_EQ(Slot().item, 0);
    EXPECT_FALSE(g_inventoryBar.IsDragging());
    EXPECT_EQ(theFoodPantry::Get().GetFood(), 300);
    EXPECT_TRUE(Started(0, 108)) << "the household comes to eat";
    EXPECT_TRUE(g_Environment.IsEffectActive(4));
}

// The kitchen rug takes the groceries on its edges too: world x 1231..1363, y 1220..1300.
// A bag let go on each corner and in the middle goes down; one pixel outside any edge it
// stays on the hand and the status line says where groceries go.
TEST_F(MainSceneItems, ABagGoesDownOnEachEdgeOfTheRugAndNotOnePixelOutside) {
    const struct {
        int wx, wy;
        bool used;
    } presses[] = {
        {1231, 1220, true}, {1230, 1260, false}, {1363, 1220, true}, {1297, 1219, false}, {1297, 1260, true},
        {1364, 1260, false}, {1231, 1300, true}, {1297, 1301, false}, {1363, 1300, true},
    };
    // The small map's trash can (cells 150..155) stands where the house's rug begins: here,
    // as in the house, the floor under the rug is plain.
    for (int r = 150; r <= 155; ++r)
        for (int c = 150; c <= 155; ++c) g_WalkMap.SetCell(r, c, false, Code(eGround::Grass), 0, 0, 0);
    g_Camera.CenterOn(1297, 1260, false);
    TakeOut(4, 6);
    for (const auto& p : presses) {
        theStatusLine::Clear();
        const int bags = Slot().count;
        UseAt(p.wx, p.wy);
        EXPECT_EQ(Slot().count, bags - (p.used ? 1 : 0)) << "a bag let go at world (" << p.wx << ", " << p.wy << ")";
        EXPECT_TRUE(g_inventoryBar.IsDragging()) << p.wx << ", " << p.wy;
        EXPECT_EQ(Status(), p.used ? "" : "Groceries must be placed in the kitchen.") << p.wx << ", " << p.wy;
    }
    EXPECT_EQ(theFoodPantry::Get().GetFood(), 5 * 150);
}

TEST_F(MainSceneItems, ThreePraisesOfOneActivityEndInStopNaggingButCandiesNever) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    ada->currentActivity = 19;
    const int weight = ada->rules[19].weight;
    PickUpSlot(0);  // the praising glove
    for (int praise = 1; praise <= 3; ++praise) {
        theStatusLine::Clear();
        UseOn(*ada);
        EXPECT_EQ(Status() == "Stop nagging!", praise == 3) << praise;
        EXPECT_TRUE(g_inventoryBar.IsDragging()) << "the glove is never used up";
    }
    EXPECT_GT(ada->rules[19].weight, weight);
    EXPECT_EQ(StartsOf(0).back(), 361);
    EXPECT_EQ(StartedLog().back().word0, 1808);
    EXPECT_EQ(theAchievements::Get().GetProgress(24), 3);
    g_inventoryBar.CancelDrag();

    StartedLog().clear();
    ada->currentActivity = 4;
    ada->needs.lastJudgedActivity = 0;
    ada->needs.judgedRepeatCount = 0;
    ASSERT_TRUE(g_inventoryBar.AddItem(15, 3));
    slot = CInventoryBar::kFirstFreeSlot + 1;
    for (int candy = 0; candy < 3; ++candy) {
        theStatusLine::Clear();
        PickUpSlot(slot);  // each candy goes back with the rest of the bag
        UseOn(*ada);
        EXPECT_NE(Status(), "Stop nagging!");
    }
    EXPECT_FALSE(Started(0, 361));
    EXPECT_EQ(Slot().item, 0) << "three candies eaten";
}

TEST_F(MainSceneItems, ScoldingNeverPushesAWeightBelowItsMinimum) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    ada->currentActivity = 85;
    struct Case {
        int weight, minimum, expected;
    };
    const Case cases[] = {{1500, 50, 1404}, {52, 50, 51}, {50, 50, 50}, {10, 50, 50}};
    for (const Case& c : cases) {
        ada->currentActivity = 85;  // a scolding sends the villager off
        ada->rules[85].weight = c.weight;
        ada->rules[85].minimumWeight = c.minimum;
        StartedLog().clear();
        scene->ScoldVillager(*ada);
        EXPECT_EQ(ada->rules[85].weight, c.expected) << c.weight;
        EXPECT_EQ(StartsOf(0), std::vector<int>{361});
    }
    theAchievements::Get().Reset();
    ada->currentActivity = 85;
    scene->ScoldVillager(*ada);
    EXPECT_EQ(theAchievements::Get().GetProgress(47), 1);
    EXPECT_EQ(theAchievements::Get().GetProgress(48), 1);
}

TEST_F(MainSceneItems, ASecondPetAsksFirstAndOnlyOkReplacesTheOldOne) {
    ASSERT_GE(g_PetManager.AddPet(571, 1100, 1200), 0);
    std::vector<int> asked;
    int answer = -1;
    scene->askQuestion = [&](int id) {
        asked.push_back(id);
        return answer;
    };
    TakeOut(71, 1);
    UseAt(1000, 1300);
    EXPECT_EQ(asked, std::vector<int>{68});
    EXPECT_EQ(g_PetManager.GetPet(0)->kind, 571) << "closed without an answer: the cat stays";
    EXPECT_EQ(Slot().count, 1);
    EXPECT_FALSE(g_inventoryBar.IsDragging()) << "the dog goes back to its slot";

    answer = 0;
    PickUpSlot(slot);
    UseAt(1000, 1300);
    EXPECT_EQ(g_PetManager.GetPet(0)->kind, 576);
    int active = 0;
    for (int i = 0; i < 8; ++i) active += g_PetManager.IsPetActive(i);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(Slot().item, 0);

    g_PetManager.Reset();
    asked.clear();
    TakeOut(70, 1);
    UseAt(1000, 1300);
    EXPECT_TRUE(asked.empty()) << "no pet, no question";
    EXPECT_TRUE(g_PetManager.IsPetActive(0));
}

TEST_F(MainSceneItems, AMovieGoesBackToItsSlotWithoutAScreenNearby) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    TakeOut(55, 1);
    UseOn(*ada);
    EXPECT_TRUE(Started(0, 62));
    EXPECT_EQ(Slot().count, 1);
    EXPECT_FALSE(g_inventoryBar.IsDragging());

    // A placed object that offers the screen spot.
    CFurnitureLinks::Get().imageCells = [](int, int* cells, int* w, int* h) {
        *cells = 2;
        *w = 64;
        *h = 48;
        return true;
    };
    const int kind = 450;
    std::filesystem::create_directories(exeFolder + "/assets");
    const FurnitureFootprint screenSpot = kivtest::MakeFootprint(8, 8, 1, 1, {kivtest::FpCell(13)});
    kivtest::WriteFootprintFile(exeFolder + "/assets/" + CFurnitureManager::FootprintFileName(kind), screenSpot,
                                screenSpot);
    g_furnitureManager.Reset();
    // Footprints are kept per kind for the whole run: another test may have read this kind's.
    g_furnitureManager.LoadFootprints(kind, true);
    ASSERT_TRUE(g_furnitureManager.AddObject(kind));
    FurniturePlacedObject& o = g_furnitureManager.Object(g_furnitureManager.GetObjectCount() - 1);
    o.flags |= FurniturePlacedObject::kPlaced;
    o.x = 700;
    o.y = 1100;
    PickUpSlot(slot);
    UseOn(*ada);
    EXPECT_EQ(Slot().item, 0) << "watched";
    g_furnitureManager.LiftAllFootprints();
    g_furnitureManager.Reset();
    CFurnitureLinks::Get().Clear();
}

TEST_F(MainSceneItems, ARepairKitFromTheTrayCannotBeUsedAndIsUsedUp) {
    TakeOut(46, 2);
    UseAt(1000, 1300);
    EXPECT_EQ(Status(), "You can't use this here!");
    EXPECT_EQ(Slot().count, 1);
    EXPECT_FALSE(g_inventoryBar.IsDragging());
}

TEST_F(MainSceneItems, AnItemPressedOnTheTrashCanIsThrownOutOnlyOnOk) {
    std::vector<int> asked;
    int answer = -1;
    scene->askQuestion = [&](int id) {
        asked.push_back(id);
        return answer;
    };
    TakeOut(46, 2);
    UseAt(1220, 1220);
    EXPECT_EQ(asked, std::vector<int>{1597});
    EXPECT_EQ(Slot().count, 2);
    EXPECT_TRUE(g_inventoryBar.IsDragging()) << "kept on the hand";
    answer = 0;
    UseAt(1220, 1220);
    EXPECT_EQ(Slot().item, 0) << "the whole stack goes";
    PickUpSlot(0);  // the gloves are never thrown out
    UseAt(1220, 1220);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MainSceneItems, ItemsNeverReachANobody) {
    // A perfume without a working partner, a storybook for a child with no adult at home,
    // groceries with nobody present: each stays within the household it finds.
    CVillager* kid = Spawn(0, 100, 1, 900, 1150, "Cara");
    kid->needs.happiness = 50;
    CVillager* ada = Spawn(1, 400, 1, 600, 1150, "Ada");
    ada->career.job = 3;
    scene->ApplyItemToVillager(1, 37, 0, 0);
    EXPECT_TRUE(Started(1, 122));
    StartedLog().clear();
    ada->inUse = 0;
    scene->ApplyItemToVillager(0, 64, 0, 0);
    EXPECT_EQ(StartsOf(0), std::vector<int>{271}) << "no reader, the child still listens";
    EXPECT_EQ(kid->needs.happiness, 55);
    scene->ApplyItemToVillager(-1, 12, 0, 0);  // nobody under the point: nothing happens
}

TEST_F(MainSceneItems, DirtyCandyExperienceStaysWithinThePromotionRange) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    struct Case {
        int job, experience, expected;
    };
    for (const Case& c : {Case{3, 500, 2000}, Case{3, 1000, 3000}, Case{3, 2999, 3000}, Case{-1, 700, 0}}) {
        ada->career.job = c.job;
        ada->career.experience = c.experience;
        kivRandom::SetScript({2});
        scene->ApplyItemToVillager(0, 69, 0, 0);
        kivRandom::SetScript({});
        EXPECT_EQ(ada->career.experience, c.expected) << c.experience;
    }
}

// The tray lies inside the band along the view's edge where a carried item scrolls the
// view. An item just taken out leaves the view where it is until it has been into the
// calm middle; pushed back to the edge from there, it scrolls; over the tray again, the
// view stops and the next way out starts calm again.
TEST_F(MainSceneItems, AnItemTakenFromTheTrayScrollsTheViewOnlyAfterVisitingTheMiddle) {
    TakeOut(15, 1);
    const kivRect& view = scene->GetViewRect();
    const kivPoint middle = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    const kivPoint leftBand = {73 + 22, middle.y};  // just right of the tray, 73 pixels wide
    struct Step {
        kivPoint pointer;
        bool scrolls;
    };
    const Step steps[] = {
        {leftBand, false},  {{leftBand.x + 40, middle.y - 100}, false},
        {middle, false},    {leftBand, true},
        {{36, middle.y}, false},  // over the tray
        {leftBand, false},  {middle, false}, {{middle.x, view.top + 30}, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        MoveTo(step.pointer);
        const WorldPoint v = g_Camera.GetScrollVelocity();
        EXPECT_EQ(v.x != 0 || v.y != 0, step.scrolls) << "step " << index;
        ++index;
    }
    EXPECT_TRUE(g_inventoryBar.IsDragging());
}

}  // namespace
