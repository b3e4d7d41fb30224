// Dialogs over a parent scene: the modal loop and how it ends, the veil, the tiled frame
// and its fade, and the game-mode watch.
#include "engine/kivDialog.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/kivButton.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivImage.h"
#include "engine/kivTiledBackground.h"
#include "engine/kivTiledDialog.h"
#include "tests/engine/kivControlTestSupport.h"
#include "tests/support/KeptState.h"

namespace {

using kivtest::ControlTest;
using kivtest::NoteScene;

// The mode that the dialogs' watch compares against starts at 3. Tests write another number, such
// as 4 or 7, to this object to stand for a mode change while a dialog is open.
struct ModeState : kivtest::TestGameState {
    ModeState() {
        title = baseName = "Test";
        width = 400;
        height = 300;
        mode = 3;
    }
};

// A parent that paints the whole screen white.
struct WhiteScene : NoteScene {
    // Solid white makes the veil measurable: a pixel left at 255 has no veil, and a quarter of
    // black over it gives about 191.
    void Draw() override {
        kivScreen* s = kivScreen::GetInstance();
        s->FillRect(kivRect{0, 0, s->GetWidth(), s->GetHeight()}, 1.0f, 1.0f, 1.0f, 1.0f);
    }
};

constexpr int kOkId = 1;
// Differs from kOkId, so a returned value shows whether the button ended the dialog or something
// else did.
constexpr uint32_t kNoResult = 0xFFFF;

// A game dialog with one button; the button's click ends it with the button's id.
class TestDialog : public kivTiledDialog {
public:
    // With 16-pixel cells and no insets, 100 x 60 rounds up to 7 x 4 cells, so the frame measures
    // 112 x 64. On the 400 x 300 screen that puts its corner at ((400 - 112) / 2, (300 - 64) / 2).
    TestDialog(bool fade, kivImageGrid* grid) : kivTiledDialog(fade) {
        CreateFrame(grid, 100, 60);
        ok = new kivButton(kOkId, nullptr, 10, 10, this, false);
        ok->SetLabelText("ok", nullptr);
        AddChild(ok);
    }
    ~TestDialog() override { DeleteChildren(); }
    // The id is stored before EndDialog, because a dialog without a fade is done at once and
    // DoModal then hands back GetResult.
    bool OnSystem(int message, int parameter) override {
        if (message == kivNotify_Clicked) {
            result = static_cast<uint32_t>(parameter);
            EndDialog();
        }
        return false;
    }
    uint32_t GetResult() override { return result; }
    void DrawContent() override { ++contentFrames; }
    // Counts before the base class runs, so the update in which the dialog finds it must end is
    // counted too. After and the exact frame checks depend on this.
    void Update() override {
        ++frames;
        kivTiledDialog::Update();
    }
    kivButton* ok;
    uint32_t result = kNoResult;
    int contentFrames = 0;
    int frames = 0;
};

class DialogTest : public ControlTest {
    kivtest::KeptRandom keptRandom;
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A skip in the base SetUp leaves just that function, so it has to be tested again here
        // before anything uses the screen. TearDown still runs after a skip, and resetting the
        // empty pointers is harmless.
        if (IsSkipped()) return;
        // The game sets the dialogs' insets when it starts; these frames are measured without.
        kivTiledBackground::SetInsets(0, 0);
        state = std::make_unique<ModeState>();
        // Frame cells 16 x 16 in nine greys, 10 * (cell + 1) each.
        std::vector<Uint32> greys;
        // The same value goes into red, green and blue, so reading one byte is enough to identify
        // a cell: cell 0 is 10, cell 8 is 90.
        for (int i = 0; i < 9; ++i) greys.push_back(0x010101u * static_cast<Uint32>(10 * (i + 1)));
        // The file must exist before the grid below is built from it.
        WriteGridBmp("frame.bmp", 3, 3, 16, 16, greys);
        grid = std::make_unique<kivImageGrid>("frame.bmp", 3, 3);
        parent.SetActive(true);
    }
    void TearDown() override {
        parent.SetActive(false);
        parent.DeleteChildren();
        // A step still waiting for its frame count holds a reference to a dialog local to the
        // test, which is gone by now, so it must not run later. The key is the one After posts
        // with.
        kivGameThreadQueue::Get().Cancel(this);
        grid.reset();
        state.reset();
        kivTiledBackground::SetInsets(0, 0);
        ControlTest::TearDown();
    }
    // Runs fn on the game thread, from inside the modal loop, once the dialog has
    // updated `frames` times.
    void After(const TestDialog& dialog, int frames, std::function<void()> fn) {
        // The job posts itself again until the count is reached, so it checks repeatedly without
        // blocking the loop. The dialog is held by reference and must outlive the wait; fn is
        // copied. Several waits can be queued together, as the pass-through test does.
        kivGameThreadQueue::Get().Post(
            [this, &dialog, frames, fn] {
                if (dialog.frames >= frames)
                    fn();
                else
                    After(dialog, frames, fn);
            },
            this);
    }
    // Goes through SDL's own queue, unlike the fixture's Press and Release, so the modal loop
    // itself has to fetch and deliver the event. SDL copies the event, so a local is enough.
    static void PushButton(Uint8 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        SDL_PushEvent(&e);
    }
    static void PushClick(int x, int y) {
        PushButton(SDL_MOUSEBUTTONDOWN, x, y);
        PushButton(SDL_MOUSEBUTTONUP, x, y);
    }

    // The dialog's frame, 112 x 64, is centred: (144, 118); its button starts at (154, 128).
    static constexpr int kOkX = 160;
    static constexpr int kOkY = 135;
    std::unique_ptr<ModeState> state;
    // Dialogs get a bare pointer to this grid. They are locals of the test body, so they are gone
    // before TearDown frees it.
    std::unique_ptr<kivImageGrid> grid;
    WhiteScene parent;
};

// The click at (160, 135) lies inside both buttons, so an empty note list shows that the dialog
// kept the click from the parent, not that the click missed.
TEST_F(DialogTest, ModalDialogEndsOnItsButtonAndKeepsInputFromTheParent) {
    // A parent button right under the dialog's button.
    auto* under = new kivButton(9, nullptr, kOkX - 5, kOkY - 5, &parent, false);
    under->SetLabelText("under", nullptr);
    parent.AddChild(under);

    TestDialog dialog(false, grid.get());
    After(dialog, 2, [] { PushClick(kOkX, kOkY); });
    EXPECT_EQ(dialog.DoModal(&parent, false), static_cast<uint32_t>(kOkId));
    EXPECT_TRUE(dialog.IsDone());
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_TRUE(parent.notes.empty()) << "the parent's button got nothing";
    EXPECT_FALSE(mgr()->IsRegistered(dialog.ok->GetImpl()));
}

// The point (30, 30) is outside the dialog's frame. The second click waits two more updates, so
// the first is handled while the dialog is still open.
TEST_F(DialogTest, PassThroughLetsTheParentsControlsBeClicked) {
    auto* side = new kivButton(9, nullptr, 20, 20, &parent, false);
    side->SetLabelText("side", nullptr);
    parent.AddChild(side);

    TestDialog dialog(false, grid.get());
    After(dialog, 2, [] { PushClick(30, 30); });
    After(dialog, 4, [] { PushClick(kOkX, kOkY); });
    dialog.DoModal(&parent, true);
    EXPECT_EQ(parent.Ids(kivNotify_Clicked), std::vector<int>{9});
    EXPECT_EQ(dialog.GetResult(), static_cast<uint32_t>(kOkId));
}

// Fading in takes ten updates, so at twelve the dialog is fully opaque. The mode changes after
// update 12 and is noticed in update 13, which is the last.
TEST_F(DialogTest, ModalLoopEndsOnAModeChangeWithoutFadingOut) {
    TestDialog dialog(true, grid.get());
    After(dialog, 12, [this] { state->mode = 4; });
    EXPECT_EQ(dialog.DoModal(&parent, false), kNoResult);
    EXPECT_TRUE(dialog.IsDone());
    EXPECT_EQ(dialog.GetOpacity(), 1.0f) << "done at once, no fade-out";
    EXPECT_EQ(dialog.frames, 13);
}

// Both endings leave the loop without EndDialog, so the dialog is not done although DoModal has
// returned.
TEST_F(DialogTest, ModalLoopEndsWhenTheWindowClosesOrTheParentGoes) {
    {
        TestDialog dialog(false, grid.get());
        After(dialog, 2, [] {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        });
        dialog.DoModal(&parent, false);
        EXPECT_FALSE(dialog.IsDone());
        EXPECT_TRUE(screen->IsQuitRequested());
    }
    // The screen is shared by both halves; a quit flag left set would end the second loop for the
    // wrong reason.
    screen->GetState().quit = false;
    {
        TestDialog dialog(false, grid.get());
        After(dialog, 2, [this] { parent.SetActive(false); });
        dialog.DoModal(&parent, false);
        EXPECT_FALSE(dialog.IsDone());
        EXPECT_LE(dialog.frames, 4);
    }
}

TEST_F(DialogTest, WithoutAParentDoModalReturnsAtOnce) {
    TestDialog dialog(false, grid.get());
    EXPECT_EQ(dialog.DoModal(nullptr, false), kNoResult);
    EXPECT_EQ(dialog.frames, 0);
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_FALSE(mgr()->IsRegistered(&dialog));
}

// Ticks by hand instead of through DoModal, to look at single frames. Opacity takes ten ticks each
// way: after nine the content is still hidden, and the tenth shows it and registers the button.
TEST_F(DialogTest, FadeShowsContentOnlyAtFullOpacity) {
    TestDialog dialog(true, grid.get());
    dialog.SetParent(&parent, false);
    dialog.SetActive(true);
    EXPECT_FALSE(mgr()->IsRegistered(dialog.ok->GetImpl())) << "controls wait for the fade-in";
    for (int frame = 1; frame <= 9; ++frame) {
        dialog.Tick();
        dialog.Render();
    }
    EXPECT_EQ(dialog.contentFrames, 0);
    EXPECT_TRUE(dialog.IsFadingIn());
    dialog.Tick();
    dialog.Render();
    EXPECT_EQ(dialog.GetOpacity(), 1.0f);
    EXPECT_EQ(dialog.contentFrames, 1);
    EXPECT_TRUE(mgr()->IsRegistered(dialog.ok->GetImpl()));

    // The button is already unregistered during the fade-out, so it cannot be clicked again while
    // the dialog disappears.
    dialog.EndDialog();
    for (int frame = 1; frame <= 9; ++frame) dialog.Tick();
    EXPECT_FALSE(dialog.IsDone());
    EXPECT_FALSE(mgr()->IsRegistered(dialog.ok->GetImpl()));
    dialog.Tick();
    EXPECT_TRUE(dialog.IsDone());
    EXPECT_EQ(dialog.GetOpacity(), 0.0f);
    dialog.SetActive(false);
}

// There is no Tick before Render, so drawing alone has to notice the new mode, and it must do so
// before the content is drawn.
TEST_F(DialogTest, ModeChangeEndsATiledDialogInTheSameFrame) {
    TestDialog dialog(false, grid.get());
    dialog.SetActive(true);
    state->mode = 7;
    dialog.Render();  // drawing notices it first
    EXPECT_TRUE(dialog.IsDone());
    EXPECT_EQ(dialog.contentFrames, 0);
    EXPECT_FALSE(mgr()->IsRegistered(dialog.ok->GetImpl()));
    dialog.SetActive(false);
}

TEST_F(DialogTest, VeilOverTheParent) {
    struct Case {
        const char* what;
        bool withParent, passThrough;
        Uint32 grey;
    };
    const Case cases[] = {
        {"parent under a quarter-black veil", true, false, 191},
        {"pass-through: no veil", true, true, 255},
        {"no parent: opaque black", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDialog dialog(false, grid.get());
        dialog.SetParent(c.withParent ? &parent : nullptr, c.passThrough);
        dialog.SetActive(true);
        dialog.Render();
        // This pixel lies well outside the frame, so it shows just the parent and the veil. The
        // preceding case leaves it white, so the 0 of the last case must come from the black fill.
        const Uint32 got = Rgb(5, 5) & 0xFF;
        EXPECT_NEAR(static_cast<int>(got), static_cast<int>(c.grey), 1);
        dialog.SetActive(false);
    }
}

TEST_F(DialogTest, FrameIsTiledFromTheNineCells) {
    TestDialog dialog(false, grid.get());
    dialog.SetActive(true);
    ClearScreen();
    // Draw is called directly because Render without a parent would first black out the screen,
    // and the background check past the frame's right edge would fail.
    dialog.Draw();
    const kivRect& f = dialog.GetFrameRect();
    EXPECT_EQ(f.left, 144);
    EXPECT_EQ(f.top, 118);
    // Samples the middle of a tile and undoes the grey formula: a grey of 50 gives 50 / 10 - 1 =
    // 4.
    auto cellAt = [&](int column, int row) {
        return static_cast<int>(Rgb(f.left + 16 * column + 8, f.top + 16 * row + 8) & 0xFF) / 10 - 1;
    };
    // 7 columns by 4 rows.
    EXPECT_EQ(cellAt(0, 0), kivTiledBackground::kTopLeft);
    EXPECT_EQ(cellAt(3, 0), kivTiledBackground::kTop);
    EXPECT_EQ(cellAt(6, 0), kivTiledBackground::kTopRight);
    EXPECT_EQ(cellAt(0, 2), kivTiledBackground::kLeft);
    EXPECT_EQ(cellAt(4, 1), kivTiledBackground::kCentre);
    EXPECT_EQ(cellAt(6, 1), kivTiledBackground::kRight);
    EXPECT_EQ(cellAt(0, 3), kivTiledBackground::kBottomLeft);
    EXPECT_EQ(cellAt(2, 3), kivTiledBackground::kBottom);
    EXPECT_EQ(cellAt(6, 3), kivTiledBackground::kBottomRight);
    EXPECT_EQ(Rgb(f.left + 112, f.top + 8), kBackground);
    dialog.SetActive(false);
}

// The reported width is the tiled width less the inset: 4 columns of 32 less 12 is 116. One pixel
// over three tiles, 97, already needs a fourth.
TEST_F(DialogTest, TiledBackgroundSizes) {
    struct Case {
        int tile, insetX, width, height;
        int columns, rows, reportedWidth;
    };
    const Case cases[] = {
        {32, 12, 100, 10, 4, 2, 116},  // ceiling(112 / 32) = 4
        {32, 0, 0, 0, 2, 2, 64},       // never fewer than 2 x 2
        {32, 0, 96, 96, 3, 3, 96},
        {32, 0, 97, 96, 4, 3, 128},
    };
    for (const Case& c : cases) {
        // The insets are shared by all tiled backgrounds, so they are set before the frame is
        // built, and TearDown puts them back to 0.
        kivTiledBackground::SetInsets(c.insetX, 0);
        WriteGridBmp("tile.bmp", 3, 3, c.tile, c.tile, {0xFFFFFF});
        kivImageGrid tiles("tile.bmp", 3, 3);
        kivTiledBackground frame(&tiles, c.width, c.height);
        EXPECT_EQ(frame.GetColumns(), c.columns);
        EXPECT_EQ(frame.GetRows(), c.rows);
        EXPECT_EQ(frame.GetWidth(), c.reportedWidth);
    }
    kivTiledBackground none(nullptr, 50, 50);  // no grid: no size, no division
    EXPECT_EQ(none.GetWidth(), 0);
    none.Draw(0, 0, 1.0f);
}

}  // namespace
