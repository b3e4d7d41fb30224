#include "online/CWebClient.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/kivLog.h"
#include "platform/HttpClient.h"
#include "tests/online/OnlineTestSupport.h"

namespace kivtest {
namespace {

using Reply = std::optional<std::string>;

class WebClientTest : public OnlineTest {};

StandInReply Shaped(StandInReply::Kind kind, std::string body = {}, int status = 200) {
    StandInReply reply;
    reply.kind = kind;
    reply.body = std::move(body);
    reply.status = status;
    return reply;
}

}  // namespace

// Every shape of reply at once: the requests are in flight together and each one
// reaches its own handler exactly once.
TEST_F(WebClientTest, RepliesOfEveryShapeReachTheirOwnHandlers) {
    const std::string big(5000, 'b');
    const std::string exact(2048, 'e');
    struct Case {
        const char* path;
        StandInReply script;
        Reply expected;
    };
    const Case cases[] = {
        {"plain.php", Shaped(StandInReply::Kind::Reply, R"({"a":1})"), R"({"a":1})"},
        {"empty.php", Shaped(StandInReply::Kind::Reply, ""), ""},
        {"big.php", Shaped(StandInReply::Kind::Reply, big), big.substr(0, 2048)},
        {"exact.php", Shaped(StandInReply::Kind::Reply, exact), exact},
        // An error page is no reply, whatever its body says.
        {"failed.php", Shaped(StandInReply::Kind::Reply, R"({"error":"down"})", 500), std::nullopt},
        {"moved.php", Shaped(StandInReply::Kind::Reply, R"({"a":1})", 302), std::nullopt},
        {"missing.php", Shaped(StandInReply::Kind::Reply, R"({"a":1})", 404), std::nullopt},
        {"created.php", Shaped(StandInReply::Kind::Reply, R"({"a":2})", 201), R"({"a":2})"},
        {"early.php", Shaped(StandInReply::Kind::CloseEarly, R"({"a":"cut short"})"), std::nullopt},
        {"hang.php", Shaped(StandInReply::Kind::Hang), std::nullopt},
    };
    UseStandIn(1500);  // the hang ends by the time-out
    std::map<std::string, std::vector<Reply>> got;
    for (const Case& c : cases) {
        service.Script(c.path, c.script);
        const std::string path = c.path;
        EXPECT_TRUE(CWebClient::GetInstance()->Get(path, [&got, path](const char* reply) {
            got[path].push_back(reply ? Reply(reply) : std::nullopt);
        }));
    }
    ASSERT_TRUE(RunFramesUntilIdle());
    for (const Case& c : cases) {
        ASSERT_EQ(got[c.path].size(), 1u) << c.path;
        EXPECT_EQ(got[c.path][0], c.expected) << c.path;
    }
}

// A reply whose head comes at once but whose body drips past the time-out never came:
// it is no reply, and the log says that the service did not answer in time, not that it
// answered with the status its head named. An error page that comes whole is logged
// with its status.
TEST_F(WebClientTest, AReplyThatDripsPastTheTimeOutIsLoggedAsATimeOut) {
    StandInReply drip = Shaped(StandInReply::Kind::Drip, std::string(40, 'x'));
    drip.delayMs = 100;
    service.Script("drip.php", drip);
    service.Script("failed.php", Shaped(StandInReply::Kind::Reply, "{}", 503));
    UseStandIn(800);
    kivLog::DestroyInstance();  // a log of this test alone
    std::vector<Reply> got;
    for (const char* request : {"drip.php?session=1", "failed.php?session=2"})
        EXPECT_TRUE(CWebClient::GetInstance()->Get(request, [&got](const char* reply) {
            got.push_back(reply ? Reply(reply) : std::nullopt);
        }));
    ASSERT_TRUE(RunFramesUntilIdle());
    EXPECT_EQ(got, (std::vector<Reply>{std::nullopt, std::nullopt}));
    const std::vector<uint8_t> bytes = ReadFile(GetUserFilePath("kivLog.txt", false));
    const std::string log(bytes.begin(), bytes.end());
    EXPECT_NE(log.find("Game service did not answer drip.php within 800 ms; taken as no reply"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("answered drip.php"), std::string::npos) << log;
    EXPECT_NE(log.find("Game service answered failed.php with HTTP status 503; taken as no reply"), std::string::npos)
        << log;
    kivLog::DestroyInstance();
}

TEST_F(WebClientTest, SendsOneGetUnderTheBasePathWithTheClientsAgent) {
    UseStandIn();
    service.Reply("poll.php", "{\"a\":1}");
    bool done = false;
    CWebClient::GetInstance()->SendRequest("poll.php?session=abc", [&](const char*) { done = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return done; }));
    auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line, "GET /game_backend/poll.php?session=abc HTTP/1.1");
    EXPECT_EQ(requests[0].userAgent, "KIV WebClient");
}

// Whether the reply is still on the wire or already waiting for the game thread, a
// cancelled owner hears nothing; other owners are not affected.
TEST_F(WebClientTest, CancelledOwnersGetNothingLater) {
    UseStandIn();
    service.Reply("slow.php", "{\"a\":1}", 300);
    service.Reply("fast.php", "{\"a\":2}");
    int gone = 0, waiting = 0, other = 0;
    int goneCalls = 0, waitingCalls = 0, otherCalls = 0;
    CWebClient* client = CWebClient::GetInstance();
    client->Get("slow.php", [&](const char*) { ++goneCalls; }, &gone);
    client->Get("fast.php", [&](const char*) { ++waitingCalls; }, &waiting);
    client->Get("slow.php", [&](const char*) { ++otherCalls; }, &other);
    client->Cancel(&gone);
    // The fast reply is posted to the game thread but not yet run when its owner goes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kivGameThreadQueue::Get().Pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client->Cancel(&waiting);
    ASSERT_TRUE(RunFramesUntil([&] { return otherCalls == 1; }));
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(waitingCalls, 0);
    EXPECT_EQ(client->Pending(), 0u);
}

// No service, a malformed setting or an over-long path: nothing is sent, and the
// handler still hears "no reply" on the game thread.
TEST_F(WebClientTest, RequestsThatCannotGoOutFailAtOnceWithoutSending) {
    struct Case {
        std::string host;
        std::string path;
    };
    const Case cases[] = {
        {"", "login.php"},
        {"http://127.0.0.1:" + std::to_string(service.Port()) + "/extra", "login.php"},
        {service.ServiceHost(), std::string(260, 'x')},
    };
    for (const Case& c : cases) {
        CWebClient::GetInstance()->Configure(WebClientSettings{c.host, 30000});
        int calls = 0;
        bool wasNull = false;
        EXPECT_FALSE(CWebClient::GetInstance()->Get(c.path, [&](const char* reply) {
            ++calls;
            wasNull = reply == nullptr;
        })) << c.host;
        EXPECT_EQ(calls, 0) << "a handler runs on the game thread, not inside Get";
        kivGameThreadQueue::Get().Drain();
        EXPECT_EQ(calls, 1) << c.host;
        EXPECT_TRUE(wasNull) << c.host;
    }
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(WebClientTest, UnresolvableHostGivesNoReply) {
    CWebClient::GetInstance()->Configure(WebClientSettings{"http://kiv-service.invalid", 30000});
    bool done = false, wasNull = false;
    EXPECT_TRUE(CWebClient::GetInstance()->Get("login.php", [&](const char* reply) {
        done = true;
        wasNull = reply == nullptr;
    }));
    ASSERT_TRUE(RunFramesUntil([&] { return done; }));
    EXPECT_TRUE(wasNull);
}

TEST_F(WebClientTest, TheServiceHostComesFromKivIni) {
    WriteText(exeFolder + "/kiv.ini", "[kiv]\nServiceHost=" + service.ServiceHost() + "\n");
    service.Reply("login.php", "{}");
    Reply got;
    bool done = false;
    CWebClient::GetInstance()->Get("login.php", [&](const char* reply) {
        done = true;
        got = reply ? Reply(reply) : std::nullopt;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return done; }));
    EXPECT_EQ(got, Reply("{}"));
}

TEST(ServiceAddressTest, AcceptsOnlyAHostWithAnOptionalPort) {
    struct Case {
        const char* setting;
        bool ok;
        const char* url;  // scheme + host[:port] when accepted
    };
    const Case cases[] = {
        {"games.example.org", true, "https://games.example.org"},
        {"HTTP://127.0.0.1:8080", true, "http://127.0.0.1:8080"},
        {"https://svc-1.example.org:443", true, "https://svc-1.example.org:443"},
        {"  http://[::1]:9000 \r", true, "http://[::1]:9000"},
        {"", false, ""},
        {"http://", false, ""},
        {"host:0", false, ""},
        {"host:65536", false, ""},
        {"host:80x", false, ""},
        {"host/path", false, ""},
        {"user@host", false, ""},
        {"ftp://host", false, ""},
        {"host?a=1", false, ""},
        {"two words", false, ""},
        {"a..b", false, ""},
        {"::1", false, ""},
    };
    for (const Case& c : cases) {
        ServiceAddress address;
        EXPECT_EQ(ServiceAddress::Parse(c.setting, address), c.ok) << c.setting;
        EXPECT_EQ(address.scheme + address.hostPort, c.url) << c.setting;
    }
    EXPECT_TRUE(platform::HttpClient::IsReservedInvalidName("Kiv.INVALID."));
    EXPECT_TRUE(platform::HttpClient::IsReservedInvalidName("invalid"));
    EXPECT_FALSE(platform::HttpClient::IsReservedInvalidName("notinvalid"));
    EXPECT_FALSE(platform::HttpClient::IsReservedInvalidName("invalid.example.org"));
}

}  // namespace kivtest
