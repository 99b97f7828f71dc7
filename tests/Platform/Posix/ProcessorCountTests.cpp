#include <gtest/gtest.h>
#include <unistd.h>
#include "Platform/Posix/ProcessorCount.h"

TEST(ProcessorCount, MatchesTheSystemAndStaysCached)
{
    int count = GetProcessorCount();
    EXPECT_GE(count, 1);
    EXPECT_EQ(count, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(count, GetProcessorCount());
}
