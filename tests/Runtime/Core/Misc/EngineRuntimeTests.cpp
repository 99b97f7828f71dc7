#include <gtest/gtest.h>
#include "Runtime/Core/Misc/EngineRuntime.h"
#include "Runtime/Core/Threads/Thread.h"

TEST(EngineRuntime, TestMainStartsRuntimeOnTheMainThread)
{
    EXPECT_TRUE(IsEngineRuntimeStarted());
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    // A second start does nothing.
    StartEngineRuntime();
    EXPECT_TRUE(IsEngineRuntimeStarted());
}
