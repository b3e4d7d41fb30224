/*
 * Checks the adoption screen in its three modes: a first family with a drawn starting amount, a
 * new family that keeps the balance, and an heir taken from the children of the last generation. A
 * typical test prepares the shared villagers, family history and bank, opens the scene, looks at
 * the candidate and its rows, then presses Adopt and reads the outcome from those same globals.
 * That state outlives a test, so the fixture resets it before and after. The family has to be
 * ready before the scene opens, because activation makes the candidates.
 */
#include "screens/CAdoptionScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/CActivityTable.h"
#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "core/theTipManager.h"
#include "engine/kivClock.h"
#include "engine/kivEventManager.h"
#include "engine/kivRandom.h"
#include "engine/kivTextControl.h"
#include "services/theStatusLine.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CFamilyHistory.h"
#include "villagers/CVillager.h"
#include "villagers/CVillagerLinks.h"
#include "villagers/CVillagerManager.h"

namespace {

// The game mode each test starts in; adopting moves to mode 0 and leaves this one as the previous
// mode.
constexpr int kAdoptionMode = 6;

// Holds the scene by pointer so that it can be built after the shared state is reset and destroyed
// before that state is reset again.
class AdoptionTest : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        // gtest runs TearDown even for a skipped test, which then finds no scene; hence the null
        // check there.
        if (IsSkipped()) return;
        ResetShared();
        state->SetGameMode(kAdoptionMode);
        scene = std::make_unique<CAdoptionScene>();
    }
    void TearDown() override {
        // The scene is deactivated and destroyed while the villagers and history it works on are
        // still in place.
        if (scene) scene->SetActive(false);
        scene.reset();
        ResetShared();
        ScreenGameTest::TearDown();
    }
    // Also called between the cases of a loop, so that each starts without the villagers,
    // generations and money of the one before. The game clock and the status line are not touched;
    // a test that depends on them sets them itself.
    static void ResetShared() {
        // An empty script ends the fixed draws, so values scripted by one test do not reach the
        // next.
        kivRandom::SetScript({});
        CVillagerLinks::Get().Clear();
        g_ActivityTable.Clear();
        g_VillagerManager.Init();
        g_FamilyHistory.Clear();
        theBankAccount::Get().Reset();
        theAchievements::Get().Reset();
        theTipManager::Get().Reset();
    }

    // The scene is closed first so that SetActive(true) is a real activation even when it was open
    // already, and the mode is set before it because activation chooses the candidate by mode.
    void Open(int mode) {
        scene->SetActive(false);
        scene->SetAdoptionMode(mode);
        scene->SetActive(true);
    }
    CVillager& Villager(int slot) { return *g_VillagerManager.GetVillager(slot); }
    // Needs a free slot, since the result of SpawnVillager is used as an index directly, and a
    // name that fits firstName with its terminator. Gender 0 is the one the scene shows as "Male".
    // Ages are in twentieths of a year, so 500 reads as 25.
    CVillager& Spawn(int gender, int age, const char* name) {
        CVillager& v = Villager(g_VillagerManager.SpawnVillager(1, gender, age));
        std::strcpy(v.identity.firstName, name);
        return v;
    }
    // A family whose parent has gone, with the children at home.
    void FamilyWithChildren(std::vector<const char*> names) {
        // The order matters: the generation must exist before children are added to it, and the
        // parent is reported gone to the history while her record is still filled in. Clearing
        // inUse last takes her out of the household, so only the children remain.
        CVillager& mum = Spawn(1, 700, "Mae");
        g_FamilyHistory.StartGeneration(mum);
        for (const char* name : names) g_FamilyHistory.AddChild(Spawn(0, 200, name));
        g_FamilyHistory.OnMemberGone(mum);
        mum.inUse = 0;
    }
    // Gives the occupied household slots in rising order, so comparing it with a list of one slot
    // proves that everyone else has left.
    std::vector<int> InUse() {
        std::vector<int> slots;
        for (int s = 0; s < CVillager::kHouseholdSlots; ++s)
            if (Villager(s).inUse) slots.push_back(s);
        return slots;
    }

    std::unique_ptr<CAdoptionScene> scene;
};

// Cyclic scripts whose every draw is the same value: it picks the gender (odd: male), the
// age step (value mod 6) and, in mode 0, the starting amount (value mod 240 + 150). Each
// value leaves likes and dislikes empty (mod 100 is 25 or more).
TEST_F(AdoptionTest, AFirstFamilyStartsWithTheAmountOnTheCertificate) {
    struct Case {
        int value;
        int gender;
        int age;
        int bank;
    };
    // Traced for 32767: odd, so male (0); mod 6 is 1, so one step of 20 above 480 gives 500; mod
    // 240 is 127, and 127 + 150 = 277. For 26: even, so female; mod 6 is 2, giving 520; 26 + 150 =
    // 176.
    for (const Case& c : {Case{30, 1, 480, 180}, Case{26, 1, 520, 176}, Case{32767, 0, 500, 277},
                          Case{239, 0, 580, 389}}) {
        SCOPED_TRACE(c.value);
        ResetShared();
        state->SetGameMode(kAdoptionMode);
        // Spawned before the script is set, so that every scripted draw goes to the newcomer.
        Spawn(0, 500, "Old");  // whoever lived here before
        kivRandom::SetScript({c.value});
        Open(CAdoptionScene::eAdopt_FirstFamily);
        kivRandom::SetScript({});
        ASSERT_GE(scene->GetCandidate(), 0);
        const CVillager& v = Villager(scene->GetCandidate());
        EXPECT_EQ(InUse(), std::vector<int>{scene->GetCandidate()});
        EXPECT_EQ(v.identity.gender, c.gender);
        EXPECT_EQ(v.identity.age, c.age);
        EXPECT_EQ(scene->GetBankAmount(), c.bank);
        EXPECT_EQ(std::string(scene->GetRowText(CAdoptionScene::eRow_Age)), std::to_string(c.age / 20));
        EXPECT_STREQ(scene->GetRowText(CAdoptionScene::eRow_Gender), c.gender == 0 ? "Male" : "Female");
        const std::string inBank = std::string(" ").append(std::to_string(c.bank)).append(" in bank");
        EXPECT_NE(std::string(scene->GetRowText(CAdoptionScene::eRow_Salary)).find(inBank), std::string::npos);
        EXPECT_TRUE(scene->IsTryAgainOffered());

        // Both counters are raised first, so that the zeros checked after adopting show a reset
        // and not a value that was never changed.
        theAchievements::Get().AddProgress(12, 2);
        theAchievements::Get().AddProgress(13, 3);
        const uint32_t now = theGameClock::Get().Now();
        // Slot and time are noted before the click, so the checks below do not rely on what the
        // scene reports once it has been left.
        const int candidate = scene->GetCandidate();
        scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);
        EXPECT_EQ(theBankAccount::Get().GetBalance(), static_cast<float>(c.bank));
        EXPECT_EQ(state->GetGameMode(), 0);
        EXPECT_EQ(state->GetPreviousGameMode(), kAdoptionMode);
        EXPECT_EQ(state->selectedVillager, candidate);
        EXPECT_EQ(state->previousSelection, candidate);
        EXPECT_TRUE(Villager(candidate).selected);
        EXPECT_EQ(state->partnerSearchTime, now + 180);
        EXPECT_EQ(theAchievements::Get().GetProgress(12), 0);
        EXPECT_EQ(theAchievements::Get().GetProgress(13), 0);
        ASSERT_EQ(g_FamilyHistory.GetGenerationCount(), 1);
        EXPECT_EQ(g_FamilyHistory.GetCurrentGeneration()->parents[0].slot, candidate);
    }
}

TEST_F(AdoptionTest, TryAgainReplacesTheNewcomerAndANewFamilyKeepsTheBalanceAfterInterest) {
    // ResetShared leaves the clock alone, so it is reset here to make exactly the time advanced
    // below count for interest.
    theGameClock::Get().Reset();
    theBankAccount::Get().Reset();
    theBankAccount::Get().SetBalance(1000.0f);
    kivClock::Advance(theGameClock::kSecondsPerDay + 10);  // one game day of interest is due
    Open(CAdoptionScene::eAdopt_NewFamily);
    const float afterInterest = theBankAccount::Get().GetBalance();
    // Opening the scene credits the interest: 1000 has grown by more than 99 for the one day.
    EXPECT_GT(afterInterest, 1099.0f);
    // The certificate shows whole units, the fraction cut off, while the account keeps it;
    // adopting must not write the shortened amount back.
    EXPECT_EQ(scene->GetBankAmount(), static_cast<int>(afterInterest));

    const int first = scene->GetCandidate();
    scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kTryAgainId);
    EXPECT_NE(scene->GetCandidate(), -1);
    // The two candidates' slots are not compared, as a freed slot may be given out again. What
    // counts is that just one villager is in the house.
    EXPECT_EQ(InUse(), std::vector<int>{scene->GetCandidate()}) << "the first newcomer " << first << " left";

    scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);
    EXPECT_EQ(theBankAccount::Get().GetBalance(), afterInterest);
}

TEST_F(AdoptionTest, HeirsAreTheGrownChildrenAndTryAgainCyclesThroughThem) {
    struct Case {
        std::vector<const char*> children;
        int fillers;  // villagers that take household slots before the copies are made
        int heirs;
        bool tryAgain;
    };
    // In the last case three children and 26 lodgers are in the house before the scene opens,
    // which leaves a single slot for a copy. With one heir there is nothing to cycle through, so
    // Try Again is not offered.
    const Case cases[] = {
        {{"Ann"}, 0, 1, false},
        {{"Ann", "Ben", "Cal"}, 0, 3, true},
        // Room for one copy only: the children without a copy are not offered.
        {{"Ann", "Ben", "Cal"}, 26, 1, false},
    };
    for (const Case& c : cases) {
        // Labels the cases 100, 300 and 326: children times 100 plus fillers.
        SCOPED_TRACE(c.children.size() * 100 + c.fillers);
        ResetShared();
        state->SetGameMode(kAdoptionMode);
        FamilyWithChildren(c.children);
        for (int i = 0; i < c.fillers; ++i) Spawn(0, 500, "Lodger");
        Open(CAdoptionScene::eAdopt_Heir);
        EXPECT_EQ(scene->GetHeirCount(), c.heirs);
        EXPECT_EQ(scene->IsTryAgainOffered(), c.tryAgain);
        EXPECT_FALSE(scene->IsHeirFallback());

        std::vector<std::string> shown;
        // Two full rounds and one more: with three heirs that is seven looks, of which the first
        // six are compared by name. ShowNextCandidate is called directly because a lone heir has
        // no Try Again button; the next one is then the same heir again.
        for (int i = 0; i < 2 * c.heirs + 1; ++i) {
            const int candidate = scene->GetCandidate();
            ASSERT_GE(candidate, 0);
            EXPECT_FALSE(Villager(candidate).inUse) << "copies stay out of the house";
            shown.push_back(Villager(candidate).identity.firstName);
            scene->ShowNextCandidate();
        }
        for (int i = 0; i < c.heirs; ++i) {
            EXPECT_EQ(shown[i], c.children[i]);
            EXPECT_EQ(shown[i + c.heirs], c.children[i]) << "and back to the first";
        }
    }
}

TEST_F(AdoptionTest, WithoutAnHeirTheFamilyGoesOnWithANewcomerWhoKeepsTheMoney) {
    // Ray starts a generation but has no children, so the heir mode finds nobody and falls back to
    // a newcomer.
    CVillager& dad = Spawn(0, 700, "Ray");
    g_FamilyHistory.StartGeneration(dad);
    theBankAccount::Get().SetBalance(321.0f);
    Open(CAdoptionScene::eAdopt_Heir);
    EXPECT_TRUE(scene->IsHeirFallback());
    EXPECT_EQ(scene->NextHeirCandidate(), -1);
    ASSERT_GE(scene->GetCandidate(), 0);
    // Ray is still in the house when the scene opens; the fallback clears him out as a new family
    // would.
    EXPECT_EQ(InUse(), std::vector<int>{scene->GetCandidate()});
    EXPECT_TRUE(scene->IsTryAgainOffered());
    // The balance is carried over, not drawn anew as for a first family.
    EXPECT_EQ(scene->GetBankAmount(), 321);
    scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);
    EXPECT_EQ(g_FamilyHistory.GetGenerationCount(), 2);
    // A link of -1 says that the new head is no child of the generation before, though the
    // family's count goes on to 2.
    EXPECT_EQ(g_FamilyHistory.GetCurrentGeneration()->parents[0].link, -1);
    EXPECT_EQ(theBankAccount::Get().GetBalance(), 321.0f);
}

// An heir takes the child's likes and dislikes; one with none reads "Nothing", which begins
// with a blank as each topic does, so that it stands where a topic would.
TEST_F(AdoptionTest, LikesAndDislikesNameTheTopicsOrSayNothing) {
    FamilyWithChildren({"Ann", "Ben"});
    // Spawned villagers may draw topics of their own, so all slots are emptied to leave Ann's
    // single like as the only one.
    for (int slot = 0; slot < CVillager::kHouseholdSlots; ++slot) {
        Villager(slot).likes.Clear();
        Villager(slot).dislikes.Clear();
    }
    // Ann is searched by name because FamilyWithChildren does not return slots. This has to happen
    // before Open, which copies the children's likes into the heirs.
    for (int slot = 0; slot < CVillager::kHouseholdSlots; ++slot)
        if (std::strcmp(Villager(slot).identity.firstName, "Ann") == 0) Villager(slot).likes.Add(1);
    Open(CAdoptionScene::eAdopt_Heir);
    ASSERT_STREQ(Villager(scene->GetCandidate()).identity.firstName, "Ann");
    EXPECT_STREQ(scene->GetRowText(CAdoptionScene::eRow_Likes), " crowds");
    EXPECT_STREQ(scene->GetRowText(CAdoptionScene::eRow_Dislikes), " Nothing");
    scene->ShowNextCandidate();
    EXPECT_STREQ(scene->GetRowText(CAdoptionScene::eRow_Likes), " Nothing");
    EXPECT_STREQ(scene->GetRowText(CAdoptionScene::eRow_Dislikes), " Nothing");
}

TEST_F(AdoptionTest, AdoptingAnHeirLeavesOnlyTheHeirAndLinksTheGenerationToTheChild) {
    FamilyWithChildren({"Ann", "Ben", "Cal"});
    // Something has to be pending for the later check to show that adopting clears it.
    state->PushNotification(1);
    Open(CAdoptionScene::eAdopt_Heir);
    scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kTryAgainId);
    const int heir = scene->GetCandidate();
    ASSERT_STREQ(Villager(heir).identity.firstName, "Ben");
    scene->GetNameField()->SetText("Benedict");
    scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);

    // The heir's copy moves in, and all three children leave, Ben's own original included.
    EXPECT_EQ(InUse(), std::vector<int>{heir});
    EXPECT_STREQ(Villager(heir).identity.firstName, "Benedict");
    EXPECT_FALSE(state->HasNotifications());
    ASSERT_EQ(g_FamilyHistory.GetGenerationCount(), 2);
    const CFamilyMemberEntry& head = g_FamilyHistory.GetCurrentGeneration()->parents[0];
    EXPECT_EQ(head.slot, heir);
    // Ben is the second child, so the link is his index 1 in the children of generation 0.
    EXPECT_EQ(head.link, 1);
    EXPECT_STREQ(head.firstName, "Benedict");
    // The typed name goes to the villager and the new generation only; the old generation keeps
    // the child as "Ben".
    EXPECT_STREQ(g_FamilyHistory.GetGeneration(0)->children[head.link].firstName, "Ben");
}

TEST_F(AdoptionTest, TheProfessionRowNamesTheLevelAboveTheCareerLevel) {
    Open(CAdoptionScene::eAdopt_NewFamily);
    CVillager& v = Villager(scene->GetCandidate());
    // Job and level are changed directly on the villager, so RefreshRows is needed before the row
    // is read.
    v.career.job = 3;
    for (int level : {0, 1, 2}) {
        v.career.level = level;
        scene->RefreshRows();
        // Level 0 reads "Lvl 1", and levels 1 and 2 both read "Lvl 2".
        const std::string expected = std::string(v.career.GetJobTitle()) + (level >= 1 ? ", Lvl 2" : ", Lvl 1");
        EXPECT_EQ(scene->GetRowText(CAdoptionScene::eRow_Profession), expected) << level;
    }
}

TEST_F(AdoptionTest, EscAdoptsWithTheTypedNameAndAnEmptyFieldKeepsTheGivenName) {
    struct Case {
        const char* typed;
        bool keepsName;
    };
    for (const Case& c : {Case{"Wren", false}, Case{"", true}}) {
        SCOPED_TRACE(c.typed);
        ResetShared();
        state->SetGameMode(kAdoptionMode);
        Open(CAdoptionScene::eAdopt_FirstFamily);
        CVillager& v = Villager(scene->GetCandidate());
        // Copied now, as the villager's name may be overwritten when the field is taken over.
        const std::string given = v.identity.firstName;
        scene->GetNameField()->SetText(c.typed);
        // Sent through the event manager and not to the scene, so this also shows that an open
        // scene receives keys.
        kivEventManager::GetInstance()->DispatchKey(kivKey_Pressed, kivKey_Esc, 0);
        EXPECT_EQ(state->GetGameMode(), 0);
        EXPECT_EQ(std::string(v.identity.firstName), c.keepsName ? given : std::string(c.typed));
        EXPECT_EQ(g_FamilyHistory.GetGenerationCount(), 1);
    }
}

TEST_F(AdoptionTest, AdoptWithoutACandidateStillReturnsToTheHouse) {
    theAchievements::Get().AddProgress(13, 2);
    // The scene was built but never opened, so there is no candidate. Adopt still resets progress
    // and leaves the screen, but starts no generation.
    scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(theAchievements::Get().GetProgress(13), 0);
    EXPECT_EQ(g_FamilyHistory.GetGenerationCount(), 0);
}

TEST_F(AdoptionTest, TheCareerRoomTipPointsAtTheNewHeadsCareerRoom) {
    struct Case {
        int job;
        int focusX;
        int focusY;
    };
    for (const Case& c : {Case{5, 812, 986}, Case{40, 1175, 781}, Case{100, 650, 1379}, Case{-1, 7, 9}}) {
        SCOPED_TRACE(c.job);
        // The last two values are the focus point. Setting it to 7, 9 in every round removes the
        // point left by the previous case, and job -1 must leave it just so.
        theTipManager::Get().SetTipLayout(2003, 0, 0, 0, 0, 0, 7, 9);
        scene->SetActive(false);
        scene->SetAdoptionMode(CAdoptionScene::eAdopt_NewFamily);
        scene->SetActive(true);
        // The job is set after opening, since the candidate does not exist before, and ahead of
        // the click, which is when the tip is moved.
        Villager(scene->GetCandidate()).career.job = c.job;
        scene->OnSystem(kivNotify_Clicked, CAdoptionScene::kAdoptId);
        const theTipManager::TipRecord* tip = theTipManager::Get().GetRecord(2003);
        EXPECT_EQ(tip->focusX, c.focusX);
        EXPECT_EQ(tip->focusY, c.focusY);
    }
}

}  // namespace

// The status line's ribbon shows only while the line says something, and then the words
// stand on it; an empty line leaves the certificate's paper bare there.
TEST_F(AdoptionTest, TheStatusRibbonShowsOnlyWithAStatus) {
    Open(CAdoptionScene::eAdopt_FirstFamily);
    const kivRect r = CAdoptionScene::kRibbon;
    // Pixels are compared with this exact value, so a blended shade at the edge of a letter counts
    // neither as ribbon nor as white.
    constexpr Uint32 ribbon = 0x96282E;  // (150, 40, 46)
    // Looks 12 pixels beyond the rectangle on the left and right too, so ribbon colour drawn past
    // its sides is counted as well.
    auto count = [&](Uint32 colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left - 12; x < r.right + 12; ++x) n += PixelAt(x, y) == colour;
        return n;
    };
    auto ribbonPixels = [&] { return count(ribbon); };
    // Text left by an earlier test would draw the ribbon, so the line is emptied before the first
    // picture.
    theStatusLine::Clear();
    scene->Render();
    EXPECT_EQ(ribbonPixels(), 0);

    theStatusLine::SetText("Adopt a villager");
    theStatusLine::GiveTo(kAdoptionMode);
    scene->Render();
    // Half of the area is enough, because the letters cover part of the ribbon.
    EXPECT_GT(ribbonPixels(), (r.right - r.left) * (r.bottom - r.top) / 2) << std::hex << PixelAt(300, 586);
    EXPECT_GT(count(0xFFFFFF), 0) << "no white letters on the ribbon";
    // The line is shared and ResetShared does not empty it, so the test does so itself.
    theStatusLine::Clear();
}
