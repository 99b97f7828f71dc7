#pragma once
// The managed services over the script host: the framework's globals (registry, queue,
// receivers, language table, managers) and the host's records start empty and are restored
// after each test.
#include <string>
#include <vector>
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace servicestest
{
class ManagedServicesTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: the persistent object drains the message queue.
    void Frame(double seconds = 0.02) { RunFrame(seconds); }
    // Engine log entries since the last call.
    std::vector<std::string> TakeEngineLog();
    // Runs the platform's main queue.
    void DrainMainQueue();
    void SetClock(double seconds) { clockNow = seconds; }

    std::string folder;

public:
    static double clockNow;

private:
    std::string m_SavedDefaultsPath;
    struct Capture;
    Capture* m_Capture = nullptr;
};
} // namespace servicestest
