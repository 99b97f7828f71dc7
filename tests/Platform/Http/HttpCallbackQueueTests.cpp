#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "Platform/Http/HttpCallbackQueue.h"

TEST(HttpCallbackQueue, RunsInPostingOrderAndLeavesLatePostsForTheNextRun)
{
    HttpCallbackQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] { ran.push_back("a"); });
    queue.Post([&] {
        ran.push_back("b");
        queue.Post([&] { ran.push_back("late"); });
    });
    EXPECT_EQ(2u, queue.GetPendingCount());
    EXPECT_EQ(2u, queue.RunPending());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), ran);
    EXPECT_EQ(1u, queue.GetPendingCount());
    EXPECT_EQ(1u, queue.RunPending());
    EXPECT_EQ("late", ran.back());
    EXPECT_EQ(0u, queue.RunPending());
}

TEST(HttpCallbackQueue, WaitsForPostsFromOtherThreads)
{
    HttpCallbackQueue queue;
    EXPECT_FALSE(queue.WaitForPending(0.01));
    int value = 0;
    std::thread poster([&] { queue.Post([&] { value = 42; }); });
    EXPECT_TRUE(queue.WaitForPending(5.0));
    poster.join();
    queue.RunPending();
    EXPECT_EQ(42, value);
}
