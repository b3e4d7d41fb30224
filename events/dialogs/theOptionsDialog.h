#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivImage;
class kivImageStrip;
class kivRadioButton;
class kivScene;

// Runs the settings modally over the parent (the game menu) until its Done button.
void ShowOptionsDialog(kivScene* parent);

// The settings: effects and music volume, the four songs of the music rotation, pause,
// reversed day and night, and full screen (only when kiv.ini forces neither mode).
// Every change goes at once to the family record, the settings record, the audio and
// the screen; there is nothing to cancel. The sliders and radio rows are drawn and
// hit-tested here; the closing button and the song boxes are child controls.
class theOptionsDialog : public kivTiledDialog {
public:
    static constexpr int kCloseId = 2;
    static constexpr int kFirstSongId = 5;  // songs 1..4 are ids 5..8
    static constexpr int kSongs = 4;
    static constexpr int kContentWidth = 640;
    static constexpr int kContentHeight = 498;
    static constexpr int kMaxHandleOffset = 267;
    static constexpr int kFullVolumeOffset = 263;
    static constexpr int kPausedSpeed = 999;
    static constexpr int kNormalSpeed = 10;

    theOptionsDialog(const char* closeLabel, int dialogStyle);
    ~theOptionsDialog() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return 0; }
    void DrawContent() override;

    // Screen positions the rows are laid out from.
    int GetContentLeft() const { return m_contentLeft; }
    int GetContentTop() const { return m_contentTop; }
    bool IsFullScreenChoiceShown() const { return m_fullScreenShown; }
    int GetSoundOffset() const { return m_soundOffset; }
    int GetMusicOffset() const { return m_musicOffset; }
    kivRadioButton* GetSongBox(int song) const;

private:
    void PressAt(int x, int y);
    void DragTo(int x);
    void SetFullScreen(bool full);
    void Pause();
    void Resume();
    void SongsChanged(int id);
    bool InBox(int x, int y, int left, int top) const;
    void DrawRadioPair(int left, int top, bool first, bool second);

    bool m_fullScreenShown = false;
    bool m_fullScreen = false;
    float m_soundVolume = 0.0f;
    float m_musicVolume = 0.0f;
    int32_t m_soundOffset = 0;
    int32_t m_musicOffset = 0;
    bool m_draggingSound = false;
    bool m_draggingMusic = false;
    int32_t m_contentLeft = 0;
    int32_t m_centreX = 0;
    int32_t m_contentTop = 0;
    kivImage* m_radioBlank = nullptr;
    kivImage* m_radioSelected = nullptr;
    kivImage* m_track = nullptr;
    kivImage* m_handle = nullptr;
    kivImageStrip* m_checkBox = nullptr;
    std::unique_ptr<kivButton> m_close;
    std::unique_ptr<kivRadioButton> m_songBoxes[kSongs];
};
