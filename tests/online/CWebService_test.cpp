/*
 * Checks how the web service turns replies into callbacks, printed lines and stored state, and
 * which request texts it sends. Some tests hand reply text, or null for no reply, straight to a
 * handler and need no transport. Others send real requests to a service on loopback: the transport
 * is pointed there and the replies scripted first, then the request is made, then game frames run
 * until nothing is pending, since replies are handled on the game thread. Callbacks write into a
 * record passed as their context pointer, which the tests compare with the expected events.
 */
#include "online/CWebService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/kivLog.h"
#include "tests/online/OnlineTestSupport.h"

namespace kivtest {
namespace {

class WebServiceTest : public OnlineTest {
protected:
    // Fetched anew on each use, because the fixture destroys the instance before and after every
    // test and a kept reference would dangle.
    CWebService& Service() { return *CWebService::GetInstance(); }

    // What a handler wrote to standard output.
    template <class F>
    static std::string Output(F&& f) {
        // Only one capture of standard output can be open at a time, so f must not call Output
        // itself. A failing ASSERT inside f returns from f alone, and the capture is still closed
        // below.
        testing::internal::CaptureStdout();
        f();
        return testing::internal::GetCapturedStdout();
    }

    // The path and query of the newest request, or an empty string when none has arrived, so a
    // request that was not sent shows up as a plain mismatch.
    std::string LastTarget() {
        auto requests = service.Requests();
        return requests.empty() ? std::string() : requests.back().target;
    }
};

// What the callbacks heard, in order.
struct Heard {
    std::vector<std::string> events;
    // Empty both before a call and after a call with a null type; promoCalls tells the two apart.
    std::optional<std::string> promoType;
    // Starts at a value that no promo case expects, so a callback that never ran cannot pass for
    // one that delivered 0.
    int32_t promoValue = -1;
    int promoCalls = 0;
    std::optional<std::string> voteLine;
    int voteCalls = 0;
    // Serves only as a switch: when it is not null, OnOpen cancels its own context, whatever
    // address is stored here.
    void* cancelOnFirst = nullptr;
};

void OnOpen(int32_t type, int32_t poll, void* context) {
    auto* h = static_cast<Heard*>(context);
    h->events.push_back("open " + std::to_string(type) + " " + std::to_string(poll));
    // Cancels from inside the callback, while the service is still walking through the reply. The
    // event is noted first, so the poll that led to the cancel is still counted.
    if (h->cancelOnFirst) CWebService::GetInstance()->Cancel(h);
}

// Notes the values in parameter order, so "closed 6 5 1 30 10 20" reads as type 6, poll 5, result
// 1, total 30, then votes 10 and 20.
void OnClosed(int32_t type, int32_t poll, int32_t result, int32_t total, int32_t v1, int32_t v2, void* context) {
    static_cast<Heard*>(context)->events.push_back("closed " + std::to_string(type) + " " + std::to_string(poll) +
                                                   " " + std::to_string(result) + " " + std::to_string(total) +
                                                   " " + std::to_string(v1) + " " + std::to_string(v2));
}

// Adds the number of pending requests at the moment of the call, which shows whether a message is
// marked as read before or after it is handed out.
void OnMessage(const char* message, void* context) {
    auto* h = static_cast<Heard*>(context);
    h->events.push_back(std::string(message ? message : "(null)") + " with " +
                        std::to_string(CWebClient::GetInstance()->Pending()) + " requests out");
}

void OnPromo(const char* type, int32_t value, void* context) {
    auto* h = static_cast<Heard*>(context);
    ++h->promoCalls;
    // Copies the text, so that later checks do not depend on the pointer outliving the call.
    h->promoType = type ? std::optional<std::string>(type) : std::nullopt;
    h->promoValue = value;
}

// A null line stands for a vote that went through; otherwise the line is the failure text.
void OnVoted(const char* line, void* context) {
    auto* h = static_cast<Heard*>(context);
    ++h->voteCalls;
    h->voteLine = line ? std::optional<std::string>(line) : std::nullopt;
}

}  // namespace

TEST_F(WebServiceTest, LoginKeepsTheSessionForTheNextPollAndTheIdInWcDat) {
    UseStandIn();
    service.Reply("login.php", R"({"session_id":"S-42.x","id":"client_from_service"})");
    service.Reply("poll.php", R"({"open":[{"id":7,"event_id":2}]})");
    // Taken before the login, because the reply replaces the id in the file while the request must
    // still carry the old one.
    const std::string ownId = CClientId::Get();
    EXPECT_TRUE(Service().LogIn(CWebService::kPlatformPc, nullptr));
    ASSERT_TRUE(RunFramesUntilIdle());
    EXPECT_EQ(LastTarget(), "/game_backend/login.php?id=" + ownId + "&platform=PC");
    EXPECT_TRUE(Service().IsLoggedIn());
    EXPECT_STREQ(Service().GetSessionId(), "S-42.x");
    auto file = ReadFile(CClientId::GetFilePath());
    EXPECT_EQ(std::string(file.begin(), file.end()), "client_from_service");

    Heard heard;
    Service().RequestPolls(OnOpen, OnClosed, &heard);
    ASSERT_TRUE(RunFramesUntilIdle());
    EXPECT_EQ(LastTarget(), "/game_backend/poll.php?session=S-42.x");
    // The event shows event_id first and id second: the reply's id 7 with event_id 2 becomes "open
    // 2 7".
    EXPECT_EQ(heard.events, std::vector<std::string>{"open 2 7"});
}

// Only a well-formed session id logs in; anything else is an invalid reply that leaves
// wc.dat and the logged-out state as they were. Failure lines never show the session.
TEST_F(WebServiceTest, LoginRepliesThatDoNotLogIn) {
    struct Case {
        const char* reply;  // null: no reply
        const char* line;
    };
    const std::string longId(64, 's');
    // Must stay alive as long as the table below, which keeps only a pointer into it.
    const std::string withLong = "{\"session_id\":\"" + longId + "\"}";
    // An error that is a number rather than text counts as an invalid reply, not as a server
    // error. A bad id refuses the whole reply even when its session_id is well formed, so nothing
    // is taken over by halves.
    const Case cases[] = {
        {nullptr, "[LogIn] (Callback) No response\n"},
        {"not json", "[LogIn] (Callback) Invalid response\n"},
        {R"({"error":"maintenance"})", "[LogIn] (Callback) Server error: maintenance\n"},
        {R"({"error":7})", "[LogIn] (Callback) Invalid response\n"},
        {R"({"id":"abc"})", "[LogIn] (Callback) Invalid response\n"},
        {R"({"session_id":"a b","id":"abc"})", "[LogIn] (Callback) Invalid response\n"},
        {R"({"session_id":"ok","id":"../../x"})", "[LogIn] (Callback) Invalid response\n"},
        {R"({"session_id":"x&poll=1"})", "[LogIn] (Callback) Invalid response\n"},
        {withLong.c_str(), "[LogIn] (Callback) Invalid response\n"},
    };
    const std::string ownId = CClientId::Get();
    for (const Case& c : cases) {
        EXPECT_EQ(Output([&] { Service().OnLogIn(c.reply); }), c.line) << (c.reply ? c.reply : "null");
        EXPECT_FALSE(Service().IsLoggedIn());
        EXPECT_STREQ(Service().GetSessionId(), "");
    }
    // Reset comes before the second Get so that the id has to be found afresh; getting the same
    // one back shows that no refused reply changed it.
    CClientId::Reset();
    EXPECT_EQ(CClientId::Get(), ownId);
}

// A reply with an error status is no login, whatever its body holds: the session and
// wc.dat stay as they were, and the log has the status.
TEST_F(WebServiceTest, AnErrorStatusIsNoLoginAndLeavesWcDatAlone) {
    UseStandIn();
    StandInReply error;
    error.status = 500;
    // Shaped like a successful login, so a client that read the body without looking at the status
    // would be caught.
    error.body = R"({"session_id":"S-1","id":"taken-from-an-error-page"})";
    service.Script("login.php", error);
    const std::string ownId = CClientId::Get();
    const std::vector<uint8_t> before = ReadFile(CClientId::GetFilePath());
    // The capture spans the frames as well as the request, because the failure line is printed
    // only when the reply is handled.
    const std::string out = Output([&] {
        EXPECT_TRUE(Service().LogIn(CWebService::kPlatformPc, nullptr));
        ASSERT_TRUE(RunFramesUntilIdle());
    });
    // The handler prints the same line as for a null reply; the status itself is found only in the
    // log file, checked below.
    EXPECT_EQ(out, "[LogIn] (Callback) No response\n");
    EXPECT_FALSE(Service().IsLoggedIn());
    EXPECT_STREQ(Service().GetSessionId(), "");
    EXPECT_EQ(ReadFile(CClientId::GetFilePath()), before);
    CClientId::Reset();
    EXPECT_EQ(CClientId::Get(), ownId);
    const std::vector<uint8_t> log = ReadFile(GetUserFilePath("kivLog.txt", false));
    EXPECT_NE(std::string(log.begin(), log.end()).find("Game service answered login.php with HTTP status 500"),
              std::string::npos);
}

TEST_F(WebServiceTest, PollRepliesReachTheCallbacksLastListedFirst) {
    struct Case {
        const char* reply;
        std::vector<std::string> events;
        const char* line;
    };
    // Open polls come before closed ones, each list from its end. Missing result and totalVotes
    // count as 0, 1e12 is clamped to 2147483647 and -7.9 is cut to -7. A closed entry with nothing
    // but an id makes the reply invalid, and no callback runs.
    const Case cases[] = {
        {R"({"open":[{"id":7,"event_id":2}]})", {"open 2 7"}, ""},
        {R"({"open":[{"id":1,"event_id":2},{"id":3,"event_id":4}],)"
         R"("closed":[{"id":5,"event_id":6,"votes1":10,"votes2":20,"totalVotes":30,"result":1}]})",
         {"open 4 3", "open 2 1", "closed 6 5 1 30 10 20"},
         ""},
        {R"({"closed":[{"id":5,"event_id":6,"votes1":1e12,"votes2":-7.9}]})",
         {"closed 6 5 0 0 2147483647 -7"},
         ""},
        {R"({"open":[],"closed":[{"id":5}]})", {}, "[Poll] (Callback) Invalid response\n"},
        {R"({"error":"no polls"})", {}, "[Poll] (Callback) Server error: no polls\n"},
        {nullptr, {}, "[Poll] (Callback) No response\n"},
    };
    for (const Case& c : cases) {
        Heard heard;
        EXPECT_EQ(Output([&] { Service().OnPolls(c.reply, {OnOpen, OnClosed, &heard}); }), c.line);
        EXPECT_EQ(heard.events, c.events) << (c.reply ? c.reply : "null");
    }
}

TEST_F(WebServiceTest, ACallerThatGoesAwayMidReplyHearsNoMore) {
    Heard heard;
    heard.cancelOnFirst = &heard;
    Service().OnPolls(R"({"open":[{"id":1,"event_id":2},{"id":3,"event_id":4}]})", {OnOpen, OnClosed, &heard});
    // Poll 3 is listed last and so is heard first; the cancel made during that call drops poll 1.
    EXPECT_EQ(heard.events, std::vector<std::string>{"open 4 3"});
    // Later replies to the same address are heard again (the address may be reused).
    heard.cancelOnFirst = nullptr;
    Service().OnPolls(R"({"open":[{"id":1,"event_id":2}]})", {OnOpen, OnClosed, &heard});
    // One event from the first reply and one from the second.
    EXPECT_EQ(heard.events.size(), 2u);
}

TEST_F(WebServiceTest, EachMessageIsMarkedReadRightAfterItIsHandedOut) {
    UseStandIn();
    service.Reply("markmessage.php", "{\"ok\":1}");
    Heard heard;
    Service().OnMessages(R"({"messages":[{"message":"first","id":11},{"message":"second","id":12},{"id":13}]})",
                         {OnMessage, &heard});
    // The list is walked from its end, so the entry without text comes first, as null with nothing
    // pending. Each mark request goes out after its callback, and no frame runs in between to
    // finish one, so the count climbs 0, 1, 2.
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"(null) with 0 requests out", "second with 1 requests out",
                                        "first with 2 requests out"}));
    ASSERT_TRUE(RunFramesUntilIdle());
    // The requests may arrive in any order, so they are compared without order; a multiset still
    // catches one sent twice.
    std::multiset<std::string> targets;
    for (const auto& r : service.Requests()) targets.insert(r.target);
    EXPECT_EQ(targets, (std::multiset<std::string>{"/game_backend/markmessage.php?session=&message=11",
                                                   "/game_backend/markmessage.php?session=&message=12",
                                                   "/game_backend/markmessage.php?session=&message=13"}));
}

// A value outside the 32-bit range is no grant the service meant: the reply is refused as
// invalid and the player hears what an invalid code gets, never the largest grant there is.
// A fraction is cut toward zero as every number of a reply is.
TEST_F(WebServiceTest, PromoCodeOutcomes) {
    struct Case {
        const char* reply;
        std::optional<std::string> type;
        int32_t value;
        const char* line;
    };
    const char* refused = "[PromoCode] (Callback) Invalid response\n";
    // The fraction is cut before the range is checked: 2147483647.9 becomes 2147483647 and passes,
    // while 2147483648 is refused. 4294967301 is 2^32 + 5, which would turn into a grant of 5 if
    // it were wrapped to 32 bits. A missing type arrives as null with its value kept, and the bare
    // words "invalid code" give "invalid" without a printed line.
    const Case cases[] = {
        {R"({"type":"coins","value":50})", "coins", 50, ""},
        {R"({"type":"coins","value":2147483647})", "coins", std::numeric_limits<int32_t>::max(), ""},
        {R"({"type":"coins","value":2147483647.9})", "coins", std::numeric_limits<int32_t>::max(), ""},
        {R"({"type":"coins","value":2147483648})", "invalid", 0, refused},
        {R"({"type":"coins","value":99999999999999999999999})", "invalid", 0, refused},
        {R"({"type":"coins","value":1e308})", "invalid", 0, refused},
        {R"({"type":"coins","value":1e999})", "invalid", 0, refused},
        {R"({"type":"coins","value":12.9})", "coins", 12, ""},
        {R"({"type":"coins","value":0})", "coins", 0, ""},
        {R"({"type":"coins","value":-2147483648})", "coins", std::numeric_limits<int32_t>::min(), ""},
        {R"({"type":"coins","value":-2147483648.9})", "coins", std::numeric_limits<int32_t>::min(), ""},
        {R"({"type":"coins","value":-2147483649})", "invalid", 0, refused},
        {R"({"type":"coins","value":-1e30})", "invalid", 0, refused},
        {R"({"type":"brokerage","value":4294967301})", "invalid", 0, refused},
        {R"({"value":5})", std::nullopt, 5, ""},
        {"invalid code", "invalid", 0, ""},
        {"server down", "error", 0, "[PromoCode] (Callback) Invalid response\n"},
        {R"({"error":"already used"})", "error", 0, "[PromoCode] (Callback) Server error: already used\n"},
        {nullptr, "error", 0, "[PromoCode] (Callback) No response\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "null");
        Heard heard;
        EXPECT_EQ(Output([&] { Service().OnPromoCode(c.reply, {OnPromo, &heard}); }), c.line);
        // Each outcome, failures included, must reach the caller exactly once.
        EXPECT_EQ(heard.promoCalls, 1);
        EXPECT_EQ(heard.promoType, c.type) << (c.reply ? c.reply : "null");
        EXPECT_EQ(heard.promoValue, c.value) << (c.reply ? c.reply : "null");
    }
    // Without a callback the bare word still counts as an invalid reply.
    EXPECT_EQ(Output([&] { Service().OnPromoCode("invalid code", {}); }), "[PromoCode] (Callback) Invalid response\n");
}

TEST_F(WebServiceTest, VoteCallbackHearsTheFailureLineOrNull) {
    Heard ok, failed;
    EXPECT_EQ(Output([&] { Service().OnVote(R"({"ok":true})", {OnVoted, &ok}); }), "");
    EXPECT_EQ(ok.voteCalls, 1);
    EXPECT_EQ(ok.voteLine, std::nullopt);
    const std::string line = "[Vote] (Callback) Server error: poll closed\n";
    EXPECT_EQ(Output([&] { Service().OnVote(R"({"error":"poll closed"})", {OnVoted, &failed}); }), line);
    // The callback gets the very text that was printed, with its prefix and closing newline.
    EXPECT_EQ(failed.voteLine, line);
}

TEST_F(WebServiceTest, ServerErrorTextIsNeverAFormatAndStaysOnOneBoundedLine) {
    const std::string quiet = CWebService::ServerErrorLine("[Poll]", "%s%n%x");
    EXPECT_EQ(quiet, "[Poll] (Callback) Server error: %s%n%x\n");
    // The newline, the tab and the escape character each become a question mark, so a reply can
    // neither start a second line nor steer a terminal.
    EXPECT_EQ(CWebService::ServerErrorLine("[Poll]", "a\nb\tc\x1b[2J"), "[Poll] (Callback) Server error: a?b?c?[2J\n");
    const std::string longLine = CWebService::ServerErrorLine("[RetrieveMessage]", std::string(1000, 'x').c_str());
    // The text is cut to one less than the capacity, and the newline survives the cut.
    EXPECT_EQ(longLine.size(), CWebService::kLineCapacity - 1);
    EXPECT_EQ(longLine.back(), '\n');
}

TEST_F(WebServiceTest, ReplyNumbersBecomeClampedIntegers) {
    struct Case {
        double value;
        int32_t expected;
    };
    // Fractions are cut toward zero, not a number gives 0, and values out of range stop at the
    // nearest limit. Promo code values differ: there an out-of-range number refuses the reply.
    const Case cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {1e10, std::numeric_limits<int32_t>::max()},
        {-1e10, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {2147483647.5, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(CWebService::ToInt32(c.value), c.expected) << c.value;
}

// Every value put into a request text is URL-encoded, so a code cannot add or cut
// parameters; the six requests have the agreed texts.
TEST_F(WebServiceTest, RequestTextsReachTheServiceEncoded) {
    UseStandIn();
    service.Reply("", "{\"ok\":1}");
    Heard heard;
    Service().RedeemPromoCode("A&B#C d%", "KH2", OnPromo, &heard);
    ASSERT_TRUE(RunFramesUntilIdle());
    // Left as they are, "&" would start a new parameter and "#" would end the query; the percent
    // sign is encoded too, as %25, so it cannot be read as the start of an escape.
    EXPECT_EQ(LastTarget(), "/game_backend/promocode.php?code=A%26B%23C%20d%25&game=KH2");
    Service().Vote(3, -1, OnVoted, &heard);
    ASSERT_TRUE(RunFramesUntilIdle());
    // No login has happened in this test, so the session parameter is sent empty. A negative
    // opinion keeps its sign.
    EXPECT_EQ(LastTarget(), "/game_backend/vote.php?session=&poll=3&opinion=-1");
    Service().RequestMessages("K H", OnMessage, &heard);
    ASSERT_TRUE(RunFramesUntilIdle());
    EXPECT_EQ(LastTarget(), "/game_backend/message.php?session=&game=K%20H");
    Service().LogIn(5, "given id/");
    ASSERT_TRUE(RunFramesUntilIdle());
    // An id passed by the caller is sent in place of the stored one, and platform 5 is written as
    // "Mac".
    EXPECT_EQ(LastTarget(), "/game_backend/login.php?id=given%20id%2F&platform=Mac");
    // Platform 6 is refused by the return value, so there are no frames to run afterwards.
    EXPECT_FALSE(Service().LogIn(6, nullptr));
}

TEST_F(WebServiceTest, AHangingServiceEndsInNoResponse) {
    // The timeout must stay well below the 10 seconds that RunFramesUntilIdle waits; with the
    // default of 30 seconds the wait would give up first.
    UseStandIn(500);
    StandInReply hang;
    hang.kind = StandInReply::Kind::Hang;
    service.Script("poll.php", hang);
    Heard heard;
    std::string out = Output([&] {
        Service().RequestPolls(OnOpen, OnClosed, &heard);
        ASSERT_TRUE(RunFramesUntilIdle());
    });
    EXPECT_EQ(out, "[Poll] (Callback) No response\n");
    // Poll callbacks are not told of a failure; the printed line is its only sign here.
    EXPECT_TRUE(heard.events.empty());
}

// No service configured: nothing goes out and nothing is printed, yet a caller waiting
// for an answer still hears its failure on the game thread. A configured service that
// does not answer is still reported.
TEST_F(WebServiceTest, WithNoServiceRequestsEndQuietlyOnTheGameThread) {
    CWebClient::GetInstance()->Configure(WebClientSettings{});
    Heard heard;
    EXPECT_FALSE(Service().LogIn(CWebService::kPlatformPc, nullptr));
    // The false result does not mean silence: the callback still runs once the game-thread queue
    // is drained, so its context has to live until then.
    EXPECT_FALSE(Service().RedeemPromoCode("CODE", CWebService::kGameWord, OnPromo, &heard));
    EXPECT_EQ(heard.promoCalls, 0) << "the answer comes on the game thread, not inside the request";
    EXPECT_EQ(Output([] { kivGameThreadQueue::Get().Drain(); }), "");
    EXPECT_EQ(heard.promoType, std::optional<std::string>("error"));
    EXPECT_FALSE(Service().IsLoggedIn());
    EXPECT_TRUE(service.Requests().empty());

    // The same client is pointed at a service in mid-test, so the login that returned false above
    // now returns true and its timeout is printed.
    UseStandIn(300);
    StandInReply hang;
    hang.kind = StandInReply::Kind::Hang;
    service.Script("login.php", hang);
    EXPECT_TRUE(Service().LogIn(CWebService::kPlatformPc, nullptr));
    std::string out = Output([&] { ASSERT_TRUE(RunFramesUntilIdle()); });
    EXPECT_EQ(out, "[LogIn] (Callback) No response\n");
}

}  // namespace kivtest
