#pragma once
#include <cstdint>
#include <functional>

class kivSoundTrack;

// What the family's options say about music: one enable byte per track (menu,
// song1..song4) and the music volume (0..1).
struct theMusicSettings {
    uint8_t trackEnabled[5] = {1, 1, 1, 1, 1};
    float musicVolume = 0.5f;
};

// The menu music and the four songs. A song that ends is followed by the next enabled
// one (song1, song2, song3, song4, song1); at night a start from nothing, from the
// menu music or from song4 prefers song4.
class theMusicPlayer {
public:
    static constexpr int kTrackCount = 5;
    enum Track { kMenu = 0, kSong1, kSong2, kSong3, kSong4 };

    // The player of the running game; lives for the whole run.
    static theMusicPlayer* GetInstance();

    theMusicPlayer() = default;
    ~theMusicPlayer();
    theMusicPlayer(const theMusicPlayer&) = delete;
    theMusicPlayer& operator=(const theMusicPlayer&) = delete;

    void LoadTracks();
    void UnloadTracks();
    void Stop();
    bool IsCurrentTrack(int track) const { return m_current >= 0 && m_current == track; }
    // -1 when no track is current.
    int GetCurrentIndex() const { return m_current; }
    kivSoundTrack* GetCurrentTrack() const;
    kivSoundTrack* GetTrack(int track) const;

    void PlayTrack(int track);
    void PlayNext(bool menu);

    // The options dialog and the splash keep this copy of the music volume.
    void SetVolume(float volume) { m_volume = volume; }
    float GetVolume() const { return m_volume; }

    // Where the family's music options and the time of day come from; the game
    // state and the day/night light install these. Unset: the default options and
    // daytime.
    static void SetSettingsReader(std::function<theMusicSettings()> reader);
    static void SetDaytimeReader(std::function<bool()> reader);
    static bool HasSettingsReader();
    static bool HasDaytimeReader();

private:
    bool TrackPlays(int track) const;
    int ChooseNextSong(const theMusicSettings& settings) const;
    void StartCurrent(const theMusicSettings& settings);

    kivSoundTrack* m_tracks[kTrackCount] = {};
    int m_current = -1;
    float m_volume = 0.0f;
};
