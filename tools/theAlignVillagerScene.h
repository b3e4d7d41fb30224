#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screens/CPlaceholderScene.h"

class CAnimationLibrary;

// The developer screen of the villager animation catalogue (mode 4, never entered in
// play); owned by theGame, made in loading step 5. It edits the catalogue in place and
// writes it only on Save. Two modes: align (link points) and edit (sequences). The
// state and the command table are here; the screen still draws only its name.
class theAlignVillagerScene : public CPlaceholderScene {
public:
    static constexpr int kSetCount = 50;
    static constexpr int kHeadDirections = 15;
    static constexpr int kFirstEditable = 4;  // edit mode never shows the walking animations
    static constexpr float kMaxFps = 15.0f;
    static constexpr int kLeaveSound = 95;
    enum Mode { kAlign = 0, kEdit = 1 };
    enum Command {
        kDone = 1, kSave, kNextAnim, kPrevAnim, kBodySetForward, kHeadSetBack, kHeadSetForward, kBodySetBack,
        kMale, kFemale, kStripBack, kStripForward, kPalette1Forward, kPalette1Back, kPalette2Forward,
        kPalette2Back, kHeadPreviewForward, kHeadPreviewBack, kPlayModeForward, kPlayModeBack, kSlower,
        kFaster, kNew, kDelete
    };

    explicit theAlignVillagerScene(CAnimationLibrary* library = nullptr);

    bool OnSystem(int message, int parameter) override;
    bool OnKey(int type, int code, int character) override;
    bool OnMouse(int type, int x, int y) override;
    // Opens on the selected villager, if any: its looks, its sex and its animation.
    void OnActivate(bool active) override;

    // Rebuilds what depends on the current record, the sex and the looks.
    void Refresh();
    void RebuildAnimationList();
    void NewAnimation();
    void DeleteAnimation();
    void SetMode(int mode);

    int GetMode() const { return m_mode; }
    int GetCurrentAnimation() const { return m_current; }
    void SetCurrentAnimation(int id);
    int GetBodySet() const { return m_bodySet; }
    int GetHeadSet() const { return m_headSet; }
    int GetSex() const { return m_sex; }
    float GetFps() const { return m_fps; }
    int GetPlayMode() const { return m_playMode; }
    bool AreHeadsHidden() const { return m_hideHeads; }
    int GetHeadPreviewDirection() const { return m_headPreview; }
    const std::string& GetBodySetText() const { return m_bodySetText; }
    const std::string& GetHeadSetText() const { return m_headSetText; }
    const std::string& GetPlayModeText() const { return m_playModeText; }
    const std::string& GetSpeedText() const { return m_speedText; }
    // Record ids in name order.
    const std::vector<int>& GetSortedList() const { return m_sorted; }

private:
    void RunCommand(int id);
    void WriteSetTexts();
    void WritePlayback();
    void WritePlaybackTexts();
    CAnimationLibrary& Library() const { return *m_library; }

    CAnimationLibrary* m_library;
    int m_mode = kAlign;
    bool m_hideHeads = false;
    int m_current = 0;
    int m_bodySet = 0;
    int m_headSet = 0;
    int m_sex = 0;
    int m_headPreview = 0;
    int m_firstShownFrame = 0;
    int m_playMode = 0;
    float m_fps = 0.0f;
    std::vector<int> m_sorted;
    std::vector<int> m_listPosition;  // record id -> position in the sorted list
    std::string m_bodySetText;
    std::string m_headSetText;
    std::string m_playModeText;
    std::string m_speedText;
};
