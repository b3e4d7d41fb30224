#pragma once

#include "services/theSoundBank.h"
#include "services/theStringIds.h"
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

class kivRecordStream;
class kivScene;

// What a tip dialog is built from.
struct TipDialogRequest {
    int32_t tip;
    int32_t a;       // arrow direction
    int32_t b;       // target x
    int32_t c;       // target y
    uint8_t marker;  // the target is a world point shown by the house overlay
};

// Calls from the tip manager into subsystems wired up at start-up. Unset links answer
// neutrally: the dialog runs through theTipDialog, nobody is deselected, tip 2009 may
// always be shown, and the player's hand counts as empty.
struct theTipManagerLinks {
    static theTipManagerLinks& Get();
    void Clear() { *this = theTipManagerLinks(); }

    // Shows the dialog modally over the parent and answers its result.
    std::function<int(const TipDialogRequest& request, kivScene* parent)> showDialog;
    std::function<void()> deselectAllVillagers;
    // A working woman and a working man are home and nobody is doing activity 122.
    std::function<bool()> canShowCareerTip;
    // The player holds something (a villager, a pet, a house object, a tool-tray item):
    // a tip that comes due now waits until it is put down.
    std::function<bool()> handIsFull;
};

// The game's tips: the tutorial's alternating instructions (odd ids 1985..2011) and
// confirmations (even ids 1986..2012), the stand-alone tips, and a small queue of tips
// requested for the screens (contexts are game modes; 0 is the main screen).
//
// Game thread only.
class theTipManager {
public:
    static constexpr int kFirstTip = 1984;
    static constexpr int kLastTip = eTipYouLose;
    static constexpr int kTipCount = kLastTip - kFirstTip + 1;  // 54
    static constexpr int kQueueSize = 10;
    static constexpr int kFirstInstruction = eTTipInstruct1;
    static constexpr int kLastInstruction = eTTipInstruct27;
    static constexpr int kLastConfirmation = eTTipInfo28;
    static constexpr int kEndOfFamilyTip = eTipYouLose;
    static constexpr int kCareerTip = eTTipInstruct25;
    static constexpr int kPayingTip = eTTipStandAloneFinal;
    static constexpr int kPayingTipCoins = 100;
    static constexpr int kStepCoins = 25;
    static constexpr int kTipSound = eSound_Tap;
    static constexpr size_t kRecordSize = 32;
    static constexpr size_t kCurrentTipOffset = kTipCount * kRecordSize;  // 1728
    static constexpr size_t kBlockSize = kCurrentTipOffset + 4;          // 1732

    struct TipRecord {
        uint8_t shown = 0;
        uint32_t flags = 0;  // bit 0: deselect every villager first
        int32_t a = 0;
        int32_t b = 0;
        int32_t c = 0;
        uint8_t marker = 0;
        int32_t focusX = 0;  // world point the camera jumps to; (0, 0) none
        int32_t focusY = 0;
    };
    struct QueueEntry {
        int32_t context = -1;  // -1 free
        int32_t tip = 0;
    };

    static theTipManager& Get();

    // Plugs the tips into the game state's family record and answers the tip-layout link.
    // Start-up.
    static void ConnectToGame();

    theTipManager();

    void RequestTip(int tip, int context, bool force);
    int ShowNextTip(int context, kivScene* parent);
    // The tip a pick-up asks for, when it waits for the house: it speaks of the villager in
    // hand, so it alone comes while the hand is full. The tip shown, or -1.
    int ShowPickUpTip(kivScene* parent);
    int ShowTip(int tip, kivScene* parent);
    void SkipTutorial(bool all);
    void ReplayCurrentTip();
    bool HasPendingTip(int context) const;
    static bool IsFollowUpTip(int tip);
    bool IsShown(int tip) const;
    void MarkShown(int tip);
    bool IsShowingTip() const { return m_showing != 0; }
    int GetCurrentTip() const { return m_currentTip; }
    int GetLastShownTip() const { return m_lastShown; }
    void SetTipLayout(int tip, uint32_t flags, int a, int b, int c, int marker, int focusX, int focusY);
    const TipRecord* GetRecord(int tip) const;
    const QueueEntry& GetQueueEntry(int index) const { return m_queue[index]; }

    void Reset();
    static bool Check(std::span<const uint8_t> block);
    bool Load(std::span<const uint8_t> block);
    bool Save(std::span<uint8_t> block) const;

private:
    struct Saved {
        TipRecord records[kTipCount];
        int32_t currentTip;
    };
    static void Transfer(kivRecordStream& s, Saved& saved);
    static bool Decode(std::span<const uint8_t> block, Saved& out);
    static bool IsTip(int tip) { return tip >= kFirstTip && tip <= kLastTip; }
    static bool IsConfirmation(int tip) { return tip >= eTTipInfo2 && tip <= kLastConfirmation && tip % 2 == 0; }
    TipRecord& Record(int tip) { return m_records[tip - kFirstTip]; }
    void ApplyBuiltInLayouts();
    bool ConditionHolds(int tip) const;
    bool MayShowNow() const;
    int TakeQueued(int context);
    int RunDialog(int tip, kivScene* parent);
    void FindCurrentTip();
    void ChainTutorial(bool pay);

    TipRecord m_records[kTipCount];
    QueueEntry m_queue[kQueueSize];
    uint8_t m_showing = 0;
    int32_t m_currentTip = -1;
    int32_t m_lastShown = -1;
    // The instruction whose step has been paid for; a later chain to the same step
    // requests it again without paying again. Not saved: a load re-requests for free.
    int32_t m_paidInstruction = -1;
};
