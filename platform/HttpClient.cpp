/*
 * Runs HTTP GETs on one worker thread around a curl multi handle. Callers queue transfers in
 * `incoming` and ids in `cancels` under the mutex and wake the worker, which swaps both lists out
 * and then owns the transfers in `active` without the lock. `live` decides whether a callback may
 * run: Finish and Cancel both erase the id there, and the first to do so wins. Stop has to join
 * the worker before it frees the multi handle.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace platform {
namespace {

struct Transfer {
    uint64_t id = 0;
    HttpGet get;
    HttpDone done;
    // Set while the transfer is attached to the multi handle; null makes Close do nothing.
    CURL* easy = nullptr;
    std::string body;
    bool cut = false;  // the reply limit was reached and the rest refused
};

// With a limit of 2048 and 2000 bytes held, a chunk of 100 leaves room for 48: those are kept,
// `cut` is set, and the short count makes curl end with CURLE_WRITE_ERROR. A chunk that exactly
// fills the limit does not set `cut`; only further data does.
size_t KeepReply(char* data, size_t size, size_t count, void* user) {
    Transfer* t = static_cast<Transfer*>(user);
    const size_t total = size * count;
    // The inner min keeps this unsigned subtraction from wrapping below zero.
    const size_t room = t->get.replyLimit - std::min(t->get.replyLimit, t->body.size());
    const size_t take = std::min(room, total);
    t->body.append(data, take);
    if (take < total) t->cut = true;  // a short count ends the transfer: the rest is not wanted
    return take;
}

}  // namespace

struct HttpClient::Impl {
    std::mutex mutex;                               // guards everything up to `worker`
    std::vector<std::unique_ptr<Transfer>> incoming;
    // Holds only ids whose transfer the worker has already taken; Cancel removes queued ones
    // itself.
    std::vector<uint64_t> cancels;
    std::set<uint64_t> live;                        // started, not finished, not cancelled
    uint64_t nextId = 1;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread worker;

    std::map<uint64_t, std::unique_ptr<Transfer>> active;  // the worker's own

    void Run();
    bool Open(Transfer& t);
    void Close(Transfer& t);
    void Finish(std::unique_ptr<Transfer> t, HttpEnd end, long status = 0);
    void TakeFinished();
};

bool HttpClient::Impl::Open(Transfer& t) {
    t.easy = curl_easy_init();
    if (!t.easy) return false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.get.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // Other schemes, such as file:, fail even if the curl library supports them.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, t.get.userAgent.c_str());
    // A 3xx answer therefore arrives as an ordinary reply, which Finish reports as not ok.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.get.timeoutMs);
    // Keeps curl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, KeepReply);
    // Curl keeps this raw address, so the Transfer must stay in place until Close; moving its
    // unique_ptr between containers does not move the object.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t.easy = nullptr;
        return false;
    }
    return true;
}

// The handle must leave the multi handle before it is freed.
void HttpClient::Impl::Close(Transfer& t) {
    if (!t.easy) return;
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

// Erasing the id from `live` claims the right to call `done`; if Cancel or Stop erased it first,
// the result is dropped. The callback runs after the lock is released, so it can call Start or
// Cancel without blocking on this mutex. A 404 gives Replied with its status, but ok is false and
// the body empty.
void HttpClient::Impl::Finish(std::unique_ptr<Transfer> t, HttpEnd end, long status) {
    bool wanted;
    {
        std::lock_guard<std::mutex> lock(mutex);
        wanted = live.erase(t->id) > 0;
    }
    const bool ok = end == HttpEnd::Replied && status >= 200 && status <= 299;
    if (wanted && t->done) t->done(ok, ok ? std::move(t->body) : std::string(), status, end);
}

void HttpClient::Impl::TakeFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode rc = msg->data.result;  // msg is gone once the handle is removed
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        auto it = active.find(t->id);
        if (it == active.end()) continue;
        std::unique_ptr<Transfer> owned = std::move(it->second);
        active.erase(it);
        long status = 0;
        // The status has to be read before Close frees the handle.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        Close(*owned);
        // A reply whose head came in time but whose body dripped past the time-out did
        // not come: it ended by the time-out, whatever its status said.
        const bool transferred = rc == CURLE_OK || (rc == CURLE_WRITE_ERROR && owned->cut);
        // A reply cut at its limit still counts as Replied, so with status 200 the bytes kept
        // reach the callback.
        const HttpEnd end = transferred                       ? HttpEnd::Replied
                            : rc == CURLE_OPERATION_TIMEDOUT ? HttpEnd::TimedOut
                                                             : HttpEnd::Failed;
        Finish(std::move(owned), end, status);
    }
}

void HttpClient::Impl::Run() {
    while (true) {
        std::vector<std::unique_ptr<Transfer>> adds;
        std::vector<uint64_t> drops;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) break;
            adds.swap(incoming);
            drops.swap(cancels);
        }
        for (uint64_t id : drops) {
            auto it = active.find(id);
            // The transfer may have finished between the call to Cancel and this pass.
            if (it == active.end()) continue;
            Close(*it->second);
            active.erase(it);
        }
        for (auto& t : adds) {
            // A refused or unopened request never enters `active`; its callback still runs on this
            // thread, with status 0.
            if (IsReservedInvalidName(t->get.host) || !Open(*t)) {
                Finish(std::move(t), HttpEnd::Failed);
                continue;
            }
            const uint64_t id = t->id;
            active[id] = std::move(t);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        TakeFinished();
        // Sleeps up to a second, less if a socket is ready or a timer is due. Curl remembers a
        // wakeup sent before the poll begins, so a request queued since the swap above does not
        // wait out the second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // No callbacks here: Stop emptied `live` when it set `stopping`. The multi handle still exists
    // because Stop frees it after the join.
    for (auto& [id, t] : active) Close(*t);
    active.clear();
}

HttpClient::HttpClient() : m_impl(std::make_unique<Impl>()) { GlobalInit(); }

HttpClient::~HttpClient() { Stop(); }

void HttpClient::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// "Foo.INVALID." becomes "foo.invalid" and matches; "notinvalid" does not, as the character before
// the suffix must be a dot.
bool HttpClient::IsReservedInvalidName(const std::string& host) {
    std::string name = host;
    while (!name.empty() && name.back() == '.') name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    const std::string tld = "invalid";
    if (name == tld) return true;
    return name.size() > tld.size() && name.compare(name.size() - tld.size(), tld.size(), tld) == 0 &&
           name[name.size() - tld.size() - 1] == '.';
}

uint64_t HttpClient::Start(HttpGet get, HttpDone done) {
    Impl& m = *m_impl;
    auto t = std::make_unique<Transfer>();
    t->get = std::move(get);
    t->done = std::move(done);
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        id = m.nextId++;
        t->id = id;
        // True for the first request and again after Stop, which leaves no worker and a null multi
        // handle, so the client can be started anew.
        if (!m.worker.joinable()) {
            if (!m.multi) m.multi = curl_multi_init();
            m.stopping = false;
            if (m.multi) m.worker = std::thread([&m] { m.Run(); });
        }
        if (m.worker.joinable()) {
            // Entered under the same lock as the queue, so the worker cannot finish a request
            // before its id is in `live`.
            m.live.insert(id);
            m.incoming.push_back(std::move(t));
        }
    }
    if (t) {  // no transfer engine: the request ends at once without a reply
        if (t->done) t->done(false, std::string(), 0, HttpEnd::Failed);
        return id;
    }
    curl_multi_wakeup(m.multi);
    return id;
}

void HttpClient::Cancel(uint64_t id) {
    Impl& m = *m_impl;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        // An id that is unknown, finished or already cancelled ends here.
        if (m.live.erase(id) == 0) return;
        auto it = std::find_if(m.incoming.begin(), m.incoming.end(), [id](const auto& t) { return t->id == id; });
        if (it != m.incoming.end()) {
            m.incoming.erase(it);
            return;
        }
        m.cancels.push_back(id);
    }
    if (m.multi) curl_multi_wakeup(m.multi);
}

void HttpClient::Stop() {
    Impl& m = *m_impl;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        m.stopping = true;
        // From here on no callback can start; one already running is waited for by the join.
        m.live.clear();
        m.incoming.clear();
        m.cancels.clear();
    }
    if (m.multi) curl_multi_wakeup(m.multi);
    if (m.worker.joinable()) m.worker.join();
    if (m.multi) curl_multi_cleanup(m.multi);
    m.multi = nullptr;
}

// A cancelled request stops counting at once, even while the worker still holds its handle.
size_t HttpClient::InFlight() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->live.size();
}

}  // namespace platform
