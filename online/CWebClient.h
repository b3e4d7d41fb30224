#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class HttpClient;
}

// Where the game service lives, from the kiv.ini key ServiceHost:
// [http://|https://]host[:port]. https is used unless the setting spells http://.
struct ServiceAddress {
    std::string scheme;    // "http://" or "https://"
    std::string host;      // a name, an IPv4 address or a bracketed IPv6 address
    std::string hostPort;  // host plus ":port" when a port was given

    // Anything but a host with an optional port is refused (false; address left empty).
    static bool Parse(const std::string& setting, ServiceAddress& out);
};

struct WebClientSettings {
    std::string serviceHost;  // as written in kiv.ini; empty: no service
    long timeoutMs = 30000;
};

// The game-service transport: asynchronous GETs of "/game_backend/" + request text.
// Any number of requests may be in flight. Each reply (its first 2048 bytes, "" for an
// empty body, null for no reply or the time-out) reaches the handler given with its
// request on the game thread, through kivGameThreadQueue, exactly once unless the
// request's owner was cancelled first. With no service configured every request ends
// at once with null, without any name lookup or socket.
class CWebClient {
public:
    using ReplyHandler = std::function<void(const char* reply)>;

    static constexpr size_t kReplyLimit = 2048;
    static constexpr size_t kMaxRequestPath = 259;
    static constexpr const char* kBasePath = "/game_backend/";
    static constexpr const char* kUserAgent = "KIV WebClient";
    static constexpr const char* kIniKey = "ServiceHost";

    static CWebClient* GetInstance();
    // Cancels what is in flight, closes every handle and joins the transfer thread.
    static void DestroyInstance();

    // Settings for the next start of the transport; without a call, the first request
    // reads ServiceHost from kiv.ini. Requests in flight are cancelled.
    void Configure(const WebClientSettings& settings);

    // Sends one GET. True once the request is queued for the service; false when it
    // cannot go out (no service, a path over 259 characters), in which case the
    // handler still receives null on the game thread. owner (may be null) is what
    // Cancel(owner) matches.
    bool Get(const std::string& requestText, ReplyHandler handler, const void* owner = nullptr);
    bool SendRequest(const std::string& requestText, ReplyHandler handler, const void* owner = nullptr) {
        return Get(requestText, std::move(handler), owner);
    }

    // Whether a game service is configured (ServiceHost names a usable host), so that
    // requests can go out at all.
    bool HasService();

    // Drops every request of owner: none of their handlers runs after this call.
    void Cancel(const void* owner);

    // Requests whose handler has not run yet.
    size_t Pending() const;

private:
    CWebClient();
    ~CWebClient();

    struct Request {
        ReplyHandler handler;
        const void* owner = nullptr;
        uint64_t transfer = 0;
    };
    struct Table {
        std::map<uint64_t, Request> requests;
    };

    void Start();
    void StopTransport();
    void Fail(uint64_t id, const void* owner);
    static void Deliver(Table& table, uint64_t id, const char* reply);

    std::shared_ptr<Table> m_table;
    std::unique_ptr<platform::HttpClient> m_http;
    WebClientSettings m_settings;
    ServiceAddress m_address;
    bool m_configured = false;
    bool m_started = false;
    uint64_t m_nextId = 1;
};
