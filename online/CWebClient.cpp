#include "online/CWebClient.h"

#include <cctype>

#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivLog.h"
#include "platform/HttpClient.h"

namespace {

CWebClient* g_client = nullptr;
bool g_loggedBadHost = false;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Labels of letters, digits and hyphens, 1..63 each, 253 in all (IPv4 fits as well).
bool IsHostName(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    size_t label = 0;
    for (char c : host) {
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
        } else if (IsNameChar(c) && ++label <= 63) {
            continue;
        } else {
            return false;
        }
    }
    return label > 0;
}

bool IsBracketedIpv6(const std::string& host) {
    if (host.size() < 4 || host.size() > 47 || host.front() != '[' || host.back() != ']') return false;
    for (size_t i = 1; i + 1 < host.size(); ++i) {
        char c = host[i];
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    return true;
}

bool IsPort(const std::string& port) {
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// The request without its query: the query carries the session id, which stays out of
// the log.
std::string RequestName(const std::string& requestText) { return requestText.substr(0, requestText.find('?')); }

// Why a request that began gave no reply. A failure before any answer (no service
// there) says nothing the player's missing replies do not.
void LogNoReply(const std::string& request, long status, platform::HttpEnd end, long timeoutMs) {
    if (end == platform::HttpEnd::TimedOut)
        kivLog::Write("Game service did not answer %s within %ld ms; taken as no reply", request.c_str(), timeoutMs);
    else if (end == platform::HttpEnd::Replied && status != 0)
        // The service answered, but not with a reply: its error page is no value.
        kivLog::Write("Game service answered %s with HTTP status %ld; taken as no reply", request.c_str(), status);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Service address

bool ServiceAddress::Parse(const std::string& setting, ServiceAddress& out) {
    out = ServiceAddress{};
    std::string rest = Trimmed(setting);
    std::string scheme = "https://";  // the session id travels in the URL
    if (StartsWithNoCase(rest, "http://")) {
        scheme = "http://";
        rest.erase(0, 7);
    } else if (StartsWithNoCase(rest, "https://")) {
        rest.erase(0, 8);
    }
    std::string host = rest;
    std::string port;
    const size_t close = rest.find(']');
    const size_t colon = rest.find(':', close == std::string::npos ? 0 : close);
    if (colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        if (!IsPort(port)) return false;
    }
    if (!IsHostName(host) && !IsBracketedIpv6(host)) return false;
    out.scheme = scheme;
    out.host = host;
    out.hostPort = rest;
    return true;
}

// ---------------------------------------------------------------------------------
// Client

CWebClient::CWebClient() : m_table(std::make_shared<Table>()) {}

CWebClient::~CWebClient() { StopTransport(); }

CWebClient* CWebClient::GetInstance() {
    if (!g_client) g_client = new CWebClient();
    return g_client;
}

void CWebClient::DestroyInstance() {
    delete g_client;
    g_client = nullptr;
}

void CWebClient::Configure(const WebClientSettings& settings) {
    StopTransport();
    m_settings = settings;
    m_configured = true;
}

void CWebClient::StopTransport() {
    if (m_http) m_http->Stop();
    m_http.reset();
    // Replies already posted find no request any more and are dropped.
    m_table->requests.clear();
    m_started = false;
    m_address = ServiceAddress{};
}

void CWebClient::Start() {
    if (!m_configured) m_settings = WebClientSettings{GetIniString(kIniKey, "", "kiv.ini")};
    m_started = true;
    if (ServiceAddress::Parse(m_settings.serviceHost, m_address)) return;
    if (!Trimmed(m_settings.serviceHost).empty() && !g_loggedBadHost) {
        g_loggedBadHost = true;
        kivLog::Write("%s is not a host name or address with an optional port; the game service is off",
                      kIniKey);
    }
}

bool CWebClient::Get(const std::string& requestText, ReplyHandler handler, const void* owner) {
    if (!m_started) Start();
    const uint64_t id = m_nextId++;
    m_table->requests[id] = Request{std::move(handler), owner, 0};
    const std::string path = std::string(kBasePath) + requestText;
    if (m_address.host.empty() || path.size() > kMaxRequestPath) {
        Fail(id, owner);
        return false;
    }
    if (!m_http) m_http = std::make_unique<platform::HttpClient>();
    platform::HttpGet get;
    get.url = m_address.scheme + m_address.hostPort + path;
    get.host = m_address.host;
    get.userAgent = kUserAgent;
    get.timeoutMs = m_settings.timeoutMs;
    get.replyLimit = kReplyLimit;
    std::weak_ptr<Table> table = m_table;
    const long timeoutMs = get.timeoutMs;
    const uint64_t transfer =
        m_http->Start(std::move(get), [table, id, owner, requestText, timeoutMs](bool ok, std::string body, long status,
                                                                                 platform::HttpEnd end) {
            kivGameThreadQueue::Get().Post(
                [table, id, ok, status, end, timeoutMs, requestText, body = std::move(body)] {
                    if (!ok) LogNoReply(RequestName(requestText), status, end, timeoutMs);
                    if (auto t = table.lock()) Deliver(*t, id, ok ? body.c_str() : nullptr);
                },
                owner);
        });
    auto it = m_table->requests.find(id);
    if (it != m_table->requests.end()) it->second.transfer = transfer;
    return true;
}

bool CWebClient::HasService() {
    if (!m_started) Start();
    return !m_address.host.empty();
}

void CWebClient::Fail(uint64_t id, const void* owner) {
    std::weak_ptr<Table> table = m_table;
    kivGameThreadQueue::Get().Post(
        [table, id] {
            if (auto t = table.lock()) Deliver(*t, id, nullptr);
        },
        owner);
}

void CWebClient::Deliver(Table& table, uint64_t id, const char* reply) {
    auto it = table.requests.find(id);
    if (it == table.requests.end()) return;  // cancelled, or the transport was restarted
    ReplyHandler handler = std::move(it->second.handler);
    table.requests.erase(it);
    if (handler) handler(reply);
}

void CWebClient::Cancel(const void* owner) {
    if (!owner) return;
    for (auto it = m_table->requests.begin(); it != m_table->requests.end();) {
        if (it->second.owner != owner) {
            ++it;
            continue;
        }
        if (m_http && it->second.transfer) m_http->Cancel(it->second.transfer);
        it = m_table->requests.erase(it);
    }
    kivGameThreadQueue::Get().Cancel(owner);
}

size_t CWebClient::Pending() const { return m_table->requests.size(); }
