#pragma once
#include <memory>

#include "engine/kivScene.h"
#include "screens/CSceneSingleton.h"
#include "screens/CStoryPlayer.h"

class kivButton;
class kivTextControl;

// The story screen (mode 9): the story player's pages with Skip All, OK and the "click"
// caption. When the story ends the first family goes to the adoption screen and the
// family's identity stamp is written, so the menu's Play goes to the house from then on.
class CStoryScene : public kivScene, public IStoryHost, public CSceneSingleton<CStoryScene> {
public:
    static constexpr int kSkipButton = 0;
    static constexpr int kOkButton = 1;

    CStoryScene();
    ~CStoryScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int /*type*/, int /*code*/, int /*character*/) override { return false; }
    bool OnSystem(int message, int parameter) override;
    void Draw() override;
    void Update() override;
    void OnActivate(bool active) override;

    // IStoryHost
    void ShowOkButton() override;
    void HideSkipButton() override;
    void ShowCaption() override;
    void HideCaption() override;
    void FinishStory() override;

    kivButton* GetSkipButton() const { return m_skip.get(); }
    kivButton* GetOkButton() const { return m_ok.get(); }
    kivTextControl* GetCaption() const { return m_caption; }
    bool IsChild(int id) const { return FindChild(id) != nullptr; }
    bool IsCaptionShown() const { return m_captionShown; }

private:
    void EndStory();

    std::unique_ptr<kivButton> m_skip;
    std::unique_ptr<kivButton> m_ok;
    kivTextControl* m_caption = nullptr;  // a child; the scene deletes it
    bool m_okShown = false;
    bool m_captionShown = false;
    bool m_ending = false;
};
