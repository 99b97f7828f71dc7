#include <gtest/gtest.h>
#include <exception>
#include <stdexcept>
#include <thread>
#include "Classes/Orvex/UncaughtExceptionLogger.h"

TEST(UncaughtExceptionLoggerDeathTest, LogsTheExceptionAndEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            InstallUncaughtExceptionLogger();
            std::thread([]() { throw std::runtime_error("boom"); }).join();
        },
        "Uncaught exception: std::runtime_error: boom\n");
}
