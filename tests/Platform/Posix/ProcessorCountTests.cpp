#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>
#include "Platform/Posix/ProcessorCount.h"

TEST(ProcessorCount, CountsTheProcessorsThisProcessMayRunOnAndStaysCached)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(0, sched_getaffinity(0, sizeof(allowed), &allowed));
    int count = GetProcessorCount();
    EXPECT_GE(count, 1);
    EXPECT_EQ(count, CPU_COUNT(&allowed));
    EXPECT_LE(count, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(count, GetProcessorCount());
}
