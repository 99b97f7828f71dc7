#pragma once
// Captures what the code under test writes to the console (the log writes there).
#include <gtest/gtest.h>
#include <functional>
#include <string>

class ConsoleCapture
{
public:
    ConsoleCapture()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~ConsoleCapture()
    {
        if (!m_Stopped)
            Stop();
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string Stop()
    {
        m_Stopped = true;
        std::string text = testing::internal::GetCapturedStdout();
        text += testing::internal::GetCapturedStderr();
        return text;
    }

private:
    bool m_Stopped = false;
};

// Runs the action and answers everything it wrote to stdout and stderr.
inline std::string CaptureLog(const std::function<void()>& action)
{
    ConsoleCapture capture;
    action();
    return capture.Stop();
}
