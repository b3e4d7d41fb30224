#include "events/dialogs/theOptionsDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "core/theGameClock.h"
#include "core/theLifeSimulation.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivRadioButton.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "tests/events/DialogTestSupport.h"

namespace {

constexpr Uint32 kBlank = 0xC00000;     // radio not selected
constexpr Uint32 kSelected = 0x00C000;  // radio selected

struct Backdrop : kivScene {
    void Draw() override {}
};

class OptionsDialog : public kivtest::ScreenGameTest {
protected:
    void SetUp() override {
        ScreenGameTest::SetUp();
        if (IsSkipped()) return;
        WritePicture(296, 32, 32, kBlank);
        WritePicture(297, 32, 32, kSelected);
        WritePicture(298, 48, 24, 0x808080);
        WritePicture(300, 300, 32, 0x404040);
        WritePicture(301, 22, 32, 0xFFFFFF);
        WritePicture(237, 270, 40, 0x00A000);
        // The game's own frame: the dialog takes its size from the frame's tiles.
        std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/OrangeDlgTileGrid.png",
                                   exeFolder + "/images/OrangeDlgTileGrid.png",
                                   std::filesystem::copy_options::overwrite_existing);
        // Events arrive without a real mouse: the button is held between press and release.
        kivEventManager::GetInstance()->SetButtonReader([] { return true; });
        theMusicPlayer::SetSettingsReader([this] {
            theMusicSettings s;
            for (int i = 0; i < theMusicPlayer::kTrackCount; ++i) s.trackEnabled[i] = state->musicTrackEnabled[i];
            return s;
        });
    }
    void TearDown() override {
        theMusicPlayer::GetInstance()->UnloadTracks();
        theMusicPlayer::GetInstance()->SetVolume(0.0f);
        theMusicPlayer::SetSettingsReader(nullptr);
        theSoundBank::GetInstance()->SetMasterVolume(1.0f);
        theLifeSimulation::DestroyInstance();
        ScreenGameTest::TearDown();
    }
    // The dialog shown and taking input, as after its fade-in.
    std::unique_ptr<theOptionsDialog> Open() {
        auto dialog = std::make_unique<theOptionsDialog>("Done", 0);
        dialog->SetActive(true);
        for (int i = 0; i < kivTiledDialog::kFadeSteps; ++i) dialog->Update();
        return dialog;
    }
    static void Click(int x, int y) {
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, x, y);
        kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftUp, x, y);
    }
    static void ClickControl(kivControl* control) {
        kivRect r;
        control->GetRect(&r);
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A click on the radio of a row: column 0 the first (On / Yes), 1 the second.
    static void ClickRadio(const theOptionsDialog& d, int row, int column) {
        Click(d.GetContentLeft() + (column ? 328 : 240) + 16, d.GetContentTop() + row + 16);
    }
    Uint32 Radio(const theOptionsDialog& d, int row, int column) {
        return PixelAt(d.GetContentLeft() + (column ? 328 : 240) + 16, d.GetContentTop() + row + 16);
    }
    static constexpr int kFullScreenRow = 245;
    static constexpr int kPauseRow = 315;
    static constexpr int kReverseRow = 390;
};

TEST_F(OptionsDialog, SlidersFollowThePointerPinnedToTheTrackAndApplyAtOnce) {
    struct Case {
        int pointer;  // pointer x past the handle's grip at offset 0
        int offset;
        float volume;
    };
    const Case cases[] = {{-40, 0, 0.0f}, {100, 100, 100.0f / 263}, {263, 263, 1.0f}, {500, 267, 267.0f / 263}};
    for (bool music : {false, true}) {
        for (const Case& c : cases) {
            state->effectsVolume = state->musicVolume = 0.5f;
            auto d = Open();
            const int row = music ? 100 : 60;
            const int handle = music ? d->GetMusicOffset() : d->GetSoundOffset();
            const int cl = d->GetContentLeft(), ct = d->GetContentTop();
            auto* events = kivEventManager::GetInstance();
            events->DispatchMouse(kivMouse_LeftDown, cl + 244 + handle + 11, ct + row + 16);
            events->DispatchMouse(kivMouse_Move, cl + 254 + c.pointer, ct + row + 200);
            events->DispatchMouse(kivMouse_LeftUp, cl + 254 + c.pointer, ct + row + 200);
            events->DispatchMouse(kivMouse_Move, cl, ct);  // released: no further effect
            EXPECT_EQ(music ? d->GetMusicOffset() : d->GetSoundOffset(), c.offset) << c.pointer;
            if (music) {
                EXPECT_FLOAT_EQ(state->musicVolume, c.volume);
                EXPECT_FLOAT_EQ(theMusicPlayer::GetInstance()->GetVolume(), c.volume);
            } else {
                EXPECT_FLOAT_EQ(state->effectsVolume, c.volume);
                EXPECT_FLOAT_EQ(theSoundBank::GetInstance()->GetMasterVolume(), c.volume);
            }
            EXPECT_EQ(music ? d->GetSoundOffset() : d->GetMusicOffset(), 131) << "the other slider stays";
            d->SetActive(false);
        }
    }
    auto d = Open();
    const float before = state->effectsVolume;
    kivEventManager::GetInstance()->DispatchMouse(kivMouse_LeftDown, d->GetContentLeft() + 244 + 267 + 30,
                                                  d->GetContentTop() + 76);  // beside the handle
    kivEventManager::GetInstance()->DispatchMouse(kivMouse_Move, d->GetContentLeft(), d->GetContentTop());
    EXPECT_EQ(state->effectsVolume, before) << "a press beside the handle drags nothing";
    d->SetActive(false);
}

// Each slider dragged both ways from both ends of its track: the handle is drawn where the
// pointer left it, pinned to the track, and the volume saved follows it, never below 0 nor
// past the track's end.
TEST_F(OptionsDialog, SlidersDraggedEitherWayFromEitherEndStayOnTheirTrack) {
    constexpr int kEnd = theOptionsDialog::kMaxHandleOffset;
    constexpr Uint32 kHandle = 0xFFFFFF;
    struct Case {
        bool fromEnd;
        int pointer;  // where the pointer lets go, past the handle's grip at offset 0
        int offset;
    } const cases[] = {{false, -40, 0}, {false, 100, 100}, {true, kEnd + 60, kEnd}, {true, kEnd - 100, kEnd - 100}};
    for (bool music : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(music ? "music" : "effects") + (c.fromEnd ? " from the end to " : " from 0 to ") +
                         std::to_string(c.pointer));
            state->effectsVolume = state->musicVolume = 0.0f;
            auto d = Open();
            const int row = music ? 100 : 60;
            const int cl = d->GetContentLeft(), ct = d->GetContentTop();
            auto* events = kivEventManager::GetInstance();
            // The handle as drawn: the first of its pixels along the middle of the row.
            const auto handleDrawn = [&] {
                d->DrawContent();
                for (int x = cl + 240; x < cl + 600; ++x)
                    if (PixelAt(x, ct + row + 16) == kHandle) return x - (cl + 244);
                return -1;
            };
            const auto drag = [&](int to) {
                const int handle = handleDrawn();
                events->DispatchMouse(kivMouse_LeftDown, cl + 244 + handle + 11, ct + row + 16);
                events->DispatchMouse(kivMouse_Move, cl + 254 + to, ct + row + 16);
                events->DispatchMouse(kivMouse_LeftUp, cl + 254 + to, ct + row + 16);
            };
            if (c.fromEnd) drag(kEnd + 100);
            ASSERT_EQ(handleDrawn(), c.fromEnd ? kEnd : 0);
            drag(c.pointer);
            EXPECT_EQ(handleDrawn(), c.offset);
            EXPECT_FLOAT_EQ(music ? state->musicVolume : state->effectsVolume,
                            static_cast<float>(c.offset) / theOptionsDialog::kFullVolumeOffset);
            d->SetActive(false);
        }
}

TEST_F(OptionsDialog, PauseKeepsTheSpeedAndResumingRestoresIt) {
    struct Case {
        int setting;
        int column;  // 0 Yes, 1 No
        int after;
        uint32_t divisor;  // the game clock's, 0 paused
    };
    const Case cases[] = {
        {10, 0, 1009, 0}, {1009, 0, 1009, 0}, {5, 0, 1004, 0},   {1004, 1, 5, 5},
        {1019, 1, 20, 20}, {999, 1, 10, 10},  {20, 1, 20, 20},   {10, 1, 10, 10},
    };
    for (const Case& c : cases) {
        state->speedSetting = c.setting;
        theGameClock::Get().SetSpeed(c.setting >= 999 ? 999 : c.setting);
        auto d = Open();
        ClickRadio(*d, kPauseRow, c.column);
        EXPECT_EQ(state->speedSetting, c.after) << c.setting;
        EXPECT_EQ(theGameClock::Get().GetDivisor(), c.divisor) << c.setting;
        d->DrawContent();
        const bool paused = c.after >= 999;
        EXPECT_EQ(Radio(*d, kPauseRow, 0), paused ? kSelected : kBlank) << c.setting;
        EXPECT_EQ(Radio(*d, kPauseRow, 1), paused ? kBlank : kSelected) << "No shows for any running speed";
        d->SetActive(false);
    }
}

TEST_F(OptionsDialog, IniSwitchesHideTheFullScreenRow) {
    struct Case {
        const char* ini;
        bool shown;
    };
    const Case cases[] = {{"", true}, {"[kiv]\nForceFullScreen=1\n", false}, {"[kiv]\nForceWindowed=1\n", false}};
    for (const Case& c : cases) {
        WriteIni(c.ini);
        state->fullScreen = 1;
        auto d = Open();
        EXPECT_EQ(d->IsFullScreenChoiceShown(), c.shown) << c.ini;
        screen->FillRectColour(kivRect{0, 0, 1024, 768}, kivPackColour(0, 0, 0, 255));
        d->DrawContent();
        EXPECT_EQ(Radio(*d, kFullScreenRow, 0), c.shown ? kSelected : 0u) << c.ini;
        ClickRadio(*d, kFullScreenRow, 1);
        EXPECT_EQ(state->fullScreen, c.shown ? 0 : 1) << c.ini;
        EXPECT_TRUE(screen->IsWindowed());
        d->SetActive(false);
    }
}

TEST_F(OptionsDialog, FullScreenOnSwitchesTheScreenAndOffSwitchesBack) {
    state->fullScreen = 0;
    auto d = Open();
    ClickRadio(*d, kFullScreenRow, 0);
    EXPECT_EQ(state->fullScreen, 1);
    EXPECT_FALSE(screen->IsWindowed());
    ClickRadio(*d, kFullScreenRow, 1);
    EXPECT_EQ(state->fullScreen, 0);
    EXPECT_TRUE(screen->IsWindowed());
    d->SetActive(false);
}

// Without music files no song actually plays, so the player's choice shows in its
// current track.
TEST_F(OptionsDialog, SongBoxesPlayTheTickedSongAndUntickingThePlayingOneMovesOn) {
    for (int song = 1; song <= 4; ++song) state->musicTrackEnabled[song] = song == 1 || song == 2;
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    music->LoadTracks();
    music->PlayTrack(2);
    auto d = Open();
    EXPECT_TRUE(d->GetSongBox(2)->IsChecked());
    EXPECT_FALSE(d->GetSongBox(3)->IsChecked());

    ClickControl(d->GetSongBox(3));
    EXPECT_EQ(state->musicTrackEnabled[3], 1);
    EXPECT_EQ(music->GetCurrentIndex(), 3) << "ticking starts the song";

    ClickControl(d->GetSongBox(3));
    EXPECT_EQ(state->musicTrackEnabled[3], 0);
    EXPECT_EQ(music->GetCurrentIndex(), 1) << "the next enabled song after 3 (4 is off)";
    EXPECT_EQ(state->musicTrackEnabled[0], 1) << "the menu music is no song";
    const uint8_t expected[5] = {1, 1, 1, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(state->musicTrackEnabled[i], expected[i]) << i;
    d->SetActive(false);
}

TEST_F(OptionsDialog, ReverseDayNightRadiosSetTheFlag) {
    auto d = Open();
    ClickRadio(*d, kReverseRow, 0);
    EXPECT_EQ(state->reverseDayNight, 1);
    d->DrawContent();
    EXPECT_EQ(Radio(*d, kReverseRow, 0), kSelected);
    ClickRadio(*d, kReverseRow, 1);
    EXPECT_EQ(state->reverseDayNight, 0);
    d->SetActive(false);
}

// The rows hang from the content area centred in the frame, and the song boxes stand at
// their dialog-relative columns; the frame's own art keeps the labels off its edge.
TEST_F(OptionsDialog, RowsAndSongBoxesStandAtTheirPlaces) {
    auto d = Open();
    kivRect frame;
    d->GetRect(&frame);
    EXPECT_EQ(d->GetContentLeft(), frame.left + (frame.right - frame.left - 640) / 2);
    EXPECT_EQ(d->GetContentTop(), frame.top + (frame.bottom - frame.top - 498) / 2);
    constexpr int kBoxX[] = {267, 355, 443, 531};
    for (int song = 1; song <= 4; ++song) {
        kivRect box;
        d->GetSongBox(song)->GetRect(&box);
        EXPECT_EQ(box.left - frame.left, kBoxX[song - 1]) << song;
        EXPECT_EQ(box.top - frame.top, d->GetContentTop() + 75) << song;
    }
    // Done stands centred, 30 above the frame's foot (the layout tests hold its face clear of
    // the letters of the Yes and No above it).
    kivRect done;
    d->FindChild(theOptionsDialog::kCloseId)->GetRect(&done);
    EXPECT_EQ(frame.bottom - done.bottom, 30);
    EXPECT_EQ(done.left - frame.left, (frame.right - frame.left) / 2 - (done.right - done.left) / 2);
    d->SetActive(false);
}

// With the game's own button picture, Done stands under the line of the Yes and No of
// Reverse Day/Night (CT + 425, a line of the default font): none of their letters reaches it.
TEST_F(OptionsDialog, DoneStandsUnderTheLastRowsWords) {
    std::filesystem::copy_file(std::string(KIV_HOUSE_DATA_DIR) + "/images/btn_green.png",
                               exeFolder + "/images/btn_green.png", std::filesystem::copy_options::overwrite_existing);
    auto d = Open();
    kivRect frame, done;
    d->GetRect(&frame);
    d->FindChild(theOptionsDialog::kCloseId)->GetRect(&done);
    const int wordsFoot = d->GetContentTop() + 425 + kivControlUtil::LineHeight(kivControlUtil::FontOrDefault(nullptr));
    EXPECT_GE(done.top, wordsFoot);
    EXPECT_EQ(frame.bottom - done.bottom, 30);
    d->SetActive(false);
}

TEST_F(OptionsDialog, RunsModallyUntilDone) {
    kivRect done;
    {
        theOptionsDialog twin("Done", 0);  // the same layout
        twin.FindChild(theOptionsDialog::kCloseId)->GetRect(&done);
    }
    Backdrop parent;
    parent.SetActive(true);
    int frames = 0;
    std::function<void()> step = [&] {
        ++frames;
        // The step runs twice a frame (the frame's end and the dialog loop drain the queue).
        if (frames == 3 * kivTiledDialog::kFadeSteps) Click((done.left + done.right) / 2, (done.top + done.bottom) / 2);
        if (frames > 200) screen->RequestQuit();
        kivGameThreadQueue::Get().Post(step, this);
    };
    kivGameThreadQueue::Get().Post(step, this);
    ShowOptionsDialog(&parent);
    kivGameThreadQueue::Get().Cancel(this);
    EXPECT_LT(frames, 200) << "Done ended the dialog, not the quit";
    parent.SetActive(false);
}

}  // namespace
