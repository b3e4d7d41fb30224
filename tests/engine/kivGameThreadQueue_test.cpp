/*
 * Posts closures to the one shared queue and checks what Drain runs, on which thread and in which
 * pass; each test drains all it posts, so the next starts empty.
 */
#include "engine/kivGameThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(GameThreadQueueTest, ClosuresFromOtherThreadsRunOnTheDrainingThread) {
    kivGameThreadQueue& q = kivGameThreadQueue::Get();
    std::vector<std::thread::id> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) q.Post([&] { ran.push_back(std::this_thread::get_id()); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    q.Drain();
    ASSERT_EQ(ran.size(), 3u);
    for (auto id : ran) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(GameThreadQueueTest, CancelledOwnersAreSkippedEvenMidDrain) {
    kivGameThreadQueue& q = kivGameThreadQueue::Get();
    // Only the addresses matter, as owner keys for Post and Cancel.
    int dialog = 0, other = 0;
    int calls = 0;
    q.Post([&] { q.Cancel(&dialog); }, &other);  // the first closure closes the dialog
    q.Post([&] { ++calls; }, &dialog);
    q.Post([&] { calls += 10; }, &other);
    q.Drain();
    // 11 would mean the cancelled closure still ran.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(q.Pending(), 0u);
}

TEST(GameThreadQueueTest, ClosuresPostedWhileDrainingWaitForTheNextFrame) {
    kivGameThreadQueue& q = kivGameThreadQueue::Get();
    int calls = 0;
    q.Post([&] { q.Post([&] { ++calls; }); });
    q.Drain();
    // A Drain that looped until the queue was empty would already give 1 here.
    EXPECT_EQ(calls, 0);
    q.Drain();
    EXPECT_EQ(calls, 1);
}
