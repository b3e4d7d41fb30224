#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/kivScene.h"

class kivButton;
class kivDialog;
class kivImage;
class kivTextControl;
class theGameState;

// What the menu asks of subsystems outside the screens. An empty link does nothing.
struct theMenuSceneLinks {
    static theMenuSceneLinks& Get();
    void Clear() { *this = theMenuSceneLinks(); }

    std::function<void(kivScene* menu)> serveNews;  // update the news, then show one waiting message
};

// The title screen (mode 1): Play or Continue, Start Over, Quit, the players (Manage
// Games or a click on the player's name), menu music, server news, and butterflies that
// follow a held pointer. Built once by the game and kept for the whole run.
class theMenuScene : public kivScene {
public:
    // Control ids.
    static constexpr int kPlay = 1;
    static constexpr int kManageGames = 2;
    static constexpr int kQuit = 5;
    static constexpr int kStartOver = 6;
    static constexpr int kPlayerName = 7;
    // Hover states.
    static constexpr int kHoverNone = 0;
    static constexpr int kHoverPlay = 1;
    static constexpr int kHoverQuit = 5;
    static constexpr int kHoverPlayer = 6;
    static constexpr uint32_t kIdleSeconds = 7;
    static constexpr int kDistributorLength = 29;
    // The ribbon and plate of the player's name, from the title picture's left edge; shown
    // only with the name.
    static constexpr kivRect kNameBanner = {249, 299, 776, 342};
    static constexpr const char* kNameBannerFile = "MenuNameBanner.png";

    theMenuScene();
    ~theMenuScene() override;

    bool OnMouse(int type, int x, int y) override;
    bool OnKey(int /*type*/, int /*code*/, int /*character*/) override { return false; }
    bool OnSystem(int message, int parameter) override;
    void Draw() override;
    void DrawOverlay() override;
    void Update() override;
    void OnActivate(bool active) override;

    // Shows the current family's name (and the Manage Games button) while a slot is
    // current, and hides both when none is.
    void RefreshPlayerName();

    // Tests listen to the sounds here; the default plays them through the sound bank.
    void SetSoundPlayer(std::function<void(int id)> player) { m_playSound = std::move(player); }

    int GetHoverState() const { return m_hover; }
    uint32_t GetIdleDeadline() const { return m_idleDeadline; }
    bool IsPointerHeld() const { return m_held; }
    kivButton* GetButton(int id) const;
    kivTextControl* GetPlayerNameField() const { return m_playerName.get(); }
    kivTextControl* GetVersionLabel() const { return m_version; }
    // "Version 1.1.1, " and the distributor kiv.ini names: the version label's text.
    static std::string VersionText();
    bool IsChild(int id) const { return FindChild(id) != nullptr; }
    // The Play button's label: Continue once the current family has been started.
    const char* GetPlayLabel() const;
    // What the butterflies pass behind: the shown controls and the name's banner.
    std::vector<kivRect> GetButterflyCover() const;
    int PictureLeft() const;

private:
    void UpdateHover(int x, int y);
    void FollowPointer(int x, int y);
    bool Play(bool startOver);
    bool ManageGames();
    void CoverManageGames(kivDialog* dialog);
    void RefreshPlayLabel();
    void PlaySound(int id);
    uint32_t Now() const;
    bool HasCurrentSlot() const;

    theGameState* m_state;
    uint32_t m_idleDeadline;
    bool m_held = false;
    int m_x0;
    int m_targetX = 0, m_targetY = 0;
    int m_hover = kHoverNone;
    kivButton* m_play = nullptr;       // children: deleted with the others
    kivButton* m_startOver = nullptr;
    kivButton* m_quit = nullptr;
    kivTextControl* m_version = nullptr;
    kivTextControl* m_notice = nullptr;
    std::unique_ptr<kivButton> m_manageGames;        // owned: not always a child
    std::unique_ptr<kivTextControl> m_playerName;    // owned: not always a child
    kivImage* m_background = nullptr;
    std::unique_ptr<kivImage> m_nameBanner;  // null without its picture: the name stands alone
    std::function<void(int id)> m_playSound;
};
