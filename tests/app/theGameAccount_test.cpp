// The game's own account of itself, which the end-to-end checks wait on before they send
// input: a box that fades in or out is named as fading and the game is not ready; the
// input that arrives is counted; every shown frame rewrites the file whole.
#include "app/theGameAccount.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/kivDrawWatcher.h"
#include "engine/kivEventManager.h"
#include "engine/kivImage.h"
#include "engine/kivTextControl.h"
#include "engine/kivTiledBackground.h"
#include "engine/kivTiledDialog.h"
#include "tests/engine/kivControlTestSupport.h"
#include "tests/engine/kivTextCatcher.h"
#include "world/CInventoryBar.h"

namespace {

class AccountDialog : public kivTiledDialog {
public:
    explicit AccountDialog(kivImageGrid* grid) : kivTiledDialog(true) { CreateFrame(grid, 100, 60); }
    uint32_t GetResult() override { return 0; }
    void DrawContent() override {}
};

// The value of one "key value" line of the account.
std::string Field(const std::string& account, const std::string& key) {
    std::istringstream lines(account);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + " ", 0) == 0) return line.substr(key.size() + 1);
    return "<none>";
}

class GameAccountTest : public kivtest::ControlTest {
protected:
    static std::string ReadWhole(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void SetUp() override {
        ControlTest::SetUp();
        if (IsSkipped()) return;
        kivTiledBackground::SetInsets(0, 0);
        WriteGridBmp("frame.bmp", 3, 3, 16, 16, std::vector<Uint32>(9, 0x404040u));
        grid = std::make_unique<kivImageGrid>("frame.bmp", 3, 3);
        parent.SetActive(true);
    }
    void TearDown() override {
        theGameAccount::Stop();
        unsetenv("KIV_ACCOUNT");
        g_inventoryBar.Reset();
        parent.SetActive(false);
        grid.reset();
        ControlTest::TearDown();
    }
    // A box opened over the parent and faded in whole.
    void ShowFully(AccountDialog& box) {
        box.SetParent(&parent, false);
        box.SetActive(true);
        for (int i = 0; i < kivTiledDialog::kFadeSteps; ++i) box.Update();
    }
    // A box shown, then ended: one step into its fade-out.
    void LeaveFadingOut(AccountDialog& box) {
        ShowFully(box);
        box.EndDialog();
        box.Update();
    }
    std::unique_ptr<kivImageGrid> grid;
    kivtest::NoteScene parent;
};

TEST_F(GameAccountTest, ABoxIsNotReadyForInputWhileItFadesInOrOut) {
    AccountDialog box(grid.get());
    box.SetParent(&parent, false);
    box.SetActive(true);
    struct Step {
        int updates;
        const char* scenesStart;
        const char* ready;
    };
    // The fade takes ten updates each way; the box is ready only in between.
    const Step steps[] = {{0, "AccountDialog:in", "0"}, {9, "AccountDialog:in", "0"}, {1, "AccountDialog:shown", "1"}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.updates; ++i) box.Update();
        const std::string account = theGameAccount::Describe();
        EXPECT_NE(Field(account, "scenes").find(step.scenesStart), std::string::npos) << account;
        EXPECT_EQ(Field(account, "ready"), step.ready) << account;
    }
    box.EndDialog();
    box.Update();
    std::string account = theGameAccount::Describe();
    EXPECT_NE(Field(account, "scenes").find("AccountDialog:out"), std::string::npos) << account;
    EXPECT_EQ(Field(account, "ready"), "0");
    for (int i = 0; i < kivTiledDialog::kFadeSteps; ++i) box.Update();
    box.SetActive(false);
    account = theGameAccount::Describe();
    EXPECT_EQ(Field(account, "scenes").find("AccountDialog"), std::string::npos) << account;
    EXPECT_EQ(Field(account, "ready"), "1");
}

TEST_F(GameAccountTest, ABoxLeftFadingUnderAModalOneDoesNotHoldTheInput) {
    AccountDialog under(grid.get());
    LeaveFadingOut(under);
    // A modal box opened on top stops the input; the one under it no longer updates.
    AccountDialog top(grid.get());
    ShowFully(top);
    mgr()->SetStop(&top);
    const std::string account = theGameAccount::Describe();
    EXPECT_NE(Field(account, "scenes").find("AccountDialog:shown (anonymous namespace)::AccountDialog:out"),
              std::string::npos)
        << account;
    EXPECT_EQ(Field(account, "ready"), "1");
    top.SetActive(false);
    under.SetActive(false);
}

// The game menu ends itself and opens the settings modally over the house: the menu,
// frozen in its fade-out, waits behind them. Input goes to the settings once they are
// shown, and only a box that stops input covers what lies behind it.
TEST_F(GameAccountTest, ABoxFrozenInItsFadeBehindAShownModalBoxDoesNotHoldInput) {
    AccountDialog behind(grid.get());
    LeaveFadingOut(behind);
    AccountDialog front(grid.get());
    front.SetParent(&parent, false);
    front.SetActive(true);
    EXPECT_EQ(Field(theGameAccount::Describe(), "ready"), "0") << "the front box fades in";
    for (int i = 0; i < kivTiledDialog::kFadeSteps; ++i) front.Update();
    std::string account = theGameAccount::Describe();
    const std::string scenes = Field(account, "scenes");
    ASSERT_NE(scenes.find("AccountDialog:out"), std::string::npos) << account;
    EXPECT_LT(scenes.find("AccountDialog:shown"), scenes.find("AccountDialog:out")) << "the shown box in front";
    EXPECT_EQ(Field(account, "ready"), "0") << "input may still pass the front box to the fading one";
    mgr()->SetStop(&front);
    EXPECT_EQ(Field(theGameAccount::Describe(), "ready"), "1") << "the front box stops input";
    front.SetActive(false);
    behind.SetActive(false);
}

TEST_F(GameAccountTest, EveryShownFrameWritesTheAccountWithTheInputTakenSoFar) {
    const std::string path = root + "/account.txt";
    setenv("KIV_ACCOUNT", path.c_str(), 1);
    ASSERT_TRUE(theGameAccount::StartFromEnvironment());
    kivEngineEvent key;
    key.kind = kivEngineEvent::Key;
    key.type = kivKey_Char;
    key.a = key.b = 'd';
    kivEngineEvent press;
    press.kind = kivEngineEvent::Mouse;
    press.type = kivMouse_LeftDown;
    mgr()->Dispatch(key);
    mgr()->Dispatch(press);
    screen->EndFrame();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(Field(text.str(), "input"), "0 1 0 1") << text.str();
    EXPECT_EQ(Field(text.str(), "frame"), "1");
}

// A run killed while it wrote its account leaves the half-written file under a fresh
// name beside it; the next run's start removes it, and each frame leaves nothing there.
TEST_F(GameAccountTest, WhatAKilledRunLeftBesideTheAccountGoesAtTheStart) {
    const std::string path = root + "/account.txt";
    const std::string left = path + ".tmp.Ab12Cd";
    ASSERT_TRUE(kivtest::WriteText(left, "frame 9"));
    ASSERT_TRUE(kivtest::WriteText(root + "/other.txt.tmp.Ab12Cd", "not the account's"));
    setenv("KIV_ACCOUNT", path.c_str(), 1);
    ASSERT_TRUE(theGameAccount::StartFromEnvironment());
    EXPECT_FALSE(std::filesystem::exists(left));
    screen->EndFrame();
    screen->EndFrame();
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename();
        if (name.rfind("account.txt", 0) == 0) beside.push_back(name);
    }
    EXPECT_EQ(beside, std::vector<std::string>{"account.txt"});
    EXPECT_TRUE(std::filesystem::exists(root + "/other.txt.tmp.Ab12Cd"));
}

// Held, the file stays as it was however the frames change, and nothing listens to what
// is drawn (the held game draws as a player's does); let go, the account is written again
// from the first frame whose texts were heard whole, with what it missed.
TEST_F(GameAccountTest, AHeldAccountIsNotWrittenAndIsWrittenAgainOnceLetGo) {
    const std::string path = root + "/account.txt";
    setenv("KIV_ACCOUNT", path.c_str(), 1);
    ASSERT_TRUE(theGameAccount::StartFromEnvironment());
    auto read = [&] { return ReadWhole(path); };
    kivEngineEvent key;
    key.kind = kivEngineEvent::Key;
    key.type = kivKey_Char;
    key.a = key.b = 'd';
    screen->EndFrame();
    ASSERT_EQ(Field(read(), "frame"), "1");
    std::raise(SIGUSR1);
    mgr()->Dispatch(key);
    screen->EndFrame();
    EXPECT_FALSE(kivDrawListener::AnyoneListens()) << "the held account still listens to the draws";
    screen->DrawText("Drawn while held", 10, 10, kivColour_White);
    screen->EndFrame();
    EXPECT_EQ(Field(read(), "frame"), "1");
    EXPECT_EQ(Field(read(), "input"), "0 0 0 0");
    // Let go while a frame draws: that frame's texts were not all heard.
    screen->DrawText("Drawn before the letting go", 10, 10, kivColour_White);
    std::raise(SIGUSR2);
    screen->DrawText("Drawn after it", 10, 40, kivColour_White);
    screen->EndFrame();
    EXPECT_EQ(Field(read(), "frame"), "1") << "written from a frame whose texts were half heard";
    screen->DrawText("Heard whole", 10, 10, kivColour_White);
    screen->EndFrame();
    EXPECT_EQ(Field(read(), "frame"), "5");
    EXPECT_EQ(Field(read(), "input"), "0 0 0 1");
    EXPECT_EQ(Field(read(), "drawn"), "Heard whole");
}

// A bag used from the tray shows as one fewer in its slot at once, and the hand still
// carries the rest: a check waits on this between presses.
TEST_F(GameAccountTest, TheTrayCountsWhatIsLeftAndNamesWhatTheHandCarries) {
    g_inventoryBar.Reset();
    ASSERT_TRUE(g_inventoryBar.AddItem(24, 2));  // slot 3
    const int slotMiddle = 3 * CInventoryBar::kSlotHeight + 30;
    EXPECT_EQ(Field(theGameAccount::Describe(), "carried"), "0");
    ASSERT_TRUE(g_inventoryBar.OnMouseDown(20, slotMiddle));
    EXPECT_EQ(Field(theGameAccount::Describe(), "carried"), "24") << "taken from its slot";
    g_inventoryBar.OnMouseDown(400, 300);  // out over the house
    g_inventoryBar.ConsumeDraggedItem();
    const std::string account = theGameAccount::Describe();
    const std::string tray = Field(account, "tray");
    EXPECT_NE(tray.find(" 24:1 "), std::string::npos) << tray;
    EXPECT_EQ(std::count(tray.begin(), tray.end(), ':'), CInventoryBar::kSlots) << tray;
    EXPECT_EQ(Field(account, "carried"), "24") << account;
}

TEST_F(GameAccountTest, TheTextsAreTheScreensLabelsAndFieldsOnOneLineAndNoDialogs) {
    kivTextControl label(&parent, 10, 10, "Salary 12/day.\n384 in bank", kivAlign_Left, nullptr, 1.0f);
    kivTextControl field(&parent, 7, 10, 40, "Quill", nullptr, kivAlign_Left, true, 1.0f);
    parent.AddChild(&label);
    parent.AddChild(&field);
    AccountDialog box(grid.get());
    box.SetParent(&parent, false);
    box.SetActive(true);
    kivTextControl question(&box, 10, 10, "Leave?", kivAlign_Left, nullptr, 1.0f);
    box.AddChild(&question);
    const std::string texts = Field(theGameAccount::Describe(), "texts");
    EXPECT_NE(texts.find("Salary 12/day. 384 in bank"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Quill"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("Leave?"), std::string::npos) << texts;
    // The field line is there only while a field takes keys.
    EXPECT_EQ(Field(theGameAccount::Describe(), "field"), "<none>");
    field.StartEditing();
    EXPECT_EQ(Field(theGameAccount::Describe(), "field"), "Quill");
    box.RemoveChild(&question);
    box.SetActive(false);
    parent.RemoveChild(&field);
    parent.RemoveChild(&label);
}

// What the window says is what the frame shown drew, in the order drawn, whatever control
// or page drew it; a frame that draws it no more takes it away.
TEST_F(GameAccountTest, TheDrawnTextsAreWhatTheLastShownFrameDrew) {
    const std::string path = root + "/account.txt";
    setenv("KIV_ACCOUNT", path.c_str(), 1);
    ASSERT_TRUE(theGameAccount::StartFromEnvironment());
    auto read = [&] { return ReadWhole(path); };
    screen->DrawText("Leaves & Nuts:", 10, 10, kivColour_White);
    screen->DrawJustifiedText("Two\nlines", 10, 40, 200, kivColour_White, nullptr, false);
    screen->DrawText("off the window", 5000, 10, kivColour_White);
    EXPECT_EQ(Field(theGameAccount::Describe(), "drawn"), "") << "nothing shown before the frame ends";
    screen->EndFrame();
    EXPECT_EQ(Field(read(), "drawn"), "Leaves & Nuts: | Two lines");
    screen->DrawText("0 of 12", 10, 10, kivColour_White);
    screen->EndFrame();
    EXPECT_EQ(Field(read(), "drawn"), "0 of 12");
    screen->EndFrame();
    EXPECT_EQ(Field(read(), "drawn"), "");
}

// A tool that judges the screens may listen from before the account starts: both hear
// every text, and the drawn line is not left empty.
TEST_F(GameAccountTest, TheDrawnLineKeepsItsTextsWhileAnotherToolListens) {
    kivtest::TextCatcher tool;
    tool.Listen();
    const std::string path = root + "/account.txt";
    setenv("KIV_ACCOUNT", path.c_str(), 1);
    ASSERT_TRUE(theGameAccount::StartFromEnvironment());
    screen->DrawText("0 of 12", 10, 10, kivColour_White);
    screen->EndFrame();
    tool.StopListening();
    EXPECT_EQ(Field(ReadWhole(path), "drawn"), "0 of 12");
    EXPECT_TRUE(tool.Has("0 of 12"));
}

}  // namespace
