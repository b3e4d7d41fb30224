// Every place the player lets something go in the house, tried with the view as it starts
// and with the view moved on while the thing is carried: what is let go where the place
// is drawn lands there, whatever the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "core/theFoodPantry.h"
#include "core/theGameState.h"
#include "tests/screens/MainSceneInputSupport.h"
#include "villagers/CPet.h"
#include "world/GroundKinds.h"
#include "world/CDecorator.h"
#include "world/CFurnitureManager.h"
#include "world/theToyBall.h"

namespace {

using kivtest::StartedLog;

// The one house object these tests use. Fresh gives it cells of 64 x 48 pixels, so its middle lies
// 32 right of and 24 below its corner.
constexpr int kCouch = 450;
constexpr WorldPoint kStartView = {1024, 1024};  // the fixture's view centre

// Each test is a table of drops, and Run plays each row with three views. A row is a set of
// callbacks run in a fixed order: arrange, centre the view, take, move the view or not, aim, let
// go, check. The house is rebuilt before each view, so a row can rely on nothing that an earlier
// one left.
class MainSceneDrops : public kivtest::MainSceneInputTest {
protected:
    // How the thing in hand is let go: a release after the carry, a press with an item
    // picked out of the tray by a click, or a release of a carried figure, which follows
    // the hand from frame to frame.
    enum LetGo { kRelease, kPress, kFigure };
    struct Drop {
        const char* place;
        std::function<void()> arrange;    // puts the thing and its place in the house
        WorldPoint takeView;              // the view's centre while it is picked up
        std::function<void()> take;       // picks it up where it is drawn
        WorldPoint dropView;              // the view moved on while carrying centres near it
        // Called after the view has moved. A point worked out any earlier would be where the place
        // used to be drawn.
        std::function<kivPoint()> aim;    // where the place is drawn, in the view of the moment
        LetGo letGo;
        std::function<void()> check;
    };

    void SetUp() override {
        MainSceneInputTest::SetUp();
        if (IsSkipped()) return;
        ResetShared();
        // Stands in for the modal question box: it notes which question came and answers at once,
        // so a drop that asks goes on without a driver. The scene calls back into this fixture,
        // which owns the list.
        scene->askQuestion = [this](int id) {
            asked.push_back(id);
            return 0;  // OK
        };
    }
    void TearDown() override {
        // Runs before the base TearDown, while everything the links may point to is still there.
        ResetShared();
        MainSceneInputTest::TearDown();
    }
    // These objects are global and outlive a test, so they are reset both before and after each
    // one.
    static void ResetShared() {
        g_furnitureManager.Reset();
        CFurnitureLinks::Get().Clear();
        CInventoryBarLinks::Get().Clear();
        theToyBall::Get().Reset();
        theBankAccount::Get().Reset();
        // With the last interest dated as late as the type allows, none falls due, and the balance
        // holds only what a drop paid in.
        theBankAccount::Get().SetLastInterestTimeForTest(UINT32_MAX);
    }
    // The house as the fixture laid it out, nothing in hand, house objects of 64 x 48
    // pixels.
    void Fresh() {
        // Has to come first: it clears the links, and the image sizes set at the end of this
        // function would be lost if it ran after them.
        ResetShared();
        g_VillagerManager.Init();
        g_PetManager.Reset();
        g_inventoryBar.Reset();
        g_floatingAnims.Clear();
        theFoodPantry::Get().SetFoodForTest(0);
        theAchievements::Get().Reset();
        theStatusLine::Clear();
        StartedLog().clear();
        asked.clear();
        // Without this the second view would find the software installed by the first and prove
        // nothing.
        state->household[eHousehold_AntiSpam].flag = 0;
        // Answers for any id, so no picture files are needed for house objects.
        CFurnitureLinks::Get().imageCells = [](int, int* cells, int* w, int* h) {
            *cells = 2;
            *w = 64;
            *h = 48;
            return true;
        };
    }
    // Decorating, its strip shown.
    static void Decorating() {
        FurnitureDecorState& d = g_furnitureManager.decor;
        d.decorMode = 1;
        // Puts the strip where its slide would end and stops it, so that no frames have to run
        // before it can be used.
        d.stripY = 0;
        d.slideSpeed = 0;
    }

    // The tray slot that holds the item put into it.
    static int Put(int item, int count) {
        EXPECT_TRUE(g_inventoryBar.AddItem(item, count));
        // AddItem tells only whether it worked, so the slot is looked up afterwards. The search
        // starts behind the fixed tools, and -1 means that the item is not there.
        for (int i = CInventoryBar::kFirstFreeSlot; i < CInventoryBar::kSlots; ++i)
            if (g_inventoryBar.GetSlot(i).item == item) return i;
        return -1;
    }
    // An item pressed in its tray slot and carried out of the tray, the button held.
    void DragOutOfTray(int traySlot) {
        // A point inside the slot: 36 across and 30 below its top, so slot 2 is pressed at y 2 *
        // kSlotHeight + 30.
        const kivPoint p = {36, traySlot * CInventoryBar::kSlotHeight + 30};
        Press(p);
        MoveTo({p.x + 150, p.y});
        // A fatal check leaves only this helper, not the test, so a failed pick-up is reported
        // here and the row still runs on.
        ASSERT_TRUE(g_inventoryBar.IsDragging());
    }
    // A figure pressed where it is drawn and carried off.
    void Carry(kivPoint at) {
        Press(at);
        // The short move with the button held is what turns the press into a carry; without it the
        // release would count as a click on the figure.
        MoveTo({at.x + 20, at.y});
    }
    // The pointer's world point that holds the villager with its feet at `feet`: the hand
    // holds the figure 25 scaled pixels right of and 19 below its sprite's corner.
    static WorldPoint HandFor(CVillager& v, WorldPoint feet) {
        // GetFeetPos depends on the sprite and the scale, so the villager is put at (0, 0) for a
        // moment to read the distance from corner to feet, and then put back. With an offset of
        // (40, 90) and scale 1, feet wanted at (1040, 1030) need the hand at (1040 - 40 + 25, 1030
        // - 90 + 19), which is (1025, 959).
        const int x = v.x, y = v.y;
        v.x = v.y = 0;
        const WorldPoint offset = v.GetFeetPos();
        v.x = x;
        v.y = y;
        const float s = v.GetScale();
        return {feet.x - offset.x + static_cast<int>(25 * s), feet.y - offset.y + static_cast<int>(19 * s)};
    }
    // A house object standing at (x, y); its serial.
    static uint32_t Standing(int x, int y) {
        // Leaves decorating switched on, so a row that calls this needs no further step before it
        // takes the object.
        Decorating();
        EXPECT_TRUE(g_furnitureManager.AddObject(kCouch));
        // A new object is added at the end of the list, so the last index is the one just made.
        FurniturePlacedObject& o = g_furnitureManager.Object(g_furnitureManager.GetObjectCount() - 1);
        o.flags |= FurniturePlacedObject::kPlaced;
        o.x = x;
        o.y = y;
        // The flag was set directly, so the strip still counts the object as stored until it is
        // refreshed.
        g_furnitureManager.RefreshStrip(false);
        // The serial still names the object after the list has changed, which an index would not.
        return o.serial;
    }
    static const FurniturePlacedObject* Object(uint32_t serial) {
        for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i)
            if (g_furnitureManager.Object(i).serial == serial) return &g_furnitureManager.Object(i);
        // Null once the object has left the list, which is how the sale is recognised.
        return nullptr;
    }

    void Run(const Drop& d) {
        struct View {
            const char* how;
            bool moves;
            // Shift from the row's dropView, used only where `moves` is set: {1224, 1224} with the
            // second view centres on (1424, 1374).
            int dx, dy;
        } const views[] = {
            {"with the view where it was taken", false, 0, 0},
            {"with the view moved right and down", true, 200, 150},
            {"with the view moved left and up", true, -200, -150},
        };
        for (const View& v : views) {
            SCOPED_TRACE(std::string(d.place) + ", " + v.how);
            // Once per view and not once per row, because each check leaves the item used, the
            // villager moved or the object sold.
            Fresh();
            d.arrange();
            g_Camera.CenterOn(d.takeView.x, d.takeView.y, false);
            d.take();
            // In the first view the camera stays at takeView, even where dropView names another
            // point.
            if (v.moves) g_Camera.CenterOn(d.dropView.x + v.dx, d.dropView.y + v.dy, false);
            const kivPoint p = d.aim();
            // The item is in hand already and no button is down, so the press is what uses it and
            // the release only ends the click.
            if (d.letGo == kPress) {
                Press(p);
                Release(p);
            } else {
                MoveTo(p);
                // A carried figure is moved when a frame runs, not when the pointer moves. Without
                // this frame the release would find it at the place where it was before the last
                // move.
                if (d.letGo == kFigure) Frame();
                Release(p);
            }
            d.check();
        }
    }

    std::vector<int> asked;
};

TEST_F(MainSceneDrops, TrayItemsLandWhereThePlaceIsDrawn) {
    // Filled by a row's arrange step and read by its take and check steps. The callbacks hold
    // references to them, so Run has to be called before they go out of scope.
    int traySlot = -1, bags = 0;
    const auto thrownOut = [&] {
        // Comparing the whole list also shows that the question came just once.
        EXPECT_EQ(asked, std::vector<int>{eString_AskThrowOutItem});
        EXPECT_EQ(g_inventoryBar.GetSlot(traySlot).item, 0) << "thrown out";
    };
    const WorldPoint trash = {1224, 1224};
    const WorldPoint rug = {(theMainScene::kGroceriesArea.left + theMainScene::kGroceriesArea.right) / 2,
                            (theMainScene::kGroceriesArea.top + theMainScene::kGroceriesArea.bottom) / 2};
    const WorldPoint computer = {824, 1064};
    const WorldPoint ground = {700, 1400};
    const WorldPoint nurse = {1000, 1300};  // where the villager stands
    // Gives back a callback and not a point, so that ScreenOf runs in the view of the moment when
    // Run asks for it.
    const auto at = [](WorldPoint w) { return [w] { return ScreenOf(w.x, w.y); }; };
    const auto villager = [] { return ScreenPointOf(*g_VillagerManager.GetVillager(0)); };
    const Drop drops[] = {
        {"the trash can, an item carried out of the tray", [&] { traySlot = Put(46, 2); }, kStartView,
         [&] { DragOutOfTray(traySlot); }, trash, at(trash), kRelease, thrownOut},
        {"the trash can, an item picked out of the tray", [&] { traySlot = Put(46, 2); }, kStartView,
         [&] { PickUpSlot(traySlot); }, trash, at(trash), kPress, thrownOut},
        {"the groceries rug",
         [&] {
             traySlot = Put(4, 2);
             // Read back from the slot and not taken as 2, so the check counts from what the tray
             // really holds.
             bags = g_inventoryBar.GetSlot(traySlot).count;
         },
         kStartView, [&] { PickUpSlot(traySlot); }, rug, at(rug), kPress,
         [&] {
             EXPECT_EQ(theFoodPantry::Get().GetFood(), 150) << "in the pantry";
             EXPECT_EQ(g_inventoryBar.GetSlot(traySlot).count, bags - 1) << "one bag a press";
         }},
        {"a villager, a medicine for her illness",
         [&] {
             // The illness at index 1 is the one that item 24 is expected to cure.
             Spawn(0, 400, 1, nurse.x, nurse.y, "Ada")->needs.disease[1] = 1;
             traySlot = Put(24, 1);
         },
         kStartView, [&] { PickUpSlot(traySlot); }, nurse, villager, kPress,
         [&] {
             EXPECT_EQ(g_VillagerManager.GetVillager(0)->needs.disease[1], 0) << "cured";
             EXPECT_EQ(g_inventoryBar.GetSlot(traySlot).item, 0) << "used up";
         }},
        {"a villager, the scolding glove",
         [&] {
             CVillager* bob = Spawn(0, 400, 0, nurse.x, nurse.y, "Bob");
             // Gives the glove something to scold him for; the test expects him to break it off
             // and run away.
             bob->currentActivity = eActivity_ThrowRocks;
         },
         kStartView, [&] { PickUpSlot(1); }, nurse, villager, kPress,
         [&] {
             EXPECT_TRUE(Started(0, eActivity_RunAway)) << "scolded";
             const CVillager& bob = *g_VillagerManager.GetVillager(0);
             int32_t w = 0, h = 0;
             bob.GetScaledSize(&w, &h);
             // Fatal on purpose: with no animation of this kind the loop below would compare
             // nothing and pass.
             ASSERT_EQ(g_floatingAnims.CountKind(11), 1);
             for (int i = 0; i < CFloatingAnim::kSlotCount; ++i) {
                 const CFloatingAnim::Slot& s = g_floatingAnims.GetSlot(i);
                 if (s.kind != 11) continue;
                 // The animation stores its corner, which lies 46 pixels left of and above the
                 // point pressed: a villager whose middle is at x 1000 gives a slot at x 954.
                 EXPECT_EQ(s.x + 46, bob.x + w / 2) << "the spray comes where the glove was pressed";
                 EXPECT_EQ(s.y + 46, bob.y + h / 2);
             }
         }},
        {"the computer, the anti-spam software",
         [&] {
             // Rows come before columns, in cells of 8 pixels: rows 130 to 135 cover y 1040 to
             // 1087 and columns 100 to 105 cover x 800 to 847. The point aimed at, (824, 1064), is
             // the middle of that square.
             PaintZone(Code(eZone::Computer), 130, 135, 100, 105);  // x 800..847, y 1040..1087
             traySlot = Put(51, 1);
         },
         kStartView, [&] { PickUpSlot(traySlot); }, computer, at(computer), kPress,
         [&] {
             EXPECT_EQ(state->household[eHousehold_AntiSpam].flag, 1u) << "installed";
             EXPECT_EQ(Status(), "Anti-spam software installed!");
         }},
        {"open ground, a pet from the tray", [&] { traySlot = Put(71, 1); }, kStartView,
         [&] { PickUpSlot(traySlot); }, ground, at(ground), kPress,
         [&] {
             ASSERT_TRUE(g_PetManager.IsPetActive(0));
             const CPet& dog = *g_PetManager.GetPet(0);
             // Compares the dog's corner with the point pressed, so the result may be off by up to
             // one dog's size.
             EXPECT_LE(std::abs(dog.x - ground.x), CPet::kWidth) << "the dog comes where it was pressed";
             EXPECT_LE(std::abs(dog.y - ground.y), CPet::kHeight);
         }},
        {"open ground, the ball thrown",
         [&] {
             // Set in the row and not in SetUp, because Fresh clears these links before each view.
             CInventoryBarLinks::Get().throwBall = [](int x, int y) { theToyBall::Get().Throw(x, y); };
             traySlot = Put(CInventoryBar::kBall, 1);
         },
         kStartView, [&] { DragOutOfTray(traySlot); }, ground, at(ground), kRelease,
         [&] {
             EXPECT_TRUE(theToyBall::Get().IsInFlight());
             // No frame has run since the release, so the ball still has its starting point.
             EXPECT_EQ(theToyBall::Get().GetX(), static_cast<float>(ground.x)) << "thrown from where it was let go";
         }},
    };
    for (const Drop& d : drops) Run(d);
}

TEST_F(MainSceneDrops, CarriedFiguresLandWhereThePlaceIsDrawn) {
    const WorldPoint work = {1040, 1030};     // feet inside the fixture's zone 14 (x 960..1127, y 960..1087)
    const WorldPoint pond = {860, 1640};
    const WorldPoint other = {1100, 1350};    // the feet of the villager or pet dropped on
    const WorldPoint ground = {1000, 1350};
    const auto carryAda = [this] { Carry(ScreenPointOf(*g_VillagerManager.GetVillager(0))); };
    const auto feetAt = [](WorldPoint feet) {
        return [feet] {
            // Looked up when Run aims, since each view spawns its villager anew; the carried one
            // is in slot 0 in all rows that use this.
            const WorldPoint hand = HandFor(*g_VillagerManager.GetVillager(0), feet);
            return ScreenOf(hand.x, hand.y);
        };
    };
    const Drop drops[] = {
        {"a drop zone, the kitchen's work area",
         [&] {
             Spawn(0, 400, 1, 700, 1150, "Ada");
             // Fresh left the pantry at 0, and the meal expected below needs something to be made
             // from.
             theFoodPantry::Get().SetFoodForTest(100);
         },
         kStartView, carryAda, work, feetAt(work), kFigure,
         [&] { EXPECT_TRUE(Started(0, eActivity_PrepareMeal)) << "the zone's handler"; }},
        {"another child",
         [&] {
             // Ages 100 and 120 make both of them children, where the other rows use 400 for an
             // adult.
             Spawn(0, 100, 1, 700, 1150, "Cara");
             Spawn(1, 120, 0, other.x, other.y, "Dan");
         },
         kStartView, carryAda, other, feetAt({other.x, other.y - 30}), kFigure,
         [&] { EXPECT_FALSE(StartsOf(1).empty()) << "the children play"; }},
        {"a pet",
         [&] {
             Spawn(0, 400, 1, 700, 1150, "Ada");
             // The position is the pet's corner: 28 left and 50 above puts it at (1072, 1300), so
             // that `other` falls on its body.
             ASSERT_GE(g_PetManager.AddPet(576, other.x - 28, other.y - 50), 0);
         },
         kStartView, carryAda, other, feetAt({other.x, other.y - 30}), kFigure,
         [&] { EXPECT_TRUE(Started(0, eActivity_Petting)); }},
        {"the pond", [&] { Spawn(0, 400, 1, 700, 1400, "Ada"); }, {800, 1450}, carryAda, pond, feetAt(pond), kFigure,
         [&] {
             EXPECT_EQ(g_floatingAnims.CountKind(0), 1) << "a splash";
             // The splash alone could come from anywhere, so the ground under the feet is checked
             // as well.
             const WorldPoint feet = g_VillagerManager.GetVillager(0)->GetFeetPos();
             EXPECT_EQ(g_WalkMap.GetKindAt(feet.x, feet.y), Code(eGround::Water));
         }},
        {"open ground, a pet carried there",
         [&] { ASSERT_GE(g_PetManager.AddPet(576, 700, 1200), 0); },
         kStartView,
         [&] {
             const CPet& dog = *g_PetManager.GetPet(0);
             // Pressed at the middle of its body, because x and y give only the corner.
             const kivPoint p = ScreenOf(dog.x + CPet::kWidth / 2, dog.y + CPet::kHeight / 2);
             Press(p);
             MoveTo({p.x, p.y + 15});
             // Shows that the dog itself was picked up; a press that missed it would otherwise
             // fail only later, at the check.
             ASSERT_EQ(scene->GetDraggedPet(), 0);
         },
         ground, [&] { return ScreenOf(ground.x, ground.y); }, kFigure,
         [&] {
             EXPECT_EQ(scene->GetDraggedPet(), -1);
             // Searches at the world point and compares with slot 0, so the dog has to lie under
             // that point, but its exact corner is left open.
             EXPECT_EQ(g_PetManager.FindPetAt(ground.x, ground.y, nullptr), g_PetManager.GetPet(0)) << "under the hand";
         }},
    };
    for (const Drop& d : drops) Run(d);
}

TEST_F(MainSceneDrops, HouseObjectsLandWhereThePlaceIsDrawn) {
    uint32_t couch = 0;
    WorldPoint pressed, taken;
    // A screen position, unlike the points below: the strip does not move with the camera, so it
    // is not passed through ScreenOf.
    const int tileMiddle = g_furnitureManager.decor.stripLeft + 53;  // the first tile
    const WorldPoint from = {900, 1200}, fromView = {1000, 1250};
    // (932, 1224): the hand keeps this distance from the corner for the whole carry.
    const WorldPoint middle = {from.x + 32, from.y + 24};  // where the couch is taken
    const WorldPoint there = {1300, 1350};                 // where the pointer lets it go
    const WorldPoint sell = {1900, 1950};                  // in the sell corner
    const WorldPoint nearSell = {1500, 1700}, nearSellView = {1600, 1750};
    const auto take = [this](WorldPoint w) { return [this, w] { Press(ScreenOf(w.x, w.y)); }; };
    const Drop drops[] = {
        {"the house, an object moved in it", [&] { couch = Standing(from.x, from.y); }, fromView, take(middle), there,
         [&] { return ScreenOf(there.x, there.y); }, kRelease,
         [&] {
             const FurniturePlacedObject* o = Object(couch);
             ASSERT_NE(o, nullptr);
             EXPECT_TRUE(o->IsPlaced());
             // The object moves as far as the hand did in the world: 900 + 1300 - 932 gives x
             // 1268, and 1200 + 1350 - 1224 gives y 1326.
             EXPECT_EQ(o->x, from.x + there.x - middle.x) << "moved with the hand";
             EXPECT_EQ(o->y, from.y + there.y - middle.y);
             EXPECT_EQ(g_furnitureManager.decor.selected, 1) << "selected where it was let go";
         }},
        {"the house, an object taken from the storage strip",
         [&] {
             couch = Standing(from.x, from.y);
             // Fresh removed the other objects, so index 0 is the one just made. Taking the flag
             // away sends it to storage.
             g_furnitureManager.Object(0).flags &= ~FurniturePlacedObject::kPlaced;
         },
         fromView,
         [&] {
             g_Decorator.DrawDecorStrip();  // the stored object takes its tile's place
             Press({tileMiddle, 50});
             ASSERT_TRUE(scene->IsCarryingObject());
             // Kept as a world point now, because the camera may move before the check. The
             // object's own place is noted beside it, as drawing the strip has moved it from (900,
             // 1200).
             pressed = {g_Camera.GetX() + tileMiddle, g_Camera.GetY() + 50};
             taken = {Object(couch)->x, Object(couch)->y};
         },
         there, [&] { return ScreenOf(there.x, there.y); }, kRelease,
         [&] {
             const FurniturePlacedObject* o = Object(couch);
             ASSERT_NE(o, nullptr);
             EXPECT_TRUE(o->IsPlaced());
             EXPECT_EQ(o->x, taken.x + there.x - pressed.x) << "moved with the hand";
             EXPECT_EQ(o->y, taken.y + there.y - pressed.y);
             // 53 is also the distance from the strip's left edge to the middle of the first tile,
             // so the object's middle may lie up to that far from the hand.
             EXPECT_LE(std::abs(o->x + 32 - there.x), 53) << "under the hand, as it lay under it in its tile";
             EXPECT_LE(std::abs(o->y + 24 - there.y), 53);
         }},
        {"the storage strip", [&] { couch = Standing(from.x, from.y); }, fromView, take(middle), fromView,
         [] { return kivPoint{400, 40}; }, kRelease,
         [&] {
             // The strip keeps its place on the screen, so this row aims at fixed pixels and
             // moving the view must make no difference.
             const FurniturePlacedObject* o = Object(couch);
             ASSERT_NE(o, nullptr);
             EXPECT_FALSE(o->IsPlaced()) << "back in storage";
             // The hand has to be empty too; an object put away but still held would follow the
             // next move.
             EXPECT_EQ(g_furnitureManager.decor.holding, 0);
         }},
        {"the sell corner", [&] { couch = Standing(nearSell.x, nearSell.y); }, nearSellView,
         take({nearSell.x + 32, nearSell.y + 24}), sell, [&] { return ScreenOf(sell.x, sell.y); }, kRelease,
         [&] {
             EXPECT_EQ(Object(couch), nullptr) << "sold";
             // Fresh reset the account before this view, so one sale's credit is the whole
             // balance.
             EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), static_cast<float>(CDecorator::SellCredit(kCouch)));
         }},
    };
    for (const Drop& d : drops) Run(d);
}

}  // namespace
