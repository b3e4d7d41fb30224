/*
 * Drives a help scene by mouse, key and button notifications and checks how far its picture has
 * scrolled, how fast it glides and which game mode follows. A test puts a picture of a chosen
 * height in the help image's place and then builds the scene, since the height less the 768 screen
 * rows sets the largest offset. Drags move the offset at once and leave a velocity, which Update
 * spends frame by frame until it is zero. Two tests also draw the scene and read pixels back, to
 * tell which picture row stands where.
 */
#include "screens/theHelpScene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "tests/events/DialogTestSupport.h"
#include "tests/screens/PulledList.h"

namespace {

class HelpScene : public kivtest::ScreenGameTest {
protected:
    // A skipped base SetUp ends this one early, before state is used. Mode 13 is the starting
    // point from which leaving the scene shows as a change to 0.
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        state->SetGameMode(13);
    }
    // The help scene with a picture of the given height (the screen is 768 rows).
    std::unique_ptr<theHelpScene> WithPicture(int height) {
        // The table goes before the file is written and the scene built, so a picture kept from an
        // earlier call cannot stand in for the new one.
        theImageTable::DestroyInstance();
        WritePicture(theHelpScene::kHelpImage, 1024, height, 0x3060C0);
        return std::make_unique<theHelpScene>();
    }
    // Takes at least one position, as the first is read unchecked. The release repeats the last
    // position, so the final move alone settles the velocity.
    static void Drag(theHelpScene& help, std::initializer_list<int> ys) {
        auto y = ys.begin();
        help.OnMouse(kivMouse_LeftDown, 500, *y);
        for (++y; y != ys.end(); ++y) help.OnMouse(kivMouse_Move, 500, *y);
        help.OnMouse(kivMouse_LeftUp, 500, *std::prev(ys.end()));
    }
};

TEST_F(HelpScene, APictureNoTallerThanTheScreenCannotBeDragged) {
    // 768 is the edge case: a picture exactly as tall as the screen has no row to scroll to.
    for (int height : {500, 768}) {
        auto help = WithPicture(height);
        Drag(*help, {600, 300, 100});
        EXPECT_FALSE(help->IsDragging());
        EXPECT_EQ(help->GetOffset(), 0) << height;
        EXPECT_EQ(help->GetVelocity(), 0.0f) << height;
    }
}

TEST_F(HelpScene, AFastDragMovesByThePointerAndGlidesAtMostAt120WithinTheOffsets) {
    auto help = WithPicture(2768);  // 2000 rows to scroll
    ASSERT_EQ(help->GetMaximumOffset(), 2000);
    Drag(*help, {700, 200});
    EXPECT_EQ(help->GetOffset(), 500) << "the whole pointer movement";
    // The last move was 500 pixels, so the velocity is cut to 120 while the offset keeps the full
    // 500. The next Update adds 120, giving 620, and slows the glide to 114.
    EXPECT_EQ(help->GetVelocity(), 120.0f);
    help->Update();
    EXPECT_EQ(help->GetOffset(), 620);
    EXPECT_FLOAT_EQ(help->GetVelocity(), 114.0f);
    int frames = 0;
    // The frame limit keeps a glide that fails to stop from hanging the test.
    for (; help->GetVelocity() != 0.0f && frames < 1000; ++frames) {
        help->Update();
        ASSERT_GE(help->GetOffset(), 0);
        ASSERT_LE(help->GetOffset(), 2000);
    }
    EXPECT_LT(frames, 1000) << "the glide stops by itself";
    EXPECT_EQ(help->GetOffset(), 2000) << "a long glide ends pinned at the bottom";

    // Back up past the top: pinned at 0 during the drag and the glide.
    Drag(*help, {0, 700});
    EXPECT_EQ(help->GetOffset(), 1300);
    // No Update runs between these drags, so only the pulls count: 1300, then 600, then 0 instead
    // of -100. The velocity is still -120 at the top, and the glide must not carry the offset
    // below 0.
    Drag(*help, {0, 700});
    Drag(*help, {0, 700});
    EXPECT_EQ(help->GetOffset(), 0);
    EXPECT_EQ(help->GetVelocity(), -120.0f);
    for (int i = 0; i < 200 && help->GetVelocity() != 0.0f; ++i) help->Update();
    EXPECT_EQ(help->GetOffset(), 0);
}

TEST_F(HelpScene, SlowMovesLeaveNoGlideAndAPressStopsOne) {
    auto help = WithPicture(1500);
    struct Case {
        std::initializer_list<int> ys;
        int offset;
        float velocity;
    };
    // The cases share one scene, so their order matters and offsets add up: 0 to 6, back to 2,
    // then 12. The Update after the third glides 10 rows to 22, from where the fourth's 12 pixels
    // give 34.
    const Case cases[] = {
        {{400, 398, 396, 394}, 6, 0.0f},   // 2-pixel steps
        {{400, 402, 404}, 2, 0.0f},       // back up by the same
        {{400, 390}, 12, 10.0f},          // the last move decides the glide
        {{400, 390, 388}, 34, 0.0f},      // a press stopped the glide of 10
        {{400, 397}, 37, 3.0f},           // 3 pixels glide
    };
    for (const Case& c : cases) {
        Drag(*help, c.ys);
        EXPECT_EQ(help->GetOffset(), c.offset);
        EXPECT_EQ(help->GetVelocity(), c.velocity);
        help->Update();
        if (c.velocity == 0.0f) {
            EXPECT_EQ(help->GetOffset(), c.offset) << "no glide";
        }
    }
    Drag(*help, {400, 300});
    ASSERT_NE(help->GetVelocity(), 0.0f);
    help->OnMouse(kivMouse_LeftDown, 10, 10);
    EXPECT_EQ(help->GetVelocity(), 0.0f);
    help->OnMouse(kivMouse_LeftUp, 10, 10);
}

TEST_F(HelpScene, DoneAndF1ReturnToTheHouseAndTheOffsetSurvivesAVisit) {
    auto help = WithPicture(1500);
    Drag(*help, {600, 400});
    ASSERT_NE(help->GetVelocity(), 0.0f);
    // Activation ends the glide but keeps the 200 rows already scrolled.
    help->OnActivate(true);
    EXPECT_EQ(help->GetVelocity(), 0.0f);
    EXPECT_EQ(help->GetOffset(), 200);

    EXPECT_FALSE(help->OnKey(kivKey_Pressed, kivKey_F1 + 1, 0));
    EXPECT_FALSE(help->OnKey(kivKey_Released, kivKey_F1, 0));
    EXPECT_EQ(state->GetGameMode(), 13);
    // OnKey returns false even for the key that leaves, so the game mode is what tells F1 from the
    // two calls above.
    EXPECT_FALSE(help->OnKey(kivKey_Pressed, kivKey_F1, 0));
    EXPECT_EQ(state->GetGameMode(), 0);
    EXPECT_EQ(state->GetPreviousGameMode(), 13);

    // Back to 13, or the button's switch to 0 could not be told from the one F1 made.
    state->SetGameMode(13);
    ASSERT_NE(help->FindChild(theHelpScene::kDoneId), nullptr);
    EXPECT_TRUE(help->OnSystem(kivNotify_Clicked, theHelpScene::kDoneId));
    EXPECT_EQ(state->GetGameMode(), 0);
}

TEST_F(HelpScene, TheHeaderStaysWhileTheRestScrolls) {
    // Rows 0..143 blue, 144..899 green, the rest red.
    theImageTable::DestroyInstance();
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 1500, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    const struct { int top, bottom; Uint32 rgb; } bands[] = {{0, 144, 0x0000C0}, {144, 900, 0x00C000}, {900, 1500, 0xC00000}};
    for (const auto& b : bands) {
        SDL_Rect r{0, static_cast<Sint16>(b.top), 1024, static_cast<Uint16>(b.bottom - b.top)};
        SDL_FillRect(s, &r, b.rgb);
    }
    // BMP data loses nothing, so the colours can be compared exactly below.
    SDL_SaveBMP(s, (exeFolder + "/images/help.jpg").c_str());
    SDL_FreeSurface(s);
    theHelpScene help;
    // 600 lies within the largest offset, 1500 - 768 = 732, so the drag is not cut short.
    Drag(help, {700, 100});  // 600 rows
    help.OnActivate(true);
    help.Draw();
    // Had the header scrolled too, screen row 100 would show picture row 700, which is green.
    EXPECT_EQ(PixelAt(500, 100), 0x0000C0u) << "header";
    EXPECT_EQ(PixelAt(500, 200), 0x00C000u) << "row 800";
    EXPECT_EQ(PixelAt(500, 400), 0xC00000u) << "row 1000";
}

// The page pulled both ways from its top and from its end, slowly and with a flick: the
// rows under the header move on by the pull, and a pull or a glide past an end stops there.
TEST_F(HelpScene, PulledEitherWayFromEitherEndThePageStopsAtItsEnds) {
    constexpr int kEnd = 800;
    // Each row of the picture in a colour of its own: red and green count the row.
    theImageTable::DestroyInstance();
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1024, 768 + kEnd, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int row = 0; row < 768 + kEnd; ++row) {
        SDL_Rect r{0, static_cast<Sint16>(row), 1024, 1};
        // Row 800 is 0x320, so red holds 0x20 and green 3; rowShown puts them together again as 32
        // + 3 * 256.
        SDL_FillRect(s, &r, static_cast<Uint32>((row & 0xFF) << 16 | (row >> 8) << 8 | 0x80));
    }
    SDL_SaveBMP(s, (exeFolder + "/images/help.jpg").c_str());
    SDL_FreeSurface(s);
    theHelpScene help;
    ASSERT_EQ(help.GetMaximumOffset(), kEnd);
    // The picture's row the player sees 400 rows down the screen.
    const auto rowShown = [&] {
        help.Draw();
        // Screen row 400 lies below the 144 header rows, so it shows picture row 400 plus the
        // offset.
        const Uint32 rgb = PixelAt(500, 400);
        return static_cast<int>((rgb >> 16) | ((rgb >> 8) & 0xFF) << 8);
    };
    struct Case {
        int from;
        int pointer;  // how far the pointer moves down; the page follows it
        bool flick;
        // The flick of -10 from the top ends at 169: 10 rows of pull and 159 of glide. From the
        // end it mirrors that, at 800 - 169.
        int to;
    } const cases[] = {
        {0, -100, false, 100}, {0, 100, false, 0}, {kEnd, -100, false, kEnd}, {kEnd, 100, false, kEnd - 100},
        {0, -10, true, 169},   {0, 10, true, 0},   {kEnd, -10, true, kEnd},   {kEnd, 10, true, kEnd - 169},
    };
    kivtest::PulledList page;
    page.mouse = [&](int type, int x, int y) { help.OnMouse(type, x, y); };
    page.frame = [&] { help.Update(); };
    page.velocity = [&] { return help.GetVelocity(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.flick ? " flicked " : " pulled ") + std::to_string(c.pointer));
        // Strong flicks bring the page to the starting end, where it is pinned. This suits only 0
        // and kEnd, as a value between them would be overshot.
        for (int i = 0; i < 20 && help.GetOffset() != c.from; ++i)
            kivtest::Pull(page, 500, 400, c.from > help.GetOffset() ? -300 : 300, true);
        ASSERT_EQ(help.GetOffset(), c.from);
        kivtest::Pull(page, 500, 400, c.pointer, c.flick);
        EXPECT_EQ(help.GetVelocity(), 0.0f);
        EXPECT_EQ(rowShown(), 400 + c.to);
    }
}

}  // namespace
