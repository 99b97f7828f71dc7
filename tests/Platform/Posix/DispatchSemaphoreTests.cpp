#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "Platform/Posix/DispatchSemaphore.h"

TEST(DispatchSemaphore, CreateWaitSignalRelease)
{
    DispatchSemaphore slot = nullptr;
    ASSERT_TRUE(DispatchSemaphoreCreate(&slot));
    ASSERT_NE(slot, nullptr);

    // Signals made before a wait are kept.
    DispatchSemaphoreSignal(&slot);
    DispatchSemaphoreSignal(&slot);
    DispatchSemaphoreWait(&slot);
    DispatchSemaphoreWait(&slot);

    std::atomic<bool> woken{false};
    std::thread waiter(
        [&]
        {
            DispatchSemaphoreWait(&slot);
            woken = true;
        });
    EXPECT_FALSE(woken.load());
    DispatchSemaphoreSignal(&slot);
    waiter.join();
    EXPECT_TRUE(woken.load());

    DispatchSemaphoreRelease(&slot);
    EXPECT_EQ(slot, nullptr);
    // An empty slot is left alone.
    DispatchSemaphoreRelease(&slot);
    DispatchSemaphoreSignal(&slot);
    DispatchSemaphoreWait(&slot);
    EXPECT_EQ(slot, nullptr);
}
