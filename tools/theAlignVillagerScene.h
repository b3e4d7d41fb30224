#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/kivScene.h"
#include "services/theSoundBank.h"
#include "villagers/CAnimPlayer.h"
#include "villagers/CAnimation.h"

class CAnimationLibrary;
class kivDropDown;
class kivFont;
class kivImageGrid;
class kivRadioButton;
class kivTextControl;

// The two panels hold the controls of one mode each; the scene shows one at a time.
class CAlignAnimScene : public kivScene {
public:
    ~CAlignAnimScene() override { DeleteChildren(); }
    void Draw() override {}
};
class CEditAnimScene : public kivScene {
public:
    ~CEditAnimScene() override { DeleteChildren(); }
    void Draw() override {}
};

// The developer screen of the villager animation catalogue (mode 4, never entered in
// play); owned by theGame, made in loading step 5. It edits the catalogue in place and
// writes it only on Save. Two modes: align (link points) and edit (sequences).
class theAlignVillagerScene : public kivScene {
public:
    static constexpr int kSetCount = 50;
    static constexpr int kHeadDirections = 15;
    static constexpr int kCopiedHeadDirections = 12;  // the detail heads keep their own points
    static constexpr int kFirstEditable = 4;  // edit mode never shows the walking animations
    static constexpr int kPaletteCells = 8;
    static constexpr int kHeadPaletteColumns = 4;
    static constexpr float kMaxFps = 15.0f;
    static constexpr float kFirstFrameSpeed = 0.10714286f;
    static constexpr int kLeaveSound = eSound_Bongo5;
    enum Mode { kAlign = 0, kEdit = 1 };
    enum Command {
        kDone = 1, kSave, kNextAnim, kPrevAnim, kBodySetForward, kHeadSetBack, kHeadSetForward, kBodySetBack,
        kMale, kFemale, kStripBack, kStripForward, kPalette1Forward, kPalette1Back, kPalette2Forward,
        kPalette2Back, kHeadPreviewForward, kHeadPreviewBack, kPlayModeForward, kPlayModeBack, kSlower,
        kFaster, kNew, kDelete
    };
    enum Palette { kNoPalette = 0, kPalette1, kPalette2, kHeadPalette };

    // How the tool asks a yes/no question (an OK/Cancel message box unless a test answers).
    using Confirmation = bool (*)(kivScene* host, const char* text);
    static void SetConfirmation(Confirmation confirm);  // null restores the message box

    explicit theAlignVillagerScene(CAnimationLibrary* library = nullptr);
    ~theAlignVillagerScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void Draw() override;
    void DrawOverlay() override;
    void Update() override;
    // Opens on the selected villager, if any: its looks, its sex and its animation.
    void OnActivate(bool active) override;

    // Rebuilds what depends on the current record, the sex and the looks.
    void Refresh();
    void RebuildAnimationList();
    void NewAnimation();
    void DeleteAnimation();
    void SetMode(int mode);
    // Edit view: drops a pose and/or a head (-1 for none) at a frame position.
    void PlaceFrame(int head, int pose, int position, bool insert);
    void DeleteFrame(int frame);
    // Align view: 'C' after its confirmation.
    void CopyLinkPointsToAllLooks();
    // The edited name as the name field gives it; the record keeps at most 30 characters.
    void Rename(const char* text);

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

    // --- the view's layout and selection, for the mouse and for tests ---------------------
    float GetFigureScale() const { return m_figureScale; }
    const kivRect& GetMainPreviewBox() const { return m_mainBox; }
    const kivRect& GetSlotBox(int slot) const { return m_slotBox[slot]; }
    const kivRect& GetPaletteBox(int palette) const;
    int GetShownSlots() const { return m_shownSlots; }
    int GetVisibleSlots() const { return m_visibleSlots; }
    int GetEditSlots() const { return m_editSlots; }
    int GetFirstShownFrame() const { return m_firstShownFrame; }
    int GetShownPose(int frame) const { return m_framePose[frame]; }
    int GetShownHead(int frame) const { return m_frameHead[frame]; }
    int GetSelectedFrame() const { return m_selectedFrame; }
    bool IsHeadSelected() const { return m_headSelected; }
    bool IsBodySelected() const { return m_bodySelected; }
    // What a press on a figure's opaque head or body does: selects it and starts its drag
    // (frame -1 is the main preview, which stands for every frame).
    void GrabFramePart(int frame, bool head, int x, int y);
    bool HasDropTarget() const { return m_dropValid; }
    int GetDropSlot() const { return m_dropSlot; }
    bool IsDropInsert() const { return m_dropInsert; }
    int GetPalettePage(int palette) const { return palette == kPalette2 ? m_palette2Page : m_palette1Page; }

private:
    struct PaletteLayout {
        kivRect box = {0, 0, 0, 0};
        int items = 0;
    };

    void BuildControls();
    void BuildLayoutControls();
    void RunCommand(int id);
    void WriteSetTexts();
    void WritePlayback();
    void WritePlaybackTexts();
    void LayOut();
    void BuildFrameTables();
    void PlaceStripButtons();
    void RefreshKeepingScroll();
    void ClearSelection();
    bool OnTabPress(int x, int y);
    bool OnAlignMouse(int type, int x, int y);
    bool OnEditMouse(int type, int x, int y);
    bool PressFigure(int x, int y, bool withMainPreview);
    void EndFrameDrag(int x, int y);
    void FindDropTarget(int x, int y);
    void DropPaletteItem();
    void Nudge(int dx, int dy);
    void MoveFramePoints(bool neck, int dx, int dy);
    void CloseDropDown();
    LinkPoint& BodyNeck(int pose);
    LinkPoint& BodyFeet(int pose);
    LinkPoint& HeadNeck(int head);
    kivImageGrid* BodyGrid(int pose, int sheet, int* column) const;
    kivImageGrid* HeadGrid(int head, int* column) const;
    int StripLimit() const;
    void AskAndRun(const char* text, void (theAlignVillagerScene::*action)());
    void DeleteSelectedFrame();

    // Drawing (the two views).
    void DrawAlignView();
    void DrawEditView();
    void DrawFigure(const kivRect& box, int pose, int head, float scale, bool withHead, kivPoint headShift,
                    kivPoint bodyShift, float headAlpha, float bodyAlpha);
    void DrawBox(const kivRect& box, bool groundLine);
    void DrawSlotLabel(int slot, int total);
    void DrawAnimatedPreview(float scale);
    void DrawPaletteItem(int x, int y);
    float PulseAlpha(bool selected) const;
    void DrawText(const char* text, int x, int y, uint32_t colour);

    CAnimationLibrary& Library() const { return *m_library; }

    CAnimationLibrary* m_library;
    kivFont* m_font = nullptr;
    CAlignAnimScene m_alignPanel;
    CEditAnimScene m_editPanel;
    kivDropDown* m_dropDown = nullptr;
    std::vector<std::string> m_dropDownTexts;
    kivTextControl* m_nameText = nullptr;
    kivTextControl* m_playModeLabel = nullptr;
    kivTextControl* m_speedLabel = nullptr;
    kivTextControl* m_headSetLabel = nullptr;
    kivTextControl* m_bodySetLabel = nullptr;
    kivRadioButton* m_maleButton = nullptr;
    kivRadioButton* m_femaleButton = nullptr;
    kivPoint m_dropDownAt = {0, 0};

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
    unsigned m_frameCounter = 0;
    CAnimPlayer m_player;
    int32_t m_playerPose = 0;
    int32_t m_playerHead = 0;
    int32_t m_playerFacing = 0;

    // Layout.
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_headCellWidth = 0;
    int m_headCellHeight = 0;
    float m_displayScale = 2.0f;
    float m_figureScale = 2.0f;
    float m_headPreviewScale = 3.0f;
    kivRect m_mainBox = {0, 0, 0, 0};
    kivRect m_headBox = {0, 0, 0, 0};
    kivRect m_animBox = {0, 0, 0, 0};
    kivRect m_slotBox[kAnimMaxFrames] = {};
    kivPoint m_hGuide = {-1, -1};  // handle top-left; placed once
    kivPoint m_vGuide = {-1, -1};
    PaletteLayout m_palette1;
    PaletteLayout m_palette2;
    PaletteLayout m_headPalette;
    int m_palette1Page = 0;
    int m_palette2Page = 0;
    int m_frameCount = 0;
    int m_visibleSlots = 0;
    int m_shownSlots = 0;
    int m_editSlots = 0;
    int m_framePose[kAnimMaxFrames] = {};
    int m_frameHead[kAnimMaxFrames] = {};
    int m_frameFacing[kAnimMaxFrames] = {};

    // Selection and drags.
    int m_selectedFrame = -1;
    bool m_headSelected = false;
    bool m_bodySelected = false;
    bool m_headPreviewSelected = false;
    bool m_draggingHead = false;
    bool m_draggingBody = false;
    bool m_draggingHeadPreview = false;
    bool m_draggingHGuide = false;
    bool m_draggingVGuide = false;
    kivPoint m_press = {0, 0};
    kivPoint m_pointer = {0, 0};
    int m_dragPalette = kNoPalette;
    int m_dragItem = -1;
    bool m_dropValid = false;
    int m_dropSlot = -1;
    bool m_dropInsert = false;

    std::vector<int> m_sorted;
    std::vector<int> m_listPosition;  // record id -> position in the sorted list
    std::string m_bodySetText;
    std::string m_headSetText;
    std::string m_playModeText;
    std::string m_speedText;
};
