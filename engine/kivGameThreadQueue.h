#pragma once
#include <functional>
#include <mutex>
#include <deque>

// Work finished on other threads (network replies, audio callbacks) is posted here
// and run on the game thread, once per frame and inside modal dialog loops.
class kivGameThreadQueue {
public:
    static kivGameThreadQueue& Get();

    // owner identifies the object the closure points at; Cancel(owner) drops it.
    void Post(std::function<void()> fn, const void* owner = nullptr);
    void Cancel(const void* owner);
    // Runs the closures that were pending when the drain began.
    void Drain();
    size_t Pending();

private:
    struct Item {
        std::function<void()> fn;
        const void* owner;
    };
    std::mutex m_mutex;
    std::deque<Item> m_items;
};
