#pragma once

#include "services/theSoundBank.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class kivRecordStream;
class kivTiledBackground;

// One goal of the fixed table; row i has id i.
struct AchievementDef {
    int32_t id;
    int32_t goal;         // progress needed to unlock (1: a one-time deed)
    int32_t icon;         // image id (not drawn here)
    int32_t reserved;
    int32_t title;        // string id
    int32_t description;  // string id
    int32_t reward;       // coins paid at unlock; 0 means kDefaultReward
};

// The household's 93 goals: progress, unlocking with its cascade, the popup queue with
// its coin rewards, the panel drawing shared with the goals screen, and the goals' block
// of the family record.
//
// Game thread only.
class theAchievements {
public:
    static constexpr int kCount = 93;
    static constexpr int kDefaultReward = 25;
    static constexpr size_t kEntrySize = 12;
    static constexpr size_t kBlockSize = 3516;
    static constexpr size_t kUsedBytes = kCount * kEntrySize;  // the rest is kept as loaded
    static constexpr uint32_t kPopupMs = 3500;
    static constexpr uint32_t kFrameMs = 33;
    static constexpr uint32_t kFadeMs = 1000;
    static constexpr int kPopupSound = eSound_Gong;
    static constexpr int kHouseRepairedGoal = 57;

    // The table row of an id (row 0 for an id outside 0..92).
    static const AchievementDef& GetDef(int id);

    struct State {
        uint8_t unlocked = 0;
        int32_t progress = 0;
        uint32_t unlockTime = 0;  // game seconds
    };

    static theAchievements& Get();

    // Plugs the goals into the game state's family record and answers the progress
    // links of the other subsystems. Start-up.
    static void ConnectToGame();

    theAchievements();
    ~theAchievements();
    theAchievements(const theAchievements&) = delete;
    theAchievements& operator=(const theAchievements&) = delete;

    // Ids outside 0..92 are ignored.
    void AddProgress(int id, int amount);
    void Unlock(int id);
    void ResetProgress(int id);
    bool IsUnlocked(int id) const;
    int GetPercentComplete(int id) const;
    int GetProgress(int id) const;
    uint32_t GetUnlockTime(int id) const;
    static int GetReward(int id);  // coins actually paid (0 in the table pays 25)

    // New family: every goal locked at 0 (unlock times stay), the queue emptied.
    void Reset();
    // The family-record block. Check tells whether a block decodes; Load refuses any
    // other block and then changes nothing. Both keep the block's unused tail as read.
    static bool Check(std::span<const uint8_t> block);
    bool Load(std::span<const uint8_t> block);
    // Queued goals keep their rewards until their popups start.
    bool Save(std::span<uint8_t> block);
    // The family leaves memory (quit, another family, a new family): the rewards of goals
    // still waiting for their popups are paid into it silently, before its last save.
    void PayQueuedRewardsSilently();

    // Once per main-screen frame, and the overlay drawing of the main screen.
    void UpdatePopup();
    void DrawPopup();
    void DrawPanel(int x, int y, int id, bool withBackground, float alpha);
    void ReleasePanelBackground();

    // The pending-popup queue. A goal's reward is paid when its popup starts, and at once
    // for a goal that finds the queue full; clearing drops the waiting ones unpaid.
    void PushPending(int id);
    int PopPending();
    void ClearPending();
    int GetPending(int index) const;
    bool IsShowing() const { return m_showing != 0; }
    uint32_t GetPopupElapsed() const { return m_elapsed; }
    uint32_t GetPopupDuration() const { return m_duration; }
    int GetPopupOffsetX() const { return m_offsetX; }
    // Full while the popup shows, fading over its last second.
    float GetPopupAlpha() const;

private:
    struct Saved {
        State entries[kCount];
        uint8_t tail[kBlockSize - kUsedBytes];
    };
    static void Transfer(kivRecordStream& s, Saved& saved);
    static bool Decode(std::span<const uint8_t> block, Saved& out);
    static bool IsId(int id) { return id >= 0 && id < kCount; }
    static void Pay(int id);
    void PayQueuedRewards();
    void StartPopup(int id);
    void Sparkles();

    State m_entries[kCount];
    uint8_t m_tail[kBlockSize - kUsedBytes] = {};
    int32_t m_queue[kCount];
    uint8_t m_paid[kCount] = {};  // the queued goal's reward has been paid
    uint32_t m_elapsed = 0;
    uint32_t m_duration = 0;
    uint8_t m_showing = 0;
    int m_offsetX = 0;
    std::unique_ptr<kivTiledBackground> m_panelBackground;
};
