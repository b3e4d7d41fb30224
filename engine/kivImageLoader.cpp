/*
 * Moves picture decoding between the game thread and one worker. A request leaves its callback in
 * m_waiting, which the game thread alone touches, and its job in m_queue, which m_mutex guards
 * along with the other shared lists. The worker carries jobs from m_queue through m_running to
 * m_done and posts a Deliver, which matches results to callbacks by id. FinishNow picks a job up
 * from whichever of those stages it has reached. A result whose id is no longer in m_waiting is
 * dropped.
 */
#include "engine/kivImageLoader.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/kivGameThreadQueue.h"
#include "engine/kivPictureDecoder.h"

kivImageLoader& kivImageLoader::Get() {
    static kivImageLoader loader;
    return loader;
}

// At exit the game-thread queue may be gone already: only the thread is stopped here.
kivImageLoader::~kivImageLoader() { StopThread(); }

uint64_t kivImageLoader::Request(const std::string& path, bool hasAlpha, const kivPixelLayout& layout, Ready ready) {
    return Request(path, hasAlpha, layout, kivRowRun{}, std::move(ready));
}

uint64_t kivImageLoader::Request(const std::string& path, bool hasAlpha, const kivPixelLayout& layout, kivRowRun rows,
                                 Ready ready) {
    // Ids are not reused, even after a Shutdown and restart, so a late result cannot reach a newer
    // request's callback.
    const uint64_t id = m_nextId++;
    m_waiting.emplace(id, std::move(ready));
    if (!m_thread.joinable()) {
        // The decoders set themselves up on first use; that happens here, before a
        // second thread can use them.
        IMG_Init(IMG_INIT_JPG);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // StopThread leaves the flag set; a restarted Run would see it and return at once,
            // leaving the job queued.
            m_stop = false;
        }
        m_thread = std::thread(&kivImageLoader::Run, this);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(Job{id, path, hasAlpha, layout, rows});
    }
    m_wake.notify_one();
    return id;
}

void kivImageLoader::Cancel(uint64_t job) {
    // Removing the callback is what cancels a job in flight: HandOver will find no one waiting for
    // its id.
    if (m_waiting.erase(job) == 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [job](const Job& j) { return j.id == job; }),
                  m_queue.end());
    // A result already finished goes now; one in flight is dropped when it is delivered.
    m_done.erase(std::remove_if(m_done.begin(), m_done.end(), [job](const Finished& f) { return f.id == job; }),
                 m_done.end());
}

bool kivImageLoader::FinishNow(uint64_t job) {
    if (m_waiting.find(job) == m_waiting.end()) return false;
    std::vector<Finished> finished;
    std::vector<Job> group;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto q = std::find_if(m_queue.begin(), m_queue.end(), [job](const Job& j) { return j.id == job; });
        if (q != m_queue.end()) {
            // Once off the queue the group cannot be taken by the worker as well. It is decoded
            // after the lock is released, because Decode takes m_mutex itself.
            group = TakeGroup(q);
        } else {
            const auto running = [this, job] { return std::find(m_running.begin(), m_running.end(), job) != m_running.end(); };
            // Run updates both lists in one hold of the lock at each step, so the job is not seen
            // between m_queue and m_running, or between m_running and m_done.
            m_finished.wait(lock, [&] { return !running(); });
            auto d = std::find_if(m_done.begin(), m_done.end(), [job](const Finished& f) { return f.id == job; });
            if (d == m_done.end()) return false;  // the thread was stopped under it
            finished.push_back(std::move(*d));
            m_done.erase(d);
        }
    }
    if (!group.empty()) finished = Decode(group);
    HandOver(finished);
    return true;
}

// Each result goes to its requester, unless it was cancelled meanwhile; a requester may
// cancel or request others while it takes its picture.
void kivImageLoader::HandOver(std::vector<Finished>& finished) {
    for (Finished& f : finished) {
        auto waiting = m_waiting.find(f.id);
        if (waiting == m_waiting.end()) continue;
        // The callback is moved out and its entry erased before the call, since a Request made
        // inside it may rehash the map and invalidate the iterator.
        Ready ready = std::move(waiting->second);
        m_waiting.erase(waiting);
        ready(std::move(f.picture));
    }
}

void kivImageLoader::Deliver() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping lets the callbacks run unlocked, as they may call Request or Cancel, which lock
        // m_mutex.
        done.swap(m_done);
        m_deliveryPosted = false;
    }
    HandOver(done);
}

void kivImageLoader::StopThread() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    // Joined without the lock, which Run needs in order to see m_stop and leave.
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done.clear();
    m_running.clear();
    m_deliveryPosted = false;
}

void kivImageLoader::Shutdown() {
    StopThread();
    m_finished.notify_all();
    // Must follow the join: until then the worker could still post a delivery.
    kivGameThreadQueue::Get().Cancel(this);
    m_waiting.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = nullptr;
}

void kivImageLoader::SetDecodeHook(std::function<void(const std::string& path)> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
}

uint64_t kivImageLoader::GetPassCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passes;
}

std::vector<kivImageLoader::Job> kivImageLoader::TakeGroup(std::deque<Job>::iterator first) {
    std::vector<Job> group{std::move(*first)};
    m_queue.erase(first);
    // The erase above invalidated the iterators, so the scan starts afresh. With A1, B, A2 queued
    // and A1 taken first, the group is A1, A2 and B stays.
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (it->SameFile(group[0])) {
            group.push_back(std::move(*it));
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
    return group;
}

std::vector<kivImageLoader::Finished> kivImageLoader::Decode(const std::vector<Job>& group) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied so that a slow hook, or one that calls SetDecodeHook, runs without the lock held.
        hook = m_hook;
        ++m_passes;
    }
    const Job& first = group[0];
    if (hook) hook(first.path);
    std::vector<kivRowRun> runs;
    for (const Job& j : group) runs.push_back(j.rows);
    std::vector<kivDecodedPicture> pictures = kivPictureDecoder::DecodeFile(first.path, first.hasAlpha, first.layout, runs);
    std::vector<Finished> finished;
    // Runs were listed in group order, so picture i belongs to job i.
    for (size_t i = 0; i < group.size(); ++i) finished.push_back(Finished{group[i].id, std::move(pictures[i])});
    return finished;
}

void kivImageLoader::Run() {
    for (;;) {
        std::vector<Job> group;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            group = TakeGroup(m_queue.begin());
            for (const Job& j : group) m_running.push_back(j.id);
        }
        std::vector<Finished> finished = Decode(group);
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running.clear();
            if (m_stop) return;  // the results are dropped with the jobs
            for (Finished& f : finished) m_done.push_back(std::move(f));
            // If two groups finish before the game thread drains its queue, the first posts and
            // the second only adds to m_done; one Deliver takes both.
            post = !m_deliveryPosted;
            m_deliveryPosted = true;
        }
        m_finished.notify_all();
        if (post) kivGameThreadQueue::Get().Post([this] { Deliver(); }, this);
    }
}
