/*
 * Fetches community polls on a timer, keeps them in a fixed array and shows the oldest in a modal
 * dialog. Poll sends the request through CCommunityServiceLinks, the two static callbacks pass the
 * replies to Append, and ShowNext works from the front of the array. A separate table maps poll
 * types to events and is empty until events are registered.
 */
#include "events/CCommunityEventQueue.h"

#include "engine/kivEventManager.h"
#include "events/dialogs/CCommunityEventDialog.h"
#include "events/CCommunityEvents.h"

CCommunityServiceLinks& CCommunityServiceLinks::Get() {
    static CCommunityServiceLinks links;
    return links;
}

bool CCommunityServiceLinks::IsLoggedIn() {
    const auto& link = Get().isLoggedIn;
    return link ? link() : CWebService::GetInstance()->IsLoggedIn();
}

bool CCommunityServiceLinks::RequestPolls(CWebService::OpenPollCallback open, CWebService::ClosedPollCallback closed,
                                          void* context) {
    const auto& link = Get().requestPolls;
    return link ? link(open, closed, context) : CWebService::GetInstance()->RequestPolls(open, closed, context);
}

bool CCommunityServiceLinks::Vote(int32_t pollId, int32_t opinion, CWebService::VoteCallback callback, void* context) {
    const auto& link = Get().vote;
    return link ? link(pollId, opinion, callback, context)
                : CWebService::GetInstance()->Vote(pollId, opinion, callback, context);
}

void CCommunityServiceLinks::Cancel(const void* context) {
    const auto& link = Get().cancel;
    if (link)
        link(context);
    else
        CWebService::GetInstance()->Cancel(context);
}

CCommunityEventQueue& CCommunityEventQueue::Get() {
    static CCommunityEventQueue queue;
    return queue;
}

// Constructor and destructor are defined here because the header only forward-declares
// CIslandEvent, and unique_ptr needs the complete type to delete it.
CCommunityEventQueue::CCommunityEventQueue() = default;
CCommunityEventQueue::~CCommunityEventQueue() = default;

void CCommunityEventQueue::RegisterDefaultEvents() {
    // The three are created together, so the first slot answers for all. A later call keeps the
    // objects but puts them back in the table over anything RegisterEvent had set.
    if (!m_ownEvents[0]) {
        m_ownEvents[0] = std::make_unique<CEventFreeStuff>();
        m_ownEvents[1] = std::make_unique<CEventArborDay>();
        m_ownEvents[2] = std::make_unique<CEventFitnessOrDance>();
    }
    for (int type = 1; type <= kTypes; ++type) RegisterEvent(type, m_ownEvents[type - 1].get());
}

void CCommunityEventQueue::RegisterEvent(int type, CIslandEvent* event) {
    if (type >= 1 && type <= kTypes) m_events[type - 1] = event;
}

CIslandEvent* CCommunityEventQueue::GetRegisteredEvent(int type) const {
    return type >= 1 && type <= kTypes ? m_events[type - 1] : nullptr;
}

void CCommunityEventQueue::Reset() {
    m_nextPoll = 0;
    m_count = 0;
}

// A failed or skipped request waits for the next half hour like a good one: the
// server news keeps the login going, not the polls.
void CCommunityEventQueue::Poll() {
    const uint32_t now = GetTimeNow();
    // The limit itself still counts as too early: after a request at 10000 the next goes out at
    // 11801 or later.
    if (now <= m_nextPoll) return;
    m_nextPoll = now + kPollSeconds;
    if (CCommunityServiceLinks::IsLoggedIn()) CCommunityServiceLinks::RequestPolls(AddOpenPoll, AddClosedPoll, this);
}

void CCommunityEventQueue::Append(const CCommunityPoll& poll) {
    // A poll of another type, or one that finds eight waiting, is dropped without notice.
    if (poll.type < 1 || poll.type > kTypes || m_count >= kCapacity) return;
    m_entries[m_count++] = poll;
}

void CCommunityEventQueue::AddOpenPoll(int32_t type, int32_t pollId, void*) {
    Get().Append({type, pollId, -1, 0, 0, 0});
}

void CCommunityEventQueue::AddClosedPoll(int32_t type, int32_t pollId, int32_t result, int32_t totalVotes,
                                         int32_t votes1, int32_t votes2, void*) {
    Get().Append({type, pollId, result, totalVotes, votes1, votes2});
}

void CCommunityEventQueue::ShowNext(kivScene* parent) {
    if (m_count <= 0) return;
    // The poll is copied but stays at the front while its dialog is open, so it still takes up one
    // of the eight places.
    const CCommunityPoll poll = m_entries[0];
    {
        CCommunityEventDialog dialog(poll.type, poll.pollId, poll.result, poll.totalVotes, poll.votes1, poll.votes2);
        dialog.DoModal(parent, false);
    }
    // Polls that arrived while the dialog ran were appended behind it.
    for (int i = 1; i < m_count; ++i) m_entries[i - 1] = m_entries[i];
    // With three entries, 1 and 2 have moved to 0 and 1; slot 2 is cleared and the count becomes
    // 2.
    m_entries[--m_count] = CCommunityPoll{};
}
