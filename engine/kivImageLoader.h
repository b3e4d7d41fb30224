#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/kivSurface.h"

// Decodes pictures on a thread of its own, so that no frame waits for a decoder. Requests,
// cancels and hand-backs belong to the game thread: a finished picture waits in a locked
// list, and the game-thread queue (drained at the end of every frame) hands it to its
// requester, so it is drawn from the next frame on. The thread starts with the first
// request and is joined by Shutdown; a decode in flight at that moment is finished and
// thrown away. Requests for rows of one file that wait together are decoded together,
// from one reading of the file.
class kivImageLoader {
public:
    using Ready = std::function<void(kivDecodedPicture&&)>;

    static kivImageLoader& Get();
    ~kivImageLoader();

    // Queues a picture file (path already resolved); `ready` runs on the game thread with
    // the result unless the job is cancelled first. Never 0.
    uint64_t Request(const std::string& path, bool hasAlpha, const kivPixelLayout& layout, Ready ready);
    // The same for a run of the file's rows.
    uint64_t Request(const std::string& path, bool hasAlpha, const kivPixelLayout& layout, kivRowRun rows,
                     Ready ready);
    // The job's result is dropped and `ready` never runs.
    void Cancel(uint64_t job);
    // Hands the job's result over now: decoded here when the thread has not begun it
    // (with the jobs waiting for the same file, whose results are handed over too),
    // waited for when it is in flight. False when the loader does not know the job.
    bool FinishNow(uint64_t job);
    // Hands every finished picture to its requester.
    void Deliver();
    // Joins the thread; queued and finished work is dropped and no `ready` runs after.
    void Shutdown();

    // Jobs whose `ready` has not run yet.
    size_t GetPendingCount() const { return m_waiting.size(); }
    // Passes over files made so far (each reading of a file once, whatever it decoded).
    uint64_t GetPassCount() const;
    bool IsRunning() const { return m_thread.joinable(); }

    // Runs just before every decode, on the thread that decodes (tests watch or slow it).
    void SetDecodeHook(std::function<void(const std::string& path)> hook);

private:
    kivImageLoader() = default;

    struct Job {
        uint64_t id = 0;
        std::string path;
        bool hasAlpha = false;
        kivPixelLayout layout;
        kivRowRun rows;
        bool SameFile(const Job& o) const { return path == o.path && hasAlpha == o.hasAlpha && layout == o.layout; }
    };
    struct Finished {
        uint64_t id = 0;
        kivDecodedPicture picture;
    };

    void Run();
    // Takes the queued job and every queued job for the same file (under the lock).
    std::vector<Job> TakeGroup(std::deque<Job>::iterator first);
    std::vector<Finished> Decode(const std::vector<Job>& group);
    void HandOver(std::vector<Finished>& finished);
    void StopThread();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // the thread: work queued or stop
    std::condition_variable m_finished;  // FinishNow: a decode ended
    std::deque<Job> m_queue;
    std::vector<Finished> m_done;
    std::vector<uint64_t> m_running;  // the jobs being decoded
    uint64_t m_passes = 0;
    bool m_stop = false;
    bool m_deliveryPosted = false;
    std::function<void(const std::string&)> m_hook;
    std::thread m_thread;

    // Game thread only.
    std::unordered_map<uint64_t, Ready> m_waiting;
    uint64_t m_nextId = 1;
};
