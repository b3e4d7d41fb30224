#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CJsonValue;

// The game's client of the game service: a login that yields a session, community
// polls and votes, server messages with their read marks, and promo codes. Each request
// formats one request text (every inserted value URL-encoded), sends it through
// CWebClient and returns at once. Its reply handler runs later on the game thread,
// parses the reply and hands plain values to the callback given with that request,
// with the caller's context. Failed replies write one line to standard output, except
// where no service is configured: then nothing goes out, every request ends at once
// without a reply, and nothing is written.
class CWebService {
public:
    using OpenPollCallback = void (*)(int32_t type, int32_t pollId, void* context);
    using ClosedPollCallback = void (*)(int32_t type, int32_t pollId, int32_t result, int32_t totalVotes,
                                        int32_t votes1, int32_t votes2, void* context);
    using PromoCallback = void (*)(const char* type, int32_t value, void* context);
    using MessageCallback = void (*)(const char* message, void* context);
    using VoteCallback = void (*)(const char* failureLine, void* context);

    struct PollCallbacks {
        OpenPollCallback open = nullptr;
        ClosedPollCallback closed = nullptr;
        void* context = nullptr;
    };
    struct PromoCallbacks {
        PromoCallback result = nullptr;
        void* context = nullptr;
    };
    struct MessageCallbacks {
        MessageCallback message = nullptr;
        void* context = nullptr;
    };
    struct VoteCallbacks {
        VoteCallback result = nullptr;
        void* context = nullptr;
    };

    static constexpr const char* kGameWord = "KH2";
    static constexpr int kPlatformPc = 4;
    static constexpr size_t kMaxSessionId = 63;
    static constexpr size_t kLineCapacity = 256;  // a failure line with its terminator

    static CWebService* GetInstance();
    static void DestroyInstance();

    // Platform words by index: 0 iPadGameCenter, 1 iPhoneGameCenter, 2 iPad, 3 iPhone,
    // 4 PC, 5 Mac; null for any other index.
    static const char* PlatformWord(int index);

    bool IsLoggedIn() const { return m_loggedIn; }
    const char* GetSessionId() const { return m_sessionId.c_str(); }

    // Requests; each returns what CWebClient::SendRequest returned. A null client id
    // sends the installation's own (CClientId). They do not check IsLoggedIn.
    bool LogIn(int platform, const char* clientId);
    bool RequestPolls(OpenPollCallback open, ClosedPollCallback closed, void* context);
    bool Vote(int32_t pollId, int32_t opinion, VoteCallback callback, void* context);
    bool RequestMessages(const char* game, MessageCallback callback, void* context);
    bool MarkMessage(int32_t messageId);
    bool RedeemPromoCode(const char* code, const char* game, PromoCallback callback, void* context);

    // A caller going away: none of its callbacks runs after this, not even the rest of
    // a reply that is being handed out right now.
    void Cancel(const void* context);

    // Reply handlers; reply is the reply text or null for no reply.
    void OnLogIn(const char* reply);
    void OnPolls(const char* reply, const PollCallbacks& callbacks);
    void OnVote(const char* reply, const VoteCallbacks& callbacks);
    void OnMessages(const char* reply, const MessageCallbacks& callbacks);
    void OnPromoCode(const char* reply, const PromoCallbacks& callbacks);

    // Reply numbers: NaN gives 0, others are clamped to the 32-bit range and truncated.
    static int32_t ToInt32(double value);
    // Everything but A-Z a-z 0-9 - . _ ~ as %XX.
    static std::string UrlEncode(const char* text);
    // "<tag> (Callback) Server error: <text>\n" in at most 255 characters, with control
    // characters of the server's text replaced by '?'.
    static std::string ServerErrorLine(const char* tag, const char* text);

private:
    CWebService();

    // The common course of a reply: a failure line, or the parsed tree.
    struct Outcome;
    static Outcome Examine(const char* tag, const char* reply);
    using Handler = std::function<void(CWebService&, const char* reply)>;
    bool Send(const std::string& requestText, Handler handler, const void* owner);
    // Writes a failure line unless the reply being handled belongs to a request that had
    // no service to go to.
    void WriteLine(const std::string& line) const;
    // Callbacks may open dialogs whose loops hand out further replies, so deliveries nest.
    class Delivery;
    bool WasCancelled(const void* context) const;

    bool m_loggedIn = false;
    std::string m_sessionId;
    int m_deliveries = 0;                        // replies being handed out right now
    bool m_withoutService = false;               // handling a request that never went out
    std::vector<const void*> m_cancelledContexts;  // cancelled while any was
    std::shared_ptr<int> m_alive;  // handlers of a destroyed service find it expired
};
