/*
 * Checks the screen object from opening to teardown: frame timing, video mode switches, the frame
 * cache, the cursor, and the work EndFrame does with input, queued calls and quit signals. The
 * game loop is tested on top of it, with a small game that asks to quit by itself. Screen and
 * event manager are single instances, so tests destroy them to start from a known state. Pixels
 * are read back from the screen's surface, while cursor painting is watched through a replacement
 * painter.
 */
#include "engine/kivScreen.h"

#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <vector>

#include "engine/kivEventManager.h"
#include "engine/kivGame.h"
#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "platform/ProcessEnd.h"
#include "tests/TestSupport.h"
#include "tests/support/KeptState.h"

namespace {

// The expected values follow from next minus now in unsigned 32-bit arithmetic, taken as the delay
// when it is at most msPerFrame and as 0 otherwise. Just past the wrap, 5 - 0xFFFFFFF0 gives 16 +
// 5 = 21. A late frame, 1033 - 1050, wraps to a huge number and so waits nothing, and 34 with a 33
// ms frame is already too far ahead.
TEST(FramePacing, DelayTable) {
    struct Case {
        const char* what;
        uint32_t now, next, msPerFrame, expected;
    };
    const Case cases[] = {
        {"rest of the frame", 1000, 1020, 33, 20},
        {"just started", 1000, 1032, 33, 32},
        {"deadline reached", 1033, 1033, 33, 0},
        {"late frame waits nothing", 1050, 1033, 33, 0},
        {"a frame done within a millisecond waits all of it", 1000, 1033, 33, 33},
        {"a millisecond more than a frame ahead (clock jumped back)", 1000, 1034, 33, 0},
        {"far ahead (clock jumped back)", 1000, 5000, 33, 0},
        {"deadline just past the wrap", 0xFFFFFFF0u, 5, 33, 21},
        {"ticks wrapped past the deadline", 5, 0xFFFFFFF0u, 33, 0},
        {"other frame rate", 2000, 2030, 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kivFrameDelay(c.now, c.next, c.msPerFrame), c.expected);
    }
}

// Stands in for the image code's cursor painter.
std::vector<std::string> g_painted;
// Records only the position and never touches the image, which in these tests is not a real one.
void SpyPainter(kivScreen*, kivImage*, int x, int y) {
    g_painted.push_back(std::to_string(x) + "," + std::to_string(y));
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Create hands back an existing screen and ignores its arguments, so an old one has to go
        // first for the size below to take effect.
        kivScreen::DestroyInstance();
        kivEventManager::DestroyInstance();
        screen = kivScreen::Create(200, 150, "test", true, 32);
        ASSERT_NE(screen, nullptr) << kivScreen::GetOpenError();
        g_painted.clear();
        kivScreen::SetCursorPainter(SpyPainter);
    }
    void TearDown() override {
        // The painter is set on the class, not on one screen, so it would otherwise stay in place
        // for later tests.
        kivScreen::SetCursorPainter(nullptr);
        kivScreen::DestroyInstance();
        kivEventManager::DestroyInstance();
    }
    // The dummy driver has no pointer: warping moves SDL's own mouse state.
    void MoveMouse(int x, int y) {
        SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
        SDL_PumpEvents();
    }
    // The address of a plain int passed off as an image. It serves only as a non-null pointer and
    // must not be dereferenced.
    kivImage* FakeImage() { return reinterpret_cast<kivImage*>(&m_imageStandIn); }

    kivScreen* screen = nullptr;
    int m_imageStandIn = 0;
};

TEST_F(ScreenTest, OpensWithTheGivenModeAndKeepsOneInstance) {
    EXPECT_EQ(kivScreen::GetInstance(), screen);
    // A second Create changes nothing: the size and the windowed mode checked below are still
    // those of the first call.
    EXPECT_EQ(kivScreen::Create(640, 480, "again", false, 32), screen);
    EXPECT_EQ(screen->GetWidth(), 200);
    EXPECT_EQ(screen->GetHeight(), 150);
    EXPECT_TRUE(screen->IsWindowed());
    ASSERT_NE(screen->GetSurface(), nullptr);
    EXPECT_EQ(screen->GetSurface()->w, 200);
    EXPECT_EQ(screen->GetSurface()->format->BitsPerPixel, 32);
    EXPECT_EQ(screen->GetState().msPerFrame, 33u);
    const kivRect clip = screen->GetClipRect();
    EXPECT_EQ(clip.right, 200);
    EXPECT_EQ(clip.bottom, 150);

    // 1000 / 25 gives 40 ms per frame. A rate of 0 has no such quotient, and the 40 stays.
    screen->SetFrameRate(25);
    EXPECT_EQ(screen->GetState().msPerFrame, 40u);
    screen->SetFrameRate(0);  // refused
    EXPECT_EQ(screen->GetState().msPerFrame, 40u);

    screen->SetClipRect(10, 20, 30, 40);
    EXPECT_EQ(screen->GetClipRect().top, 20);
    screen->ResetClipRect();
    EXPECT_EQ(screen->GetClipRect().left, 0);
    EXPECT_EQ(screen->GetClipRect().bottom, 150);

    kivScreen::DestroyInstance();
    EXPECT_EQ(kivScreen::GetInstance(), nullptr);
}

TEST_F(ScreenTest, FullScreenSwitchesOnlyFromTheOtherMode) {
    screen->SwitchToWindowed();  // already windowed: nothing
    EXPECT_TRUE(screen->IsWindowed());
    screen->SwitchToFullScreen();
    EXPECT_FALSE(screen->IsWindowed());
    EXPECT_NE(screen->GetSurface(), nullptr);
    screen->SwitchToWindowed();
    EXPECT_TRUE(screen->IsWindowed());
    EXPECT_NE(screen->GetSurface(), nullptr);
}

// A new video mode comes up black, in the same surface: the frame after it is drawn whole,
// though its calls are the very calls of the frame before.
TEST_F(ScreenTest, TheFrameAfterANewVideoModeIsDrawnWhole) {
    constexpr uint32_t kRed = 0xFF0000FF;  // 0xAABBGGRR
    // Converts through the surface's own format, so the result doesn't depend on its channel
    // order. The offset x * 4 relies on 32 bits per pixel.
    auto pixelAt = [this](int x, int y) {
        SDL_Surface* s = screen->GetSurface();
        SDL_LockSurface(s);
        const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        SDL_UnlockSurface(s);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
    };
    screen->SetFrameCache(true);
    auto frame = [this] {
        screen->FillRectColour({0, 0, 200, 150}, kRed);
        screen->EndFrame();
    };
    frame();
    // The second, identical frame gives the cache a match with the one before. If it also took the
    // first frame after a mode switch for unchanged, the black surface would stay.
    frame();
    ASSERT_EQ(pixelAt(100, 75), "255,0,0");
    for (const bool full : {true, false}) {
        if (full)
            screen->SwitchToFullScreen();
        else
            screen->SwitchToWindowed();
        ASSERT_EQ(screen->IsWindowed(), !full);
        frame();
        EXPECT_EQ(pixelAt(100, 75), "255,0,0") << (full ? "after full screen" : "after a window again");
        // A second spot near the far corner shows that more than the middle was redrawn.
        EXPECT_EQ(pixelAt(190, 140), "255,0,0");  // (0, 0) holds SDL's own pointer
    }
    screen->SetFrameCache(false);
}

// A block of pixels lands the same drawn at once and through the frame cache, its rows
// packed (a pitch of 0 or of its width) or apart.
TEST_F(ScreenTest, APixelBlockLandsTheSameAtOnceAndThroughTheFrameCache) {
    // Rows are stored 5 pixels apart but only 3 are drawn, leaving 2 pixels of padding that must
    // not appear on the screen.
    constexpr int kWidth = 3, kHeight = 2, kPadded = 5;
    std::vector<uint32_t> pixels(static_cast<size_t>(kPadded) * kHeight, 0);
    SDL_PixelFormat* f = screen->GetSurface()->format;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[static_cast<size_t>(y) * kPadded + x] = SDL_MapRGB(f, 40 * x + 20, 60 * y + 10, 200);
    auto pixelAt = [this, f](int x, int y) {
        SDL_Surface* s = screen->GetSurface();
        SDL_LockSurface(s);
        const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        SDL_UnlockSurface(s);
        // Bits outside the three colour masks carry no colour and are left out of the comparison.
        return p & (f->Rmask | f->Gmask | f->Bmask);
    };
    for (const bool cached : {false, true}) {
        // Pitches are in bytes: 0 and 12 both mean packed rows, 20 means rows with padding.
        for (const int pitch : {0, kWidth * 4, kPadded * 4}) {
            SCOPED_TRACE(std::string(cached ? "through the frame cache" : "at once") + ", pitch " + std::to_string(pitch));
            std::vector<uint32_t> block(pixels);
            if (pitch != kPadded * 4)  // the rows one after the other
                for (int y = 0; y < kHeight; ++y)
                    std::copy_n(&pixels[static_cast<size_t>(y) * kPadded], kWidth, &block[static_cast<size_t>(y) * kWidth]);
            // Blackens the surface so that pixels from the round before can't make this one pass.
            SDL_FillRect(screen->GetSurface(), nullptr, 0);
            screen->SetFrameCache(cached);
            screen->DrawPixels(50, 60, kWidth, kHeight, block.data(), pitch);
            // Pixels drawn at once must be there without the frame ending; through the cache they
            // are looked at only after it.
            if (cached) screen->EndFrame();
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    EXPECT_EQ(pixelAt(50 + x, 60 + y), pixels[static_cast<size_t>(y) * kPadded + x]) << x << ", " << y;
            screen->SetFrameCache(false);
        }
    }
}

TEST_F(ScreenTest, CursorAtTheBorderInsideAndWithCustomCursorsOff) {
    // The hot spot (3, 4) is subtracted from the pointer position, so a pointer at (50, 60) paints
    // the image at (47, 56).
    screen->SetCursorImage(FakeImage(), 3, 4);
    EXPECT_FALSE(screen->IsSystemCursorShown());
    // SDL_QUERY reads SDL's cursor state without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // On a screen 200 wide, column 199 is the last. There the system cursor takes over and the
    // painter isn't called.
    MoveMouse(199, 60);  // outermost column
    screen->EndFrame();
    EXPECT_TRUE(screen->IsSystemCursorShown());
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_TRUE(g_painted.empty());

    MoveMouse(50, 60);
    screen->EndFrame();
    EXPECT_FALSE(screen->IsSystemCursorShown());
    EXPECT_EQ(g_painted, (std::vector<std::string>{"47,56"}));

    g_painted.clear();
    screen->EnableCustomCursor(false);
    screen->SetCursorImage(nullptr, 0, 0);  // custom cursors off: SDL is left alone
    MoveMouse(0, 60);
    screen->EndFrame();
    EXPECT_TRUE(screen->IsSystemCursorShown());
    MoveMouse(50, 60);
    screen->EndFrame();
    // The shown state still follows the pointer away from the border, though nothing is painted in
    // the system cursor's place.
    EXPECT_FALSE(screen->IsSystemCursorShown());
    EXPECT_TRUE(g_painted.empty());

    screen->EnableCustomCursor(true);  // no image: the system cursor counts as shown
    EXPECT_TRUE(screen->IsSystemCursorShown());
}

struct KeyLog : kivEventHandler {
    // Returns true to mark the key as handled, and keeps the three values in the order type, code,
    // character.
    bool OnKey(int type, int code, int character) override {
        keys.push_back({type, code, character});
        return true;
    }
    std::vector<std::vector<int>> keys;
};

TEST_F(ScreenTest, EndOfFramePumpsInputThenRunsQueuedWork) {
    KeyLog handler;
    kivEventManager::GetInstance()->Register(&handler, kivMask_Keys, false);
    std::vector<std::string> order;
    // Posted before any key exists, the work notes how many keys the handler has seen when it
    // runs. A count of 1 proves that EndFrame dispatches input first. The closure refers to
    // locals, so it has to run before the test returns.
    kivGameThreadQueue::Get().Post([&] { order.push_back("queued work, keys seen " + std::to_string(handler.keys.size())); });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.unicode = 13;
    ASSERT_EQ(SDL_PushEvent(&key), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 0);

    EXPECT_FALSE(screen->IsQuitRequested());
    screen->EndFrame();
    // The Return key arrives as code 1003 with character 13.
    EXPECT_EQ(handler.keys, (std::vector<std::vector<int>>{{6, 1003, 13}}));
    EXPECT_TRUE(screen->IsQuitRequested());
    EXPECT_EQ(order, (std::vector<std::string>{"queued work, keys seen 1"}));
    // The handler lives on the stack, so the manager must let go of it before the test ends.
    kivEventManager::GetInstance()->Unregister(&handler, kivMask_Keys);
}

struct TestState : kivtest::TestGameState {
    TestState() {
        title = baseName = "Test";
        width = 160;
        height = 120;
        // 50 frames a second gives the 20 ms per frame expected below.
        fps = 50;
    }
};

class CountingGame : public kivGame {
public:
    bool Init() override { return true; }
    void Shutdown() override {}
    void Tick() override {
        calls.push_back("tick");
        // The quit request comes in the middle of the third round. The loop still renders that
        // round, so the calls end with a render.
        if (++ticks == 3) kivScreen::GetInstance()->RequestQuit();
    }
    void Render() override { calls.push_back("render"); }
    int ticks = 0;
    std::vector<std::string> calls;
};

TEST(GameLoop, RunsTickRenderUntilQuitAndTearsDown) {
    kivtest::KeptRandom keptRandom;
    kivScreen::DestroyInstance();
    TestState state;
    // Constructing the game opens the screen at the state's size; no Create is called here. It
    // comes from new so that the test can delete it midway and look at what is left.
    auto* game = new CountingGame();
    kivScreen* screen = kivScreen::GetInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetWidth(), 160);
    EXPECT_EQ(screen->GetState().msPerFrame, 20u);

    game->Run();
    EXPECT_EQ(game->calls, (std::vector<std::string>{"tick", "render", "tick", "render", "tick", "render"}));

    KeyLog handler;
    // Registered with the manager of the running game. After the delete, GetInstance makes another
    // one, which doesn't know this handler.
    kivEventManager::GetInstance()->Register(&handler, kivMask_Keys, false);
    delete game;
    EXPECT_EQ(kivScreen::GetInstance(), nullptr);
    EXPECT_FALSE(kivEventManager::GetInstance()->IsRegistered(&handler));  // a fresh manager
    kivEventManager::DestroyInstance();
}

TEST(GameLoop, WithoutAScreenRunReturnsAtOnce) {
    kivtest::KeptRandom keptRandom;
    kivScreen::DestroyInstance();
    CountingGame game;  // no game state: no screen is opened
    EXPECT_EQ(kivScreen::GetInstance(), nullptr);
    game.Run();
    EXPECT_TRUE(game.calls.empty());
}

}  // namespace

// A quit signal (a closed terminal, the end of the session, a plain kill) ends the frame
// loop as a closed window does, so the game saves on its way out.
TEST_F(ScreenTest, QuitSignalsEndTheFrameLoopLikeAClosedWindow) {
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    void (*before[3])(int);
    // std::signal returns the handler it replaces; these are put back at the end so the test
    // leaves the process's signal handling as it was.
    for (int i = 0; i < 3; ++i) before[i] = std::signal(signals[i], SIG_DFL);
    platform::InstallQuitSignals();
    for (int signal : signals) {
        // A new screen for each signal starts with no quit requested. The EndFrame before the
        // raise also shows that nothing is left over from the signal before.
        kivScreen::DestroyInstance();
        screen = kivScreen::Create(200, 150, "test", true, 32);
        ASSERT_NE(screen, nullptr);
        screen->EndFrame();
        EXPECT_FALSE(screen->IsQuitRequested()) << signal;
        // The handler runs before raise returns, but the request only shows up on the screen once
        // the next EndFrame has collected the signal.
        std::raise(signal);
        screen->EndFrame();
        EXPECT_TRUE(screen->IsQuitRequested()) << signal;
        EXPECT_EQ(screen->GetQuitSignal(), signal) << "nobody is left to answer a question";
        // Taking the signal clears it, so a second taker gets 0.
        EXPECT_EQ(platform::TakeQuitSignal(), 0) << "the frame took it";
    }
    for (int i = 0; i < 3; ++i) std::signal(signals[i], before[i]);
}
