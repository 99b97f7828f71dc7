#include <gtest/gtest.h>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Logging/LogCallbacks.h"
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> gLogged;
std::atomic<int> gLogCount{0};

int RecordConsole(int, const char* format, va_list arguments)
{
    char buffer[512];
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    gLogged.push_back(buffer);
    return 0;
}

void CountCallback(const char*, const char*, int)
{
    ++gLogCount;
}

class LogMessageOnceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearLogMessageOnceSet();
        gLogged.clear();
        SetConsoleOverride(&RecordConsole);
    }
    void TearDown() override
    {
        SetConsoleOverride(nullptr);
        SetLogCallback(nullptr, false);
        ClearLogMessageOnceSet();
    }
};

struct OnceCall
{
    const char* text;
    int mode;
    const Object* context;
    bool logs;
};

const Object* const kFirst = reinterpret_cast<const Object*>(0x100);
const Object* const kSecond = reinterpret_cast<const Object*>(0x200);

TEST_F(LogMessageOnceTest, LogsEachTextModeAndContextOnce)
{
    const OnceCall calls[] = {
        {"shader limit", 256, nullptr, true},
        {"shader limit", 256, nullptr, false},
        {"shader limit", 512, nullptr, true}, // another mode
        {"shader limit", 256, kFirst, true},  // another context object
        {"shader limit", 256, kSecond, true},
        {"shader limit", 256, kFirst, false},
        {"shader", 256, nullptr, true}, // a prefix is another text
        {"shader limits", 256, nullptr, true},
        {"Shader limit", 256, nullptr, true}, // byte-wise, case matters
        {"shader limit", 256, nullptr, false},
        {"", 1, nullptr, true},
        {"", 1, nullptr, false},
    };
    for (const OnceCall& c : calls)
    {
        gLogged.clear();
        LogMessageOnce(c.text, c.mode, c.context);
        ASSERT_EQ(c.logs ? 1u : 0u, gLogged.size()) << c.text << " " << c.mode << " " << c.context;
        if (c.logs)
        {
            EXPECT_EQ(std::string(c.text) + "\n \n(Filename:  Line: 0)\n\n", gLogged[0]);
        }
    }
}

TEST_F(LogMessageOnceTest, ClearingTheSetLetsEveryTextLogAgain)
{
    LogMessageOnce("again", 1);
    LogMessageOnce("again", 1);
    ClearLogMessageOnceSet();
    LogMessageOnce("again", 1);
    EXPECT_EQ(2u, gLogged.size());
}

TEST_F(LogMessageOnceTest, ManyThreadsLogTheSameTextOnce)
{
    gLogCount = 0;
    SetLogCallback(&CountCallback, true);
    SetConsoleOverride(nullptr);
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 100; ++i)
                    LogMessageOnce(i % 2 ? "odd" : "even", 1);
            });
    for (std::thread& thread : threads)
        thread.join();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(2, gLogCount.load());
    const std::string even = "even\n \n(Filename:  Line: 0)\n\n";
    const std::string odd = "odd\n \n(Filename:  Line: 0)\n\n";
    EXPECT_TRUE(output == even + odd || output == odd + even) << output;
}
} // namespace
