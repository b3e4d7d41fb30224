#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"
#include "world/WorldPoint.h"

class CIslandEvent;
class CVillager;
class kivButton;
class kivFont;

// Shows one island event modally: the letter frame for a mail event, the house frame
// with the villager's small figure for a house event. A choice event first offers its
// two answers; the chosen answer's result replaces the description and OK follows. OK
// applies the event's effects exactly once; a dialog that ends any other way (the game
// mode changes under it) applies nothing. Keys and clicks outside the buttons do nothing.
class CIslandEventDialog : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kChoiceAId = 2;
    static constexpr int kChoiceBId = 3;
    static constexpr int kTextSize = 2000;
    static constexpr int kTextWidth = 432;
    static constexpr int kWidth = 512;

    explicit CIslandEventDialog(CIslandEvent* event);
    ~CIslandEventDialog() override;

    bool OnMouse(int, int, int) override { return false; }
    bool OnKey(int, int, int) override { return false; }
    bool OnSystem(int message, int parameter) override;
    void DrawOverlay() override {}
    uint32_t GetResult() override { return 0; }
    void DrawContent() override;

    // False for a choice event without a villager: such a dialog must not be shown.
    bool IsReady() const { return m_ready; }
    void FormatEventText(int stringId);

    const char* GetTitle() const { return m_title; }
    const char* GetText() const { return m_text; }
    WorldPoint GetTitlePoint() const { return m_titlePoint; }
    WorldPoint GetTextPoint() const { return m_textPoint; }
    WorldPoint GetPortraitPoint() const { return m_portraitPoint; }
    int GetChoice() const { return m_choice; }
    bool IsApplied() const { return m_applied; }
    kivButton* GetButton(int id) const;
    // The width and height asked of the frame (the frame may round them up).
    int GetLayoutHeight() const { return m_layoutHeight; }

private:
    int LineHeight() const;
    int Measure(const char* text) const;
    void PlacePortraitAndText(int lineHeight);
    void LayoutPlain(int lineHeight);
    bool LayoutChoices(int lineHeight);
    void Choose(int choice);
    void Confirm();

    bool m_ready = false;
    CIslandEvent* m_event;  // not owned
    bool m_mail = false;
    bool m_choices = false;
    const char* m_title = "";
    char m_text[kTextSize] = {};
    kivFont* m_font = nullptr;
    uint32_t m_textColour = 0xFFFFFFFFu;
    CVillager* m_villager = nullptr;
    CVillager* m_secondVillager = nullptr;
    int m_portraitPose = 0;
    WorldPoint m_portraitPoint;
    WorldPoint m_titlePoint;
    WorldPoint m_textPoint;
    int m_choice = 0;
    bool m_chosen = false;
    bool m_applied = false;
    int m_layoutHeight = 0;
    std::unique_ptr<kivButton> m_ok;
    std::unique_ptr<kivButton> m_choiceA;
    std::unique_ptr<kivButton> m_choiceB;
};
