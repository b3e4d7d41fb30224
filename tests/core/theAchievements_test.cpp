#include "core/theAchievements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/theBankAccount.h"
#include "core/theGameClock.h"
#include "engine/kivDrawWatcher.h"
#include "tests/engine/kivTextCatcher.h"
#include "tests/core/GameStateFixture.h"
#include "tests/events/DialogTestSupport.h"

namespace {

class Achievements : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        theAchievements::ConnectToGame();
        theSubsystemLinks::Get().playSound = [this](int id) { sounds.push_back(id); };
        theSubsystemLinks::Get().floatOnScreen = [this](int kind, int, int) { floated.push_back(kind); };
        goals.Reset();
        bank.SetBalance(0.0f);
        sounds.clear();
    }
    void TearDown() override {
        goals.Reset();
        GameStateTest::TearDown();
    }

    // Runs popup frames until the queue is empty; answers the frames used.
    int RunPopups(int limit = 10000) {
        int frames = 0;
        while (goals.GetPending(0) != -1 && frames < limit) {
            goals.UpdatePopup();
            ++frames;
        }
        return frames;
    }

    static std::vector<uint8_t> Block() { return std::vector<uint8_t>(theAchievements::kBlockSize, 0); }
    static void PutEntry(std::vector<uint8_t>& b, int id, uint8_t unlocked, int32_t progress, uint32_t time) {
        const size_t at = static_cast<size_t>(id) * theAchievements::kEntrySize;
        b[at] = unlocked;
        kivtest::PutU32(b, at + 4, static_cast<uint32_t>(progress));
        kivtest::PutU32(b, at + 8, time);
    }

    theAchievements& goals = theAchievements::Get();
    theBankAccount& bank = theBankAccount::Get();
    std::vector<int> sounds;
    std::vector<int> floated;  // kinds sent to float on the screen
};

}  // namespace

TEST_F(Achievements, ProgressUnlocksAtTheGoalAndStaysUnlocked) {
    kivClock::Advance(50);
    goals.AddProgress(4, 9);
    EXPECT_FALSE(goals.IsUnlocked(4));
    EXPECT_EQ(goals.GetPercentComplete(4), 90);
    goals.AddProgress(4, 1);
    EXPECT_TRUE(goals.IsUnlocked(4));
    EXPECT_EQ(goals.GetPercentComplete(4), 100);
    EXPECT_EQ(goals.GetUnlockTime(4), theGameClock::Get().Now());
    EXPECT_NE(goals.GetUnlockTime(4), 0u);
    goals.AddProgress(4, 5);
    goals.ResetProgress(4);
    EXPECT_EQ(goals.GetProgress(4), 10);  // a goal never locks again
    // Negative amounts count, and a percentage of nothing is 0.
    goals.AddProgress(5, 3);
    goals.AddProgress(5, -5);
    EXPECT_EQ(goals.GetProgress(5), -2);
    EXPECT_EQ(goals.GetPercentComplete(5), 0);
    // Progress near the limits saturates instead of wrapping.
    goals.AddProgress(3, INT_MAX);
    EXPECT_TRUE(goals.IsUnlocked(3));
    goals.AddProgress(6, INT_MIN);
    goals.AddProgress(6, -1);
    EXPECT_EQ(goals.GetProgress(6), INT_MIN);
    // Ids outside the table are ignored.
    goals.AddProgress(93, 1);
    goals.Unlock(-1);
    EXPECT_FALSE(goals.IsUnlocked(93));
}

TEST_F(Achievements, LockedGoalAlreadyPastItsTargetUnlocksOnTheNextAddition) {
    std::vector<uint8_t> b = Block();
    PutEntry(b, 54, 0, 12, 0);
    ASSERT_TRUE(goals.Load(b));
    EXPECT_FALSE(goals.IsUnlocked(54));
    goals.AddProgress(54, 0);
    EXPECT_TRUE(goals.IsUnlocked(54));
}

TEST_F(Achievements, UnlocksCascadeIntoTheCountingGoals) {
    goals.Unlock(74);
    EXPECT_EQ(goals.GetProgress(84), 1);
    for (int id : {90, 91, 92}) EXPECT_EQ(goals.GetProgress(id), 1);
    EXPECT_EQ(goals.GetPending(1), -1);  // only 74 itself waits
    for (int id = 75; id <= 83; ++id) goals.Unlock(id);
    // The tenth collecting goal unlocks 90 by itself, then 84, which adds again.
    EXPECT_TRUE(goals.IsUnlocked(84));
    EXPECT_TRUE(goals.IsUnlocked(90));
    EXPECT_EQ(goals.GetProgress(91), 12);  // twelve unlocks so far
    std::vector<int> queued;
    for (int i = 0; goals.GetPending(i) != -1; ++i) queued.push_back(goals.GetPending(i));
    EXPECT_EQ(queued, (std::vector<int>{74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 90, 84}));
    // Fifty unlocks reach the last counting goal.
    for (int id = 0; id < 40; ++id) goals.Unlock(id);
    EXPECT_TRUE(goals.IsUnlocked(91));
    EXPECT_TRUE(goals.IsUnlocked(92));
}

TEST_F(Achievements, PopupsShowOneAfterAnotherAndPayWhenTheyStart) {
    goals.Unlock(6);   // reward 50
    goals.Unlock(14);  // reward 0 pays 25
    EXPECT_FLOAT_EQ(bank.GetBalance(), 0.0f);

    goals.UpdatePopup();
    EXPECT_TRUE(goals.IsShowing());
    EXPECT_FLOAT_EQ(bank.GetBalance(), 50.0f);
    EXPECT_EQ(sounds, (std::vector<int>{93, 190}));
    EXPECT_EQ(std::count(floated.begin(), floated.end(), 2), 9);
    EXPECT_FLOAT_EQ(goals.GetPopupAlpha(), 1.0f);

    // 3,500 ms in 33 ms frames: the head goes on the frame whose count passes 3,500.
    int frames = 1;
    while (goals.GetPending(0) == 6) {
        const float alpha = goals.GetPopupAlpha();
        goals.UpdatePopup();
        ++frames;
        if (goals.GetPending(0) == 6) {
            EXPECT_LE(goals.GetPopupAlpha(), alpha);
        }
        ASSERT_LT(frames, 200);
    }
    EXPECT_EQ(frames, 1 + 3531 / 33);
    EXPECT_FALSE(goals.IsShowing());
    EXPECT_FLOAT_EQ(bank.GetBalance(), 50.0f);  // the next one starts on the following frame

    goals.UpdatePopup();
    EXPECT_FLOAT_EQ(bank.GetBalance(), 75.0f);
    RunPopups();
    EXPECT_FLOAT_EQ(bank.GetBalance(), 75.0f);
    goals.UpdatePopup();
    EXPECT_FALSE(goals.IsShowing());
}

TEST_F(Achievements, PopupFadesOnlyInItsLastSecond) {
    goals.Unlock(6);
    goals.UpdatePopup();
    for (int frame = 0; frame < 75; ++frame) goals.UpdatePopup();  // 2,475 ms
    EXPECT_FLOAT_EQ(goals.GetPopupAlpha(), 1.0f);
    goals.UpdatePopup();  // 2,508 ms: 992 ms left
    EXPECT_NEAR(goals.GetPopupAlpha(), 0.992f, 1e-6);
}

TEST_F(Achievements, RewardsArePaidWhenTheirPopupsStartNotWhenTheFamilyIsSaved) {
    const auto coinSounds = [this] { return std::count(sounds.begin(), sounds.end(), theBankAccount::kCoinSound); };
    goals.Unlock(6);
    goals.Unlock(7);
    // An autosave meanwhile pays nothing and makes no sound.
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_FALSE(record.empty());
    EXPECT_FLOAT_EQ(bank.GetBalance(), 0.0f);
    EXPECT_EQ(coinSounds(), 0);
    EXPECT_EQ(goals.GetPending(0), 6);

    goals.UpdatePopup();
    EXPECT_FLOAT_EQ(bank.GetBalance(), 50.0f);
    EXPECT_EQ(coinSounds(), 1);
    RunPopups();
    EXPECT_FLOAT_EQ(bank.GetBalance(), 100.0f);

    // Clearing the queue (a load) drops the waiting popups unpaid.
    goals.Unlock(8);
    goals.ClearPending();
    EXPECT_EQ(goals.GetPending(0), -1);
    EXPECT_EQ(goals.GetPopupDuration(), 0u);
    EXPECT_FLOAT_EQ(bank.GetBalance(), 100.0f);
}

TEST_F(Achievements, FamilyLeavingMemoryGetsItsWaitingRewardsSilentlyBeforeItsLastSave) {
    goals.Unlock(6);
    goals.UpdatePopup();  // started: paid
    goals.Unlock(7);
    goals.Unlock(10);
    sounds.clear();
    state->LeaveFamily();
    EXPECT_FLOAT_EQ(bank.GetBalance(), 150.0f);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(state->IsCatchingUp());
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_FALSE(record.empty());
    record[6200 + 4] = 1;  // a family already started: loading it pays no starting balance
    // A popup that still shows afterwards does not pay twice.
    RunPopups();
    EXPECT_FLOAT_EQ(bank.GetBalance(), 150.0f);

    // The saved family holds the coins; loading it shows no old popup.
    bank.SetBalance(0.0f);
    goals.Unlock(11);
    ASSERT_TRUE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_FLOAT_EQ(bank.GetBalance(), 150.0f);
    EXPECT_EQ(goals.GetPending(0), -1);
    goals.UpdatePopup();
    EXPECT_FALSE(goals.IsShowing());
}

TEST_F(Achievements, GoalThatFindsTheQueueFullIsPaidAtOnce) {
    for (int i = 0; i < theAchievements::kCount; ++i) goals.PushPending(5);
    goals.Unlock(6);
    EXPECT_TRUE(goals.IsUnlocked(6));
    EXPECT_FLOAT_EQ(bank.GetBalance(), 50.0f);
    EXPECT_EQ(goals.GetPending(theAchievements::kCount - 1), 5);
    // Popping shifts the queue forward and frees the last place.
    EXPECT_EQ(goals.PopPending(), 5);
    EXPECT_EQ(goals.GetPending(theAchievements::kCount - 1), -1);
    goals.ClearPending();
}

TEST_F(Achievements, BlockRoundTripKeepsTheUnusedTailAndRefusesBadFlags) {
    std::vector<uint8_t> b = Block();
    PutEntry(b, 0, 1, 150, 1234);
    PutEntry(b, 92, 0, 7, 0);
    b[1] = 0xAB;  // a byte the entry does not use
    for (size_t i = theAchievements::kUsedBytes; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(theAchievements::Check(b));
    ASSERT_TRUE(goals.Load(b));
    EXPECT_TRUE(goals.IsUnlocked(0));
    EXPECT_EQ(goals.GetUnlockTime(0), 1234u);
    EXPECT_EQ(goals.GetProgress(92), 7);

    std::vector<uint8_t> out(theAchievements::kBlockSize, 0xFF);
    ASSERT_TRUE(goals.Save(out));
    std::vector<uint8_t> expected = b;
    expected[1] = 0;
    EXPECT_EQ(out, expected);

    // A flag other than 0 or 1 refuses the block whole and changes nothing.
    std::vector<uint8_t> bad = b;
    bad[12 * 5] = 2;
    EXPECT_FALSE(theAchievements::Check(bad));
    EXPECT_FALSE(goals.Load(bad));
    EXPECT_FALSE(goals.IsUnlocked(5));
    EXPECT_TRUE(goals.IsUnlocked(0));
    EXPECT_FALSE(goals.Load(std::span<const uint8_t>(b.data(), b.size() - 1)));

    // Through the family record: a bad goals block refuses the whole family.
    std::vector<uint8_t> record = state->EncodeFamilyRecord();
    ASSERT_FALSE(record.empty());
    record[352 + 12 * 7] = 9;
    EXPECT_FALSE(state->LoadFamilyRecord(record.data(), record.size()));
    EXPECT_FALSE(goals.IsUnlocked(7));
}

TEST_F(Achievements, NewFamilyLocksEveryGoalButKeepsUnlockTimes) {
    goals.Unlock(30);
    const uint32_t when = goals.GetUnlockTime(30);
    state->ResetForNewGame();
    EXPECT_FALSE(goals.IsUnlocked(30));
    EXPECT_EQ(goals.GetProgress(30), 0);
    EXPECT_EQ(goals.GetUnlockTime(30), when);
    EXPECT_EQ(goals.GetPending(0), -1);
}

TEST_F(Achievements, ProgressLinksReachTheGoals) {
    // Earnings arrive through the bank's link.
    bank.AddMoney(120.0f, true);
    EXPECT_TRUE(goals.IsUnlocked(0));
    EXPECT_EQ(goals.GetProgress(1), 120);
    theSubsystemLinks::Get().resetAchievementProgress(1);
    EXPECT_EQ(goals.GetProgress(1), 0);
    EXPECT_EQ(theAchievements::GetReward(0), 25);
    EXPECT_EQ(theAchievements::GetReward(3), 1000);
    EXPECT_EQ(theAchievements::GetDef(92).goal, 50);
}

// The children's and the events' goals unlock at their own counts, and until then the goals
// page reads "<progress> of <goal>" beside each, as the player counts.
class GoalsPanel : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        theAchievements::ConnectToGame();
        goals.Reset();
    }
    void TearDown() override {
        goals.Reset();
        ScreenGameTest::TearDown();
    }
    theAchievements& goals = theAchievements::Get();
};

TEST_F(GoalsPanel, CountingGoalsUnlockAtTheirCountAndReadProgressOfGoal) {
    const struct {
        int id;
        int goal;
    } rows[] = {{4, 10}, {12, 4}, {13, 6}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        goals.AddProgress(r.id, r.goal - 1);
        EXPECT_FALSE(goals.IsUnlocked(r.id));
        kivtest::TextCatcher drawn;
        drawn.Listen();
        goals.DrawPanel(0, 100, r.id, false, 1.0f);
        drawn.StopListening();
        const std::string want = std::to_string(r.goal - 1) + " of " + std::to_string(r.goal);
        EXPECT_TRUE(drawn.Has(want)) << want;
        goals.AddProgress(r.id, 1);
        EXPECT_TRUE(goals.IsUnlocked(r.id));
    }
}
