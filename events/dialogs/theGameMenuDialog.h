#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/kivTiledDialog.h"

class kivButton;
class kivImage;
class kivImageStrip;
class kivTextControl;

// What the game menu asks of screens built elsewhere. An empty link does nothing.
struct theGameMenuLinks {
    static theGameMenuLinks& Get();
    void Clear() { *this = theGameMenuLinks(); }

    std::function<void(kivScene* parent)> showOptions;  // runs the options dialog modally
};

// The in-game menu of the house: eight picture buttons in two rows (Settings, Goals,
// Family, Exit, Help, Upgrades!, Store, Collections) and a close button. A picture
// button leaves the house for its screen, or opens the settings over the menu.
class theGameMenuDialog : public kivTiledDialog {
public:
    // Button ids.
    static constexpr int kSettings = 0;
    static constexpr int kGoals = 1;
    static constexpr int kFamily = 2;
    static constexpr int kStore = 3;
    static constexpr int kExit = 4;
    static constexpr int kHelp = 5;
    static constexpr int kUpgrades = 6;
    static constexpr int kCollections = 7;
    static constexpr int kClose = 16;
    static constexpr int kEntriesPerPage = 8;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 448;

    theGameMenuDialog(int page, int dialogStyle);
    ~theGameMenuDialog() override;

    bool OnMouse(int, int, int) override { return false; }
    bool OnSystem(int message, int parameter) override;
    uint32_t GetResult() override { return static_cast<uint32_t>(m_result); }
    void DrawContent() override;

    // The common exit of the picture buttons: fade out, the sound, the new mode, and
    // the selected villager remembered for the return to the house.
    void CloseWithMode(int mode, int sound);

    kivButton* GetButton(int id) const;

private:
    int32_t m_firstEntry = 0;
    kivImage* m_tile = nullptr;
    kivImageStrip* m_icons[kEntriesPerPage] = {};
    int32_t m_result = 0;
    std::unique_ptr<kivButton> m_close;
    std::vector<std::unique_ptr<kivButton>> m_buttons;
    std::vector<std::unique_ptr<kivTextControl>> m_labels;
};
