#pragma once
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kivtest {

// What the stand-in does with a request.
struct StandInReply {
    enum class Kind {
        Reply,       // status and body, after delayMs
        Hang,        // reads the request and never answers (the connection stays open)
        CloseEarly,  // sends the headers and a part of the body, then closes
        Drip,        // sends the headers at once, then the body a byte every delayMs
    };
    Kind kind = Kind::Reply;
    int status = 200;
    std::string body;
    int delayMs = 0;
};

// A small HTTP service on 127.0.0.1 in place of the game service, on a free port,
// scripted per request path. Each connection is served on its own, so a hanging
// request does not hold up the others. Unscripted paths get 404 with an "error" reply.
class StandInService {
public:
    StandInService();
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    bool IsRunning() const { return m_listen >= 0; }
    int Port() const { return m_port; }
    // The ServiceHost setting that points at this service: "http://127.0.0.1:<port>".
    std::string ServiceHost() const;

    // Requests whose path (after "/game_backend/") starts with prefix get this reply;
    // the longest matching prefix wins.
    void Script(const std::string& prefix, const StandInReply& reply);
    void Reply(const std::string& prefix, const std::string& body, int delayMs = 0);

    struct Request {
        std::string line;       // "GET /game_backend/... HTTP/1.1"
        std::string target;     // "/game_backend/..."
        std::string userAgent;
    };
    std::vector<Request> Requests();
    // Waits until at least count requests have arrived (false after timeoutMs).
    bool WaitForRequests(size_t count, int timeoutMs);

private:
    void Serve();
    void Answer(int fd, const std::string& head);
    StandInReply Lookup(const std::string& path);

    int m_listen = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::map<std::string, StandInReply> m_script;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_answers;
    bool m_stopping = false;
};

}  // namespace kivtest
