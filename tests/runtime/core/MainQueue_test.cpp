/*
 * Checks that posted tasks run in order on the thread that drains, and that a task posted during a
 * drain waits for the next one.
 */
#include "runtime/core/MainQueue.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(MainQueue, RunsInPostingOrderAndDefersTasksPostedWhileDraining) {
    std::vector<int> seen;
    rt::MainQueue::post([&] { seen.push_back(1); });
    rt::MainQueue::post([&] {
        seen.push_back(2);
        rt::MainQueue::post([&] { seen.push_back(3); });
    });
    // Task 3 is posted while this drain runs and stays queued, so a task that posts itself again
    // cannot hold a drain up forever.
    rt::MainQueue::drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    rt::MainQueue::drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(rt::MainQueue::empty());
}

TEST(MainQueue, AcceptsPostsFromOtherThreads) {
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) rt::MainQueue::post([&] { ++count; });
        });
    // All posts must be in before the drain. The plain counter needs no lock, as the tasks
    // touching it run here.
    for (auto& t : threads) t.join();
    rt::MainQueue::drain();
    EXPECT_EQ(count, 400);
}
