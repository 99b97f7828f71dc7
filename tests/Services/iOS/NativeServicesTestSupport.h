#pragma once
// What the native services' tests share: a recording message callback, the system log
// captured, the main queue drained, and every global the services touch restored.
#include <gtest/gtest.h>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace servicestest
{
struct ReceivedMessage
{
    int32_t receiver = 0;
    int32_t method = 0;
    std::string module;
    // The argument block exactly as it crossed.
    std::string argumentBytes;
    int32_t argumentSize = 0;
    int32_t argumentCount = 0;
    bool hasData = false;
    std::string data;
    // The arguments cut at every 0 byte.
    std::vector<std::string> Arguments() const;
};

class NativeServicesTest : public ::testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Messages the callback received so far (any thread), taken.
    std::vector<ReceivedMessage> TakeMessages();
    std::vector<std::string> TakeSystemLog();
    // Runs the main queue until it is empty (or 100 rounds).
    void DrainMainQueue();
    // Sets the wall clock and the timer clock (seconds).
    void SetClock(double seconds);
    double clockNow = 1700000000.0;
    std::string folder;
    std::string savedDefaultsPath;

    static NativeServicesTest* sCurrent;
    std::mutex lock;
    std::vector<ReceivedMessage> messages;
    std::vector<std::string> systemLog;
};
} // namespace servicestest
