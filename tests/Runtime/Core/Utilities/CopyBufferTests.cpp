#include <gtest/gtest.h>
#include "Runtime/Core/Utilities/CopyBuffer.h"
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace
{
TEST(CopyBuffer, HoldsTheLastTextSet)
{
    const char* texts[] = {"first", "", "multi\nline \xC3\xA9 text", "last"};
    for (const char* text : texts)
    {
        SetSystemCopyBuffer(text);
        EXPECT_EQ(std::string(text), GetSystemCopyBuffer());
    }
    SetSystemCopyBuffer(nullptr);
    EXPECT_EQ("", GetSystemCopyBuffer());
    const std::string withNul("a\0b", 3);
    SetSystemCopyBuffer(std::string_view(withNul));
    EXPECT_EQ(withNul, GetSystemCopyBuffer());
}

TEST(CopyBuffer, ReadersSeeWholeTextsWhileOtherThreadsSetIt)
{
    const std::string a(1000, 'a');
    const std::string b(3000, 'b');
    SetSystemCopyBuffer(a.c_str());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < 500; ++i)
                {
                    if (t % 2 == 0)
                        SetSystemCopyBuffer((i % 2 ? a : b).c_str());
                    else
                    {
                        std::string seen = GetSystemCopyBuffer();
                        EXPECT_TRUE(seen == a || seen == b);
                    }
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
}
} // namespace
