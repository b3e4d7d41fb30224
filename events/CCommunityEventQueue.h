#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "online/CWebService.h"

class CIslandEvent;
class kivScene;

// What the polls and the vote dialog ask of the game service. An empty link goes to
// the game's own CWebService; tests put a scripted service in its place.
struct CCommunityServiceLinks {
    static CCommunityServiceLinks& Get();
    void Clear() { *this = CCommunityServiceLinks{}; }

    std::function<bool()> isLoggedIn;
    std::function<bool(CWebService::OpenPollCallback, CWebService::ClosedPollCallback, void* context)> requestPolls;
    std::function<bool(int32_t pollId, int32_t opinion, CWebService::VoteCallback, void* context)> vote;
    std::function<void(const void* context)> cancel;

    // The calls, through the link or the game service.
    static bool IsLoggedIn();
    static bool RequestPolls(CWebService::OpenPollCallback open, CWebService::ClosedPollCallback closed,
                             void* context);
    static bool Vote(int32_t pollId, int32_t opinion, CWebService::VoteCallback callback, void* context);
    static void Cancel(const void* context);
};

// One poll of the game service as it waits to be shown.
struct CCommunityPoll {
    int32_t type = 0;    // 1..3
    int32_t pollId = 0;
    int32_t result = -1;  // -1 open; 1 choice A won, 2 choice B won
    int32_t totalVotes = 0;
    int32_t votes1 = 0;
    int32_t votes2 = 0;
};

// The community polls: every half hour of calendar time, while the game is logged in,
// the open and closed polls are fetched and queued (at most 8); the house view shows
// them one at a time in the vote dialog. The service decides what a player sees again:
// every poll it lists is queued. Nothing is saved.
//
// Game thread only: the service hands its replies over through the game-thread queue.
class CCommunityEventQueue {
public:
    static constexpr int kCapacity = 8;
    static constexpr int kTypes = 3;
    static constexpr uint32_t kPollSeconds = 1800;

    static CCommunityEventQueue& Get();

    CCommunityEventQueue();
    ~CCommunityEventQueue();

    // Creates the three community events once and registers them as types 1..3.
    void RegisterDefaultEvents();
    // Not owned; null for a type outside 1..3.
    void RegisterEvent(int type, CIslandEvent* event);
    CIslandEvent* GetRegisteredEvent(int type) const;

    void Poll();
    bool HasPending() const { return m_count > 0; }
    // Shows the oldest poll modally over the parent, then drops it.
    void ShowNext(kivScene* parent);

    // The poll callbacks of CWebService::RequestPolls; they act on the one queue.
    static void AddOpenPoll(int32_t type, int32_t pollId, void* context);
    static void AddClosedPoll(int32_t type, int32_t pollId, int32_t result, int32_t totalVotes, int32_t votes1,
                              int32_t votes2, void* context);

    // Empties the queue and makes the next Poll ask at once; the events stay.
    void Reset();
    int GetCount() const { return m_count; }
    const CCommunityPoll& GetEntry(int index) const { return m_entries[index < 0 || index >= kCapacity ? 0 : index]; }
    uint32_t GetNextPoll() const { return m_nextPoll; }

private:
    void Append(const CCommunityPoll& poll);

    uint32_t m_nextPoll = 0;  // calendar seconds
    CCommunityPoll m_entries[kCapacity];
    int m_count = 0;
    CIslandEvent* m_events[kTypes] = {};
    std::unique_ptr<CIslandEvent> m_ownEvents[kTypes];
};
