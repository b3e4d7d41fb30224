/*
 * Checks the queue that community polls arrive in and the dialog that shows one poll, from the
 * half-hourly request to the vote or the payout. The fixture swaps the service links for lambdas
 * that record into a ScriptedService, so a test decides whether a send succeeds and when its reply
 * comes. Polls enter through the static add callbacks or through a parsed service reply; most
 * dialogs are built directly and driven by click notifications. Queue and links are shared by the
 * whole process, so SetUp fills them and TearDown empties them. The last test drops the fake links
 * and votes through the real web client against a loopback service.
 */
#include "events/CCommunityEventQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "activities/CActivityTable.h"
#include "engine/kivButton.h"
#include "engine/kivClock.h"
#include "engine/kivControl.h"
#include "engine/kivEventManager.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivScreen.h"
#include "events/dialogs/CCommunityEventDialog.h"
#include "online/CWebClient.h"
#include "online/CWebService.h"
#include "services/theImageTable.h"
#include "services/theStringTable.h"
#include "tests/events/IslandEventTestSupport.h"
#include "tests/support/StandInService.h"

namespace {

// A game service that answers only when the test says so.
struct ScriptedService {
    // Read by the link at call time, so a test can log in halfway through.
    bool loggedIn = false;
    // Returned by both sending links; false stands for a request that could not go out.
    bool sendOk = true;
    // Counts attempts, including those that sendOk then reports as failed.
    int pollRequests = 0;
    // Keeps the callback and its context, so that a test can deliver the reply later by calling
    // it.
    struct VoteCall {
        int32_t pollId, opinion;
        CWebService::VoteCallback callback;
        void* context;
    };
    std::vector<VoteCall> votes;
    // Holds addresses for comparison only; they may belong to dialogs that no longer exist.
    std::vector<const void*> cancelled;
};

// The activity scripts set in SetUp are lambdas without captures, so they reach the list through
// this function instead of through the fixture.
std::vector<int>& StartedActivities() {
    static std::vector<int> started;
    return started;
}

class CommunityPolls : public kivtest::IslandEventTest {
protected:
    void SetUp() override {
        IslandEventTest::SetUp();
        // This overload throws when the link cannot be made, so exeFolder must not yet hold an
        // entry named images.
        std::filesystem::create_directory_symlink(std::string(KIV_DATA_DIR) + "/images", exeFolder + "/images");
        // Dropping both tables makes the next GetInstance build them anew, after the image link is
        // in place.
        theStringTable::DestroyInstance();
        theImageTable::DestroyInstance();
        screen = kivScreen::Create(1024, 768, "polls", true, 32);
        // The skip returns from SetUp at once, but TearDown still runs, so it has to cope with a
        // null screen and with links that were never set.
        if (!screen) GTEST_SKIP() << kivScreen::GetOpenError();
        theStringTable::GetInstance()->CreateFonts();
        state->SetGameMode(0);
        Queue().Reset();
        // Must follow Reset: polls of a type that is not registered are dropped on arrival.
        Queue().RegisterDefaultEvents();
        CCommunityServiceLinks& links = CCommunityServiceLinks::Get();
        links.isLoggedIn = [this] { return fake.loggedIn; };
        // The callbacks are ignored, because tests that need polls feed them to the queue
        // themselves.
        links.requestPolls = [this](CWebService::OpenPollCallback, CWebService::ClosedPollCallback, void*) {
            ++fake.pollRequests;
            return fake.sendOk;
        };
        // The call is recorded even when sendOk makes it fail.
        links.vote = [this](int32_t poll, int32_t opinion, CWebService::VoteCallback callback, void* context) {
            fake.votes.push_back({poll, opinion, callback, context});
            return fake.sendOk;
        };
        links.cancel = [this](const void* context) { fake.cancelled.push_back(context); };
        StartedActivities().clear();
        // Replaces the scripts of the two activities a poll can start. Each villager who starts
        // one adds an entry, so the length of the list tells how many took part.
        for (int activity : {89, 365})
            g_ActivityTable.SetScript(activity, [](CVillager* v) { StartedActivities().push_back(v->currentActivity); });
    }
    void TearDown() override {
        // The links capture this fixture, so they go before anything else is torn down and long
        // before the fixture dies.
        CCommunityServiceLinks::Get().Clear();
        Queue().Reset();
        CWebClient::DestroyInstance();
        CWebService::DestroyInstance();
        // Work still waiting for the game thread is used up here, so that it cannot run inside a
        // later test.
        kivGameThreadQueue::Get().Drain();
        theImageTable::DestroyInstance();
        theStringTable::DestroyInstance();
        kivScreen::DestroyInstance();
        IslandEventTest::TearDown();
    }
    static CCommunityEventQueue& Queue() { return CCommunityEventQueue::Get(); }
    // The dialog adds and removes its buttons as children, so a button that is not found is one
    // the player cannot click.
    static bool Shown(const CCommunityEventDialog& d, int id) { return d.FindChild(id) != nullptr; }
    // Goes straight to the dialog, not through the button, so a click can be sent even after the
    // button is gone.
    static void Click(CCommunityEventDialog& d, int id) { d.OnSystem(kivNotify_Clicked, id); }
    static std::string S(int id) { return theStringTable::GetString(id); }
    // Counts all objects of the kind, whether placed in the house or still in storage.
    int StoredOfKind(int kind) const {
        int n = 0;
        for (int i = 0; i < g_furnitureManager.GetObjectCount(); ++i)
            if (g_furnitureManager.Object(i).kind == kind) ++n;
        return n;
    }

    ScriptedService fake;
    kivScreen* screen = nullptr;
};

TEST_F(CommunityPolls, AskEveryHalfHourAndOnlyWhileLoggedIn) {
    const uint32_t start = GetTimeNow();
    Queue().Poll();
    EXPECT_EQ(fake.pollRequests, 0) << "logged out: nothing goes out";
    EXPECT_EQ(Queue().GetNextPoll(), start + 1800);

    fake.loggedIn = true;  // a login does not bring the request forward
    // Exactly at start + 1800 is still too early; the deadline has to be passed, so the request
    // goes out one second later.
    kivClock::Advance(1800);
    Queue().Poll();
    EXPECT_EQ(fake.pollRequests, 0);
    kivClock::Advance(1);
    Queue().Poll();
    EXPECT_EQ(fake.pollRequests, 1);

    fake.sendOk = false;  // a request that fails waits for the next half hour too
    // 1801 seconds passes the deadline set by the previous request. The failed try moves the
    // deadline again, so the second Poll in the same second sends nothing and the count stops at
    // 2.
    kivClock::Advance(1801);
    Queue().Poll();
    Queue().Poll();
    EXPECT_EQ(fake.pollRequests, 2);
    EXPECT_EQ(Queue().GetNextPoll(), GetTimeNow() + 1800);
}

TEST_F(CommunityPolls, TenOpenPollsQueueEightWithTheLastListedFirst) {
    std::string reply = R"({"open":[)";
    for (int id = 1; id <= 10; ++id)
        reply.append(id > 1 ? "," : "").append(R"({"id":)").append(std::to_string(id)).append(R"(,"event_id":2})");
    reply += R"(],"closed":[{"id":50,"event_id":1,"result":1,"totalVotes":4,"votes1":3,"votes2":1}]})";
    CWebService::GetInstance()->OnPolls(reply.c_str(),
                                        {CCommunityEventQueue::AddOpenPoll, CCommunityEventQueue::AddClosedPoll, &Queue()});
    // The queue holds eight. The reply is taken from its last open poll backwards, so ids 10 down
    // to 3 fill it, and ids 2 and 1 and the closed poll 50 find no room.
    ASSERT_EQ(Queue().GetCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Queue().GetEntry(i).pollId, 10 - i);
        // An open poll has no outcome yet and is marked by result -1 and zero votes.
        EXPECT_EQ(Queue().GetEntry(i).result, -1);
        EXPECT_EQ(Queue().GetEntry(i).totalVotes, 0);
    }
}

TEST_F(CommunityPolls, UnknownTypesAreDroppedAndShowingTakesTheOldest) {
    // The default types are 1 to 3, so 0, 4 and -1 leave the queue empty. The context may be null
    // here; the poll still reaches the shared queue.
    CCommunityEventQueue::AddOpenPoll(0, 1, nullptr);
    CCommunityEventQueue::AddOpenPoll(4, 2, nullptr);
    CCommunityEventQueue::AddClosedPoll(-1, 3, 1, 10, 5, 5, nullptr);
    EXPECT_FALSE(Queue().HasPending());
    CCommunityEventQueue::AddOpenPoll(3, 7, nullptr);
    CCommunityEventQueue::AddClosedPoll(1, 8, 2, 10, 4, 6, nullptr);
    ASSERT_EQ(Queue().GetCount(), 2);
    Queue().ShowNext(nullptr);  // no parent: the dialog ends at once
    ASSERT_EQ(Queue().GetCount(), 1);
    EXPECT_EQ(Queue().GetEntry(0).pollId, 8);
    EXPECT_EQ(Queue().GetEntry(0).votes2, 6);
    // Type 1 with result 2 would store an object of kind 467, but poll 8 is still waiting in the
    // queue.
    EXPECT_EQ(StoredOfKind(467), 0) << "a closed poll pays only on OK";
}

// Yes is cut to a whole percent and no is the rest of 100, so 2 of 3 gives 66 and 34. Votes
// outside 0 to total are clamped, and a total of zero or less gives no shares at all.
TEST(CommunityShares, InWholePercentWithinRange) {
    struct Case {
        int32_t total, votes1;
        int yes, no;
        bool passed;
    } cases[] = {
        {60, 30, 50, 50, false},  // a tie fails
        {3, 2, 66, 34, true},
        {0, 0, 0, 0, false},
        {-5, 3, 0, 0, false},
        {10, 15, 100, 0, true},  // more yes votes than votes
        {10, -4, 0, 100, false},
        {INT32_MAX, INT32_MAX - 1, 99, 1, true},
        {INT32_MAX, INT32_MAX, 100, 0, true},
        {INT32_MIN, INT32_MAX, 0, 0, false},
    };
    // INT32_MAX - 1 votes times 100 does not fit in 32 bits, so the expected 99 holds only if the
    // product is computed in a wider type.
    for (const Case& c : cases) {
        const CCommunityEventDialog::Shares s = CCommunityEventDialog::ComputeShares(c.total, c.votes1);
        EXPECT_EQ(s.yes, c.yes) << c.total << " " << c.votes1;
        EXPECT_EQ(s.no, c.no) << c.total << " " << c.votes1;
        EXPECT_EQ(s.passed, c.passed) << c.total << " " << c.votes1;
    }
}

TEST_F(CommunityPolls, AClosedPollFollowsTheServicesResultAndPaysOnce) {
    const float before = Balance();
    // The arguments are type, poll id, result, total votes, yes votes and no votes.
    CCommunityEventDialog d(2, 9, 2, 10, 7, 3);
    EXPECT_TRUE(d.IsClosedPoll());
    EXPECT_STREQ(d.GetTitle(), "Arbor Day");
    EXPECT_EQ(d.GetText(), "70% voted yes\n30% voted no\nVote Passed!\n\n" + S(2392));
    EXPECT_TRUE(Shown(d, CCommunityEventDialog::kOkId));
    EXPECT_FALSE(Shown(d, CCommunityEventDialog::kChoiceAId));
    EXPECT_FALSE(d.OnKey(kivKey_Pressed, kivKey_Return, 0));
    EXPECT_FLOAT_EQ(Balance(), before) << "keys do nothing";
    Click(d, CCommunityEventDialog::kOkId);
    // The second click must not pay again; the balance below shows 350 once.
    Click(d, CCommunityEventDialog::kOkId);
    EXPECT_FLOAT_EQ(Balance(), before + 350.0f);
    EXPECT_TRUE(d.IsApplied());
}

TEST_F(CommunityPolls, EachOutcomeReachesTheFamily) {
    Worker();
    Child();
    struct Case {
        int type, result;
        int storedKind;  // 0: none
        float coins;
        int activity;  // 0: none
    } cases[] = {
        {1, 1, 499, 0, 0}, {1, 2, 467, 0, 0}, {2, 1, 502, 0, 0}, {2, 2, 0, 350, 0}, {3, 1, 0, 0, 89}, {3, 2, 0, 0, 365},
    };
    // One vote each way is a tie, so the text says the vote failed, yet the prize is paid: it
    // follows type and result, not the vote counts.
    for (const Case& c : cases) {
        // Emptied for each row, so that the object count is the number this dialog stored.
        g_furnitureManager.Reset();
        StartedActivities().clear();
        SetBalance(1000.0f);
        CCommunityEventDialog d(c.type, 1, c.result, 2, 1, 1);
        EXPECT_EQ(std::string(d.GetText()).find("50% voted yes\n50% voted no\nVote Failed!"), 0u);
        Click(d, CCommunityEventDialog::kOkId);
        const std::string label = std::to_string(c.type) + "/" + std::to_string(c.result);
        EXPECT_EQ(g_furnitureManager.GetObjectCount(), c.storedKind ? 1 : 0) << label;
        if (c.storedKind) {
            EXPECT_EQ(StoredOfKind(c.storedKind), 1) << label;
        }
        EXPECT_FLOAT_EQ(Balance(), 1000.0f + c.coins) << label;
        // Worker and child both start the activity, hence two equal entries; a row without one
        // expects an empty list.
        const std::vector<int> everyone(c.activity ? 2 : 0, c.activity);
        EXPECT_EQ(StartedActivities(), everyone) << label;
    }
}

TEST_F(CommunityPolls, AnOpenPollVotesAndAcknowledgesTheReply) {
    struct Case {
        int32_t result;  // anything but 1 and 2 is still open
        int button;
        const char* failure;
        const char* shown;
    } cases[] = {
        {-1, CCommunityEventDialog::kChoiceAId, nullptr, "Your vote has been submitted!"},
        {0, CCommunityEventDialog::kChoiceBId, "[Vote] (Callback) No response\n", "[Vote] (Callback) No response\n"},
        {3, CCommunityEventDialog::kChoiceBId, nullptr, "Your vote has been submitted!"},
    };
    for (const Case& c : cases) {
        fake.votes.clear();
        // The furniture is not reset between rows, so the count is compared with the one before
        // the dialog.
        const int stored = g_furnitureManager.GetObjectCount();
        CCommunityEventDialog d(1, 42, c.result, 0, 0, 0);
        EXPECT_FALSE(d.IsClosedPoll());
        EXPECT_EQ(d.GetText(), S(2382));
        EXPECT_TRUE(Shown(d, CCommunityEventDialog::kChoiceAId) && Shown(d, CCommunityEventDialog::kChoiceBId));
        EXPECT_FALSE(Shown(d, CCommunityEventDialog::kOkId));

        Click(d, c.button);
        Click(d, c.button);  // gone already: no second vote
        ASSERT_EQ(fake.votes.size(), 1u);
        EXPECT_EQ(fake.votes[0].pollId, 42);
        // Answer A is sent as opinion 1 and answer B as 2.
        EXPECT_EQ(fake.votes[0].opinion, c.button == CCommunityEventDialog::kChoiceAId ? 1 : 2);
        EXPECT_FALSE(Shown(d, CCommunityEventDialog::kChoiceAId) || Shown(d, CCommunityEventDialog::kChoiceBId));
        EXPECT_FALSE(Shown(d, CCommunityEventDialog::kOkId)) << "waiting for the reply";
        EXPECT_EQ(d.GetText(), S(2382));

        // Plays the service's reply by hand. A null message means success; any other text is shown
        // to the player as it stands.
        fake.votes[0].callback(c.failure, fake.votes[0].context);
        EXPECT_EQ(d.GetText(), std::string(c.shown));
        EXPECT_TRUE(Shown(d, CCommunityEventDialog::kOkId));
        EXPECT_TRUE(d.OnSystem(kivNotify_Clicked, CCommunityEventDialog::kOkId));
        EXPECT_TRUE(d.IsFadingOut());
        EXPECT_FALSE(d.IsApplied());
        EXPECT_EQ(g_furnitureManager.GetObjectCount(), stored) << "an open poll pays nothing";
    }
}

TEST_F(CommunityPolls, AVoteThatCannotGoOutSaysSoAtOnce) {
    fake.sendOk = false;
    CCommunityEventDialog d(3, 5, -1, 0, 0, 0);
    Click(d, CCommunityEventDialog::kChoiceAId);
    // Nobody calls the callback here: the false returned by the link is enough for the dialog to
    // show the failure and offer OK.
    EXPECT_EQ(d.GetText(), std::string("[Vote] (Callback) No response\n"));
    EXPECT_TRUE(Shown(d, CCommunityEventDialog::kOkId));
    // Exactly one cancel, made while the dialog still lives and carrying its address.
    EXPECT_EQ(fake.cancelled, std::vector<const void*>{&d});
}

// Through the game's own transport and a stand-in service on loopback: the reply of a
// dialog that is gone is never delivered, while a dialog that stays hears its reply.
TEST_F(CommunityPolls, AReplyAfterTheDialogIsGoneIsDropped) {
    // Keeps a proxy set in the environment from catching the requests to loopback.
    setenv("no_proxy", "127.0.0.1", 1);
    kivtest::StandInService standIn;
    ASSERT_TRUE(standIn.IsRunning());
    standIn.Reply("vote.php", "{\"ok\":1}");
    WebClientSettings settings;
    settings.serviceHost = standIn.ServiceHost();
    CWebClient::GetInstance()->Configure(settings);
    // Without the fake links the dialogs vote through the real web service.
    CCommunityServiceLinks::Get().Clear();
    {
        CCommunityEventDialog gone(2, 5, -1, 0, 0, 0);
        Click(gone, CCommunityEventDialog::kChoiceBId);
        EXPECT_FALSE(Shown(gone, CCommunityEventDialog::kOkId));
        // The request must have arrived before the dialog dies; otherwise the cancel could
        // overtake the send and only one request would be counted below.
        ASSERT_TRUE(standIn.WaitForRequests(1, 10000));
    }
    CCommunityEventDialog kept(2, 6, -1, 0, 0, 0);
    Click(kept, CCommunityEventDialog::kChoiceAId);
    // Waits at least ten seconds before giving up. Replies are delivered by Drain on this thread,
    // so sleeping alone would never bring one.
    for (int i = 0; i < 5000 && CWebClient::GetInstance()->Pending() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kivGameThreadQueue::Get().Drain();
    }
    EXPECT_EQ(kept.GetText(), std::string("Your vote has been submitted!"));
    EXPECT_TRUE(Shown(kept, CCommunityEventDialog::kOkId));
    const std::vector<kivtest::StandInService::Request> requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].target.find("poll=5&opinion=2"), std::string::npos) << requests[0].target;
    EXPECT_NE(requests[1].target.find("poll=6&opinion=1"), std::string::npos) << requests[1].target;
}

}  // namespace
