/*
 * Checks the collection album: which set of pieces it shows, what it says about the place under
 * the pointer, and when it counts the finds. CollectionTest calls the album's handlers directly,
 * while CollectionOnScreen draws the album and sends clicks through the event manager. Finds,
 * status text and game mode live in shared singletons, so the fixtures clear what a test leaves
 * behind. A typical test collects pieces, calls OnActivate to take the counts, and then sends
 * pointer events.
 */
#include "screens/CCollectionScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/theAchievements.h"
#include "core/theBankAccount.h"
#include "core/theGameState.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivEventManager.h"
#include "events/CCollectableItem.h"
#include "services/theStatusLine.h"
#include "services/theStringTable.h"
#include "tests/TestSupport.h"
#include "tests/core/GameStateFixture.h"
#include "tests/engine/kivTextCatcher.h"
#include "tests/events/DialogTestSupport.h"
#include "villagers/CVillager.h"

namespace {

class CollectionTest : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        ResetShared();
    }
    void TearDown() override {
        // The shared objects are cleared while the base fixture still stands; its own TearDown
        // comes last, in the reverse order of SetUp.
        ResetShared();
        GameStateTest::TearDown();
    }
    static void ResetShared() {
        CCollectableItem::Reset();
        theAchievements::Get().Reset();
        theBankAccount::Get().Reset();
        theStatusLine::Clear();
        kivtest::ResetImageTable();
    }
    static void Collect(int kind) {
        // The finder lives only for this call, so the tests depend on nothing but the kind that
        // was collected.
        auto finder = std::make_unique<CVillager>();
        CCollectableItem::Get().OnCollected(finder.get(), kind);
    }
    // The middle of a piece's place: inside its picture whatever size the picture has.
    std::string HoverOver(int row) {
        // Rows are numbered through all the sets, not per set, so the album must already show the
        // set that holds this row. The answer is read back from the status line, which the move
        // has to fill.
        const CollectionPiece& p = CCollectionScene::GetPiece(row);
        album.OnMouse(kivMouse_Move, p.x + 3, p.y + 3);
        return theStatusLine::GetText();
    }

    CCollectionScene album;
};

TEST_F(CollectionTest, PointingAtAPlaceTellsHowMuchOfItsTierIsFound) {
    Collect(79);  // a common bug
    Collect(90);  // a rare bug
    album.OnActivate(true);
    struct Case {
        int set, row;
        const char* text;
    };
    // Two bugs are found, one common and one rare, so rows 8 and 9 both read 1 of 4 although the
    // sentence is about the tier and not the piece. The cases stand in set order, so the album
    // only has to be turned forward.
    const Case cases[] = {
        {0, 9, "1 of 4 rare bugs found."},        // not collected itself: the tier counts
        {0, 8, "1 of 4 rare bugs found."},
        {0, 4, "0 of 4 uncommon bugs found."},
        {1, 12, "0 of 4 common leaves and nuts found."},
        {2, 33, "0 of 4 rare fossil pieces found."},
    };
    // A click at x 1000 turns one set on, and the loop repeats it until the case's set is open.
    // Hovering before that would read a place of the wrong set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        while (album.GetSet() != c.set) album.OnMouse(kivMouse_LeftDown, 1000, 300);
        EXPECT_EQ(HoverOver(c.row), c.text);
    }
    // No second OnActivate follows the clearing, so the sentence has to come from the collection
    // as it is now, not as it was on arrival. The album stands on set 2 here, and one click wraps
    // it to set 0.
    CCollectableItem::ClearCollection();
    album.OnMouse(kivMouse_LeftDown, 1000, 300);  // back to the bugs
    EXPECT_EQ(HoverOver(10), "0 of 4 rare bugs found.");
}

TEST_F(CollectionTest, TheSideStripsWrapAndTheMiddleDoesNothing) {
    struct Case {
        int x, set;
        bool consumed;
    };
    // The cases are one chain: each starts from the set the case before it left. From 0 the left
    // strip wraps to 2, the middle keeps 2, and two clicks on the right give 0 and 1. The last
    // four pin the edges: x 69 still turns back and 70 does not, 950 does nothing and 951 turns
    // on.
    const Case cases[] = {{10, 2, true}, {500, 2, false}, {1000, 0, true}, {1000, 1, true}, {69, 0, true}, {70, 0, false},
                          {950, 0, false}, {951, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(album.OnMouse(kivMouse_LeftDown, c.x, 400), c.consumed);
        EXPECT_EQ(album.GetSet(), c.set);
    }
}

TEST_F(CollectionTest, CountsAreTakenOnArrivalOnly) {
    Collect(79);
    Collect(80);
    Collect(103);
    album.OnActivate(true);
    EXPECT_EQ(album.GetSetCount(0), 2);
    EXPECT_EQ(album.GetSetCount(1), 0);
    EXPECT_EQ(album.GetSetCount(2), 1);
    // A find made while the album is open leaves the count at 2; only the next OnActivate raises
    // it to 3.
    Collect(81);
    EXPECT_EQ(album.GetSetCount(0), 2);
    album.OnActivate(true);
    EXPECT_EQ(album.GetSetCount(0), 3);
}

TEST_F(CollectionTest, EscAndF1LeaveForTheHouse) {
    for (int key : {kivKey_Esc, kivKey_F1}) {
        // Set again for each key, because the key before it has already moved the game to mode 0.
        state->SetGameMode(11);
        EXPECT_TRUE(album.OnKey(kivKey_Pressed, key, 0));
        EXPECT_EQ(state->GetGameMode(), 0);
        EXPECT_EQ(state->GetPreviousGameMode(), 11);
    }
}

class CollectionOnScreen : public kivtest::ScreenGameTest {
protected:
    void TearDown() override {
        // The album is null if a test ended before making it. Otherwise it is deactivated and
        // destroyed before the base fixture is taken down.
        if (album) album->SetActive(false);
        album.reset();
        CCollectableItem::Reset();
        theStatusLine::Clear();
        ScreenGameTest::TearDown();
    }
    // The set names the album draws.
    std::vector<std::string> DrawnSets() {
        // The catcher listens only while the album draws. All set names are then looked up, so a
        // second name drawn by mistake would show in the result as well.
        kivtest::TextCatcher catcher;
        catcher.Listen();
        album->Draw();
        catcher.StopListening();
        std::vector<std::string> names;
        for (int set = 0; set < CCollectionScene::kSets; ++set) {
            const std::string name = theStringTable::GetString(CCollectionScene::GetSetLayout(set).labelString);
            if (catcher.Has(name)) names.push_back(name);
        }
        return names;
    }
    static void ClickAt(int x, int y) {
        // Goes through the event manager, not straight to the album, so the album must be active
        // and the coordinates are those of the screen.
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, x, y);
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftUp, x, y);
    }
    std::unique_ptr<CCollectionScene> album;
};

// The arrows as they are drawn, pressed both ways from the first and from the last set: the
// album shows the set one on, and wraps round at either end.
TEST_F(CollectionOnScreen, BothArrowsTurnFromEitherEndAndWrapRound) {
    state->SetGameMode(11);
    album = std::make_unique<CCollectionScene>();
    album->SetActive(true);
    // The arrow constants are relative to the album's picture, so the screen offset is added to x;
    // 10 more pixels land inside the arrow.
    const int offset = state->GetScreenOffsetX();
    const int left = offset + CCollectionScene::kLeftArrowX + 10, right = offset + CCollectionScene::kRightArrowX + 10;
    const int y = CCollectionScene::kArrowY + 10;
    struct Case {
        int from, arrowX, to;
    } const cases[] = {{0, left, 2}, {0, right, 1}, {2, right, 0}, {2, left, 1}};
    const auto name = [](int set) {
        return std::vector<std::string>{theStringTable::GetString(CCollectionScene::GetSetLayout(set).labelString)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.arrowX == left ? " left" : " right"));
        // Brings the album to the starting set with the right arrow. The limit of kSets presses
        // ends the loop even if the arrow does nothing, and the ASSERT below then reports it. For
        // the last case the album stands on 0 and needs two presses to reach 2.
        for (int press = 0; press < CCollectionScene::kSets && album->GetSet() != c.from; ++press) ClickAt(right, y);
        ASSERT_EQ(DrawnSets(), name(c.from));
        ClickAt(c.arrowX, y);
        EXPECT_EQ(DrawnSets(), name(c.to));
    }
}

}  // namespace
