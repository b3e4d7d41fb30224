/*
 * Works one villager's page the way a player would and checks what that leaves behind: the
 * household's list and its order, browsing, typed names, the rows of values and the badge that
 * leads to the store. A test fills the shared villager manager, selects a member and then
 * activates the page; after that, clicks, keys and notifications go to the page's handlers.
 * Results are read from the page, the selected slot, the game mode and the family history. A newly
 * chosen sort order shows once the list is sorted again.
 */
#include "screens/theVillagerScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/theGameState.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivTextControl.h"
#include "screens/CScrollingStoreScene.h"
#include "tests/events/ModalScript.h"
#include "tests/screens/PageTestSupport.h"

namespace {

class VillagerPageTest : public kivtest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The page's own mode, so that a later 0 (Done) or 15 (the store) shows that the page was
        // left.
        state->SetGameMode(5);
    }
    void TearDown() override {
        // The badge test reaches the store's single instance through Get, and it would outlive
        // that test. The page in pressed goes before the image table is reset, and the base's
        // teardown comes last.
        CScrollingStoreScene::DestroyInstance();
        pressed.reset();
        kivtest::ResetImageTable();
        PageTest::TearDown();
    }
    // A page whose arrows have their pictures: without one a button takes clicks on its
    // label only, and the arrows have none.
    theVillagerScene& PageWithArrows() {
        namespace fs = std::filesystem;
        fs::create_directories(exeFolder + "/images");
        for (const char* file : {"VD_btn_left.png", "VD_btn_right.png"})
            fs::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/" + file, exeFolder + "/images/" + file,
                          fs::copy_options::overwrite_existing);
        // Reset between the copy and the build, so that the new page looks for its pictures when
        // the files are there.
        kivtest::ResetImageTable();
        // The fixture's own page was built before SetUp ran, and so before these files were
        // copied: the arrows need a second page.
        pressed = std::make_unique<theVillagerScene>();
        return *pressed;
    }
    // Selects first and activates second: the page takes the member to show from the shared
    // selection.
    void Open(const CVillager& shown) {
        g_VillagerManager.SelectVillager(shown.slotIndex);
        page.OnActivate(true);
    }
    std::vector<int> List() const {
        std::vector<int> slots;
        for (int i = 0; i < page.GetListCount(); ++i) slots.push_back(page.GetListSlot(i));
        return slots;
    }
    int Selected() const { return state->selectedVillager; }
    // Hands the page the notification itself, with no hit test, so the arrows work here without
    // their pictures.
    void Click(int id) { page.OnSystem(kivNotify_Clicked, id); }
    // The player's typing: the field's text changes, and the field tells the page so.
    void Type(const char* name) {
        // SetText alone does not count as typing: the page learns of it from the notification that
        // follows.
        page.GetNameField()->SetText(name);
        page.OnSystem(kivNotify_TextChanged, theVillagerScene::kNameFieldId);
    }
    std::string Value(theVillagerScene::eValue v) const { return page.GetValueText(v); }

    theVillagerScene page;
    std::unique_ptr<theVillagerScene> pressed;
};

TEST_F(VillagerPageTest, TheListHoldsTheLivingAtHomeInTheChosenOrder) {
    CVillager& a = Member(1, 40, 12, "Ada");   // slot 0
    CVillager& b = Member(0, 12, -1, "Bo");    // slot 1
    CVillager& c = Member(0, 40, 30, "Cy");    // slot 2: as old as Ada
    CVillager& d = Member(1, 8, -1, "Di");     // slot 3
    CVillager& gone = Member(0, 20, -1, "Ed");
    CVillager& dead = Member(0, 60, -1, "Flo");
    // These two hold slots 4 and 5 but stay off the list: one has moved out, the other has health
    // 0.
    gone.leftHome = 1;
    dead.needs.health = 0;
    a.needs.health = 30;
    b.needs.health = 20;
    c.needs.health = 90;
    d.needs.health = 30;
    Open(a);
    EXPECT_EQ(List(), (std::vector<int>{3, 1, 0, 2}));  // by age; equal ages keep slot order
    page.OnMouse(kivMouse_LeftDown, 750, 540);         // the health spot
    // The sort starts from the order already there: 3, 1, 0, 2 with health 30, 20, 30, 90 becomes
    // 1, 3, 0, 2. Slot 3 stays before slot 0, so ties follow the last order and not the slot
    // numbers.
    page.SortVillagerList();
    EXPECT_EQ(List(), (std::vector<int>{1, 3, 0, 2}));  // equal health keeps the order it had
    page.OnMouse(kivMouse_LeftDown, 530, 540);         // the slot-order spot
    // The rebuild refills the list before the sort, so nothing of the health order is left in the
    // result.
    page.BuildVillagerList();
    page.SortVillagerList();
    EXPECT_EQ(List(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(VillagerPageTest, ASortSpotTakesEffectAtTheNextStep) {
    CVillager& a = Member(1, 40, 12, "Ada");  // slot 0
    Member(0, 12, -1, "Bo");                  // slot 1
    Member(1, 8, -1, "Di");                   // slot 2
    Open(a);
    ASSERT_EQ(List(), (std::vector<int>{2, 1, 0}));
    page.OnMouse(kivMouse_LeftDown, 530, 540);
    EXPECT_EQ(List(), (std::vector<int>{2, 1, 0}));  // not yet
    Click(theVillagerScene::kNextId);
    // Ada stood last by age: the next place wraps to the first of the slot order.
    EXPECT_EQ(List(), (std::vector<int>{0, 1, 2}));
    // Ada was at place 2 of three, and place 0 of the new order is slot 0, Ada herself: the order
    // changes and the selection does not.
    EXPECT_EQ(Selected(), 0);
    Click(theVillagerScene::kNextId);
    EXPECT_EQ(Selected(), 1);
    Click(theVillagerScene::kPreviousId);
    Click(theVillagerScene::kPreviousId);
    EXPECT_EQ(Selected(), 2);
}

TEST_F(VillagerPageTest, BrowsingFromSomeoneOffTheListStartsAtEitherEnd) {
    Member(1, 40, 12, "Ada");
    Member(0, 12, -1, "Bo");
    CVillager& away = Member(0, 20, -1, "Ed");
    away.leftHome = 1;
    Open(away);
    Click(theVillagerScene::kPreviousId);
    EXPECT_EQ(Selected(), 0);  // the last by age
    // The reverse of Open: the page is activated first and the absent member selected afterwards,
    // and the step still starts at the list's end.
    page.OnActivate(true);
    g_VillagerManager.SelectVillager(away.slotIndex);
    Click(theVillagerScene::kNextId);
    EXPECT_EQ(Selected(), 1);  // the first by age
}

// The arrows as the player presses them, both ways from both ends of the household: the
// page names the member one place on, and wraps round at either end.
TEST_F(VillagerPageTest, BothArrowsStepFromEitherEndAndWrapRound) {
    Member(1, 40, 12, "Ada");  // last by age
    Member(0, 12, -1, "Bo");
    Member(1, 8, -1, "Di");    // first by age
    theVillagerScene& arrows = PageWithArrows();
    // By age the household runs Di (8), Bo (12), Ada (40), the reverse of the slots. Each end is
    // tried with both arrows, so two of the four steps wrap and two land on Bo.
    struct Case {
        const char* shown;
        int arrow;
        const char* then;
    } const cases[] = {
        {"Di", theVillagerScene::kPreviousId, "Ada"}, {"Di", theVillagerScene::kNextId, "Bo"},
        {"Ada", theVillagerScene::kNextId, "Di"},     {"Ada", theVillagerScene::kPreviousId, "Bo"},
    };
    kivControl* previous = arrows.FindChild(theVillagerScene::kPreviousId);
    kivControl* next = arrows.FindChild(theVillagerScene::kNextId);
    ASSERT_TRUE(previous && next);
    kivRect left, right;
    previous->GetRect(&left);
    next->GetRect(&right);
    ASSERT_LT(left.right, right.left) << "the arrow back stands on the left";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.arrow == theVillagerScene::kNextId ? " next" : " previous"));
        for (int slot = 0; slot < 3; ++slot)
            if (std::string(g_VillagerManager.GetVillager(slot)->identity.firstName) == c.shown)
                g_VillagerManager.SelectVillager(slot);
        arrows.SetActive(true);
        ASSERT_STREQ(arrows.GetNameField()->GetTextPointer(), c.shown);
        // Clicks the control itself, unlike the fixture's Click, so the way from the arrow to the
        // page is tested too.
        kivtest::ModalScript::Click(c.arrow == theVillagerScene::kNextId ? next : previous);
        EXPECT_STREQ(arrows.GetNameField()->GetTextPointer(), c.then);
        EXPECT_STREQ(g_VillagerManager.GetVillager(Selected())->identity.firstName, c.then);
        arrows.SetActive(false);
    }
}

TEST_F(VillagerPageTest, AnEmptyListIgnoresBrowsingAndAShrunkListWraps) {
    CVillager& a = Member(1, 40, 12, "Ada");
    a.needs.health = 0;
    g_VillagerManager.SelectVillager(a.slotIndex);
    page.OnActivate(true);
    ASSERT_EQ(page.GetListCount(), 0);
    // With no place to go to, a step must leave the selection alone, even on a member who is not
    // listed.
    Click(theVillagerScene::kNextId);
    Click(theVillagerScene::kPreviousId);
    EXPECT_EQ(Selected(), a.slotIndex);

    g_VillagerManager.Init();
    CVillager& b = Member(1, 30, 12, "Bea");  // slot 0
    Member(0, 20, -1, "Cal");                 // slot 1
    CVillager& c = Member(0, 10, -1, "Dot");  // slot 2
    Open(b);
    ASSERT_EQ(List(), (std::vector<int>{2, 1, 0}));
    Click(theVillagerScene::kPreviousId);
    ASSERT_EQ(Selected(), 1);
    // Cal stands at place 1, so the step asks for place 2. Without Dot the rebuilt list is Cal,
    // Bea, with places 0 and 1; place 2 wraps to 0, which is Cal again, and slot 1 stays selected.
    c.needs.health = 0;                // gone before the step
    Click(theVillagerScene::kNextId);  // place 2 of a list that now holds two
    EXPECT_EQ(List(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Selected(), 1);
}

TEST_F(VillagerPageTest, ATypedNameIsKeptOnNextAndOnDone) {
    CVillager& a = Member(1, 40, 12, "Ada");
    CVillager& b = Member(0, 38, 30, "Bo");
    // The history keeps its own first name for each parent, Ada at 0 and Bo at 1, so a rename has
    // to reach both the villager and the history.
    g_FamilyHistory.StartGeneration(a);
    g_FamilyHistory.AddSpouse(a, b);
    Open(a);
    EXPECT_STREQ(page.GetNameField()->GetTextPointer(), "Ada");
    Type("Adelaide Wintersmith-Oakes");
    Click(theVillagerScene::kNextId);
    EXPECT_STREQ(a.identity.firstName, "Adelaide Wintersmi");  // 18 characters
    EXPECT_STREQ(g_FamilyHistory.GetCurrentGeneration()->parents[0].firstName, "Adelaide Wintersmi");
    EXPECT_EQ(Selected(), b.slotIndex);
    EXPECT_STREQ(page.GetNameField()->GetTextPointer(), "Bo");

    Type("Bram");
    EXPECT_TRUE(page.OnKey(kivKey_Pressed, kivKey_Esc, 0));  // Esc is Done
    EXPECT_STREQ(b.identity.firstName, "Bram");
    EXPECT_STREQ(g_FamilyHistory.GetCurrentGeneration()->parents[1].firstName, "Bram");
    EXPECT_EQ(state->GetGameMode(), 0);

    state->SetGameMode(5);
    Open(b);
    // The page is told of the emptied field as of other typing, yet the villager keeps the old
    // name.
    Type("");
    Click(theVillagerScene::kDoneId);
    EXPECT_STREQ(b.identity.firstName, "Bram");
}

// The page stores a name only when the player typed one: browsing on or leaving keeps the
// whole name whatever the field was given since.
TEST_F(VillagerPageTest, ANameTheFieldCutsIsKeptWhenThePlayerTypedNothing) {
    CVillager& a = Member(1, 40, 12, "WWWWWWWWWWWWWWWWWW");
    CVillager& b = Member(0, 38, 30, "Bo");
    g_FamilyHistory.StartGeneration(a);
    g_FamilyHistory.AddSpouse(a, b);
    for (const int leave : {theVillagerScene::kNextId, theVillagerScene::kDoneId}) {
        state->SetGameMode(5);
        Open(a);
        // Stands for a field too narrow for the 18 letters: it now holds 7, but no text
        // notification follows. A page that stored whatever its field holds would shorten the name
        // here.
        page.GetNameField()->SetText("WWWWWWW");
        Click(leave);
        EXPECT_STREQ(a.identity.firstName, "WWWWWWWWWWWWWWWWWW") << leave;
        EXPECT_STREQ(g_FamilyHistory.GetCurrentGeneration()->parents[0].firstName, "WWWWWWWWWWWWWWWWWW") << leave;
    }
}

TEST_F(VillagerPageTest, RowsDescribeTheVillagerAndTheHouseholdsCouple) {
    CVillager& mum = Member(1, 40, 12, "Ada");
    // Job -1 means no job, which turns the three career rows to N/A; the blanks before it are part
    // of the compared text.
    CVillager& kid = Member(0, 17, -1, "Bo");
    mum.career.salary = 20;
    Open(kid);
    page.Update();
    EXPECT_EQ(Value(theVillagerScene::eValue_Profession), "                 N/A");
    EXPECT_EQ(Value(theVillagerScene::eValue_Level), "                 N/A");
    EXPECT_EQ(Value(theVillagerScene::eValue_Salary), "                 N/A");
    EXPECT_EQ(Value(theVillagerScene::eValue_Children), "0");
    EXPECT_EQ(Value(theVillagerScene::eValue_Married), "No");
    EXPECT_EQ(Value(theVillagerScene::eValue_WantsKids), "");  // younger than 18
    EXPECT_EQ(Value(theVillagerScene::eValue_Age), "17");
    EXPECT_EQ(Value(theVillagerScene::eValue_Gender), "Male");

    Member(0, 41, 30, "Cy");  // a working man: the couple is complete
    Open(mum);
    page.Update();
    EXPECT_EQ(Value(theVillagerScene::eValue_Married), "Yes");
    EXPECT_EQ(Value(theVillagerScene::eValue_Salary), "120");
    EXPECT_EQ(Value(theVillagerScene::eValue_Gender), "Female");
    EXPECT_EQ(Value(theVillagerScene::eValue_Level), std::string(mum.career.GetLevelName()) + " (1)");
    EXPECT_NE(Value(theVillagerScene::eValue_WantsKids), "");
}

// Most villagers like or dislike nothing in particular: the row says so rather than
// standing empty.
TEST_F(VillagerPageTest, LikesAndDislikesNameTheTopicsOrSayNothing) {
    CVillager& ada = Member(1, 40, 12, "Ada");
    ada.likes.Clear();
    ada.dislikes.Clear();
    ada.likes.Add(1);
    ada.likes.Add(2);
    Open(ada);
    page.Update();
    EXPECT_EQ(Value(theVillagerScene::eValue_Likes), " crowds, resting");
    EXPECT_EQ(Value(theVillagerScene::eValue_Dislikes), " Nothing");
    ada.likes.Clear();
    // Topic 0 is a real topic and must not be taken for an empty list.
    ada.dislikes.Add(0);
    Open(ada);
    page.Update();
    EXPECT_EQ(Value(theVillagerScene::eValue_Likes), " Nothing");
    EXPECT_EQ(Value(theVillagerScene::eValue_Dislikes), " ants");
}

TEST_F(VillagerPageTest, TheProgressBarIsFullFromTheTopLevels) {
    struct Case {
        int job, level, experience, shown;
    };
    // Level 3 shows its experience as it stands, 1200. Level 7 shows the full 3000 although its
    // experience is 100, and without a job the bar stays at 0 in spite of the 500.
    const Case cases[] = {{12, 3, 1200, 1200}, {12, 7, 100, 3000}, {-1, -1, 500, 0}};
    for (const Case& c : cases) {
        CVillager v;
        v.career.job = c.job;
        v.career.level = c.level;
        v.career.experience = c.experience;
        EXPECT_EQ(theVillagerScene::CareerProgress(v), c.shown);
    }
}

TEST_F(VillagerPageTest, TheBadgeOpensTheServicesThatFitTheVillager) {
    struct Case {
        int job, category;
    };
    for (const Case c : {Case{12, 18}, Case{-1, 19}}) {
        g_VillagerManager.Init();
        state->SetGameMode(5);
        Open(Member(1, 30, c.job, "Ada"));
        // The badge answers the button's release, while the sort spots answer the press. The
        // result is false even though the store has been opened.
        EXPECT_FALSE(page.OnMouse(kivMouse_LeftUp, 90, 90));
        EXPECT_EQ(CScrollingStoreScene::Get()->GetCategory(), c.category);
        EXPECT_EQ(state->GetGameMode(), 15);
        EXPECT_EQ(state->GetPreviousGameMode(), 5);
    }
    // The badge moved the mode to 15; without this the check below could not tell a miss from a
    // hit.
    state->SetGameMode(5);
    page.OnMouse(kivMouse_LeftUp, 91, 40);  // just outside
    EXPECT_EQ(state->GetGameMode(), 5);
}

}  // namespace
