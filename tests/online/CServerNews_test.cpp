#include "online/CServerNews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/kivClock.h"
#include "tests/online/OnlineTestSupport.h"

namespace kivtest {
namespace {

class ServerNewsTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        kivClock::SetFake(1'700'000'000);
        News().Reset();
        UseStandIn();
        service.Reply("markmessage.php", R"({"ok":1})");
    }
    void TearDown() override {
        News().Reset();
        kivClock::ClearFake();
        OnlineTest::TearDown();
    }
    static CServerNews& News() { return CServerNews::Get(); }

    // The paths asked for so far, without their queries.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const auto& r : service.Requests()) {
            // Cuts the base path and the query: "/game_backend/message.php?x=1" becomes
            // "message.php". Without a query, find gives npos and the rest is kept whole.
            std::string p = r.target.substr(std::string("/game_backend/").size());
            paths.push_back(p.substr(0, p.find('?')));
        }
        return paths;
    }
    // One update, then every reply it caused is handed out.
    void UpdateAt(int64_t secondsLater) {
        // The offset counts from the fixed start time, not from the previous update.
        kivClock::SetFake(1'700'000'000 + secondsLater);
        News().Update("KH2");
        ASSERT_TRUE(RunFramesUntilIdle());
    }
    // Feeds the login reply in directly, so no login.php request shows up in Paths().
    void LogIn() {
        CWebService::GetInstance()->OnLogIn(R"({"session_id":"S-1"})");
        ASSERT_TRUE(CWebService::GetInstance()->IsLoggedIn());
    }
};

// A check runs only once the clock is past the stored time, not when it equals it. The login at
// 601 sets the next check to 1201, so 1202 is the first second that fetches; that sets 3002, and
// 3003 fetches again.
TEST_F(ServerNewsTest, LoggedOutItRetriesTheLoginEveryTenMinutesThenFetchesEveryHalfHour) {
    service.Reply("login.php", R"({"error":"busy"})");
    testing::internal::CaptureStdout();
    UpdateAt(0);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"login.php"})) << "at once at start";
    UpdateAt(600);
    EXPECT_EQ(Paths().size(), 1u) << "not before 600 s have passed";
    service.Reply("login.php", R"({"session_id":"S-9"})");
    UpdateAt(601);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"login.php", "login.php"}));
    ASSERT_TRUE(CWebService::GetInstance()->IsLoggedIn());

    service.Reply("message.php", R"({"messages":[]})");
    UpdateAt(1201);
    EXPECT_EQ(Paths().size(), 2u) << "the next check itself is not yet later";
    UpdateAt(1202);
    EXPECT_EQ(Paths().back(), "message.php");
    UpdateAt(1202 + 1800);
    EXPECT_EQ(Paths().size(), 3u);
    UpdateAt(1203 + 1800);
    EXPECT_EQ(Paths().size(), 4u);
    EXPECT_EQ(Paths().back(), "message.php");
    EXPECT_EQ(News().GetNextCheck(), 1'700'000'000u + 1203 + 1800 + 1800);
}

TEST_F(ServerNewsTest, FourMessagesQueueTheLastThreeMarkAllFourAndHoldFurtherFetches) {
    LogIn();
    service.Reply("message.php", R"({"messages":[{"message":"one","id":1},{"message":"two","id":2},)"
                                 R"({"message":"three","id":3},{"message":"four","id":4}]})");
    // The reply is walked from its last message, so "four" is queued first and "one" finds the
    // three places taken. It is still marked, hence four requests for three queued texts.
    UpdateAt(0);
    ASSERT_EQ(News().GetCount(), 3);
    EXPECT_STREQ(News().GetMessage(0), "four");
    EXPECT_STREQ(News().GetMessage(1), "three");
    EXPECT_STREQ(News().GetMessage(2), "two");
    std::vector<std::string> paths = Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "markmessage.php"), 4);

    // While a message waits, neither a fetch nor a login starts, however long it waits.
    const size_t before = Paths().size();
    UpdateAt(5000);
    EXPECT_EQ(Paths().size(), before);

    // Without a screen a box ends at once: each call takes the oldest away.
    News().ShowNext(nullptr);
    EXPECT_STREQ(News().GetMessage(0), "three");
    News().ShowNext(nullptr);
    News().ShowNext(nullptr);
    EXPECT_FALSE(News().HasPending());
    News().ShowNext(nullptr);
    EXPECT_EQ(News().GetCount(), 0);
    service.Reply("message.php", R"({"messages":[]})");
    // The check was already overdue at 5000 but held back by the queue. That it runs one second
    // later shows that a held update does not push the next check further off.
    UpdateAt(5001);
    EXPECT_EQ(Paths().size(), before + 1) << "the empty queue fetches again";
    EXPECT_EQ(Paths().back(), "message.php");
}

TEST_F(ServerNewsTest, TextsAreCutToTheBoxAndEmptyOnesAreSkipped) {
    const std::string long300(300, 'n');
    struct Case {
        const char* text;
        const char* queued;  // null: skipped
    };
    // Tab, escape and delete each become a question mark while the line break stays, and percent
    // signs come through unchanged.
    const Case cases[] = {
        {long300.c_str(), nullptr},
        {nullptr, nullptr},
        {"", nullptr},
        {"100% %s %d news", "100% %s %d news"},
        {"a\tb\x1b[31m\nc\x7f", "a?b?[31m\nc?"},
    };
    for (const Case& c : cases) {
        News().Reset();
        CServerNews::OnMessage(c.text, &News());
        // Compares pointers, not texts, to pick out the long case, whose null queued field would
        // otherwise mean skipped. Of its 300 characters 255 remain.
        if (c.text == long300.c_str()) {
            ASSERT_EQ(News().GetCount(), 1);
            EXPECT_EQ(std::string(News().GetMessage(0)), long300.substr(0, 255));
        } else if (!c.queued) {
            EXPECT_EQ(News().GetCount(), 0) << (c.text ? c.text : "(null)");
        } else {
            ASSERT_EQ(News().GetCount(), 1);
            EXPECT_STREQ(News().GetMessage(0), c.queued);
        }
    }
}

}  // namespace
}  // namespace kivtest
