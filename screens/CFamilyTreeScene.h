#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/kivScene.h"
#include "screens/CSceneSingleton.h"

class kivButton;
class kivTextControl;
struct CFamilyGeneration;
struct CFamilyMemberEntry;
namespace treeportrait {
struct Window;
}

// The modal dialogs the family tree runs over itself. The scene starts with the game's
// own dialogs; tests put stand-ins in their place.
struct CFamilyTreeDialogs {
    // The person's card; answers 0 when the note was stored.
    std::function<int(kivScene* parent, CFamilyMemberEntry& entry)> showCard;
    // "The Family Tree is full!": 0 Continue, anything else Not Yet.
    std::function<int(kivScene* parent)> askFullTree;
    // The new-generation tip with its arrow at a screen point.
    std::function<void(kivScene* parent, int x, int y)> showNewGenerationTip;

    static CFamilyTreeDialogs GameDialogs();
};

// The family tree (game mode 8): the generations of the family history in a vertically
// scrolling list, one row per generation with its two parents and up to six children
// as framed portraits, joined by a connector from a child to the same person heading
// the next generation. A click on a person opens the card; New Generation, offered
// while a parent is gone, hands the house to a child through the adoption scene.
class CFamilyTreeScene : public kivScene, public CSceneSingleton<CFamilyTreeScene> {
public:
    static constexpr int kDoneId = 1;
    static constexpr int kNewGenerationId = 2;
    static constexpr int kFullTree = 30;
    // Box size when the body sheet (image 497) is missing: the cell of the other body sheets.
    static constexpr int kDefaultCellWidth = 90;
    static constexpr int kDefaultCellHeight = 72;

    CFamilyTreeScene();
    ~CFamilyTreeScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void Draw() override;
    void Update() override;
    void OnActivate(bool active) override;

    void SetDialogs(CFamilyTreeDialogs dialogs) { m_dialogs = std::move(dialogs); }

    // Whether a person is at the point; the person's card has then been shown.
    bool HitTest(int x, int y);
    bool HitTestRow(int generation, int x, int y);
    void DrawRow(int generation, int x, int y);
    void DrawConnector(int generation, int x, int y);

    // Layout, in screen pixels (boxes relative to a row's top-left corner).
    const kivRect& GetListRect() const { return m_list; }
    const kivRect& GetParentBox() const { return m_parentBox; }
    const kivRect& GetChildBox() const { return m_childBox; }
    const kivRect& GetKnob() const { return m_knob; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetScroll() const { return m_scroll; }
    int GetMaxScroll() const { return m_maxScroll; }
    float GetVelocity() const { return m_velocity; }
    bool IsNewGenerationOffered() const { return m_newGenerationShown; }
    bool IsKnobShown() const { return m_maxScroll > 0; }

private:
    // The boxes of one generation's people, as the row draws them, with their entries.
    struct Person {
        kivRect box;
        int parent;  // 0 or 1 for a parent, -1 for a child
        int child;   // the child's index, -1 for a parent
    };
    int PeopleOfRow(const CFamilyGeneration& g, int x, int y, Person* out) const;
    void LayOutBoxes();
    void LayOutKnob();
    void ScrollTo(int position);
    void MoveKnobToScroll();
    void Glide();
    void ShowNewGeneration(bool shown);
    void StartNewGeneration();
    bool ClipToList(const kivRect& r);
    void DrawPersonFrame(int image, int x, int y, bool gone);
    void DrawPortrait(int anchorX, int anchorY, int gender, int bodyLook, int headLook, float scale);
    void DrawPortraitIn(const kivRect& box, const treeportrait::Window& window, const CFamilyMemberEntry& e);
    void DrawScrollBar();

    int m_x0 = 0;
    kivRect m_list = {0, 0, 0, 0};
    kivRect m_track = {0, 0, 0, 0};
    kivRect m_knob = {0, 0, 0, 0};
    int m_knobTravelEnd = 0;
    int m_scroll = 0;
    int m_maxScroll = 0;
    float m_velocity = 0.0f;
    bool m_listDrag = false;
    bool m_knobDrag = false;
    int m_knobGrab = 0;
    int m_lastY = 0;
    bool m_moved = false;
    kivRect m_parentBox = {0, 0, 0, 0};
    kivRect m_childBox = {0, 0, 0, 0};
    int m_rowHeight = 1;
    bool m_newGenerationShown = false;
    CFamilyTreeDialogs m_dialogs;
    std::unique_ptr<kivTextControl> m_title;
    std::unique_ptr<kivTextControl> m_subtitle;
    std::unique_ptr<kivButton> m_done;
    std::unique_ptr<kivButton> m_newGeneration;
};
