#include "core/theTipManager.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/theBankAccount.h"
#include "tests/core/GameStateFixture.h"
#include "tests/support/KeptState.h"

namespace {

class Tips : public kivtest::GameStateTest {
    kivtest::KeptTips keptTips;
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        theTipManager::ConnectToGame();
        theTipManagerLinks::Get().Clear();
        theTipManagerLinks::Get().showDialog = [this](const TipDialogRequest& r, kivScene*) {
            shown.push_back(r);
            return dialogResult;
        };
        theSubsystemLinks::Get().playSound = [this](int id) { sounds.push_back(id); };
        theSubsystemLinks::Get().setCameraPosition = [this](int x, int y) { viewOrigins.push_back({x, y}); };
        state->SetGameMode(0);
        // Drop whatever a tip of an earlier test left queued, the end-of-family tip too.
        for (int i = 0; i < theTipManager::kQueueSize; ++i) tips.ShowNextTip(tips.GetQueueEntry(i).context, nullptr);
        tips.Reset();
        shown.clear();
        sounds.clear();
        bank.SetBalance(0.0f);
    }
    void TearDown() override {
        theTipManagerLinks::Get().Clear();
        GameStateTest::TearDown();
    }

    std::vector<int> Queued() const {
        std::vector<int> out;
        for (int i = 0; i < theTipManager::kQueueSize; ++i)
            if (tips.GetQueueEntry(i).context != -1) out.push_back(tips.GetQueueEntry(i).tip);
        return out;
    }
    std::vector<int> ShownTips() const {
        std::vector<int> out;
        for (const TipDialogRequest& r : shown) out.push_back(r.tip);
        return out;
    }
    // A family record whose history already has a generation, so that loading it
    // starts no new family.
    std::vector<uint8_t> SaveFamily() {
        state->Block(eFamilyPart_FamilyHistory)[4] = 1;
        return state->EncodeFamilyRecord();
    }

    theTipManager& tips = theTipManager::Get();
    theBankAccount& bank = theBankAccount::Get();
    std::vector<TipDialogRequest> shown;
    std::vector<int> sounds;
    std::vector<std::pair<int, int>> viewOrigins;  // where tips moved the view
    int dialogResult = 0;
};

}  // namespace

TEST_F(Tips, RequestRulesForEarlyStepsDuplicatesAndAFullQueue) {
    // A confirmation before its instruction: some steps count as done, 2006 shows anyway.
    tips.RequestTip(1998, 0, false);
    EXPECT_TRUE(tips.IsShown(1997));
    EXPECT_TRUE(tips.IsShown(1998));
    tips.RequestTip(1988, 0, false);
    EXPECT_FALSE(tips.IsShown(1987));
    EXPECT_FALSE(tips.IsShown(1988));
    tips.RequestTip(2006, 0, false);
    EXPECT_TRUE(tips.IsShown(2005));
    EXPECT_FALSE(tips.IsShown(2006));
    EXPECT_EQ(Queued(), (std::vector<int>{2006}));

    // Once per screen, but the same tip may wait for two screens.
    tips.RequestTip(2013, 5, false);
    tips.RequestTip(2013, 5, false);
    tips.RequestTip(2013, 6, false);
    EXPECT_EQ(Queued(), (std::vector<int>{2006, 2013, 2013}));

    // A shown tip comes back only when forced.
    tips.MarkShown(2020);
    tips.RequestTip(2020, 0, false);
    EXPECT_EQ(Queued().size(), 3u);
    tips.RequestTip(2020, 0, true);
    EXPECT_EQ(Queued().size(), 4u);

    for (int tip = 2028; tip <= 2036; ++tip) tips.RequestTip(tip, 0, false);
    EXPECT_EQ(Queued().size(), static_cast<size_t>(theTipManager::kQueueSize));
    EXPECT_EQ(Queued().back(), 2033);  // the rest was lost
    EXPECT_TRUE(tips.HasPendingTip(6));
    EXPECT_FALSE(tips.HasPendingTip(7));
}

TEST_F(Tips, TutorialChainsAndPaysOncePerStep) {
    tips.MarkShown(1985);  // the adoption tip
    tips.RequestTip(1986, 0, false);
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1986);
    EXPECT_EQ(sounds.front(), 99);
    // The next instruction is queued and its step paid.
    EXPECT_EQ(Queued(), (std::vector<int>{1987}));
    EXPECT_FLOAT_EQ(bank.GetBalance(), 25.0f);
    EXPECT_EQ(tips.GetCurrentTip(), -1);

    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1987);
    EXPECT_EQ(tips.GetCurrentTip(), 1987);
    EXPECT_FLOAT_EQ(bank.GetBalance(), 25.0f);
    EXPECT_FALSE(tips.HasPendingTip(0));

    tips.RequestTip(1988, 0, false);
    EXPECT_TRUE(tips.HasPendingTip(0));
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1988);
    EXPECT_EQ(Queued(), (std::vector<int>{1989}));
    EXPECT_FLOAT_EQ(bank.GetBalance(), 50.0f);

    // A tip of a later step shown meanwhile chains to the same step without paying again.
    tips.RequestTip(2006, 0, false);
    EXPECT_EQ(Queued(), (std::vector<int>{1989, 2006}));
    tips.ShowTip(2006, nullptr);
    EXPECT_EQ(Queued(), (std::vector<int>{1989, 2006}));
    EXPECT_FLOAT_EQ(bank.GetBalance(), 50.0f);

    // Replaying the step in progress queues its instruction again.
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1989);
    EXPECT_EQ(tips.GetCurrentTip(), 1989);
    tips.ReplayCurrentTip();
    EXPECT_FALSE(tips.IsShown(1989));
    EXPECT_EQ(Queued(), (std::vector<int>{1989, 2006}));
}

TEST_F(Tips, LoadingBetweenStepsRequestsTheInstructionWithoutPayingAgain) {
    tips.MarkShown(1985);
    tips.RequestTip(1986, 0, false);
    tips.ShowNextTip(0, nullptr);
    tips.ShowNextTip(0, nullptr);
    tips.RequestTip(1988, 0, false);
    tips.ShowNextTip(0, nullptr);
    ASSERT_EQ(Queued(), (std::vector<int>{1989}));
    const float balance = bank.GetBalance();

    std::vector<uint8_t> record = SaveFamily();
    ASSERT_FALSE(record.empty());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
        EXPECT_FLOAT_EQ(bank.GetBalance(), balance);
        EXPECT_EQ(Queued(), (std::vector<int>{1989}));
        record = SaveFamily();
    }
    // The step goes on from there, and the next one is paid as usual.
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1989);
    tips.RequestTip(1990, 0, false);
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1990);
    EXPECT_FLOAT_EQ(bank.GetBalance(), balance + 25.0f);
}

TEST_F(Tips, ShowNextTipTakesTheScreensTipsInOrder) {
    tips.RequestTip(2013, 0, false);
    tips.RequestTip(2014, 5, false);
    tips.RequestTip(2015, 0, false);
    tips.RequestTip(2016, 0, false);
    // Clicked OK (result 0): one tip per call.
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 2013);
    EXPECT_EQ(ShownTips(), (std::vector<int>{2013}));
    // Closed by itself on the current screen: the screen's next tip follows.
    dialogResult = 1;
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 2016);
    EXPECT_EQ(ShownTips(), (std::vector<int>{2013, 2015, 2016}));
    // Another screen's tip on the main screen is shown without a follower.
    tips.RequestTip(2017, 0, false);
    EXPECT_EQ(tips.ShowNextTip(5, nullptr), 2014);
    EXPECT_EQ(Queued(), (std::vector<int>{2017}));
    EXPECT_EQ(tips.ShowNextTip(9, nullptr), 2017);  // nothing for 9: the main screen's instead
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), -1);
    // Closed by itself with no follower on the screen: shown, but nothing more to report.
    tips.RequestTip(2018, 0, false);
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), -1);
    EXPECT_EQ(ShownTips().back(), 2018);
    EXPECT_TRUE(Queued().empty());
}

// A tip due while the player carries something keeps its place in the queue until the
// hand is empty, also when the player picks something up while an instruction is open
// and that instruction then closes by itself.
TEST_F(Tips, ATipDueWhileTheHandIsFullWaitsForTheDrop) {
    bool handFull = true;
    theTipManagerLinks::Get().handIsFull = [&handFull] { return handFull; };
    tips.MarkShown(1989);
    tips.RequestTip(1990, 0, false);
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), -1);
    EXPECT_TRUE(ShownTips().empty());
    EXPECT_FALSE(tips.IsShown(1990));
    EXPECT_EQ(Queued(), (std::vector<int>{1990}));
    handFull = false;
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 1990);

    tips.Reset();
    shown.clear();
    tips.RequestTip(1995, 0, true);
    tips.RequestTip(2016, 0, false);
    theTipManagerLinks::Get().showDialog = [&](const TipDialogRequest& r, kivScene*) {
        shown.push_back(r);
        if (r.tip != 1995) return 0;
        handFull = true;  // picked up while the instruction was open,
        return 1;         // which then closed by itself
    };
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), -1);
    EXPECT_EQ(ShownTips(), (std::vector<int>{1995}));
    EXPECT_EQ(Queued(), (std::vector<int>{2016}));
    handFull = false;
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 2016);
}

TEST_F(Tips, CareerTipWaitsForItsConditionAndOtherTipEffects) {
    bool working = false;
    theTipManagerLinks::Get().canShowCareerTip = [&working] { return working; };
    int deselected = 0;
    theTipManagerLinks::Get().deselectAllVillagers = [&deselected] { ++deselected; };
    tips.RequestTip(2009 - 1, 0, false);  // 2008: a step done early, nothing queued
    tips.RequestTip(2009, 0, true);
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), -1);
    working = true;
    EXPECT_EQ(tips.ShowNextTip(0, nullptr), 2009);

    // The paying tip, and a tip with a focus point and the deselect flag.
    tips.ShowTip(2022, nullptr);
    EXPECT_FLOAT_EQ(bank.GetBalance(), 100.0f);
    tips.ShowTip(1993, nullptr);
    EXPECT_EQ(viewOrigins, (std::vector<std::pair<int, int>>{{500, 1027}}));
    EXPECT_EQ(deselected, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().a, 2);
    EXPECT_EQ(shown.back().b, 826);
    EXPECT_EQ(shown.back().marker, 1);

    // The first generation's career tip gets its layout through the game state's link.
    const int values[7] = {1, 3, 1539, 1032, 1, 1175, 781};
    theSubsystemLinks::Get().setTipLayout(2003, values);
    EXPECT_EQ(tips.GetRecord(2003)->b, 1539);
    EXPECT_EQ(tips.GetRecord(2003)->focusY, 781);
}

TEST_F(Tips, SkippingAndResettingTheTutorial) {
    tips.SkipTutorial(false);
    for (int tip = theTipManager::kFirstTip; tip <= theTipManager::kLastTip; ++tip) {
        const bool expected = tip < 1984 + 46 && tip != 1986;
        EXPECT_EQ(tips.IsShown(tip), expected) << tip;
    }
    tips.SkipTutorial(true);
    EXPECT_FALSE(tips.IsShown(1986));
    EXPECT_FALSE(tips.IsShown(2037));
    EXPECT_TRUE(tips.IsShown(2036));
    EXPECT_EQ(tips.GetCurrentTip(), -1);

    // A new family forgets the tips but keeps a queued end-of-family tip.
    tips.RequestTip(2037, 3, false);
    tips.RequestTip(2013, 0, true);
    ASSERT_EQ(Queued().size(), 2u);
    state->ResetForNewGame();
    EXPECT_EQ(Queued(), (std::vector<int>{2037}));
    EXPECT_FALSE(tips.IsShown(2036));
    EXPECT_EQ(tips.GetRecord(1985)->b, 420);
}

TEST_F(Tips, BlockLayoutAndValidation) {
    tips.MarkShown(1990);
    tips.SetTipLayout(2000, 1, 4, -5, 6, 1, 7, 8);
    std::vector<uint8_t> b(theTipManager::kBlockSize, 0xEE);
    ASSERT_TRUE(tips.Save(b));
    const size_t r = (2000 - 1984) * theTipManager::kRecordSize;
    EXPECT_EQ(b[(1990 - 1984) * 32], 1);
    EXPECT_EQ(b[(1990 - 1984) * 32 + 1], 0);  // padding is written as zero
    EXPECT_EQ(kivtest::GetU32(b, r + 4), 1u);
    EXPECT_EQ(kivtest::GetU32(b, r + 12), static_cast<uint32_t>(-5));
    EXPECT_EQ(b[r + 20], 1);
    EXPECT_EQ(kivtest::GetU32(b, r + 28), 8u);
    EXPECT_EQ(kivtest::GetU32(b, 1728), static_cast<uint32_t>(-1));

    // A current tip out of range becomes none; a bad flag refuses the block.
    kivtest::PutU32(b, 1728, 5000);
    ASSERT_TRUE(tips.Load(b));
    EXPECT_EQ(tips.GetCurrentTip(), -1);
    EXPECT_EQ(tips.GetRecord(2000)->c, 6);
    std::vector<uint8_t> bad = b;
    bad[r + 20] = 3;
    EXPECT_FALSE(theTipManager::Check(bad));
    tips.MarkShown(2030);
    EXPECT_FALSE(tips.Load(bad));
    EXPECT_TRUE(tips.IsShown(2030));
}
