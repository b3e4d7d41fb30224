/*
 * Checks the proposal page: how a suitor is made for a single working parent, what his rows say,
 * and what marrying, rejecting or simply leaving does to the household, the bank, the goals and
 * the family history. Propose puts the mother in the household, starts her generation and
 * activates the page, which brings the suitor; a test then adjusts him or the dowry and clicks.
 * The suitor is an ordinary villager slot that stays out of saves until Marry is pressed. The last
 * tests draw on a real screen with a solid test font, to find where words land and which names the
 * wedding letter shows.
 */
#include "screens/CDatingScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivRandom.h"
#include "engine/kivScreen.h"
#include "engine/kivTextControl.h"
#include "events/CLifeEventLog.h"
#include "screens/thePageParts.h"
#include "platform/PlatformPaths.h"
#include "tests/engine/kivTestFont.h"
#include "tests/engine/kivTextCatcher.h"
#include "tests/events/ModalScript.h"
#include "tests/screens/PageTestSupport.h"

namespace {

// Goal numbers as theAchievements counts them. The tests below fix their limits: a dowry of 371 or
// more counts the first, one under 150 the second, and two spouses with the same job the third.
constexpr int kMarryRich = 6;
constexpr int kMarryForLove = 7;
constexpr int kPerfectMatch = 8;

class DatingTest : public kivtest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // The page's own mode, so that a test can see it again as the previous mode after the page
        // has returned to the house.
        state->SetGameMode(7);
    }
    // The single working mother and the proposal that comes for her.
    CVillager& Propose(int years = 30, int job = 12) {
        // The order matters: the mother needs a job and a generation of her own before OnActivate
        // looks for someone to court. The returned reference points into g_VillagerManager, so it
        // is of use only until the villagers are set up anew.
        CVillager& single = Member(1, years, job, "Mara");
        g_FamilyHistory.StartGeneration(single);
        scene.OnActivate(true);
        return single;
    }
    // Looks the slot up on each call and gives null when there is no suitor, so tests assert on it
    // before they use it.
    CVillager* Suitor() { return scene.GetSuitor() >= 0 ? g_VillagerManager.GetVillager(scene.GetSuitor()) : nullptr; }
    int Progress(int id) { return theAchievements::Get().GetProgress(id); }
    void Click(int id) { EXPECT_TRUE(scene.OnSystem(kivNotify_Clicked, id)); }
    // The household as a save and a later start would see it.
    void SaveAndReload() {
        // The villagers' part of the family record is read and written through these hooks, which
        // hand the bytes to the real manager.
        theGameState::FamilyPartHooks hooks;
        hooks.check = [](std::span<const uint8_t> b) { return CVillagerManager::Check(b); };
        hooks.load = [](std::span<const uint8_t> b) { g_VillagerManager.Load(b); };
        hooks.save = [](std::span<uint8_t> b) { g_VillagerManager.Save(b); };
        theGameState::SetPartHooks(eFamilyPart_Villagers, std::move(hooks));
        const std::vector<uint8_t> record = state->EncodeFamilyRecord();
        // Emptied after encoding and before loading, so anyone found afterwards can only have come
        // from the record. A failed ASSERT here ends this helper, not the test that called it.
        g_VillagerManager.Init();
        ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    }

    CDatingScene scene;
};

TEST_F(DatingTest, PartnerSearchComesLaterWithEveryVisitAndEveryYearAbove26) {
    struct Case {
        int years, visits;
        uint32_t delay;
    };
    // The delay is 300 for each visit plus 600 for each year above 26. For 30 years and 2 visits
    // that is 600 + 2400 = 3000; at 26 years and 3 visits only the 900 for the visits remain.
    const Case cases[] = {{30, 2, 3000}, {26, 3, 900}, {20, 1, 300}, {27, 0, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        g_VillagerManager.Init();
        state->datingVisitCount = static_cast<uint32_t>(c.visits);
        Propose(c.years);
        EXPECT_EQ(state->partnerSearchTime, theGameClock::Get().Now() + c.delay);
        ASSERT_NE(Suitor(), nullptr);
        EXPECT_EQ(Suitor()->identity.gender, 0);
        // Ages are stored in twentieths of a year. For a mother of 30 the suitor may be 27 to 32,
        // stored as 540 to 640, and the remainder check below demands whole years.
        EXPECT_GE(Suitor()->identity.age, (c.years - 3) * 20);
        EXPECT_LE(Suitor()->identity.age, (c.years + 2) * 20);
        EXPECT_EQ(Suitor()->identity.age % 20, 0);
    }
}

TEST_F(DatingTest, WithoutAWorkingAdultNothingIsShownAndTheSearchStaysAsItWas) {
    // A job of -1 means none, so this adult does not qualify. The 77 is just a mark that shows
    // whether the page wrote a new search time.
    Member(1, 30, -1, "Mara");
    state->partnerSearchTime = 77;
    scene.OnActivate(true);
    EXPECT_EQ(scene.GetSuitor(), -1);
    EXPECT_EQ(state->partnerSearchTime, 77u);
    Click(CDatingScene::kRejectId);  // nobody to shake a head: straight back to the house
    EXPECT_EQ(state->GetGameMode(), 0);
}

// Every suitor brings 135 to 384 coins, or in about one proposal of seven twice that:
// over many proposals the dowries reach both ends and both kinds come.
TEST_F(DatingTest, EverySuitorBringsADowryFrom135To384OrTwiceThat) {
    Propose();
    int least = 1000, most = 0, doubled = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // Fixed seeds give the same 300 dowries on each run, so the limits below cannot fail by
        // chance.
        kivRandom::Seed(seed);
        scene.ShowSuitor();
        const int dowry = scene.GetDowry();
        SCOPED_TRACE("seed " + std::to_string(seed) + ", dowry " + std::to_string(dowry));
        // Even dowries from 270 to 384 fit both kinds, so either is accepted here, and only those
        // above 384 are counted as surely doubled. The possible ends are 135 and 2 x 384 = 768.
        const bool plain = dowry >= 135 && dowry <= 384;
        const bool twice = dowry % 2 == 0 && dowry >= 270 && dowry <= 768;
        ASSERT_TRUE(plain || twice);
        least = std::min(least, dowry);
        most = std::max(most, dowry);
        doubled += dowry > 384;
    }
    EXPECT_LE(least, 140);
    EXPECT_GE(most, 700);
    EXPECT_GT(doubled, 0);
}

TEST_F(DatingTest, MarryingPaysTheDowryAndCountsTheGoalsByItsSize) {
    struct Case {
        int dowry, rich, love;
    };
    // Each limit is tried from both sides: 149 still counts as love and 150 does not, 370 is not
    // yet rich and 371 is. Between them neither goal moves.
    const Case cases[] = {{149, 0, 1}, {150, 0, 0}, {370, 0, 0}, {371, 1, 0}, {768, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dowry);
        // Household, history, goals, balance and life events all outlast a case, so each is put
        // back; otherwise a goal counted at 149 would still show at 150.
        g_VillagerManager.Init();
        g_FamilyHistory.Clear();
        theAchievements::Get().Reset();
        theBankAccount::Get().SetBalance(1000);
        state->ClearLifeEvents();
        state->SetGameMode(7);
        CVillager& single = Propose();
        ASSERT_NE(Suitor(), nullptr);
        // A different job keeps the perfect match out of these cases, so only the dowry decides
        // which goal counts.
        Suitor()->career.job = single.career.job + 1;
        // Replaces the random dowry of the proposal, so it must come after Propose and before the
        // click that pays it out.
        scene.SetDowry(c.dowry);
        // Noted before the click, because the check below has to find the same villager once the
        // proposal is over.
        const int suitorSlot = scene.GetSuitor();
        Click(CDatingScene::kMarryId);
        EXPECT_EQ(Progress(kMarryRich), c.rich);
        EXPECT_EQ(Progress(kMarryForLove), c.love);
        EXPECT_EQ(Progress(kPerfectMatch), 0);
        EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 1000.0f + c.dowry);
        EXPECT_EQ(state->nextConceptionTime, 1u);
        const CFamilyGeneration* g = g_FamilyHistory.GetCurrentGeneration();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->parents[0].valid && g->parents[1].valid);
        // Kind 1 is the wedding, the same number PopLifeEvent returns when the letter is shown in
        // the last test.
        EXPECT_EQ(state->GetLifeEvent(0).kind, 1);
        EXPECT_TRUE(g_VillagerManager.GetVillager(suitorSlot)->IsPresent());
        EXPECT_EQ(state->GetGameMode(), 0);
        EXPECT_EQ(state->GetPreviousGameMode(), 7);
    }
}

TEST_F(DatingTest, SpousesOfOneJobAreAPerfectMatch) {
    CVillager& single = Propose();
    ASSERT_NE(Suitor(), nullptr);
    Suitor()->career.job = single.career.job;
    // 200 lies between the limits for love and riches, so the shared job is the only thing that
    // can count a goal.
    scene.SetDowry(200);
    Click(CDatingScene::kMarryId);
    EXPECT_EQ(Progress(kPerfectMatch), 1);
}

TEST_F(DatingTest, EscMarriesAndATypedNameIsTheSpouses) {
    Propose();
    ASSERT_NE(Suitor(), nullptr);
    CVillager* suitor = Suitor();
    scene.GetNameField()->SetText("Rowan of the Long Valley Road");  // more than a name holds
    EXPECT_TRUE(scene.OnKey(kivKey_Pressed, kivKey_Esc, 0));
    // Of the 29 characters typed the first 18 remain, including the space after "Long". Esc takes
    // the same way as Marry, typed name included.
    EXPECT_STREQ(suitor->identity.firstName, "Rowan of the Long ");
    EXPECT_TRUE(suitor->IsPresent());
    EXPECT_EQ(state->GetGameMode(), 0);
}

TEST_F(DatingTest, AnEmptyNameFieldKeepsTheGivenName) {
    Propose();
    CVillager* suitor = Suitor();
    ASSERT_NE(suitor, nullptr);
    // Copied into a string, since firstName is the villager's own buffer and a rename would change
    // it in place.
    const std::string given = suitor->identity.firstName;
    scene.GetNameField()->SetText("");
    Click(CDatingScene::kMarryId);
    EXPECT_EQ(given, suitor->identity.firstName);
}

TEST_F(DatingTest, RejectSendsTheSuitorAwayAndPaysNothing) {
    Propose();
    const int suitor = scene.GetSuitor();
    ASSERT_GE(suitor, 0);
    theBankAccount::Get().SetBalance(500);
    Click(CDatingScene::kRejectId);
    EXPECT_FALSE(g_VillagerManager.GetVillager(suitor)->inUse);
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 500.0f);
    // The mother's generation stays as it was, with the place of the second parent still empty.
    EXPECT_EQ(g_FamilyHistory.GetCurrentGeneration()->parents[1].valid, 0);
    EXPECT_EQ(state->GetGameMode(), 0);
}

TEST_F(DatingTest, ASaveDuringTheProposalKeepsTheFamilyWithoutTheSuitor) {
    CVillager& single = Propose();
    // Slot numbers are kept instead of references, because SaveAndReload fills the manager anew
    // and the check must look at the villagers that were loaded.
    const int singleSlot = single.slotIndex;
    const int suitor = scene.GetSuitor();
    ASSERT_GE(suitor, 0);
    SaveAndReload();
    EXPECT_TRUE(g_VillagerManager.GetVillager(singleSlot)->IsPresent());
    EXPECT_FALSE(g_VillagerManager.GetVillager(suitor)->inUse);
}

TEST_F(DatingTest, AfterMarryingTheSpouseIsSaved) {
    Propose();
    const int suitor = scene.GetSuitor();
    ASSERT_GE(suitor, 0);
    // The name is taken before the click and compared after the reload, so the slot must hold the
    // same man and not just anyone.
    const std::string name = Suitor()->identity.firstName;
    Click(CDatingScene::kMarryId);
    SaveAndReload();
    EXPECT_TRUE(g_VillagerManager.GetVillager(suitor)->IsPresent());
    EXPECT_EQ(name, g_VillagerManager.GetVillager(suitor)->identity.firstName);
}

TEST_F(DatingTest, LeavingWithoutAnAnswerLetsTheProposalLapse) {
    Propose();
    const int suitor = scene.GetSuitor();
    ASSERT_GE(suitor, 0);
    scene.OnActivate(false);
    EXPECT_FALSE(g_VillagerManager.GetVillager(suitor)->inUse);
    // Besides freeing his slot, leaving must clear the mark that keeps a slot out of saves; -1
    // means that no slot carries it.
    EXPECT_EQ(g_VillagerManager.GetUnsavedSlot(), -1);
}

TEST_F(DatingTest, AFullHouseholdGetsNoSuitorAndMarryOnlyCelebrates) {
    // A working mother is present, so the full household is the only reason why no suitor comes.
    // The loop below adds children until no free slot is left.
    Member(1, 30, 12, "Mara");
    while (g_VillagerManager.FindFreeHouseholdSlot() >= 0) Member(0, 5, -1, "Kid");
    theBankAccount::Get().SetBalance(100);
    scene.OnActivate(true);
    EXPECT_EQ(scene.GetSuitor(), -1);
    for (int v = 0; v < CDatingScene::eValueCount; ++v)
        EXPECT_STREQ(scene.GetValueText(static_cast<CDatingScene::eValue>(v)), ".");
    // Marry still leads back to the house, but without a suitor there is no dowry to pay and no
    // goal to count.
    Click(CDatingScene::kMarryId);
    EXPECT_FLOAT_EQ(theBankAccount::Get().GetBalance(), 100.0f);
    EXPECT_EQ(Progress(kMarryRich) + Progress(kMarryForLove) + Progress(kPerfectMatch), 0);
    EXPECT_EQ(state->GetGameMode(), 0);
}

TEST_F(DatingTest, ASuitorWithNoLikesOrDislikesReadsNothingOnBoth) {
    kivRandom::SetScript({50});  // every 25 % draw fails: empty lists
    Propose();
    // The script is needed only while the suitor is made. It is emptied before the asserts, which
    // could end the test early and leave it in force for the next one.
    kivRandom::SetScript({});
    ASSERT_NE(Suitor(), nullptr);
    // A -1 in the first place means an empty list; this makes sure the scripted draws did their
    // work before the wording is read.
    ASSERT_EQ(Suitor()->likes.Get(0), -1);
    EXPECT_STREQ(scene.GetValueText(CDatingScene::eValue_Likes), " Nothing");
    EXPECT_STREQ(scene.GetValueText(CDatingScene::eValue_Dislikes), " Nothing");
}

TEST_F(DatingTest, TheSalaryRowShowsPayAndDowry) {
    Propose();
    ASSERT_NE(Suitor(), nullptr);
    Suitor()->career.salary = 45;
    scene.SetDowry(312);
    // The pay is shown per day as six times the salary, 45 x 6 = 270, and the dowry as it is.
    EXPECT_STREQ(scene.GetValueText(CDatingScene::eValue_Salary), "270/day. 312 in bank");
}

TEST(ComposeNumbers, FillsNumberPlacesAndLeavesEverythingElseAlone) {
    struct Case {
        const char* text;
        std::vector<long long> numbers;
        const char* shown;
    };
    // Only %d is a number's place. Numbers go in from left to right, a place without a number
    // stays as written, and so do %s, %n and a lone percent sign. The last case is the lowest
    // 32-bit value, which must keep its sign and all its digits.
    const Case cases[] = {
        {"%d/day. %d in bank", {270, 312}, "270/day. 312 in bank"},
        {"%s pays %n%d", {5}, "%s pays %n5"},
        {"%d and %d", {1}, "1 and %d"},
        {"100%", {7}, "100%"},
        {"%d", {-2147483648LL}, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string shown;
        // The braced list has to be written out at its length, so there is one call for two
        // numbers and one for a single number. A case of another length would need its own branch.
        if (c.numbers.size() == 2) shown = thePageParts::ComposeNumbers(c.text, {c.numbers[0], c.numbers[1]});
        else shown = thePageParts::ComposeNumbers(c.text, {c.numbers[0]});
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace

namespace {

// The page drawn whole into a cleared screen; the rows of pixels that differ between two
// drawings.
void DrawPage(kivScene& page, kivScreen& screen) {
    SDL_Surface* s = screen.GetSurface();
    // The same fill before each drawing makes the places the page leaves untouched equal, so two
    // drawings differ only where the page drew something else.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 1, 2, 3));
    page.Render();
}

std::vector<uint32_t> Pixels(kivScreen& screen) {
    SDL_Surface* s = screen.GetSurface();
    SDL_LockSurface(s);
    const auto* p = static_cast<const uint32_t*>(s->pixels);
    std::vector<uint32_t> out;
    // The pitch is in bytes and may include padding, so it is divided by 4 for 32-bit pixels and
    // just the width of each row is copied. Pixel i of the result then lies in row i / width.
    for (int y = 0; y < s->h; ++y) out.insert(out.end(), p + y * (s->pitch / 4), p + y * (s->pitch / 4) + s->w);
    SDL_UnlockSurface(s);
    return out;
}

// The screen, with the test font's solid glyphs as its default font, for as long as it lives.
struct TestFontScreen {
    kivScreen* screen = nullptr;
    std::vector<kivGlyphRecord> glyphs = kivtest::MakeTestGlyphTable();
    // Declared after the glyph table it is loaded from, so it is destroyed before that table.
    kivFont font;
    TestFontScreen(const std::string& exeFolder, const char* title) {
        screen = kivScreen::Create(1024, 768, title, true, 32);
        if (!screen) return;
        platform::MakeFolders(exeFolder + "/images");
        kivtest::WriteSolidBmp(exeFolder + "/images/TestFont.bmp", 512, kivtest::kFontLineHeight, 0xFFFFFF);
        if (font.Load("TestFont.bmp", glyphs.data(), 0)) screen->SetDefaultFont(&font);
    }
    ~TestFontScreen() {
        if (!screen) return;
        // The screen holds only a pointer to the font, so the font is taken off before the screen
        // goes and before this object's members are destroyed.
        screen->SetDefaultFont(nullptr);
        kivScreen::DestroyInstance();
    }
    // False when the screen could not be made or the font did not load; tests assert on it, since
    // without the solid glyphs their checks mean nothing.
    bool Ready() const { return screen && screen->GetDefaultFont() == &font; }
};

}  // namespace

TEST_F(DatingTest, TheStatusWordsAreWrittenBetweenTheLastRowAndTheButtons) {
    // Every word in the test font's solid glyphs.
    TestFontScreen shown(exeFolder, "dating");
    ASSERT_TRUE(shown.Ready());
    kivScreen* screen = shown.screen;
    // A page made after the screen, which it draws on.
    CVillager& single = Member(1, 30, 12, "Mara");
    g_FamilyHistory.StartGeneration(single);
    CDatingScene page;
    page.OnActivate(true);
    page.SetActive(true);
    DrawPage(page, *screen);
    // The picture before any status words are set; whatever differs in the second drawing is the
    // words themselves.
    const std::vector<uint32_t> without = Pixels(*screen);
    // What the house's status line still says as the page opens.
    theStatusLine::SetText("He sees the computer and the long letter on it.");
    DrawPage(page, *screen);
    const std::vector<uint32_t> with = Pixels(*screen);
    // Start values beyond either end: if no pixel differs, bottom stays -1 and the assert below
    // catches it. Dividing by 1024, the screen's width, turns a pixel's index into its row.
    int top = screen->GetHeight(), bottom = -1;
    for (size_t i = 0; i < with.size(); ++i)
        if (with[i] != without[i]) {
            top = std::min(top, static_cast<int>(i / 1024));
            bottom = std::max(bottom, static_cast<int>(i / 1024));
        }
    ASSERT_GE(bottom, 0) << "the status words drew nothing";
    kivRect lastRow{}, marry{};
    page.GetValueLabel(CDatingScene::eValue_Dislikes)->GetRect(&lastRow);
    ASSERT_NE(page.FindChild(CDatingScene::kMarryId), nullptr);
    page.FindChild(CDatingScene::kMarryId)->GetRect(&marry);
    // A rectangle's bottom is the first row below it, so the words may begin exactly there, while
    // their last row must lie above the button's top.
    EXPECT_GE(top, lastRow.bottom);
    EXPECT_LT(bottom, marry.top);
    page.SetActive(false);
}

// The wedding's letter, as the house shows it once Marry is pressed, names the bride first
// and then the groom by the name the player typed for him: the couple's names are read
// where the letter draws them.
TEST_F(DatingTest, TheWeddingLetterNamesTheBrideAndThenTheGroom) {
    // The letter needs a scene to stand over. This one draws nothing, so no text of its own gets
    // among the words caught.
    struct House : kivScene {
        void Draw() override {}
    };
    CVillagerManager::ConnectToGame();  // the letter takes the couple's names from the villagers
    TestFontScreen drawn(exeFolder, "wedding");
    ASSERT_TRUE(drawn.Ready());
    Propose();
    ASSERT_NE(Suitor(), nullptr);
    scene.GetNameField()->SetText("Bram");
    Click(CDatingScene::kMarryId);

    House house;
    house.SetActive(true);
    kivtest::TextCatcher shown;
    kivtest::ModalScript ok;
    // PopLifeEvent returns only once the letter is answered, so the Return key is scripted and
    // started beforehand.
    ok.Then([] { kivtest::ModalScript::Key(kivKey_Return); });
    ok.Start();
    shown.Listen();
    EXPECT_EQ(state->PopLifeEvent(&house, false), 1);
    shown.StopListening();
    EXPECT_TRUE(ok.Finished()) << "the letter ended before it was answered";
    EXPECT_TRUE(shown.Has("Mara and Bram")) << ::testing::PrintToString(shown.texts);
    house.SetActive(false);
    // The log is shared between tests, so what the wedding left in it is cleared.
    CLifeEventLog::Get().Clear();
}
