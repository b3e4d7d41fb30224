#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The thread that puts saves on disk, so that a frame which saves only encodes its
// records. Jobs run one at a time in the order they were started: two saves of one
// slot never overlap, and the later one always ends up in the file. Whoever reads,
// writes or removes a save file on the game thread first waits for the jobs started
// before (WaitUntilIdle), and the writer's owner waits for them before it goes, so a
// started save is always on disk (or has failed) before the game ends.
//
// A job touches only files and the log; what it has to tell the game it posts to the
// game-thread queue.
class kivSaveWriter {
public:
    kivSaveWriter() = default;
    ~kivSaveWriter();
    kivSaveWriter(const kivSaveWriter&) = delete;
    kivSaveWriter& operator=(const kivSaveWriter&) = delete;

    // The thread starts with the first job.
    void Start(std::function<void()> job);
    // Returns once every job started before has ended.
    void WaitUntilIdle();
    // Whether a job is waiting or running.
    bool IsBusy();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;  // a job has been taken and has not ended
    bool m_stop = false;
    std::thread m_thread;
};
