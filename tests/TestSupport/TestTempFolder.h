#pragma once
// A scratch folder of the running test below $ORVEX_TEST_TMP (or /tmp): ctest runs the
// tests of a suite side by side, so files of one test must not be shared with another.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string TestTempFolder(const std::string& area)
{
    const char* root = std::getenv("ORVEX_TEST_TMP");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = std::string(root != nullptr ? root : "/tmp") + "/" + area + "/" +
                               (test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "suite");
    std::filesystem::create_directories(folder);
    return folder;
}
