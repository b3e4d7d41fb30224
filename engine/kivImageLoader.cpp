#include "engine/kivImageLoader.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/kivGameThreadQueue.h"

kivImageLoader& kivImageLoader::Get() {
    static kivImageLoader loader;
    return loader;
}

// At exit the game-thread queue may be gone already: only the thread is stopped here.
kivImageLoader::~kivImageLoader() { StopThread(); }

uint64_t kivImageLoader::Request(const std::string& path, bool hasAlpha, const kivPixelLayout& layout, Ready ready) {
    const uint64_t id = m_nextId++;
    m_waiting.emplace(id, std::move(ready));
    if (!m_thread.joinable()) {
        // The decoders set themselves up on first use; that happens here, before a
        // second thread can use them.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = false;
        }
        m_thread = std::thread(&kivImageLoader::Run, this);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(Job{id, path, hasAlpha, layout});
    }
    m_wake.notify_one();
    return id;
}

void kivImageLoader::Cancel(uint64_t job) {
    if (m_waiting.erase(job) == 0) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), [job](const Job& j) { return j.id == job; }),
                  m_queue.end());
    // A result already finished goes now; one in flight is dropped when it is delivered.
    m_done.erase(std::remove_if(m_done.begin(), m_done.end(), [job](const Finished& f) { return f.id == job; }),
                 m_done.end());
}

bool kivImageLoader::FinishNow(uint64_t job) {
    auto waiting = m_waiting.find(job);
    if (waiting == m_waiting.end()) return false;
    kivDecodedPicture picture;
    Job queued;
    bool decodeHere = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto q = std::find_if(m_queue.begin(), m_queue.end(), [job](const Job& j) { return j.id == job; });
        if (q != m_queue.end()) {
            queued = std::move(*q);
            m_queue.erase(q);
            decodeHere = true;
        } else {
            m_finished.wait(lock, [this, job] { return m_running != job; });
            auto d = std::find_if(m_done.begin(), m_done.end(), [job](const Finished& f) { return f.id == job; });
            if (d == m_done.end()) return false;  // the thread was stopped under it
            picture = std::move(d->picture);
            m_done.erase(d);
        }
    }
    if (decodeHere) picture = Decode(queued);
    // The requester may cancel or request others while it takes the picture.
    Ready ready = std::move(m_waiting.find(job)->second);
    m_waiting.erase(job);
    ready(std::move(picture));
    return true;
}

void kivImageLoader::Deliver() {
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        done.swap(m_done);
        m_deliveryPosted = false;
    }
    for (Finished& f : done) {
        auto waiting = m_waiting.find(f.id);
        if (waiting == m_waiting.end()) continue;  // cancelled while it was decoded
        Ready ready = std::move(waiting->second);
        m_waiting.erase(waiting);
        ready(std::move(f.picture));
    }
}

void kivImageLoader::StopThread() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done.clear();
    m_running = 0;
    m_deliveryPosted = false;
}

void kivImageLoader::Shutdown() {
    StopThread();
    m_finished.notify_all();
    kivGameThreadQueue::Get().Cancel(this);
    m_waiting.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = nullptr;
}

void kivImageLoader::SetDecodeHook(std::function<void(const std::string& path)> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hook = std::move(hook);
}

kivDecodedPicture kivImageLoader::Decode(const Job& job) {
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hook = m_hook;
    }
    if (hook) hook(job.path);
    return kivSurface::DecodeFile(job.path, job.hasAlpha, job.layout);
}

void kivImageLoader::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_running = job.id;
        }
        kivDecodedPicture picture = Decode(job);
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = 0;
            if (m_stop) return;  // the result is dropped with the job
            m_done.push_back(Finished{job.id, std::move(picture)});
            post = !m_deliveryPosted;
            m_deliveryPosted = true;
        }
        m_finished.notify_all();
        if (post) kivGameThreadQueue::Get().Post([this] { Deliver(); }, this);
    }
}
