#include "screens/theSplashScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kivEventHandler.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "platform/PlatformPaths.h"
#include "screens/CFlashPlayer.h"
#include "screens/theFlashMovie.h"
#include "services/theMusicPlayer.h"
#include "tests/core/GameStateFixture.h"
#include "tests/world/TestPng.h"

namespace {

constexpr uint32_t kMovieColour = 0x00FF00FFu;  // magenta in the player's 0x00RRGGBB
constexpr uint32_t kBlack = 0x000000u;
// The splash pictures, as 0x00RRGGBB read back from the screen.
constexpr uint32_t kPictureColours[4] = {0xC01010u, 0x10C010u, 0x1010C0u, 0xC0C010u};
const char* const kPictureFiles[4] = {"SPLASH_BG.JPG", "SPLASH1_BG.JPG", "SPLASH2_BG.JPG", "SPLASH3_BG.JPG"};

// A movie of a fixed number of frames, stepped as the platform's player would be: the
// frame counter is -1 after an open and each render asks for the next frame.
class TestPlayer : public IFlashPlayer {
public:
    explicit TestPlayer(int frames) : m_frames(frames) {}
    bool Open(const char*, int width, int height) override {
        ++opens;
        m_open = true;
        m_frame = -1;
        m_pixels.assign(static_cast<size_t>(width) * height, kMovieColour);
        return true;
    }
    void Close() override { m_open = false; }
    bool RenderFrame(const uint32_t** pixels) override {
        if (!m_open) return false;
        ++m_frame;
        ++rendered;
        *pixels = m_pixels.data();
        return true;
    }
    void AfterOpen() override {}
    void StopPlay() override {}
    void Unload() override { ++unloads; }
    void GotoFrame(int) override {}
    bool IsPlaying() override { return m_open && m_frames > 0 && m_frame < m_frames; }

    int opens = 0;
    int rendered = 0;
    int unloads = 0;

private:
    int m_frames;
    int m_frame = -1;
    bool m_open = false;
    std::vector<uint32_t> m_pixels;
};

class SplashSceneTest : public kivtest::GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        screen = kivScreen::Create(1024, 768, "splash", true, 32);
        ASSERT_NE(screen, nullptr);
        platform::MakeFolders(exeFolder + "/images");
        state->SetGameMode(2);
    }
    void TearDown() override {
        splash.reset();
        theMusicPlayer::GetInstance()->UnloadTracks();  // the splash started the music
        theFlashMovie::SetPlayer(nullptr);
        kivScreen::DestroyInstance();
        GameStateTest::TearDown();
    }

    // Writes the pictures named by their indexes, then builds and activates the splash.
    void Start(std::vector<int> pictures, int movieFrames) {
        for (int i : pictures) {
            const uint32_t c = kPictureColours[i];
            const uint32_t abgr = 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
            kivtest::WriteFile(exeFolder + "/images/" + kPictureFiles[i],
                               kivtest::EncodePng(8, 8, std::vector<uint32_t>(64, abgr)));
        }
        if (movieFrames >= 0) {
            auto owned = std::make_unique<TestPlayer>(movieFrames);
            player = owned.get();
            theFlashMovie::SetPlayer(std::move(owned));
        } else {
            WriteIni("[kiv]\nForceStaticSplash=1\n");
        }
        splash = std::make_unique<theSplashScene>();
        splash->OnActivate(true);
    }

    // One game frame: update, then draw when the splash is still showing. The colour at
    // the top left afterwards.
    uint32_t Frame() {
        splash->Update();
        SDL_FillRect(screen->GetSurface(), nullptr, SDL_MapRGB(screen->GetSurface()->format, 1, 2, 3));
        if (state->GetGameMode() == 2) splash->Draw();
        uint8_t r = 0, g = 0, b = 0;
        SDL_Surface* s = screen->GetSurface();
        SDL_LockSurface(s);
        SDL_GetRGB(*static_cast<uint32_t*>(s->pixels), s->format, &r, &g, &b);
        SDL_UnlockSurface(s);
        return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
    }

    // Runs whole seconds of frames (30 each) and gives the colour of each second's
    // first frame.
    std::vector<uint32_t> Seconds(int count) {
        std::vector<uint32_t> shown;
        for (int s = 0; s < count && state->GetGameMode() == 2; ++s) {
            const uint32_t colour = Frame();
            if (state->GetGameMode() == 2) shown.push_back(colour);
            kivClock::Advance(1);
        }
        return shown;
    }

    kivScreen* screen = nullptr;
    TestPlayer* player = nullptr;
    std::unique_ptr<theSplashScene> splash;
};

TEST_F(SplashSceneTest, AStaticSplashShowsEveryPictureForFourSecondsThenLoads) {
    Start({0, 1, 2, 3}, -1);
    EXPECT_TRUE(splash->IsStatic());
    EXPECT_EQ(splash->GetPictureCount(), 4);
    const std::vector<uint32_t> shown = Seconds(20);
    std::vector<uint32_t> expected;
    for (uint32_t c : kPictureColours) expected.insert(expected.end(), 4, c);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(state->GetGameMode(), 12);
    EXPECT_EQ(state->GetPreviousGameMode(), 2);
}

TEST_F(SplashSceneTest, TheMovieTakesThePlaceOfTheFirstPictureAndDrawsOneFrameMore) {
    const struct {
        std::vector<int> pictures;
        int frames;
        std::vector<uint32_t> after;  // one entry per second once the movie has ended
    } cases[] = {
        {{0, 1, 2, 3}, 3, {kPictureColours[1], kPictureColours[1], kPictureColours[1], kPictureColours[1],
                           kPictureColours[2], kPictureColours[2], kPictureColours[2], kPictureColours[2],
                           kPictureColours[3], kPictureColours[3], kPictureColours[3], kPictureColours[3]}},
        {{0}, 5, {}},
        {{}, 2, {}},  // no picture: the movie still plays to its end
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        Start(c.pictures, c.frames);
        ASSERT_FALSE(splash->IsStatic());
        for (int i = 0; i <= c.frames; ++i) EXPECT_EQ(Frame(), kMovieColour & 0xFFFFFF) << i;
        EXPECT_EQ(player->rendered, c.frames + 1);
        EXPECT_EQ(Seconds(20), c.after);
        EXPECT_EQ(player->rendered, c.frames + 1);
        EXPECT_EQ(state->GetGameMode(), 12);
    }
}

TEST_F(SplashSceneTest, ClicksAndTypedCharactersSkipAheadOtherKeysDoNot) {
    Start({0, 1, 2}, 100);
    Frame();
    EXPECT_FALSE(splash->OnKey(kivKey_Pressed, kivKey_F1 + 1, 0));
    EXPECT_FALSE(splash->OnMouse(kivMouse_LeftDown + 1, 5, 5));  // a release
    EXPECT_EQ(splash->GetPictureIndex(), 0);

    EXPECT_FALSE(splash->OnMouse(kivMouse_LeftDown, 5, 5));  // the movie stops
    EXPECT_EQ(player->unloads, 1);
    EXPECT_EQ(splash->GetPictureIndex(), 1);
    EXPECT_EQ(Frame(), kPictureColours[1]);
    EXPECT_FALSE(splash->OnKey(kivKey_Char, 'a', 'a'));
    EXPECT_EQ(Frame(), kPictureColours[2]);
    kivClock::Advance(3);
    EXPECT_EQ(Frame(), kPictureColours[2]);  // the skip gave the picture four new seconds
    splash->OnKey(kivKey_Char, ' ', ' ');
    EXPECT_EQ(state->GetGameMode(), 12);
}

// The house needs the loading steps behind it: F1 on the splash must not skip them.
TEST_F(SplashSceneTest, FOneIsIgnored) {
    Start({0, 1}, -1);
    Frame();
    EXPECT_FALSE(splash->OnKey(kivKey_Pressed, kivKey_F1, 0));
    EXPECT_EQ(state->GetGameMode(), 2);
}

TEST_F(SplashSceneTest, WithoutPicturesTheScreenStaysBlackForFourSeconds) {
    Start({}, -1);
    EXPECT_EQ(Seconds(10), std::vector<uint32_t>(4, kBlack));
    EXPECT_EQ(state->GetGameMode(), 12);
}

TEST_F(SplashSceneTest, TheFirstUpdateReadsTheSlotsAndStartsTheMenuMusic) {
    Start({0}, -1);
    EXPECT_FALSE(kivtest::FileSize(SlotPath(0)) > 0);
    Frame();
    EXPECT_GT(kivtest::FileSize(SlotPath(0)), 0);  // a first run writes the settings record
    EXPECT_EQ(state->currentSlot, 0);
    EXPECT_EQ(theMusicPlayer::GetInstance()->GetCurrentIndex(), theMusicPlayer::kMenu);
}

TEST(FlashPlayer, ThisPlatformHasNoControlAndSaysSoOnce) {
    auto count = [] {
        const std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
        const std::string log(bytes.begin(), bytes.end());
        int n = 0;
        for (size_t at = log.find(CFlashPlayer::kNoControlText); at != std::string::npos;
             at = log.find(CFlashPlayer::kNoControlText, at + 1))
            ++n;
        return n;
    };
    // The log of a game an earlier test ran may stand in another folder or be gone: the
    // line is counted in a log this test starts anew where the player would write it.
    kivLog::DestroyInstance();
    kivLog::Write("the flash player's test begins");
    const int before = count();
    CFlashPlayer player;
    EXPECT_FALSE(player.Open("kiv_flash", 640, 480));
    EXPECT_FALSE(player.Open("kiv_flash", 640, 480));
    EXPECT_EQ(count(), before + 1);
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(&player);
    EXPECT_FALSE(player.RenderFrame(&pixels));
    EXPECT_EQ(pixels, nullptr);
    EXPECT_FALSE(player.IsPlaying());
    player.Close();
    player.Close();
}

}  // namespace
