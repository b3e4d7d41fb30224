#pragma once
#include <cstdint>
#include <memory>

#include "engine/kivTiledDialog.h"
#include "world/WorldPoint.h"

class CIslandEvent;
class kivButton;
class kivFont;

// Shows one community poll. An open poll offers its two answers; the chosen one is sent
// to the game service as opinion 1 or 2, and the reply (or the reason it failed) is
// shown with OK. A closed poll shows the shares of the vote, its verdict and the
// outcome, and OK applies the outcome to the family exactly once. Keys do nothing. A
// dialog that goes away before its vote reply has come cancels the request.
class CCommunityEventDialog : public kivTiledDialog {
public:
    static constexpr int kOkId = 1;
    static constexpr int kChoiceAId = 2;
    static constexpr int kChoiceBId = 3;
    static constexpr int kTextSize = 2000;
    static constexpr int kTextWidth = 432;
    static constexpr int kWidth = 512;

    // The vote's shares in whole percent. A total of 0 or less gives 0 and 0; negative
    // votes count as none; each share stays within 0..100.
    struct Shares {
        int yes = 0;
        int no = 0;
        bool passed = false;
    };
    static Shares ComputeShares(int32_t totalVotes, int32_t votes1);
    // Only results 1 and 2 close a poll; anything else is shown as still open.
    static bool IsClosedResult(int32_t result) { return result == 1 || result == 2; }

    CCommunityEventDialog(int32_t type, int32_t pollId, int32_t result, int32_t totalVotes, int32_t votes1,
                          int32_t votes2);
    ~CCommunityEventDialog() override;

    bool OnMouse(int, int, int) override { return false; }
    bool OnKey(int, int, int) override { return false; }
    bool OnSystem(int message, int parameter) override;
    void DrawOverlay() override {}
    uint32_t GetResult() override { return 0; }
    void DrawContent() override;

    // The vote callback given to the game service; context is the dialog.
    static void OnVoteResult(const char* failureLine, void* context);
    void SetText(int stringId);

    const char* GetTitle() const { return m_title; }
    const char* GetText() const { return m_text; }
    bool IsClosedPoll() const { return m_closed; }
    int GetOpinion() const { return m_opinion; }
    bool IsApplied() const { return m_applied; }
    kivButton* GetButton(int id) const;
    int GetLayoutHeight() const { return m_layoutHeight; }
    WorldPoint GetTitlePoint() const { return m_titlePoint; }
    WorldPoint GetTextPoint() const { return m_textPoint; }

private:
    int Measure(const char* text) const;
    void LayoutClosed(int lineHeight, int32_t totalVotes, int32_t votes1);
    void LayoutOpen(int lineHeight);
    void Choose(int opinion);
    void ShowVoteReply(const char* failureLine);
    void Confirm();

    int32_t m_pollId;
    int32_t m_result;
    bool m_closed;
    CIslandEvent* m_event;  // not owned
    const char* m_title = "";
    char m_text[kTextSize] = {};
    kivFont* m_font = nullptr;
    uint32_t m_colour = 0xFFFFFFFFu;
    int m_opinion = 0;
    bool m_voting = false;   // a vote went out and its reply has not come
    bool m_replied = false;
    bool m_confirmed = false;
    bool m_applied = false;
    WorldPoint m_titlePoint;
    WorldPoint m_textPoint;
    int m_layoutHeight = 0;
    std::unique_ptr<kivButton> m_ok;
    std::unique_ptr<kivButton> m_choiceA;
    std::unique_ptr<kivButton> m_choiceB;
};
