#pragma once
#include <memory>
#include <vector>

class CIslandEvent;
class kivScene;

// Owner of the 96 island events: on request it chooses one that can occur now from the
// mail or the house pool, shows it in the island event dialog and counts it towards the
// two event achievements. Created on first use, destroyed at shutdown; nothing of it is
// saved.
//
// Game thread only; the dialog's modal loop runs nested inside the triggers.
class CIslandEventManager {
public:
    static constexpr int kEventCount = 96;
    static constexpr int kEventfulWeek = 4;      // achievement "An eventful week"
    static constexpr int kNeverADullMoment = 5;  // achievement "Never a dull moment"

    static CIslandEventManager* GetInstance();
    static CIslandEventManager* Get() { return GetInstance(); }
    static void DestroyInstance();

    ~CIslandEventManager();
    CIslandEventManager(const CIslandEventManager&) = delete;
    CIslandEventManager& operator=(const CIslandEventManager&) = delete;

    void DeleteEvents();

    // The scheduler's house event, and the store's question whether one could occur at
    // all (testOnly: every event's CanOccur runs, nothing is shown or counted).
    bool TriggerHouseEvent(kivScene* parent, bool testOnly);
    // The mail event read when a villager checks the mail at the computer.
    bool TriggerMailEvent(kivScene* parent);
    bool ChooseAndShow(kivScene* parent, bool mail, bool testOnly);

    // Null for an id outside 1..96 or after DeleteEvents.
    CIslandEvent* GetEvent(int id) const;
    // The ids that could occur at the last choice, ascending, and the id last shown (0 none).
    const std::vector<int>& GetCandidates() const { return m_candidates; }
    int GetLastShownId() const { return m_lastShown; }
    // Puts another event object under an id (tests).
    void SetEvent(int id, std::unique_ptr<CIslandEvent> event);

private:
    CIslandEventManager();
    void CountEvent();

    std::unique_ptr<CIslandEvent> m_events[kEventCount + 1];  // entry 0 stays empty
    std::vector<int> m_candidates;
    int m_lastShown = 0;
};
