/*
 * Checks how a story player walks through its pages frame by frame, with a scripted page and a
 * counting host on either side of it. Begin sets up the first page, Update moves fades and lines
 * on by one frame, and OnClick hurries the page or leaves it. The page feeds lines back into the
 * player during Setup, while the host only records what it is told. Pages must be added and the
 * story chosen before Begin runs.
 */
#include "screens/CStoryPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page that shows the given lines at a 0.03 step and records what the player asked.
struct ScriptedPage : IPage {
    explicit ScriptedPage(CStoryPlayer& p, std::vector<int> ids) : player(p), lines(std::move(ids)) {}
    // The position is set before the lines are added, so the first line stands at (100, 200) and
    // the second at (100, 224).
    void Setup() override {
        ++setups;
        player.SetTextPosition(100, 200);
        for (int id : lines) player.AddLine(id);
    }
    void Leave() override { ++leaves; }
    // A step of 0.03 needs 34 frames to reach full alpha, since 33 steps give only 0.99. Returning
    // true reports the fade-in as done, so the first Update already moves on to revealing.
    bool FadeIn() override {
        player.SetFadeStep(0.03f);
        return true;
    }
    void OnClick() override { ++clicks; }

    CStoryPlayer& player;
    std::vector<int> lines;
    int setups = 0, leaves = 0, clicks = 0;
};

// Counts calls instead of keeping flags, so a test can tell a request made twice from one made
// once; the caption alone is a state, as it is shown and hidden again.
struct FakeHost : IStoryHost {
    void ShowOkButton() override { ++okShown; }
    void HideSkipButton() override { ++skipHidden; }
    void ShowCaption() override { caption = true; }
    void HideCaption() override { caption = false; }
    void FinishStory() override { ++finished; }
    int okShown = 0, skipHidden = 0, finished = 0;
    bool caption = false;
};

class StoryPlayer : public ::testing::Test {
protected:
    void SetUp() override { player.SetHost(&host); }
    // Frames until the phase is reached (at most limit); -1 when it never is.
    int FramesUntilPhase(int phase, int limit) {
        for (int n = 1; n <= limit; ++n) {
            player.Update();
            if (player.GetPhase() == phase) return n;
        }
        return -1;
    }

    CStoryPlayer player{false};
    FakeHost host;
};

TEST_F(StoryPlayer, EachLineTakesThirtyFourFramesAndTheWaitComesOneRiseAfterTheLast) {
    ScriptedPage page(player, {1974, 1975, 1976});
    player.AddPage(1, &page);
    player.SetStory(1);
    player.Begin();
    EXPECT_EQ(player.GetTextColour(), 0xFFFFFFFFu);
    EXPECT_EQ(host.skipHidden, 1) << "the only page is the last one";
    ASSERT_EQ(FramesUntilPhase(CStoryPlayer::ePhase_Revealing, 1), 1);
    int framesForFirst = 0;
    while (player.GetRevealed() == 0 && framesForFirst < 100) {
        player.Update();
        ++framesForFirst;
    }
    EXPECT_EQ(framesForFirst, 34);
    EXPECT_EQ(player.LineAlpha(0), 255);
    EXPECT_EQ(player.LineAlpha(2), 0) << "later lines wait";
    // The first line is already up, so two more lines take 68 frames and one further rise of 34
    // comes before the wait: 102 in all.
    EXPECT_EQ(FramesUntilPhase(CStoryPlayer::ePhase_Waiting, 200), 34 * 3);
    EXPECT_EQ(player.GetRevealed(), 3);
    player.Update();
    EXPECT_TRUE(host.caption) << "the caption shows while the page waits";
}

TEST_F(StoryPlayer, AClickWhileRevealingShowsEveryLineAndAClickInTheWaitLeavesThePage) {
    ScriptedPage first(player, {1974, 1975});
    ScriptedPage second(player, {1976});
    player.AddPage(2, &first);
    player.AddPage(2, &second);
    player.SetStory(2);
    player.Begin();
    player.Update();
    player.Update();
    player.OnClick();
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(player.GetPhase(), CStoryPlayer::ePhase_Waiting);
    EXPECT_EQ(player.LineAlpha(0), 255);
    EXPECT_EQ(player.LineAlpha(1), 255);

    // The page hears only the click that arrives while it reveals: this one and the next leave its
    // count at 1.
    player.OnClick();
    EXPECT_EQ(player.GetPhase(), CStoryPlayer::ePhase_Leaving);
    EXPECT_EQ(player.GetFade(), 1.0f);
    player.OnClick();  // a click while leaving changes nothing more
    EXPECT_EQ(first.clicks, 1);
    EXPECT_EQ(player.GetPhase(), CStoryPlayer::ePhase_Leaving);

    player.Update();  // FadeOut is done at once: the next page starts
    EXPECT_EQ(player.GetPage(), 1);
    EXPECT_EQ(first.leaves, 1);
    EXPECT_EQ(second.setups, 1);
    // One line, not three: the first page's two lines are gone once the second page is set up.
    EXPECT_EQ(player.GetLineCount(), 1);
    EXPECT_EQ(host.skipHidden, 1);
    EXPECT_EQ(host.finished, 0);

    // No frame has run on the second page, yet one click completes it, the next leaves it and a
    // single Update ends the story.
    player.OnClick();
    player.OnClick();
    player.Update();
    EXPECT_EQ(host.finished, 1) << "running past the last page ends the story";
    EXPECT_EQ(second.leaves, 1);
}

TEST_F(StoryPlayer, AnEmptyStoryEndsAtOnce) {
    player.SetStory(1);
    player.Begin();
    // Begin itself ends the story, with no Update needed, and Skip All is not hidden because no
    // page was entered.
    EXPECT_EQ(host.finished, 1);
    EXPECT_EQ(host.skipHidden, 0);
}

TEST_F(StoryPlayer, ASpriteFadeOverNStepsEndsOnItsTargetAfterNFrames) {
    struct Case {
        float from, to;
        int steps;
    };
    // Going from 0.2 to 0.7 in 7 steps cannot be split exactly in floats, so the fade must finish
    // on the target itself. Equal ends still run their 3 frames, and a single step skips the loop
    // below.
    const Case cases[] = {{0.0f, 1.0f, 30}, {1.0f, 0.0f, 30}, {0.2f, 0.7f, 7}, {0.5f, 0.5f, 3}, {0.0f, 1.0f, 1}};
    for (const Case& c : cases) {
        CStoryPlayer local(false);
        ScriptedPage page(local, {});
        local.AddPage(1, &page);
        local.SetStory(1);
        local.Begin();
        const int sprite = local.AddSprite(0, 0, 0, 0);
        local.SetSpriteAlpha(sprite, c.from);
        local.FadeSpriteTo(sprite, c.to, c.steps);
        local.FadeSpriteTo(sprite, 0.9f, 2);  // ignored while the fade runs
        for (int n = 1; n < c.steps; ++n) {
            local.Update();
            EXPECT_TRUE(local.GetSprite(sprite).fading) << c.steps << " frame " << n;
        }
        local.Update();
        EXPECT_FALSE(local.GetSprite(sprite).fading);
        EXPECT_EQ(local.GetSpriteAlpha(sprite), c.to) << c.from << " -> " << c.to << " in " << c.steps;
    }
}

TEST_F(StoryPlayer, AClickFinishesRunningSpriteFades) {
    ScriptedPage page(player, {1974});
    player.AddPage(1, &page);
    player.SetStory(1);
    player.Begin();
    const int sprite = player.AddSprite(0, 0, 0, 0);
    player.SetSpriteAlpha(sprite, 0.0f);
    player.FadeSpriteTo(sprite, 1.0f, 30);
    player.Update();
    player.OnClick();
    EXPECT_EQ(player.GetSpriteAlpha(sprite), 1.0f);
    EXPECT_FALSE(player.GetSprite(sprite).fading);
}

TEST_F(StoryPlayer, LinesFollow24PixelsBelowAndSetTextPositionMovesTheLatest) {
    player.SetTextPosition(300, 100);
    player.AddLine(1);
    player.AddLine(2);
    player.SetTextPosition(50, 400);
    player.AddLine(3);
    ASSERT_EQ(player.GetLineCount(), 3);
    const int expected[3][2] = {{300, 100}, {50, 400}, {50, 424}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player.GetLine(i).x, expected[i][0]) << i;
        EXPECT_EQ(player.GetLine(i).y, expected[i][1]) << i;
    }
}

TEST_F(StoryPlayer, CapacitiesAndStoryNumbersAreChecked) {
    for (int i = 0; i < CStoryPlayer::kLines; ++i) EXPECT_TRUE(player.AddLine(i + 1));
    EXPECT_FALSE(player.AddLine(99));
    EXPECT_EQ(player.GetLineCount(), CStoryPlayer::kLines);

    for (int i = 0; i < CStoryPlayer::kSprites; ++i) EXPECT_EQ(player.AddSprite(0, i, i, 0), i);
    EXPECT_EQ(player.AddSprite(0, 1, 1, 0), -1);
    EXPECT_EQ(player.GetSpriteCount(), CStoryPlayer::kSprites);
    player.SetSpriteAlpha(CStoryPlayer::kSprites, 0.5f);  // out of range: nothing happens
    player.FadeSpriteTo(-1, 0.5f, 3);

    IPage page;
    for (int i = 0; i < CStoryPlayer::kPagesPerStory; ++i) EXPECT_TRUE(player.AddPage(2, &page));
    EXPECT_FALSE(player.AddPage(2, &page));
    EXPECT_EQ(player.GetPageCount(2), CStoryPlayer::kPagesPerStory);
    EXPECT_FALSE(player.AddPage(3, &page));
    EXPECT_FALSE(player.AddPage(-1, &page));
    player.SetStory(2);
    // Stories run from 0 to 2; a number outside that range keeps the earlier choice.
    player.SetStory(3);
    player.SetStory(-1);
    EXPECT_EQ(player.GetStory(), 2);
}

TEST_F(StoryPlayer, TheGameStoryHoldsTheThreeIntroductionPages) {
    EXPECT_EQ(g_StoryPlayer.GetPageCount(0), 3);
    EXPECT_EQ(player.GetPageCount(0), 0) << "a player without the introduction starts empty";
}

}  // namespace
