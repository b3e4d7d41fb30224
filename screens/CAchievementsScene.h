#pragma once
#include <memory>
#include <vector>

#include "engine/kivScene.h"
#include "screens/CFlingScroll.h"
#include "screens/CSceneSingleton.h"

class kivButton;
class kivTextControl;

// The goals screen (mode 10): every achievement on a panel of its own in one list that is
// dragged and flung. The list stays where it was between visits.
class CAchievementsScene : public kivScene, public CSceneSingleton<CAchievementsScene> {
public:
    static constexpr int kPanelHeight = 66;
    static constexpr int kListTop = 85;
    static constexpr int kListBottom = 768;
    static constexpr int kContentHeight = 93 * kPanelHeight + 28;
    static constexpr int kDoneId = 1;

    struct Panel {
        int achievement;
        int top;
    };

    CAchievementsScene();
    ~CAchievementsScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int type, int code, int character) override;
    bool OnSystem(int message, int parameter) override;
    void OnActivate(bool active) override;
    void Update() override;
    void Draw() override;
    void DrawOverlay() override {}

    // The panels that show at the current scroll position, top first.
    std::vector<Panel> VisiblePanels() const;
    const CFlingScroll& GetList() const { return m_list; }

private:
    int m_offsetX = 0;
    CFlingScroll m_list;
    std::unique_ptr<kivTextControl> m_title;
    std::unique_ptr<kivButton> m_done;
};
