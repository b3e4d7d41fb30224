#include "screens/theSplashScene.h"

#include "core/theGameState.h"
#include "engine/kivImage.h"
#include "engine/kivScreen.h"
#include "engine/kivSoundTrack.h"
#include "screens/theFlashMovie.h"
#include "services/theMusicPlayer.h"

namespace {
constexpr const char* kPictureFiles[theSplashScene::kMaxPictures] = {"SPLASH_BG.JPG", "SPLASH1_BG.JPG",
                                                                    "SPLASH2_BG.JPG", "SPLASH3_BG.JPG"};
constexpr int kLoadingMode = 12;
}  // namespace

theSplashScene::theSplashScene() : CPlaceholderScene("Kinhaven 2", 0xFF000000u) {
    for (const char* file : kPictureFiles)
        if (ImageFileExists(file)) m_pictures[m_count++] = std::make_unique<kivImage>(file);
}

theSplashScene::~theSplashScene() = default;

uint32_t theSplashScene::Now() {
    kivGameState* state = kivGameState::GetInstance();
    return state ? state->GetElapsedSeconds() : 0;
}

void theSplashScene::OnActivate(bool active) {
    kivScreen* screen = GetScreen();
    if (!active) {
        if (!m_static) theFlashMovie::Stop();
        if (screen) screen->EnableCustomCursor(true);
        return;
    }
    if (screen) screen->EnableCustomCursor(false);
    m_static = GetIniInt("ForceStaticSplash", 0, "kiv.ini") != 0;
    if (!m_static && !theFlashMovie::Open(kivGameState::GetInstance()->GetAssetPath("kiv_flash").c_str(),
                                          screen ? screen->GetWidth() : 0, screen ? screen->GetHeight() : 0))
        m_static = true;
}

void theSplashScene::Update() {
    if (!m_started) {
        StartMusic();
        // Read after the music has loaded, which takes a while on a busy machine: the
        // first picture keeps its full time on the screen.
        m_deadline = Now() + kPictureSeconds;
        m_started = true;
    }
    const uint32_t now = Now();
    bool ended = InMoviePhase() ? !theFlashMovie::IsPlaying() : now >= m_deadline;
    if (!ended) return;
    ++m_index;
    if (m_index < m_count)
        m_deadline = now + kPictureSeconds;
    else
        SwitchTo(kLoadingMode);
}

// The settings and slot names are read here so that the menu music can follow the
// current player's song choice from the first second on.
void theSplashScene::StartMusic() {
    theGameState* state = theGameState::Peek();
    bool menu = true;
    if (state) {
        state->ScanSaveSlots();
        if (state->currentSlot != 0)
            for (int song = theMusicPlayer::kSong1; song <= theMusicPlayer::kSong4; ++song)
                if (state->musicTrackEnabled[song]) menu = false;
    }
    theMusicPlayer* music = theMusicPlayer::GetInstance();
    const float volume = state ? state->musicVolume : music->GetVolume();
    if (kivSoundTrack* track = music->GetCurrentTrack()) track->SetVolume(volume);
    music->SetVolume(volume);
    music->LoadTracks();
    music->PlayNext(menu);
}

void theSplashScene::Draw() {
    theGameState* state = theGameState::Peek();
    int x0 = state ? state->GetScreenOffsetX() : 0;
    // The movie is drawn even without a picture: only drawing steps it, and a movie that
    // never steps would hold the splash until a click.
    if (m_count == 0 && !InMoviePhase()) return DrawBackground();
    if (InMoviePhase())
        theFlashMovie::Draw(x0, 0);
    else if (m_index < m_count && GetScreen())
        GetScreen()->DrawImage(m_pictures[m_index].get(), x0, 0);
}

bool theSplashScene::OnMouse(int type, int /*x*/, int /*y*/) {
    if (type == kivMouse_LeftDown) SkipAhead();
    return false;
}

bool theSplashScene::OnKey(int type, int /*code*/, int /*character*/) {
    if (type == kivKey_Char) SkipAhead();
    return false;
}

void theSplashScene::SkipAhead() {
    theFlashMovie::Stop();
    if (m_index + 1 < m_count) {
        ++m_index;
        m_deadline = Now() + kPictureSeconds;
        return;
    }
    SwitchTo(kLoadingMode);
}

void theSplashScene::SwitchTo(int mode) {
    SetActive(false);
    if (theGameState* state = theGameState::Peek()) state->SetGameMode(mode);
}
