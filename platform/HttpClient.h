#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One HTTP GET as the game service expects it.
struct HttpGet {
    std::string url;        // scheme, host[:port] and path
    std::string host;       // the host part alone (names under .invalid are refused here)
    std::string userAgent;
    long timeoutMs = 30000; // the whole transfer; a later end gives no reply
    size_t replyLimit = 2048;  // bytes kept; the transfer stops once they are in
};

// How a request ended: a whole reply came (of any status), the time-out ended it (a
// reply that had begun may have come slowly), or it failed otherwise.
enum class HttpEnd { Replied, TimedOut, Failed };

// Called once on the transfer thread when a request ends, unless it was cancelled
// first: ok with the (possibly cut, possibly empty) body of a 2xx reply that came whole,
// or !ok for no reply at all. Any other status is no reply: an error page is never a
// value. status is the reply's HTTP status, 0 when none began.
using HttpDone = std::function<void(bool ok, std::string body, long status, HttpEnd end)>;

// Asynchronous GETs over libcurl's multi interface, driven by one worker thread that
// starts with the first request. Any number of requests may be in flight; each owns its
// own easy handle and buffer. Redirects are not followed, certificates are verified,
// a proxy comes from the usual environment variables.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();  // Stop()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Hands the request to the worker; returns its id (never 0).
    uint64_t Start(HttpGet get, HttpDone done);
    // The request's done is not called after this returns, unless it is running already.
    void Cancel(uint64_t id);
    // Cancels everything in flight, closes every handle and joins the worker.
    void Stop();
    // Requests started and not yet finished or cancelled.
    size_t InFlight();

    // Once per process, before any transfer; later calls do nothing.
    static void GlobalInit();
    // RFC 6761 reserves .invalid: such names never resolve, so they are refused here
    // without asking any resolver.
    static bool IsReservedInvalidName(const std::string& host);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
