/*
 * Hands jobs from callers to one worker thread through a queue guarded by m_mutex. Start adds at
 * the back and Run takes from the front. m_wake signals work or stopping, m_idle a drained queue.
 */
#include "engine/kivSaveWriter.h"

kivSaveWriter::~kivSaveWriter() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
        m_stop = true;
    }
    m_wake.notify_all();
    // Not joinable when no job was ever started.
    if (m_thread.joinable()) m_thread.join();
}

void kivSaveWriter::Start(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

void kivSaveWriter::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

bool kivSaveWriter::IsBusy() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_jobs.empty() || m_running;
}

void kivSaveWriter::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty()) return;  // stopping, with nothing left to write
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock as the pop, so a waiter cannot mistake the emptied queue for
        // idle.
        m_running = true;
        lock.unlock();
        job();
        // Destroys the job's captures outside the lock, and before idle is reported.
        job = nullptr;
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}
