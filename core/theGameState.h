#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/theGameData.h"
#include "core/theGameInfo.h"
#include "engine/kivGameState.h"
#include "services/theStringIds.h"

class kivScene;

// The game's single state object: the engine configuration (title, screen, paths,
// save files), the family record saved in slots 1..5, the settings record saved in
// slot 0, and the run-time state every screen shares (game mode, selected villager,
// autosave time, the life-event and notification queues).
//
// Every subsystem keeps its live state in its own object and copies it into or out
// of its block of the family record when the family is saved or loaded. A subsystem
// plugs in by giving its part's hooks (SetPartHooks); a block without an owner is
// kept byte for byte as it was loaded.
//
// Threads: the game is single-threaded. Everything here, and everything that changes
// game state (money, food, clock, queues), runs on the game thread only; work that
// finishes on another thread posts a closure to kivGameThreadQueue.
class theGameState : public kivGameState, public theGameData, public theGameInfo {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kSplashMode = 2;
    static constexpr int kAutosaveSeconds = 120;
    static constexpr int kSpotReservations = 52;
    static constexpr int kLifeEventEntries = 21;  // the last always stays empty
    static constexpr int kUsableLifeEvents = 20;
    static constexpr int kLifeEventName = 26;     // 25 characters and the terminator
    static constexpr int kNotifications = 10;
    static constexpr uint32_t kRandomEventNotification = 3;
    static constexpr uint32_t kTrashFullCount = 20;
    static constexpr int kNewPlayerString = eNewPlayer;
    static constexpr int kFirstGameFlag = 8;
    static constexpr int kLastGameFlag = 19;

    // A subsystem's part in the family. check looks at a block read from a file and
    // must not change anything; load applies a block that passed every check; save
    // fills the block; reset starts a new family; afterLoad runs once all blocks are in;
    // leave settles what the family is still owed before its last save.
    struct FamilyPartHooks {
        std::function<void()> reset;
        std::function<bool(std::span<const uint8_t>)> check;
        std::function<void(std::span<const uint8_t>)> load;
        std::function<void(std::span<uint8_t>)> save;
        std::function<void()> afterLoad;
        std::function<void()> leave;
    };

    struct LifeEvent {
        int32_t kind = 0;  // 0 empty, 1 wedding, 2 birth, 3 promotion, 4 death, 5 college, 6 silent
        int32_t villager = -1;
        char name[kLifeEventName] = {};
        char secondName[kLifeEventName] = {};
    };

    // The singleton, created (and the settings loaded) on first use.
    static theGameState* GetInstance();
    // The singleton when it exists; never creates it.
    static theGameState* Peek();
    static void DestroyInstance();

    static void SetPartHooks(eFamilyPart part, FamilyPartHooks hooks);
    static const FamilyPartHooks& GetPartHooks(eFamilyPart part);
    static void RestoreDefaultPartHooks();

    // kivGameState
    const char* GetTitle() override { return "Kinhaven 2"; }
    const char* GetSaveFileBaseName() override { return "Kinhaven 2"; }
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int GetBitsPerPixel() override { return 32; }
    int GetGameMode() override { return m_gameMode; }
    bool IsWindowed() override { return fullScreen == 0; }
    // Slot 0 is the settings record, 1..5 the families. A family is decoded and
    // checked whole before anything changes: a failed load leaves the game as it was.
    //
    // A family file that exists but is refused (damaged) is replaced by its backup
    // (slot + 20) when that loads; the player is told once. When neither loads, the
    // slot is marked damaged and nothing is written into it until a new family is
    // chosen for it (ReleaseDamagedSlot). A refused settings file is kept aside as
    // "<file>.damaged".
    //
    // A file that is there but cannot be read (no permission, an I/O error) is not
    // damaged: what it holds is unknown. Its slot is marked unreadable, the player is
    // told once with the reason, and nothing writes over it for the rest of the run
    // (settings: the defaults are used in memory).
    bool LoadGame(int slot) override;
    // Refused for a slot marked damaged or unreadable; a failure leaves its reason in
    // GetLastSaveFailure.
    bool SaveGame(int slot) override;
    bool CheckRecord(int slot, const uint8_t* payload, uint32_t size) override;

    bool IsSlotDamaged(int slot) const;
    // Slot 0 (the settings) or 1..5.
    bool IsSlotUnreadable(int slot) const;
    // The player chose a new family for the slot: it may be written again (a damaged
    // file there is kept aside by the first save).
    void ReleaseDamagedSlot(int slot);
    // Why the last save (or the last SaveAll) failed, as a short text; empty after success.
    // Settings left alone because they could not be read do not make SaveAll fail: the
    // player was told when they could not be read.
    const std::string& GetLastSaveFailure() const { return m_lastSaveFailure; }

    // Notices for the player that wait to be shown (a damaged save restored or lost, a
    // file that cannot be read, a user folder that cannot be written, a failed save), in
    // the order they came; a text already waiting is not queued twice. The serial grows
    // with every notice, so a screen can tell a new one. GetPendingNotice is the oldest
    // (empty when none waits); ClearPendingNotice drops it once it has been shown.
    void SetPendingNotice(const std::string& text);
    const std::string& GetPendingNotice() const;
    uint32_t GetPendingNoticeSerial() const { return m_pendingNoticeSerial; }
    void ClearPendingNotice();

    void SetGameMode(int mode);
    int GetPreviousGameMode() const { return m_previousGameMode; }

    // Settings, then the current family; the next autosave is due 120 s later.
    bool SaveAll();
    // When the autosave time has come, encodes the settings and the family and starts
    // writing them on the save thread (Started); done runs on the game thread once they
    // are on disk (Saved) or not (Failed, with the reason, as SaveAll gives it).
    enum class eAutoSave { NotDue, Started, Saved, Failed };
    using AutoSaveDone = std::function<void(eAutoSave outcome, const std::string& failure)>;
    eAutoSave AutoSave(AutoSaveDone done = {});
    // Loads the settings and names the slots after the families that load; returns
    // whether a new player is needed (no family could be started).
    bool ScanSaveSlots();
    bool ChooseStartSlot();
    void ResetForNewGame();
    void SetDefaultOptions();
    void SetDefaultSettings();
    bool RestartFamily();
    // The family in memory is about to leave it (quit, another family, a new family):
    // every part settles its dues into the family, to be kept by the save that follows.
    void LeaveFamily();
    // False, and a log line, when the slot's file could not be removed; the backup
    // stays either way.
    bool DeleteSaveFile(int slot);
    // A new player in a free family slot: a fresh family under the name (at most 20
    // characters), the slot used and current, a paused game running again at the speed
    // it had, and everything saved.
    bool StartNewPlayer(int slot, const char* name);
    // The speed a new player starts with: a paused speed without its pause, 10 for none.
    static int32_t UnpausedSpeed(int32_t speed);
    bool IsSlotUsed(int slot) const { return slot >= 1 && slot <= kFamilySlots && slotUsed[slot - 1] != 0; }
    int GetScreenOffsetX() const { return (m_width - kWidth) / 2; }

    // The family record in memory form: decoding checks every field and every owned
    // block; applying hands the blocks to their owners.
    bool DecodeFamilyRecord(const uint8_t* payload, size_t size, theGameData& out) const;
    // Decode, check and apply a record held in memory (no container header).
    bool LoadFamilyRecord(const uint8_t* payload, size_t size);
    // Collects every owner's block and serialises the record (version 1001).
    std::vector<uint8_t> EncodeFamilyRecord();
    std::vector<uint8_t> EncodeSettingsRecord();

    // Catch-up: while set, money arrives without the coin sound.
    bool IsCatchingUp() const { return m_catchingUp; }
    void SetCatchingUp(bool on) { m_catchingUp = on; }

    // Life-event queue.
    void QueueLifeEvent(int kind, int villager, int otherVillager);
    int PopLifeEvent(kivScene* parent, bool peek);
    void ClearLifeEvents();
    const LifeEvent& GetLifeEvent(int index) const;
    // Notification queue.
    void PushNotification(uint32_t id);
    uint32_t PopNotification();
    bool HasNotification(uint32_t id) const;
    bool HasNotifications() const { return m_notifications[0] != 0; }
    void ClearNotifications();
    void ClearPendingMessages();
    // Household trash, streak and random-event timer.
    void AddTrash(int n);
    void EmptyTrash();
    uint32_t GetTrashCount() const { return household[eHousehold_Trash].value; }
    bool IsTrashFull() const { return household[eHousehold_Trash].flag != 0; }
    // The one-time malfunction flags 8..19 (false for any other number).
    bool IsGameFlagSet(int flag) const;
    void SetStreakFlagA();
    void SetStreakFlagB();
    void UpdateDailyStreak();
    void RearmRandomEventTimer();
    void CheckRandomEventTimer();

    // Run-time fields shared by the screens (not saved).
    int32_t resetMarker = 0;  // -1 after a new-game reset
    int32_t spotReservations[kSpotReservations];  // villager slot per shared use spot, -1 free
    int32_t constructionWorker = -1;  // slot of the crew's worker that wrote it last, -1 none
    int32_t selectedVillager = -1;
    int32_t previousSelection = -1;
    uint8_t selectOnActivation = 0;
    uint8_t clearScreen = 0;
    uint8_t screenByte = 0;
    int64_t nextAutosaveTime = 0;  // calendar seconds

protected:
    theGameState();
    ~theGameState() override;

private:
    enum class eFileLoad { Missing, Unreadable, Refused, Loaded };
    bool LoadSettings();
    bool LoadFamilySlot(int slot);
    eFileLoad LoadFamilyFile(const std::string& path, std::string* reason);
    void TellAboutSlotOnce(int slot, const std::string& text);
    // A slot's trouble goes into the log once, however often the slot is loaded, until
    // the slot loads cleanly again.
    void LogAboutSlotOnce(int slot, const std::string& text);
    void MarkUnreadable(int slot, const std::string& path, const std::string& reason);
    void ApplyFamilyRecord(const theGameData& record);
    void StartFamilyIfNew();
    void SetCamera(int x, int y);
    // The checks and the record of a save; false (with the reason) when it cannot be made.
    bool MakeSaveRecord(int slot, std::vector<uint8_t>* record);
    void SetSlotName(int slot, const char* name);

    int m_width = kWidth;
    int m_height = kHeight;
    int m_gameMode = kSplashMode;
    int m_previousGameMode = 0;
    bool m_catchingUp = false;
    LifeEvent m_lifeEvents[kLifeEventEntries];
    uint32_t m_notifications[kNotifications] = {};
    uint32_t m_damagedSlots = 0;  // bit per slot
    uint32_t m_toldSlots = 0;     // bit per slot whose damage the player was told about
    std::vector<std::string> m_slotLogLines;  // what LogAboutSlotOnce has logged
    uint32_t m_unreadableSlots = 0;  // bit per slot (0 the settings) whose file could not be read
    uint32_t m_loggedUnwritten = 0;  // bit per unreadable slot whose skipped save was logged
    std::string m_lastSaveFailure;
    uint32_t m_saveSerial = 0;  // grows with every save started, so a late outcome knows it is not the last
    std::vector<std::string> m_pendingNotices;
    uint32_t m_pendingNoticeSerial = 0;
};
