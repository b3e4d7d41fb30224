#include "online/CWebService.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/kivLog.h"
#include "online/CClientId.h"
#include "online/CJsonParser.h"
#include "online/CWebClient.h"

namespace {

CWebService* g_service = nullptr;

constexpr const char* kLogIn = "[LogIn]";
constexpr const char* kPoll = "[Poll]";
constexpr const char* kVote = "[Vote]";
constexpr const char* kMessages = "[RetrieveMessage]";
constexpr const char* kPromo = "[PromoCode]";

// platform index -> word
constexpr const char* kPlatformWords[] = {"iPadGameCenter", "iPhoneGameCenter", "iPad", "iPhone", "PC", "Mac"};

std::string NoResponseLine(const char* tag) { return std::string(tag) + " (Callback) No response\n"; }
std::string InvalidLine(const char* tag) { return std::string(tag) + " (Callback) Invalid response\n"; }

int32_t Int(const CJsonValue* fields, const char* name) {
    return CWebService::ToInt32(CJsonValue::GetNumber(fields, name));
}

// Whether a reply number, cut toward zero, is a 32-bit value. One beyond (or no finite
// number at all) is no amount the service meant, and no clamp makes it one.
bool FitsInt32(double value) {
    return value > static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0 &&
           value < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0;
}

}  // namespace

struct CWebService::Outcome {
    std::string line;  // empty when the reply parsed
    std::unique_ptr<CJsonValue> tree;
};

CWebService::CWebService() : m_alive(std::make_shared<int>(0)) {}

CWebService* CWebService::GetInstance() {
    if (!g_service) g_service = new CWebService();
    return g_service;
}

void CWebService::DestroyInstance() {
    delete g_service;
    g_service = nullptr;
}

const char* CWebService::PlatformWord(int index) {
    constexpr int count = static_cast<int>(std::size(kPlatformWords));
    return index >= 0 && index < count ? kPlatformWords[index] : nullptr;
}

// ---------------------------------------------------------------------------------
// Helpers

int32_t CWebService::ToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string CWebService::UrlEncode(const char* text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// The server's text is data, never a format; the line keeps its line break however
// long the text is.
std::string CWebService::ServerErrorLine(const char* tag, const char* text) {
    std::string line = std::string(tag) + " (Callback) Server error: ";
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        line.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    if (line.size() > kLineCapacity - 2) line.resize(kLineCapacity - 2);
    line.push_back('\n');
    return line;
}

void CWebService::WriteLine(const std::string& line) const {
    if (m_withoutService) return;
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

CWebService::Outcome CWebService::Examine(const char* tag, const char* reply) {
    Outcome outcome;
    if (!reply) {
        outcome.line = NoResponseLine(tag);
        return outcome;
    }
    outcome.tree = CJsonParser::Parse(reply);
    if (!outcome.tree) {
        outcome.line = InvalidLine(tag);
        return outcome;
    }
    if (const char* error = CJsonValue::GetString(outcome.tree.get(), "error"))
        outcome.line = ServerErrorLine(tag, error);
    return outcome;
}

class CWebService::Delivery {
public:
    explicit Delivery(CWebService& service) : m_service(service) { ++m_service.m_deliveries; }
    ~Delivery() {
        if (--m_service.m_deliveries == 0) m_service.m_cancelledContexts.clear();
    }

private:
    CWebService& m_service;
};

bool CWebService::WasCancelled(const void* context) const {
    for (const void* c : m_cancelledContexts)
        if (c == context) return true;
    return false;
}

void CWebService::Cancel(const void* context) {
    if (!context) return;
    if (m_deliveries > 0) m_cancelledContexts.push_back(context);
    CWebClient::GetInstance()->Cancel(context);
}

// ---------------------------------------------------------------------------------
// Requests

bool CWebService::Send(const std::string& requestText, Handler handler, const void* owner) {
    CWebClient* client = CWebClient::GetInstance();
    // Without a service the request ends at once with no reply. Its caller still hears
    // the failure (a promo code does not wait for ever), but there is no service that
    // failed to answer, so no line says so.
    const bool withoutService = !client->HasService();
    CWebClient::ReplyHandler reply;
    if (handler) {
        std::weak_ptr<int> alive = m_alive;
        CWebService* self = this;
        reply = [alive, self, withoutService, handler = std::move(handler)](const char* text) {
            if (alive.expired()) return;
            const bool outer = self->m_withoutService;
            self->m_withoutService = withoutService;
            handler(*self, text);
            self->m_withoutService = outer;
        };
    }
    return client->SendRequest(requestText, std::move(reply), owner);
}

bool CWebService::LogIn(int platform, const char* clientId) {
    const char* word = PlatformWord(platform);
    if (!word) {
        kivLog::Write("Login asked for platform %d, which does not exist", platform);
        return false;
    }
    const std::string id = clientId ? std::string(clientId) : CClientId::Get();
    const std::string text = "login.php?id=" + UrlEncode(id.c_str()) + "&platform=" + UrlEncode(word);
    return Send(text, [](CWebService& s, const char* reply) { s.OnLogIn(reply); }, nullptr);
}

bool CWebService::RequestPolls(OpenPollCallback open, ClosedPollCallback closed, void* context) {
    const PollCallbacks callbacks{open, closed, context};
    const std::string text = "poll.php?session=" + UrlEncode(m_sessionId.c_str());
    return Send(text, [callbacks](CWebService& s, const char* reply) { s.OnPolls(reply, callbacks); }, context);
}

bool CWebService::Vote(int32_t pollId, int32_t opinion, VoteCallback callback, void* context) {
    const VoteCallbacks callbacks{callback, context};
    const std::string text = "vote.php?session=" + UrlEncode(m_sessionId.c_str()) + "&poll=" + std::to_string(pollId) +
                             "&opinion=" + std::to_string(opinion);
    return Send(text, [callbacks](CWebService& s, const char* reply) { s.OnVote(reply, callbacks); }, context);
}

bool CWebService::RequestMessages(const char* game, MessageCallback callback, void* context) {
    const MessageCallbacks callbacks{callback, context};
    const std::string text = "message.php?session=" + UrlEncode(m_sessionId.c_str()) + "&game=" + UrlEncode(game);
    return Send(text, [callbacks](CWebService& s, const char* reply) { s.OnMessages(reply, callbacks); }, context);
}

bool CWebService::MarkMessage(int32_t messageId) {
    const std::string text =
        "markmessage.php?session=" + UrlEncode(m_sessionId.c_str()) + "&message=" + std::to_string(messageId);
    return Send(text, nullptr, nullptr);  // the reply is dropped
}

bool CWebService::RedeemPromoCode(const char* code, const char* game, PromoCallback callback, void* context) {
    const PromoCallbacks callbacks{callback, context};
    const std::string text = "promocode.php?code=" + UrlEncode(code) + "&game=" + UrlEncode(game);
    return Send(text, [callbacks](CWebService& s, const char* reply) { s.OnPromoCode(reply, callbacks); }, context);
}

// ---------------------------------------------------------------------------------
// Replies

// A login counts only with a well-formed session id; a well-formed client id, when the
// reply carries one, replaces ours. Anything else leaves the game logged out and wc.dat
// as it was.
void CWebService::OnLogIn(const char* reply) {
    Outcome outcome;
    if (!reply) {
        outcome.line = NoResponseLine(kLogIn);
    } else if (!(outcome.tree = CJsonParser::Parse(reply))) {
        outcome.line = InvalidLine(kLogIn);
    } else if (const char* session = CJsonValue::GetString(outcome.tree.get(), "session_id")) {
        const char* id = CJsonValue::GetString(outcome.tree.get(), "id");
        if (!CClientId::IsValid(session) || (id && !CClientId::IsValid(id))) {
            outcome.line = InvalidLine(kLogIn);
        } else {
            m_sessionId = session;
            if (id) CClientId::Set(id);
            m_loggedIn = true;
        }
    } else if (const char* error = CJsonValue::GetString(outcome.tree.get(), "error")) {
        outcome.line = ServerErrorLine(kLogIn, error);
    } else {
        outcome.line = InvalidLine(kLogIn);
    }
    if (!outcome.line.empty()) WriteLine(outcome.line);
}

void CWebService::OnPolls(const char* reply, const PollCallbacks& callbacks) {
    Outcome outcome = Examine(kPoll, reply);
    if (!outcome.line.empty()) {
        WriteLine(outcome.line);
        return;
    }
    Delivery delivery(*this);
    const CJsonValue* tree = outcome.tree.get();
    for (const CJsonValue* e = CJsonValue::GetArray(tree, "open"); e && !WasCancelled(callbacks.context);
         e = CJsonValue::NextObject(e)) {
        const CJsonValue* f = CJsonValue::GetObject(e, "ArrayObject");
        if (callbacks.open) callbacks.open(Int(f, "event_id"), Int(f, "id"), callbacks.context);
    }
    for (const CJsonValue* e = CJsonValue::GetArray(tree, "closed"); e && !WasCancelled(callbacks.context);
         e = CJsonValue::NextObject(e)) {
        const CJsonValue* f = CJsonValue::GetObject(e, "ArrayObject");
        if (callbacks.closed)
            callbacks.closed(Int(f, "event_id"), Int(f, "id"), Int(f, "result"), Int(f, "totalVotes"),
                             Int(f, "votes1"), Int(f, "votes2"), callbacks.context);
    }
}

void CWebService::OnVote(const char* reply, const VoteCallbacks& callbacks) {
    Outcome outcome = Examine(kVote, reply);
    if (!outcome.line.empty()) WriteLine(outcome.line);
    if (callbacks.result) callbacks.result(outcome.line.empty() ? nullptr : outcome.line.c_str(), callbacks.context);
}

void CWebService::OnMessages(const char* reply, const MessageCallbacks& callbacks) {
    Outcome outcome = Examine(kMessages, reply);
    if (!outcome.line.empty()) {
        WriteLine(outcome.line);
        return;
    }
    Delivery delivery(*this);
    for (const CJsonValue* e = CJsonValue::GetArray(outcome.tree.get(), "messages"); e && !WasCancelled(callbacks.context);
         e = CJsonValue::NextObject(e)) {
        const CJsonValue* f = CJsonValue::GetObject(e, "ArrayObject");
        if (callbacks.message) callbacks.message(CJsonValue::GetString(f, "message"), callbacks.context);
        // A message whose reader went away is left unread on the service.
        if (!WasCancelled(callbacks.context)) MarkMessage(Int(f, "id"));
    }
}

void CWebService::OnPromoCode(const char* reply, const PromoCallbacks& callbacks) {
    Outcome outcome = Examine(kPromo, reply);
    if (reply && !outcome.tree && std::strstr(reply, "invalid") && callbacks.result) {
        callbacks.result("invalid", 0, callbacks.context);
        return;
    }
    if (!outcome.line.empty()) {
        if (callbacks.result) callbacks.result("error", 0, callbacks.context);
        WriteLine(outcome.line);
        return;
    }
    const CJsonValue* tree = outcome.tree.get();
    // A grant out of range is refused whole, and the player hears what an invalid code gets.
    if (!FitsInt32(CJsonValue::GetNumber(tree, "value"))) {
        if (callbacks.result) callbacks.result("invalid", 0, callbacks.context);
        WriteLine(InvalidLine(kPromo));
        return;
    }
    if (callbacks.result) callbacks.result(CJsonValue::GetString(tree, "type"), Int(tree, "value"), callbacks.context);
}
