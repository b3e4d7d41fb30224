/*
 * Plays a small HTTP server on the loopback address, so that tests can script answers, delays and
 * broken connections. One thread accepts connections and starts a further thread per connection,
 * which reads the request head, records it, wakes waiting tests and then acts out the scripted
 * reply. The script, the request list, the thread list and the stop flag share one mutex, which is
 * not held while a socket is read or written. Waits for a socket or a delay also poll a wake pipe;
 * the destructor writes one byte into it to end them.
 */
#include "tests/support/StandInService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>

namespace kivtest {
namespace {

constexpr const char* kBase = "/game_backend/";
constexpr size_t kMaxHead = 16384;

// Waits for fd to become readable or for the stop signal; -1 ms waits for ever.
// Returns 1 readable, 0 time up, -1 stopping.
int WaitReadable(int fd, int wake, int timeoutMs) {
    // The wake pipe comes first so that a negative fd can be left out by the count: the call is
    // then a plain delay that a stop cuts short.
    pollfd fds[2] = {{wake, POLLIN, 0}, {fd, POLLIN, 0}};
    const int count = fd >= 0 ? 2 : 1;
    while (true) {
        int n = ::poll(fds, count, timeoutMs);
        // An interrupted wait starts again with the full timeout, so a delay can last longer than
        // asked.
        if (n < 0 && errno == EINTR) continue;
        // Stopping wins when both are ready. The wake byte is never read, so it stays visible to
        // all threads.
        if (n < 0 || fds[0].revents) return -1;
        return n == 0 ? 0 : 1;
    }
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // Without MSG_NOSIGNAL a closed client would raise SIGPIPE, which by default ends the
        // whole test program.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the client went away (it may stop reading after 2048 bytes)
        sent += static_cast<size_t>(n);
    }
}

std::string HeaderValue(const std::string& head, const char* name) {
    std::string lower;
    for (char c : head) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // The leading line break keeps the key from matching inside another header's name or value.
    // The name must be passed in lower case, since it is sought in the lowered copy; positions
    // there hold for head too.
    std::string key = std::string("\r\n") + name + ":";
    size_t at = lower.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    while (at < head.size() && head[at] == ' ') ++at;
    return head.substr(at, head.find("\r\n", at) - at);
}

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

std::string Head(int status, size_t length) {
    return "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

}  // namespace

StandInService::StandInService() {
    // A failure here or below leaves m_listen at -1, so IsRunning() is false and no thread starts.
    if (::pipe2(m_wake, O_CLOEXEC) != 0) return;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // a free port
    socklen_t size = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) != 0) {
        ::close(fd);
        return;
    }
    m_listen = fd;
    m_port = ntohs(addr.sin_port);
    // Started last, because Serve() reads m_listen and m_wake without the lock.
    m_thread = std::thread([this] { Serve(); });
}

StandInService::~StandInService() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    if (m_wake[1] >= 0) {
        char byte = 1;
        (void)!::write(m_wake[1], &byte, 1);
    }
    // Once the accepting thread has ended, nothing adds to m_answers, so the swap below takes the
    // complete list.
    if (m_thread.joinable()) m_thread.join();
    std::vector<std::thread> answers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        answers.swap(m_answers);
    }
    // Joined without the lock: an answering thread may still need it in Answer() or Lookup(), and
    // would never finish. The descriptors are closed afterwards because these threads poll them.
    for (auto& t : answers) t.join();
    if (m_listen >= 0) ::close(m_listen);
    for (int fd : m_wake)
        if (fd >= 0) ::close(fd);
}

std::string StandInService::ServiceHost() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void StandInService::Script(const std::string& prefix, const StandInReply& reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script[prefix] = reply;
}

void StandInService::Reply(const std::string& prefix, const std::string& body, int delayMs) {
    StandInReply reply;
    reply.body = body;
    reply.delayMs = delayMs;
    Script(prefix, reply);
}

std::vector<StandInService::Request> StandInService::Requests() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool StandInService::WaitForRequests(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count covers all requests since construction, so ones that came before this call satisfy
    // it at once.
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_requests.size() >= count; });
}

StandInReply StandInService::Lookup(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const StandInReply* best = nullptr;
    size_t bestLength = 0;
    for (const auto& [prefix, reply] : m_script) {
        // With "a" and "a/b" scripted, path "a/b/c" takes the second (3 characters over 1). The
        // test of best lets a prefix of length 0 match as a fallback.
        if (path.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > bestLength)) {
            best = &reply;
            bestLength = prefix.size();
        }
    }
    // Returned as a copy, so Script() may replace the entry while this reply is still being sent.
    if (best) return *best;
    StandInReply unknown;
    unknown.status = 404;
    unknown.body = "{\"error\":\"unknown request\"}";
    return unknown;
}

void StandInService::Serve() {
    while (WaitReadable(m_listen, m_wake[0], -1) == 1) {
        int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            break;
        }
        m_answers.emplace_back([this, fd] {
            std::string head;
            char buffer[4096];
            // The head may come in pieces. The limit is checked before a read, so the head can
            // reach 16383 + 4096 bytes; one without its closing blank line is dropped unrecorded.
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < kMaxHead) {
                if (WaitReadable(fd, m_wake[0], -1) != 1) break;
                ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                head.append(buffer, static_cast<size_t>(n));
            }
            if (head.find("\r\n\r\n") != std::string::npos) Answer(fd, head);
            ::close(fd);
        });
    }
}

void StandInService::Answer(int fd, const std::string& head) {
    Request request;
    request.line = head.substr(0, head.find("\r\n"));
    const size_t space = request.line.find(' ');
    // Takes what lies between the first and last space: for "GET /game_backend/x HTTP/1.1" these
    // are at 3 and 19, giving 15 characters.
    request.target = request.line.substr(space + 1, request.line.rfind(' ') - space - 1);
    request.userAgent = HeaderValue(head, "user-agent");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the reply is chosen, so a test can wait for a request that will hang.
        m_requests.push_back(request);
    }
    m_arrived.notify_all();

    std::string path = request.target;
    if (path.compare(0, std::char_traits<char>::length(kBase), kBase) == 0)
        path.erase(0, std::char_traits<char>::length(kBase));
    const StandInReply reply = Lookup(path);
    switch (reply.kind) {
    case StandInReply::Kind::Hang:
        // Until the client gives up (its end closes) or the service stops.
        while (WaitReadable(fd, m_wake[0], -1) == 1) {
            char byte;
            if (::recv(fd, &byte, 1, 0) <= 0) break;
        }
        return;
    case StandInReply::Kind::CloseEarly:
        // A 40-byte body is announced as 140 and cut to 20, so the client sees the connection end
        // too soon.
        SendAll(fd, Head(reply.status, reply.body.size() + 100) + reply.body.substr(0, reply.body.size() / 2));
        return;
    case StandInReply::Kind::Drip:
        SendAll(fd, Head(reply.status, reply.body.size()));
        for (char byte : reply.body) {
            // Stops when the service stops (the client's end closing fails the send).
            if (WaitReadable(-1, m_wake[0], reply.delayMs) < 0) return;
            SendAll(fd, std::string(1, byte));
        }
        ::shutdown(fd, SHUT_WR);
        return;
    case StandInReply::Kind::Reply:
        if (reply.delayMs > 0 && WaitReadable(-1, m_wake[0], reply.delayMs) < 0) return;
        SendAll(fd, Head(reply.status, reply.body.size()) + reply.body);
        ::shutdown(fd, SHUT_WR);
        return;
    }
}

}  // namespace kivtest
