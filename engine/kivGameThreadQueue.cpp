#include "engine/kivGameThreadQueue.h"

#include <algorithm>

kivGameThreadQueue& kivGameThreadQueue::Get() {
    static kivGameThreadQueue queue;
    return queue;
}

void kivGameThreadQueue::Post(std::function<void()> fn, const void* owner) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.push_back({std::move(fn), owner});
}

void kivGameThreadQueue::Cancel(const void* owner) {
    if (!owner) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                                 [owner](const Item& i) { return i.owner == owner; }),
                  m_items.end());
}

void kivGameThreadQueue::Drain() {
    // Items are taken one at a time so that a closure which destroys an object
    // (and cancels its callbacks) also removes that object's later items.
    size_t budget;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        budget = m_items.size();
    }
    while (budget-- > 0) {
        Item item;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_items.empty()) return;
            item = std::move(m_items.front());
            m_items.pop_front();
        }
        item.fn();
    }
}

size_t kivGameThreadQueue::Pending() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_items.size();
}
