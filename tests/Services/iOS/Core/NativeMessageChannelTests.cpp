#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
class NativeMessageChannelTest : public NativeServicesTest
{
};

int CountWarnings(const std::vector<std::string>& log)
{
    int count = 0;
    for (const std::string& line : log)
        count += line == "WARNING: Need to realloc native message buffer!";
    return count;
}

TEST_F(NativeMessageChannelTest, ArgumentsCrossBackToBackEachWithItsTerminator)
{
    const std::vector<std::string> arguments{"a", "", "bc"};
    const std::vector<uint8_t> data{7, 8, 9};
    NativeMessageHandler::FireNativeCallback(5, 2, "Mod\xC3\xA9", &arguments, &data);
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].receiver, 5);
    EXPECT_EQ(received[0].method, 2);
    // The module identifier's length counts bytes, not characters.
    EXPECT_EQ(received[0].module, "Mod\xC3\xA9");
    EXPECT_EQ(received[0].argumentBytes, std::string("a\0\0bc\0", 6));
    EXPECT_EQ(received[0].argumentSize, 6);
    EXPECT_EQ(received[0].argumentCount, 3);
    EXPECT_EQ(received[0].data, std::string("\x07\x08\x09", 3));
}

TEST_F(NativeMessageChannelTest, MessageWithoutArgumentsOrDataSendsZerosAndNoDataPointer)
{
    NativeMessageHandler::FireNativeCallback(3, 1, "");
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].argumentSize, 0);
    EXPECT_EQ(received[0].argumentCount, 0);
    EXPECT_FALSE(received[0].hasData);
}

TEST_F(NativeMessageChannelTest, ReceiverZeroNeverReachesTheCallback)
{
    const std::vector<std::string> arguments{"x"};
    NativeMessageHandler::FireNativeCallback(0, 1, "M", arguments);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(NativeMessageChannelTest, BufferGrowsByDoublingAndWarnsOncePerGrowth)
{
    struct Case
    {
        size_t bytes;
        int32_t size;
        int warnings;
    };
    // One argument of n - 1 letters needs n bytes.
    const Case cases[] = {{32768, 32768, 0}, {32769, 65536, 1}, {40000, 65536, 0}, {140000, 262144, 1}};
    for (const Case& test : cases)
    {
        const std::vector<std::string> arguments{std::string(test.bytes - 1, 'x')};
        NativeMessageHandler::FireNativeCallback(1, 0, "", arguments);
        EXPECT_EQ(NativeMessageHandler::GetBufferSize(), test.size) << test.bytes;
        EXPECT_EQ(CountWarnings(TakeSystemLog()), test.warnings) << test.bytes;
        const std::vector<ReceivedMessage> received = TakeMessages();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].argumentSize, static_cast<int32_t>(test.bytes));
        EXPECT_EQ(received[0].Arguments(), arguments);
    }
}

TEST_F(NativeMessageChannelTest, AZeroByteInsideAnArgumentCannotSplitIt)
{
    const std::vector<std::string> arguments{std::string("a\0b", 3), "c"};
    NativeMessageHandler::FireNativeCallback(1, 0, "", arguments);
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].argumentCount, 2);
    EXPECT_EQ(received[0].Arguments(), (std::vector<std::string>{"a\xEF\xBF\xBD" "b", "c"}));
}

TEST_F(NativeMessageChannelTest, FiringFromManyThreadsDeliversEveryMessageWhole)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
            {
                const std::vector<std::string> arguments{std::to_string(t), std::to_string(i), std::string(i % 50, 'z')};
                NativeMessageHandler::FireNativeCallback(t + 1, i, "T" + std::to_string(t), arguments);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1600u);
    for (const ReceivedMessage& message : received)
    {
        const std::vector<std::string> arguments = message.Arguments();
        ASSERT_EQ(arguments.size(), 3u);
        EXPECT_EQ(arguments[0], std::to_string(message.receiver - 1));
        EXPECT_EQ(arguments[1], std::to_string(message.method));
        EXPECT_EQ(arguments[2], std::string(message.method % 50, 'z'));
        EXPECT_EQ(message.module, "T" + arguments[0]);
    }
}
} // namespace
} // namespace servicestest
