#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/theCollectionSets.h"
#include "core/theSubsystemLinks.h"
#include "events/CCollectableItem.h"
#include "tests/screens/MainSceneInputSupport.h"
#include "villagers/CCommandInterpreter.h"
#include "villagers/CPet.h"
#include "world/CItemCatalog.h"
#include "world/GroundKinds.h"

namespace {

using kivtest::StartedLog;

class MainSceneInput : public kivtest::MainSceneInputTest {};

TEST_F(MainSceneInput, APressOnAVillagerBecomesADragOnlyAtFifteenPixels) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    struct Case {
        int dx, dy;
        bool drags;
    };
    const Case cases[] = {{14, 0, false}, {0, -14, false}, {14, 14, false}, {15, 0, true}, {0, -15, true}};
    for (const Case& c : cases) {
        const kivPoint p = ScreenPointOf(*ada);
        Press(p);
        EXPECT_EQ(state->selectedVillager, 0);
        EXPECT_EQ(events->GetCapture(), scene) << "the press keeps the mouse for the drag";
        MoveTo({p.x + c.dx, p.y + c.dy});
        EXPECT_EQ(scene->GetDraggedVillager(), c.drags ? 0 : -1) << c.dx << "," << c.dy;
        EXPECT_EQ(ada->heldByHand != 0, c.drags);
        Release({p.x + c.dx, p.y + c.dy});
        EXPECT_EQ(events->GetCapture(), nullptr);
        EXPECT_EQ(scene->GetDraggedVillager(), -1);
        EXPECT_EQ(state->selectedVillager, 0) << "a press without a drag only selects";
        ada->SetFeetPos(900, 1150);
    }
}

TEST_F(MainSceneInput, ADeadVillagerIsSelectedButNeverCarried) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    Spawn(1, 400, 0, 700, 1150, "Bob");
    const kivPoint p = ScreenPointOf(*ada);
    Press(p);
    ada->needs.health = 0;  // dies while the button is down
    MoveTo({p.x + 40, p.y});
    EXPECT_EQ(scene->GetDraggedVillager(), -1);
    Release({p.x + 40, p.y});
}

TEST_F(MainSceneInput, PressAndReleaseOnAPetPetsItAndAMoveCarriesIt) {
    const int index = g_PetManager.AddPet(576, 1100, 1200);
    ASSERT_GE(index, 0);
    CPet* pet = g_PetManager.GetPet(index);
    const kivPoint p = ScreenOf(pet->x + CPet::kWidth / 2, pet->y + CPet::kHeight / 2);
    const int before = pet->contentment;
    Press(p);
    EXPECT_TRUE(scene->IsPetPressed());
    EXPECT_FALSE(scene->IsDraggingView());
    Release(p);
    EXPECT_GT(pet->contentment, before) << "petted";
    EXPECT_FALSE(scene->IsPetPressed());

    Press(p);
    MoveTo({p.x, p.y + 15});
    EXPECT_EQ(scene->GetDraggedPet(), index);
    EXPECT_TRUE(pet->IsDragged());
    Release({p.x, p.y + 15});
    EXPECT_EQ(scene->GetDraggedPet(), -1);
    EXPECT_FALSE(pet->IsDragged());
    EXPECT_EQ(events->GetCapture(), nullptr) << "the view gives the mouse back after a pet drop";
}

TEST_F(MainSceneInput, DropOnAZoneStartsItsActivityUnlessACollectableTakesTheDrop) {
    struct Case {
        bool collectableThere;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        StartedLog().clear();
        CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
        ada->needs.hunger = 10;
        int collected = 0;
        CVillagerDrop::GetLinks().collectAt = [&](CVillager&) {
            ++collected;
            return c.collectableThere;
        };
        const kivPoint p = ScreenPointOf(*ada);
        Press(p);
        // Aim so that the feet come down on the bed: the hand holds the figure 25 scaled
        // pixels right of and 19 below its sprite corner.
        const float s = ada->GetScale();
        const kivPoint target = ScreenOf(1040 - static_cast<int>(3 * s), 1000 - static_cast<int>(62 * s));
        MoveTo({p.x + 20, p.y});
        MoveTo(target);
        Frame();
        Release(target);
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(Started(0, 37), !c.collectableThere) << "the bed's handler";
        EXPECT_EQ(StartedLog().empty(), c.collectableThere);
        EXPECT_FALSE(g_WalkMap.IsBlocked(ada->GetFeetPos().x, ada->GetFeetPos().y)) << "settled on open ground";
    }
}

TEST_F(MainSceneInput, WaterTakesTheDropWithASplashAndNoPairingWhileGroundPairsWithDust) {
    struct Case {
        int x, y;
        bool water;
    };
    for (const Case c : {Case{kPondX, kPondY, true}, Case{600, 1500, false}}) {
        g_VillagerManager.Init();
        g_floatingAnims.Clear();
        StartedLog().clear();
        CVillager* kid = Spawn(0, 100, 1, c.x, c.y - 20, "Cara");
        Spawn(1, 120, 0, c.x, c.y, "Dan");
        scene->SetDraggedVillager(0);
        scene->DropVillager();
        EXPECT_EQ(StartsOf(1).empty(), c.water) << "the other child's play";
        EXPECT_EQ(g_floatingAnims.CountKind(0), c.water ? 1 : 0);
        EXPECT_EQ(g_floatingAnims.CountKind(5), c.water ? 0 : 4);
        EXPECT_EQ(g_WalkMap.GetKindAt(kid->GetFeetPos().x, kid->GetFeetPos().y) == Code(eGround::Water), c.water);
    }
}

TEST_F(MainSceneInput, ADropPastTheWorldsEdgeLandsInsideIt) {
    CVillager* ada = Spawn(0, 400, 1, 2300, 2200, "Ada");
    scene->SetDraggedVillager(0);
    scene->DropVillager();
    const WorldPoint feet = ada->GetFeetPos();
    EXPECT_GE(feet.x, 0);
    EXPECT_LT(feet.x, 2048);
    EXPECT_LT(feet.y, 2048);
    EXPECT_EQ(ada->heldByHand, 0);
}

// The view dragged both ways along each axis at each edge of the world: pulled past an
// edge it stays there, pulled back it moves away from it, and the other axis stays put.
TEST_F(MainSceneInput, TheViewDraggedEitherWayAtEachEdgeOfTheWorldStopsThere) {
    struct Case {
        const char* edge;
        WorldPoint centreOn;  // puts the view against the edge
        int dx, dy;           // the pointer's flick
        bool stays;
    } const cases[] = {
        {"left", {0, 1024}, 40, 0, true},      {"left", {0, 1024}, -40, 0, false},
        {"right", {2047, 1024}, -40, 0, true}, {"right", {2047, 1024}, 40, 0, false},
        {"top", {1024, 0}, 0, 40, true},       {"top", {1024, 0}, 0, -40, false},
        {"bottom", {1024, 2047}, 0, -40, true}, {"bottom", {1024, 2047}, 0, 40, false},
    };
    const kivRect& view = scene->GetViewRect();
    const kivPoint middle = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edge) + (c.stays ? " edge, pulled past it" : " edge, pulled away"));
        g_Camera.CenterOn(c.centreOn.x, c.centreOn.y, false);
        const WorldPoint before = {g_Camera.GetX(), g_Camera.GetY()};
        Press(middle);
        ASSERT_TRUE(scene->IsDraggingView());
        MoveTo({middle.x + c.dx, middle.y + c.dy});
        Release({middle.x + c.dx, middle.y + c.dy});
        for (int frame = 0; frame < 200 && g_Camera.GetFlingVelocity() != WorldPoint{0, 0}; ++frame) g_Camera.Update();
        const WorldPoint after = {g_Camera.GetX(), g_Camera.GetY()};
        EXPECT_GE(after.x, g_Camera.MinX());
        EXPECT_LE(after.x, g_Camera.MaxX());
        EXPECT_GE(after.y, g_Camera.MinY());
        EXPECT_LE(after.y, g_Camera.MaxY());
        if (c.stays) {
            EXPECT_EQ(after, before);
        } else {
            // The view moves against the pointer, at least as far as the pointer went.
            EXPECT_EQ(c.dx == 0, after.x == before.x);
            EXPECT_EQ(c.dy == 0, after.y == before.y);
            EXPECT_GE((before.x - after.x) * (c.dx > 0 ? 1 : c.dx < 0 ? -1 : 0), std::abs(c.dx));
            EXPECT_GE((before.y - after.y) * (c.dy > 0 ? 1 : c.dy < 0 ? -1 : 0), std::abs(c.dy));
        }
    }
}

TEST_F(MainSceneInput, PairingsFollowTheAges) {
    struct Case {
        const char* what;
        int ageA, genderA, ageB, genderB;
        bool employed, likesStories, childPlaces;
        int64_t babyTimeFromNow;
        std::vector<int> script;
        int startA, startB;
        const char* status;
    };
    const Case cases[] = {
        {"two children", 100, 0, 120, 1, false, false, true, 0, {1}, 269, 269, ""},
        {"280 is no child", 280, 0, 100, 1, false, false, true, 0, {1}, -1, -1, ""},
        {"adult, child who likes stories", 400, 0, 100, 1, false, true, true, 0, {}, 270, 271, ""},
        {"grown up at 360, child who likes stories", 360, 0, 100, 1, false, true, true, 0, {}, 270, 271, ""},
        {"adult, child, story drawn", 400, 0, 100, 1, false, false, true, 0, {10}, 270, 271, ""},
        {"adult, child, play drawn", 400, 0, 100, 1, false, false, true, 0, {70}, 272, 273, ""},
        {"couple without child places", 400, 0, 400, 1, true, false, false, -100, {}, 373, 373,
         "They have enough kids already!"},
        {"couple, baby time past", 400, 0, 400, 1, true, false, true, -1, {}, 357, 356, ""},
        {"couple, baby time near", 400, 0, 400, 1, true, false, true, 100, {}, 373, 373,
         "It is too soon to try to make a baby again."},
        {"couple, baby time now", 400, 0, 400, 1, true, false, true, 0, {}, 373, 373,
         "It is too soon to try to make a baby again."},
        {"couple without jobs", 400, 0, 400, 1, false, false, true, -1, {}, -1, -1, ""},
    };
    for (const Case& c : cases) {
        g_VillagerManager.Init();
        StartedLog().clear();
        theStatusLine::Clear();
        CVillager* a = Spawn(0, c.ageA, c.genderA, 700, 1300, "Ada");
        CVillager* b = Spawn(1, c.ageB, c.genderB, 700, 1300, "Bea");
        if (c.employed) a->career.job = b->career.job = 3;
        if (c.likesStories) b->likes.Add(52);
        CVillagerLinks::Get().hasChildPlacesLeft = [&c] { return c.childPlaces; };
        const uint32_t now = state->GetElapsedSeconds();
        state->nextConceptionTime = static_cast<uint32_t>(now + c.babyTimeFromNow);
        kivRandom::SetScript(c.script);
        scene->DropOnVillager(*a);
        kivRandom::SetScript({});
        const std::vector<int> sa = StartsOf(0), sb = StartsOf(1);
        EXPECT_EQ(sa.empty() ? -1 : sa.back(), c.startA) << c.what;
        EXPECT_EQ(sb.empty() ? -1 : sb.back(), c.startB) << c.what;
        EXPECT_EQ(Status(), c.status) << c.what;
    }
}

TEST_F(MainSceneInput, ABabyTimeFarAheadIsCappedAndAPregnantVillagerPairsWithNobody) {
    CVillager* a = Spawn(0, 400, 0, 700, 1300, "Ada");
    CVillager* b = Spawn(1, 400, 1, 700, 1300, "Bea");
    a->career.job = b->career.job = 3;
    const uint32_t now = state->GetElapsedSeconds();
    state->nextConceptionTime = now + 3601;
    scene->DropOnVillager(*a);
    EXPECT_EQ(state->nextConceptionTime, now + 3300);
    state->nextConceptionTime = now + 3600;
    scene->DropOnVillager(*a);
    EXPECT_EQ(state->nextConceptionTime, now + 3600);

    StartedLog().clear();
    b->needs.pregnancyStart = 5;
    scene->DropOnVillager(*b);
    EXPECT_TRUE(StartedLog().empty());
}

TEST_F(MainSceneInput, ZoneClicksToggleAndReport) {
    struct Case {
        int zone;
        const char* status;
        std::vector<int> on;
    };
    auto click = [&](int zone) {
        PaintZone(zone, 60, 61, 60, 61);  // x 480..495, y 480..495
        theStatusLine::Clear();
        scene->ClickZone(485, 485);
    };
    // The second bathroom's fixture needs the bathroom, and its two effects go together.
    click(3);
    EXPECT_FALSE(g_Environment.IsEffectActive(75));
    ASSERT_TRUE(g_itemCatalog.OnItemBought(230));
    g_Environment.StartEffect(76);
    click(3);
    EXPECT_TRUE(g_Environment.IsEffectActive(75) && g_Environment.IsEffectActive(76));
    click(3);
    EXPECT_FALSE(g_Environment.IsEffectActive(75) || g_Environment.IsEffectActive(76));
    g_itemCatalog.Reset();

    state->household[eHousehold_Trash].value = 4;
    theFoodPantry::Get().SetFoodForTest(300);
    const Case cases[] = {
        {4, "Collectibles Found:  0 / 36", {}},
        {9, "This is the toilet", {59}},
        {13, "Trash: 4", {}},
        {22, "Food available: 300", {3}},
    };
    for (const Case& c : cases) {
        g_Environment.ResetEffects();
        click(c.zone);
        EXPECT_EQ(Status(), c.status) << c.zone;
        for (int e : c.on) EXPECT_TRUE(g_Environment.IsEffectActive(e)) << c.zone;
    }
    g_Environment.ResetEffects();
    click(9);
    click(9);
    EXPECT_FALSE(g_Environment.IsEffectActive(59)) << "a second click turns the toilet off";
    g_Environment.StartEffect(26);
    click(9);
    EXPECT_EQ(Status(), "The toilet is broken!");

    struct Socks {
        uint32_t count;
        const char* status;
    };
    for (const Socks& s : {Socks{0, ""}, Socks{1, "There is  1 sock here"}, Socks{3, "There are  3 socks here"}}) {
        state->household[CCommandInterpreter::kSockEntry].value = s.count;
        click(73);
        EXPECT_EQ(Status(), s.status) << s.count;
    }
}

TEST_F(MainSceneInput, APressOnGroundClicksItsZoneAndThenDragsTheView) {
    state->household[eHousehold_Trash].value = 2;
    const kivPoint trash = ScreenOf(1220, 1220);
    Press(trash);
    EXPECT_EQ(Status(), "Trash: 2");
    EXPECT_TRUE(scene->IsDraggingView());
    MoveTo({trash.x - 30, trash.y - 10});
    EXPECT_NE(g_Camera.GetFlingVelocity().x, 0) << "the view follows the hand";
    Release({trash.x - 30, trash.y - 10});
    EXPECT_FALSE(scene->IsDraggingView());
    EXPECT_EQ(events->GetCapture(), nullptr);
}

// The tip a pick-up asks for ("You picked up a villager! While you carry them...") comes
// while the villager is still in hand, a frame later, not at the house's next slow pass or
// after the drop, when the carry is over; the hand being full holds back only other tips.
TEST_F(MainSceneInput, ThePickUpTipComesWhileTheVillagerIsInHand) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    struct Shown {
        int tip, carried;
    };
    std::vector<Shown> shown;
    theTipManager::Get().MarkShown(eTTipInstruct5);  // "Click and hold on a villager to pick them up."
    // As the game has it: other tips wait while the hand holds something.
    theTipManagerLinks::Get().handIsFull = [this] { return scene->IsHandFull(); };
    theTipManagerLinks::Get().showDialog = [&](const TipDialogRequest& r, kivScene*) {
        shown.push_back({r.tip, scene->GetDraggedVillager()});
        return 0;
    };
    const kivPoint p = ScreenPointOf(*ada);
    Press(p);
    MoveTo({p.x + 40, p.y});
    Frame();
    const std::vector<Shown> whileCarried = shown;
    Release({p.x + 40, p.y});
    theTipManagerLinks::Get().Clear();
    theTipManager::Get().Reset();
    ASSERT_EQ(whileCarried.size(), 1u);
    EXPECT_EQ(whileCarried[0].tip, eTTipInfo6);
    EXPECT_EQ(whileCarried[0].carried, 0) << "shown while Ada is carried";
}

// A press on the mail glides the view to the computer, and the status line asks for a
// villager to be carried there by "him" or "her": the bar names the one it means, whoever
// was selected before the press, or with nobody selected a grown-up of the family.
TEST_F(MainSceneInput, APressOnTheMailNamesInTheBarWhomTheLineAsksFor) {
    Spawn(0, 400, 1, 900, 1150, "Ada");
    Spawn(1, 400, 0, 700, 1150, "Bob");
    const kivRect& view = scene->GetViewRect();
    const kivPoint mail{view.left + 300, view.top + 100};
    ASSERT_GE(g_floatingAnims.Add(30, mail.x, mail.y, 4, true, -1, 10, true), 0);
    struct Case {
        int before;  // selected before the press on the mail
        const char* line;
    };
    const Case cases[] = {{0, "Drag her to the computer to read message!"}, {1, "Drag him to the computer to read message!"},
                          {-1, nullptr}};
    for (const Case& c : cases) {
        g_Camera.CenterOn(1024, 1024, false);
        state->previousSelection = -1;
        g_VillagerManager.DeselectAll();
        state->selectedVillager = -1;
        if (c.before >= 0) g_VillagerManager.SelectVillager(c.before);
        Press(mail);
        Release(mail);
        EXPECT_TRUE(g_Camera.IsGliding()) << c.before;
        const int named = state->selectedVillager;
        ASSERT_TRUE(named == 0 || named == 1) << c.before;
        if (c.before >= 0) {
            EXPECT_EQ(named, c.before);
        }
        const std::string expected = named == 0 ? "Drag her to the computer to read message!"
                                                : "Drag him to the computer to read message!";
        EXPECT_EQ(Status(), c.line ? std::string(c.line) : expected) << c.before;
        EXPECT_EQ(g_VillagerManager.GetSelectedVillager(), g_VillagerManager.GetHouseholdMember(named));
    }
}

TEST_F(MainSceneInput, HoverTextsNameWhatTheCarriedVillagerSees) {
    Spawn(0, 400, 1, 300, 300, "Ada");
    CVillager* bea = Spawn(1, 400, 1, 600, 1400, "Bea");
    Spawn(2, 100, 0, 300, 400, "Cal");
    PaintZone(11, 10, 11, 10, 11);  // the shower: x 80..95
    PaintZone(27, 10, 11, 20, 21);  // the blender: x 160..175
    PaintZone(29, 10, 11, 30, 31);  // the shredder: x 240..255
    PaintZone(5, 10, 11, 40, 41);   // a zone without a text: x 320..335
    int owned = 0;  // items of every collection set owned
    theSubsystemLinks::Get().isItemOwned = [&owned](int id) {
        return (id >= 246 && id < 246 + owned) || (id >= 235 && id < 235 + owned);
    };
    const WorldPoint beaFeet = bea->GetFeetPos();
    struct Case {
        int carried;
        int x, y;
        int setsOwned;
        bool pregnant;
        const char* text;
    };
    const Case cases[] = {
        {0, 85, 85, 0, false, "She sees the shower."},
        {2, 85, 85, 0, false, "Cal is looking excitedly at everything."},
        {0, 165, 85, 0, false, ""},
        {0, 165, 85, 2, false, "She sees the blender."},
        {0, 245, 85, 2, false, ""},
        {0, 245, 85, 3, false, "She sees the shredder."},
        {0, 325, 85, 0, false, ""},
        {0, beaFeet.x, beaFeet.y - 30, 0, false, "Ada sees Bea."},
        {0, beaFeet.x, beaFeet.y - 30, 0, true, "Ada sees Bea and the baby."},
        {2, beaFeet.x, beaFeet.y - 30, 0, false, "Cal sees Bea."},
        {0, 1500, 300, 0, false, ""},
    };
    for (const Case& c : cases) {
        theStatusLine::Clear();
        owned = c.setsOwned;
        bea->needs.pregnancyStart = c.pregnant ? 5 : 0;
        scene->SetDraggedVillager(c.carried);
        // (x, y) is looked at as the zone test of a drop does: 10 pixels above the point
        // where the hand lets go.
        EXPECT_EQ(scene->ShowHoverText(c.x, c.y + CVillagerDrop::kZoneProbeY), *c.text != '\0');
        EXPECT_EQ(Status(), c.text) << c.x << "," << c.y << " carried " << c.carried;
    }
    const int pet = g_PetManager.AddPet(571, 1500, 600);
    ASSERT_GE(pet, 0);
    const WorldPoint petFeet = g_PetManager.GetPet(pet)->GetFeetPosition();
    scene->SetDraggedVillager(0);
    scene->ShowHoverText(petFeet.x, petFeet.y);
    EXPECT_EQ(Status(), "Ada sees pet.");
    scene->SetDraggedVillager(-1);
}

// The view keeps scrolling while a villager is carried, also under a still pointer. Held
// still for any number of frames and then let go, the villager does what the status
// line named in the last frame: the shower when it named the shower, nothing otherwise.
TEST_F(MainSceneInput, WhileTheViewScrollsUnderAStillHandTheTextNamesWhatTheDropDoes) {
    const kivRect& view = scene->GetViewRect();
    // 45 pixels right of the view's middle: the view scrolls 2 pixels a frame to the right.
    const kivPoint hold = {(view.left + view.right) / 2 + 45, (view.top + view.bottom) / 2};
    WorldPoint aim{};
    // Carries the villager to the still pointer, holds it there for the frames, lets go;
    // answers the status line of the last frame.
    auto carry = [&](int frames) {
        g_Camera.CenterOn(1024, 1024, false);
        StartedLog().clear();
        CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
        ada->needs.dirtiness = 60;
        const kivPoint p = ScreenPointOf(*ada);
        Press(p);
        MoveTo({p.x + 20, p.y});
        MoveTo(hold);
        EXPECT_EQ(g_Camera.GetScrollVelocity().x, 2);
        for (int i = 0; i < frames; ++i) Frame();
        aim = CVillagerDrop::DropPointOf(*ada);
        const std::string text = Status();
        Release(hold);
        return text;
    };
    carry(1);
    // A shower 40 pixels wide, some 15 frames of scrolling ahead of the villager.
    const int column = (aim.x + 30) / 8;
    const int row = (aim.y - CVillagerDrop::kZoneProbeY) / 8;
    PaintZone(11, row - 4, row + 4, column, column + 4);

    int namedShower = 0, namedNothing = 0, leftShower = 0;
    bool wasOnShower = false;
    for (int frames = 1; frames <= 40; ++frames) {
        const std::string text = carry(frames);
        const bool showered = Started(0, 52);
        EXPECT_EQ(text == "She sees the shower.", showered) << frames << " frames: \"" << text << "\"";
        EXPECT_TRUE(showered || text == "GAME PAUSED") << frames << " frames: \"" << text << "\"";
        showered ? ++namedShower : ++namedNothing;
        if (wasOnShower && !showered) ++leftShower;
        wasOnShower = showered;
    }
    EXPECT_GE(namedShower, 3) << "the view carried the villager onto the shower";
    EXPECT_GE(leftShower, 1) << "and on past it";
    EXPECT_GE(namedNothing, 10);
}

// A name the carried villager's view put up is taken back as soon as nothing is under
// the villager any more; a message from elsewhere stays.
TEST_F(MainSceneInput, ANameIsTakenBackWhenTheCarriedVillagerLeavesIt) {
    state->speedSetting = 10;  // running: no "GAME PAUSED" covers the line
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    const kivRect& view = scene->GetViewRect();
    const kivPoint middle = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};  // a still view
    const kivPoint p = ScreenPointOf(*ada);
    Press(p);
    MoveTo({p.x + 20, p.y});
    MoveTo(middle);
    Frame();
    const WorldPoint aim = CVillagerDrop::DropPointOf(*ada);
    PaintZone(11, (aim.y - 10) / 8 - 1, (aim.y - 10) / 8 + 1, aim.x / 8 - 1, aim.x / 8 + 1);
    Frame();
    EXPECT_EQ(Status(), "She sees the shower.");
    g_Camera.CenterOn(g_Camera.GetX() + 600, g_Camera.GetY() + 400, false);  // the view moved on
    Frame();
    EXPECT_EQ(Status(), "");
    theStatusLine::SetText("Trash: 2");
    Frame();
    EXPECT_EQ(Status(), "Trash: 2");
    Release(middle);
}

// Letting the villager go takes the carry hint back, so that it does not linger under the
// letter or page the drop may bring; a message that replaced the hint stays.
TEST_F(MainSceneInput, TheCarryHintGoesWhenTheVillagerIsLetGo) {
    state->speedSetting = 10;  // running: no "GAME PAUSED" covers the line
    const kivRect& view = scene->GetViewRect();
    const kivPoint middle = {(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "hint");
        CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
        const kivPoint p = ScreenPointOf(*ada);
        Press(p);
        MoveTo({p.x + 20, p.y});
        MoveTo(middle);
        Frame();
        const WorldPoint aim = CVillagerDrop::DropPointOf(*ada);
        PaintZone(11, (aim.y - 10) / 8 - 1, (aim.y - 10) / 8 + 1, aim.x / 8 - 1, aim.x / 8 + 1);
        Frame();
        ASSERT_EQ(Status(), "She sees the shower.");
        if (replaced) theStatusLine::SetText("Trash: 2");
        Release(middle);
        Frame();
        EXPECT_EQ(Status(), replaced ? "Trash: 2" : "");
        theStatusLine::Clear();
        PaintZone(0, (aim.y - 10) / 8 - 1, (aim.y - 10) / 8 + 1, aim.x / 8 - 1, aim.x / 8 + 1);
    }
}

// The hand counts as full from a press on a villager or pet until the release, and while
// a house object or a tool-tray item is carried.
TEST_F(MainSceneInput, TheHandIsFullWhileSomethingIsPressedOrCarried) {
    CVillager* ada = Spawn(0, 400, 1, 900, 1150, "Ada");
    EXPECT_FALSE(scene->IsHandFull());
    const kivPoint p = ScreenPointOf(*ada);
    Press(p);
    EXPECT_TRUE(scene->IsHandFull()) << "pressed";
    MoveTo({p.x + 20, p.y});
    EXPECT_TRUE(scene->IsHandFull()) << "carried";
    Release({p.x + 20, p.y});
    EXPECT_FALSE(scene->IsHandFull());

    const int pet = g_PetManager.AddPet(576, 1100, 1200);
    ASSERT_GE(pet, 0);
    scene->SetDraggedPet(pet);
    EXPECT_TRUE(scene->IsHandFull()) << "a pet";
    scene->SetDraggedPet(-1);
    scene->SetCarryingObject(true);
    EXPECT_TRUE(scene->IsHandFull()) << "a house object";
    scene->SetCarryingObject(false);
    g_inventoryBar.AddAndDrag(3);
    EXPECT_TRUE(scene->IsHandFull()) << "a tray item";
    g_inventoryBar.CancelDrag();
    EXPECT_FALSE(scene->IsHandFull());
}

}  // namespace
