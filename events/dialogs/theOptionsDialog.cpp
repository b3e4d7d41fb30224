/*
 * Shows the player's settings and applies each change at once, so closing the dialog has nothing
 * left to save or undo. The constructor copies volumes and screen mode from the game state and
 * works out the content area's corner, which both drawing and hit tests start from. Sliders and
 * radio pairs are not controls: OnMouse tests the pointer against the places where DrawContent
 * paints them. The song boxes and the close button are real children and report through OnSystem.
 * Changes go to the game state and to the service concerned.
 */
#include "events/dialogs/theOptionsDialog.h"

#include <algorithm>

#include "core/theGameClock.h"
#include "core/theGameState.h"
#include "core/theLifeSimulation.h"
#include "engine/kivButton.h"
#include "engine/kivControl.h"
#include "engine/kivEventHandler.h"
#include "engine/kivGameState.h"
#include "engine/kivImage.h"
#include "engine/kivRadioButton.h"
#include "engine/kivRectMaths.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundTrack.h"
#include "services/theImageTable.h"
#include "services/theMusicPlayer.h"
#include "services/theSoundBank.h"
#include "services/theStringTable.h"

namespace {

constexpr const char* kIniFile = "kiv.ini";
constexpr int kDoneString = eSayDone;
constexpr int kCloseImage = eImage_btn_green;
constexpr eFont kButtonFont = eFont::Bold36;
constexpr int kButtonSound = eSound_ButtonSwitch;
constexpr int kRadioBox = 32;  // radios are hit-tested as 32 x 32, both edges inside
constexpr int kHandleWidth = 22;
constexpr int kHandleHeight = 32;
constexpr int kHandleGrip = 10;  // pointer to handle edge while dragging

enum ImageId { kRadioBlank = 296, kRadioSelected = 297, kCheckStrip = 298, kTrack = 300, kHandle = 301 };

// Row anchors, relative to the content area's corner.
constexpr int kLabelRight = 210;
constexpr int kFirstColumn = 240;
constexpr int kSecondColumn = 328;
constexpr int kHandleStart = 244;
constexpr int kSoundRow = 60;
constexpr int kMusicRow = 100;
constexpr int kFullScreenRow = 245;
constexpr int kPauseRow = 315;
constexpr int kReverseRow = 390;
constexpr int kReverseTextRow = 425;  // its Yes and No

// Dialog-relative x of the song boxes; the number under each is 16 pixels to the left
// of the box in content coordinates.
constexpr int kSongBoxX[theOptionsDialog::kSongs] = {267, 355, 443, 531};
constexpr int kSongNumberX[theOptionsDialog::kSongs] = {251, 339, 427, 515};
constexpr const char* kSongNumbers[theOptionsDialog::kSongs] = {"1", "2", "3", "4"};

// The reverse of the division in DragTo, cut to whole pixels. It is needed only to place the
// handles at the start; during a drag the offset itself is kept.
int OffsetOf(float volume) { return static_cast<int>(volume * theOptionsDialog::kFullVolumeOffset); }

}  // namespace

void ShowOptionsDialog(kivScene* parent) {
    // The dialog can live on the stack because DoModal returns only after it has closed.
    theOptionsDialog dialog(theStringTable::GetString(kDoneString), 0);
    dialog.DoModal(parent, false);
}

theOptionsDialog::theOptionsDialog(const char* closeLabel, int dialogStyle) : kivTiledDialog(true) {
    theImageTable* images = theImageTable::GetInstance();
    if (images) {
        m_radioBlank = images->GetImage(kRadioBlank);
        m_radioSelected = images->GetImage(kRadioSelected);
        m_track = images->GetImage(kTrack);
        m_handle = images->GetImage(kHandle);
        m_checkBox = images->GetImageStrip(kCheckStrip);
    }
    CreateFrame(images ? images->GetDialogTileGrid(dialogStyle) : nullptr, kContentWidth, kContentHeight);
    kivRect rect;
    GetRect(&rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The content area is centred in whatever size the frame has. Its corner is in screen
    // coordinates, ready for drawing and for comparison with the pointer.
    m_contentLeft = rect.left + (width - kContentWidth) / 2;
    m_centreX = rect.left + width / 2;
    m_contentTop = rect.top + (height - kContentHeight) / 2;

    // The choice of screen mode is offered only while neither key forces one; a missing key reads
    // as 0 and so leaves it offered.
    m_fullScreenShown = GetIniInt("ForceFullScreen", 0, kIniFile) == 0 && GetIniInt("ForceWindowed", 0, kIniFile) == 0;
    const theGameState* state = theGameState::Peek();
    // Without a game state the volumes and the screen mode keep the members' initial values.
    if (state) {
        m_soundVolume = state->effectsVolume;
        m_musicVolume = state->musicVolume;
        m_fullScreen = state->fullScreen != 0;
    }
    m_soundOffset = OffsetOf(m_soundVolume);
    m_musicOffset = OffsetOf(m_musicVolume);

    m_close = std::make_unique<kivButton>(kCloseId, images ? images->GetImageGrid(kCloseImage) : nullptr, 0, 0, this,
                                          false);
    m_close->SetLabel(closeLabel, kivColour_White, kivColour_White, kivColour_White, theStringTable::Font(kButtonFont));
    const int bw = m_close->GetWidth();
    const int bh = m_close->GetHeight();
    // Done stands 30 above the frame's foot; there it starts under the line of the Yes and No
    // of Reverse Day/Night, clear of their letters.
    m_close->MoveTo(width / 2 - bw / 2, height - (bh + 30));
    AddChild(m_close.get());

    // The content top is a screen y, used here as a dialog-relative one: on the
    // 768-row screen that puts each box just above its song number.
    for (int i = 0; i < kSongs; ++i) {
        auto box = std::make_unique<kivRadioButton>(kFirstSongId + i, m_checkBox, kSongBoxX[i], m_contentTop + 75, this,
                                                    "", kivColour_White, nullptr);
        // The state counts songs from 1 and the boxes from 0, so box 0 shows entry 1. Without a
        // state the boxes start unticked.
        box->SetChecked(state && state->musicTrackEnabled[i + 1] != 0);
        AddChild(box.get());
        m_songBoxes[i] = std::move(box);
    }
}

theOptionsDialog::~theOptionsDialog() {
    // The children leave the list before the unique_ptr members free them, since that happens
    // ahead of the base destructor.
    RemoveChild(m_close.get());
    for (auto& box : m_songBoxes) RemoveChild(box.get());
    theImageTable* images = theImageTable::GetInstance();
    if (!images) return;
    // Each picture is paired with its id because the table releases by id. A null pointer means
    // the picture was never obtained, so it is skipped and not released.
    const std::pair<const void*, int> held[] = {{m_radioBlank, kRadioBlank}, {m_radioSelected, kRadioSelected},
                                                {m_track, kTrack},           {m_handle, kHandle},
                                                {m_checkBox, kCheckStrip}};
    for (const auto& [image, id] : held)
        if (image) images->ReleaseImage(id, false);
}

// Songs are numbered from 1 here, as in the game state; any number outside the range gives null.
kivRadioButton* theOptionsDialog::GetSongBox(int song) const {
    return song >= 1 && song <= kSongs ? m_songBoxes[song - 1].get() : nullptr;
}

bool theOptionsDialog::InBox(int x, int y, int left, int top) const {
    return kivrect::Holds(kivrect::WithFarEdges({left, top, left + kRadioBox, top + kRadioBox}), x, y);
}

// A press may start a drag, moves carry it on, and the release ends it. The result is false for
// every event, handled or not.
bool theOptionsDialog::OnMouse(int type, int x, int y) {
    switch (type) {
        case kivMouse_Move: DragTo(x); break;
        case kivMouse_LeftDown: PressAt(x, y); break;
        case kivMouse_LeftUp:
            // Only a drag of the effects slider ends with a click sound; DragTo has already set
            // the new master volume, so the sound is heard at that level.
            if (m_draggingSound) {
                m_draggingSound = false;
                // Let the player hear the new effects volume.
                if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kButtonSound);
            }
            m_draggingMusic = false;
            break;
        default: break;
    }
    return false;
}

void theOptionsDialog::DragTo(int x) {
    if (!m_draggingSound && !m_draggingMusic) return;
    // Turns the pointer's x into a handle offset that holds the pointer 10 pixels inside the
    // handle. With the content at 212 and the pointer at 500, 500 - 212 - 254 = 34, so the handle
    // is drawn from 212 + 244 + 34 = 490. The clamp keeps the handle on its track when the pointer
    // runs past either end.
    const int offset = std::clamp(x - m_contentLeft - (kHandleStart + kHandleGrip), 0, kMaxHandleOffset);
    const float volume = static_cast<float>(offset) / kFullVolumeOffset;
    theGameState* state = theGameState::Peek();
    if (m_draggingSound) {
        m_soundVolume = volume;
        m_soundOffset = offset;
        // The service gets the volume at once, and the state gets it too, because the constructor
        // reads it from there the next time the dialog opens.
        if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->SetMasterVolume(volume);
        if (state) state->effectsVolume = volume;
        return;
    }
    m_musicVolume = volume;
    m_musicOffset = offset;
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    // A song already playing is changed directly, besides the volume that the player is given.
    if (kivSoundTrack* track = music->GetCurrentTrack(); track && track->IsPlaying()) track->SetVolume(volume);
    music->SetVolume(volume);
    if (state) state->musicVolume = volume;
}

void theOptionsDialog::PressAt(int x, int y) {
    const int cl = m_contentLeft;
    const int ct = m_contentTop;
    // While the row is hidden its places must not react either, so the same flag guards the hit
    // test here and the drawing in DrawContent.
    if (m_fullScreenShown) {
        if (InBox(x, y, cl + kFirstColumn, ct + kFullScreenRow))
            SetFullScreen(true);
        else if (InBox(x, y, cl + kSecondColumn, ct + kFullScreenRow))
            SetFullScreen(false);
    }
    // Tests the handle where it now stands, using the same sum as DrawContent. A press on the bare
    // track does nothing; a drag has to start on the handle.
    const auto onHandle = [&](int offset, int row) {
        const int left = cl + kHandleStart + offset;
        const kivRect handle{left, ct + row, left + kHandleWidth, ct + row + kHandleHeight};
        return kivrect::Holds(kivrect::WithFarEdges(handle), x, y);
    };
    // The tests form one chain, so a press starts at most one drag or makes one choice. The rows
    // lie apart: the pause radios cover 315 to 347 below the content's top, the reverse radios 390
    // to 422.
    theGameState* state = theGameState::Peek();
    if (onHandle(m_musicOffset, kMusicRow))
        m_draggingMusic = true;
    else if (onHandle(m_soundOffset, kSoundRow))
        m_draggingSound = true;
    else if (InBox(x, y, cl + kFirstColumn, ct + kPauseRow))
        Pause();
    else if (InBox(x, y, cl + kSecondColumn, ct + kPauseRow))
        Resume();
    else if (InBox(x, y, cl + kFirstColumn, ct + kReverseRow) && state)
        state->reverseDayNight = 1;
    else if (InBox(x, y, cl + kSecondColumn, ct + kReverseRow) && state)
        state->reverseDayNight = 0;
}

void theOptionsDialog::SetFullScreen(bool full) {
    m_fullScreen = full;
    // The state is written even without a screen, and DrawContent takes the radios' setting from
    // there.
    if (theGameState* state = theGameState::Peek()) state->fullScreen = full ? 1 : 0;
    kivScreen* screen = kivScreen::GetInstance();
    if (!screen) return;
    // Switches only when the screen is in the other mode, so pressing the radio already chosen
    // does not set the mode again.
    if (full && screen->IsWindowed())
        screen->SwitchToFullScreen();
    else if (!full && !screen->IsWindowed())
        screen->SwitchToWindowed();
}

// A paused game keeps its running speed in the setting (speed + 999), so that resuming
// brings back the speed it had.
void theOptionsDialog::Pause() {
    theGameState* state = theGameState::Peek();
    // A second pause must do nothing: adding the offset twice would leave the setting above the
    // limit after one Resume, and the game would still count as paused.
    if (!state || state->speedSetting >= kPausedSpeed) return;
    // The simulation ticks once before the clock changes and once after, so the first tick still
    // runs at the old speed and the second at the new one.
    theLifeSimulation::GetInstance()->Tick();
    theGameClock::Get().SetSpeed(kPausedSpeed);
    // The clock gets the bare paused value, while the setting keeps the old speed on top of it: a
    // speed of 5 becomes 1004.
    state->speedSetting += kPausedSpeed;
    theLifeSimulation::GetInstance()->Tick();
}

void theOptionsDialog::Resume() {
    theGameState* state = theGameState::Peek();
    if (!state || state->speedSetting < kPausedSpeed) return;
    // Takes the offset off again: 1004 gives back 5. A setting of exactly 999 holds no earlier
    // speed and gives 0, so the normal speed is used.
    int speed = state->speedSetting - kPausedSpeed;
    if (speed <= 0) speed = kNormalSpeed;
    theLifeSimulation::GetInstance()->Tick();
    theGameClock::Get().SetSpeed(speed);
    state->speedSetting = speed;
    theLifeSimulation::GetInstance()->Tick();
}

bool theOptionsDialog::OnSystem(int message, int parameter) {
    if (message != kivNotify_Clicked) return false;
    if (parameter == kCloseId) {
        EndDialog();
        if (theSoundBank* sounds = theSoundBank::GetInstance()) sounds->Play(kButtonSound);
        return true;
    }
    // Ids other than the close button's are treated as a song box; the click is acted on but
    // reported as not handled.
    SongsChanged(parameter);
    return false;
}

void theOptionsDialog::SongsChanged(int id) {
    theGameState* state = theGameState::Peek();
    if (!state) return;
    // Copies all boxes into the state before the music is touched, because the choice of track
    // below reads the flags just written. The boxes must already show their new tick when the
    // message arrives.
    for (int i = 0; i < kSongs; ++i) {
        const auto* box = static_cast<const kivRadioButton*>(FindChild(kFirstSongId + i));
        if (box) state->musicTrackEnabled[i + 1] = box->IsChecked() ? 1 : 0;
    }
    // The third box, with id kFirstSongId + 2, gives song 3. An id outside the boxes leaves the
    // music as it is.
    const int song = id - kFirstSongId + 1;
    if (song < 1 || song > kSongs) return;
    // Unticking the song that plays moves on to the next enabled one.
    theMusicPlayer::GetInstance()->PlayTrack(state->musicTrackEnabled[song] ? song : -1);
}

// The caller must have made sure of a screen. Here left is the content's edge, to which the
// columns are added, while top is already the finished row. A picture that failed to load is left
// out.
void theOptionsDialog::DrawRadioPair(int left, int top, bool first, bool second) {
    kivScreen* screen = kivScreen::GetInstance();
    const auto radio = [&](bool selected) { return selected ? m_radioSelected : m_radioBlank; };
    if (kivImage* image = radio(first)) screen->DrawImage(image, left + kFirstColumn, top);
    if (kivImage* image = radio(second)) screen->DrawImage(image, left + kSecondColumn, top);
}

void theOptionsDialog::DrawContent() {
    kivScreen* screen = kivScreen::GetInstance();
    const theGameState* state = theGameState::Peek();
    if (!screen || !state) return;
    // Read again on each draw, so the radios follow the state even when it was changed elsewhere.
    m_fullScreen = state->fullScreen != 0;
    const int cl = m_contentLeft;
    const int ct = m_contentTop;
    const auto text = [](int id) { return theStringTable::GetString(id); };
    constexpr uint32_t kDefault = 0;  // the default text colour

    screen->DrawTextCentred(text(eSayOptions), m_centreX, ct + 10, kDefault);

    screen->DrawTextRight(text(eSounds), cl + kLabelRight, ct + kSoundRow, kDefault);
    if (m_track) screen->DrawImage(m_track, cl + kFirstColumn, ct + kSoundRow);
    // The handle's place must match the hit test in PressAt, or the player would have to press
    // beside what is shown.
    if (m_handle) screen->DrawImage(m_handle, cl + kHandleStart + m_soundOffset, ct + kSoundRow);
    screen->DrawTextRight(text(eMusic), cl + kLabelRight, ct + kMusicRow, kDefault);
    if (m_track) screen->DrawImage(m_track, cl + kFirstColumn, ct + kMusicRow);
    if (m_handle) screen->DrawImage(m_handle, cl + kHandleStart + m_musicOffset, ct + kMusicRow);

    screen->DrawTextRight(text(eMusicTracks), cl + kLabelRight, ct + 178, kDefault);
    for (int i = 0; i < kSongs; ++i) screen->DrawText(kSongNumbers[i], cl + kSongNumberX[i], ct + 214, kDefault);

    if (m_fullScreenShown) {
        screen->DrawTextRight(text(eFullscreen), cl + kLabelRight, ct + 250, kDefault);
        screen->DrawText(text(eOn), cl + 242, ct + 285, kDefault);
        screen->DrawText(text(eOff), cl + kSecondColumn, ct + 285, kDefault);
        DrawRadioPair(cl, ct + kFullScreenRow, m_fullScreen, !m_fullScreen);
    }

    // The same limit that Pause and Resume test, so the radios cannot disagree with what a press
    // on them would do.
    const bool paused = state->speedSetting >= kPausedSpeed;
    screen->DrawTextRight(text(eGameSpeed), cl + kLabelRight, ct + 320, kDefault);
    screen->DrawText(text(eStopTime), cl + kFirstColumn, ct + 355, kDefault);
    screen->DrawText(text(eNormal), cl + kSecondColumn, ct + 355, kDefault);
    DrawRadioPair(cl, ct + kPauseRow, paused, !paused);

    const bool reversed = state->reverseDayNight != 0;
    screen->DrawTextRight(text(eReverseDayNight), cl + kLabelRight, ct + 395, kDefault);
    // The captions are the same two strings as under the game speed radios.
    screen->DrawText(text(eStopTime), cl + kFirstColumn, ct + kReverseTextRow, kDefault);
    screen->DrawText(text(eNormal), cl + kSecondColumn, ct + kReverseTextRow, kDefault);
    DrawRadioPair(cl, ct + kReverseRow, reversed, !reversed);
}
