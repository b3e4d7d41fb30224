/*
 * Keeps five music tracks and the index of the current one, m_current, where -1 means none.
 * Requests enter through PlayTrack or PlayNext, which settle that index from freshly read options
 * and leave the actual start to StartCurrent. ChooseNextSong picks the follower from the enable
 * bytes, the current index and the time of day. The two readers are shared by the whole program
 * and fall back to defaults while unset. LoadTracks has to run before anything can sound; without
 * track objects a request only moves the index.
 */
#include "services/theMusicPlayer.h"

#include <utility>

#include "engine/kivSoundTrack.h"

namespace {

// Indexed by the Track enumerators, so the order here must follow that enum.
constexpr const char* kTrackFiles[theMusicPlayer::kTrackCount] = {
    "menu.ogg", "song1.ogg", "song2.ogg", "song3.ogg", "song4.ogg",
};
// Enough passes for every song to have been refused once.
constexpr int kMaxFailures = 4;

std::function<theMusicSettings()> g_settingsReader;
std::function<bool()> g_daytimeReader;

theMusicSettings ReadSettings() { return g_settingsReader ? g_settingsReader() : theMusicSettings{}; }

bool IsDaytimeOrDusk() { return g_daytimeReader ? g_daytimeReader() : true; }

}  // namespace

theMusicPlayer* theMusicPlayer::GetInstance() {
    // Never destroyed: UnloadTracks runs at shutdown, before the audio device goes.
    static theMusicPlayer* player = new theMusicPlayer();
    return player;
}

theMusicPlayer::~theMusicPlayer() { UnloadTracks(); }

void theMusicPlayer::SetSettingsReader(std::function<theMusicSettings()> reader) {
    g_settingsReader = std::move(reader);
}

void theMusicPlayer::SetDaytimeReader(std::function<bool()> reader) { g_daytimeReader = std::move(reader); }

bool theMusicPlayer::HasSettingsReader() { return static_cast<bool>(g_settingsReader); }

bool theMusicPlayer::HasDaytimeReader() { return static_cast<bool>(g_daytimeReader); }

void theMusicPlayer::LoadTracks() {
    for (int i = 0; i < kTrackCount; ++i) {
        delete m_tracks[i];
        m_tracks[i] = new kivSoundTrack(kTrackFiles[i]);
    }
}

void theMusicPlayer::UnloadTracks() {
    // Stop reaches the current track through its pointer, so it has to come before the deletes.
    Stop();
    for (kivSoundTrack*& track : m_tracks) {
        delete track;
        track = nullptr;
    }
}

kivSoundTrack* theMusicPlayer::GetTrack(int track) const {
    return track >= 0 && track < kTrackCount ? m_tracks[track] : nullptr;
}

kivSoundTrack* theMusicPlayer::GetCurrentTrack() const { return GetTrack(m_current); }

bool theMusicPlayer::TrackPlays(int track) const {
    kivSoundTrack* t = GetTrack(track);
    return t && t->IsPlaying();
}

void theMusicPlayer::Stop() {
    if (kivSoundTrack* current = GetCurrentTrack()) current->Stop();
    // Without a current index the next PlayNext chooses as if starting from nothing.
    m_current = -1;
}

void theMusicPlayer::StartCurrent(const theMusicSettings& settings) {
    kivSoundTrack* current = GetCurrentTrack();
    if (!current) return;
    // The volume comes from the options just read, not from m_volume, which playback does not use.
    current->SetVolume(settings.musicVolume);
    current->Play(false);
}

// Each pass walks song1..song4 from the song after the current one; once a song has
// been refused, every later step tries its own song. The night preference only
// counts for the first choice of the first pass.
int theMusicPlayer::ChooseNextSong(const theMusicSettings& settings) const {
    const uint8_t* enabled = settings.trackEnabled;
    const bool night = !IsDaytimeOrDusk();
    int failures = 0;
    while (failures < kMaxFailures) {
        // With song1 current and only song1 enabled, song2, song3 and song4 are refused in the
        // first pass; failures is then 3, so the second pass enters here and returns song1 again.
        if (m_current < 0 || m_current == kSong4 || m_current == kMenu || failures != 0) {
            // Song4 is not preferred over itself: after song4 at night the walk goes on to song1.
            if (failures == 0 && night && m_current != kSong4 && enabled[kSong4]) return kSong4;
            if (enabled[kSong1]) return kSong1;
            ++failures;
        }
        for (int song = kSong2; song <= kSong4; ++song) {
            if (m_current != song - 1 && failures == 0) continue;
            if (enabled[song]) return song;
            ++failures;
        }
    }
    return -1;
}

void theMusicPlayer::PlayNext(bool menu) {
    if (TrackPlays(m_current)) return;
    const theMusicSettings settings = ReadSettings();
    if (menu) {
        if (TrackPlays(kMenu)) return;
        m_current = kMenu;
    } else {
        m_current = ChooseNextSong(settings);
    }
    StartCurrent(settings);
}

void theMusicPlayer::PlayTrack(int track) {
    const theMusicSettings settings = ReadSettings();
    // TrackPlays is false for an index out of range, so trackEnabled is read only with a valid
    // one. A disabled track is stopped first because PlayNext below returns while the current
    // track still plays.
    if (TrackPlays(m_current) && !settings.trackEnabled[m_current]) m_tracks[m_current]->Stop();
    if (track < 0 || track >= kTrackCount) {
        PlayNext(false);
        return;
    }
    if (TrackPlays(track)) return;
    if (kivSoundTrack* current = GetCurrentTrack()) current->Stop();
    m_current = track;
    StartCurrent(settings);
}
