#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <thread>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "Services/Managed/Core/INativeMessageReceiver.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace servicestest
{
namespace
{
using kvinternal::MessageArguments;
using kvinternal::MessageData;
using kvinternal::NativeMessageHandler;

struct Delivery
{
    int32_t method;
    std::string module;
    MessageArguments arguments;
    MessageData data;
};

class RecordingReceiver : public kvinternal::INativeMessageReceiver
{
public:
    void OnNativeMessageReceived(int32_t callbackMethod, const std::string& moduleIdentifier,
                                 const MessageArguments& messageArguments, const MessageData& binaryData) override
    {
        deliveries.push_back({callbackMethod, moduleIdentifier, messageArguments, binaryData});
        if (onDelivery)
            onDelivery(callbackMethod);
    }
    std::vector<Delivery> deliveries;
    std::function<void(int32_t)> onDelivery;
};

class NativeMessageQueueTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
        receiver = NativeMessageHandler::RegisterMessageReceiver(&recorder);
        TakeEngineLog();
    }
    void TearDown() override
    {
        NativeMessageHandler::UnregisterMessageReceiver(receiver);
        ManagedServicesTest::TearDown();
    }
    void Call(int32_t count, const std::string& block, const char* module = "M")
    {
        kvutil::PluginRegistry::NativeMessageReceivedCallback(receiver, 1, module, static_cast<int32_t>(std::strlen(module)),
                                                              block.data(), static_cast<int32_t>(block.size()), count,
                                                              nullptr, 0);
    }
    RecordingReceiver recorder;
    int32_t receiver = 0;
};

TEST_F(NativeMessageQueueTest, DecodingCutsTheBlockAtZeroBytesUpToTheCount)
{
    struct Case
    {
        int32_t count;
        std::string block;
        std::vector<std::optional<std::string>> expected;
        bool nullArguments;
    };
    const Case cases[] = {
        {3, std::string("a\0\0bc\0", 6), {"a", "", "bc"}, false},
        {0, std::string("a\0", 2), {}, true},
        {2, std::string("a\0b", 3), {"a", std::nullopt}, false},
        // More terminated strings than the count: the count wins.
        {1, std::string("a\0b\0c\0", 6), {"a"}, false},
    };
    for (const Case& test : cases)
    {
        Call(test.count, test.block);
        NativeMessageHandler::ProcessMessages();
        ASSERT_EQ(recorder.deliveries.size(), 1u);
        const Delivery& delivery = recorder.deliveries[0];
        EXPECT_EQ(delivery.module, "M");
        if (test.nullArguments)
            EXPECT_FALSE(delivery.arguments.has_value());
        else
            EXPECT_EQ(*delivery.arguments, test.expected);
        EXPECT_FALSE(delivery.data.has_value());
        recorder.deliveries.clear();
    }
    // No module bytes: the empty string, not null.
    kvutil::PluginRegistry::NativeMessageReceivedCallback(receiver, 2, nullptr, 0, nullptr, 0, 0, nullptr, 0);
    NativeMessageHandler::ProcessMessages();
    ASSERT_EQ(recorder.deliveries.size(), 1u);
    EXPECT_EQ(recorder.deliveries[0].module, "");
}

TEST_F(NativeMessageQueueTest, TheWireFromTheNativeSideArrivesAtTheNextDrain)
{
    const std::vector<std::string> arguments{"a", "", "bc"};
    const std::vector<uint8_t> data{1, 2, 3};
    ::NativeMessageHandler::FireNativeCallback(receiver, 4, "Mod", &arguments, &data);
    EXPECT_TRUE(recorder.deliveries.empty());
    Frame();
    ASSERT_EQ(recorder.deliveries.size(), 1u);
    EXPECT_EQ(recorder.deliveries[0].method, 4);
    EXPECT_EQ(*recorder.deliveries[0].arguments, (std::vector<std::optional<std::string>>{"a", "", "bc"}));
    EXPECT_EQ(*recorder.deliveries[0].data, data);
    // Receiver 0 is dropped on both sides.
    ::NativeMessageHandler::FireNativeCallback(0, 4, "Mod", &arguments, &data);
    kvinternal::NativeMessageHandler::FireNativeCallback(0, 4, "Mod");
    Frame();
    EXPECT_EQ(recorder.deliveries.size(), 1u);
}

TEST_F(NativeMessageQueueTest, ALargeBlockGrowsTheDecodeBufferOnce)
{
    const std::string block = std::string(39999, 'x') + std::string(1, '\0');
    Call(1, block);
    EXPECT_EQ(kvutil::PluginRegistry::GetMessageBufferSize(), 65536);
    Call(1, block);
    NativeMessageHandler::ProcessMessages();
    const std::vector<std::string> log = TakeEngineLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "WARNING: Need to realloc native message buffer!"), 1);
    ASSERT_EQ(recorder.deliveries.size(), 2u);
    EXPECT_EQ(recorder.deliveries[1].arguments->at(0)->size(), 39999u);
}

TEST_F(NativeMessageQueueTest, APostDuringDeliveryWaitsForTheNextDrain)
{
    recorder.onDelivery = [this](int32_t method) {
        if (method == 1)
            kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 3, "");
    };
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "");
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 2, "");
    NativeMessageHandler::ProcessMessages();
    ASSERT_EQ(recorder.deliveries.size(), 2u);
    EXPECT_EQ(recorder.deliveries[0].method, 1);
    EXPECT_EQ(recorder.deliveries[1].method, 2);
    NativeMessageHandler::ProcessMessages();
    ASSERT_EQ(recorder.deliveries.size(), 3u);
    EXPECT_EQ(recorder.deliveries[2].method, 3);
}

TEST_F(NativeMessageQueueTest, AReceiverThatRaisesNeverCausesASecondDelivery)
{
    recorder.onDelivery = [](int32_t method) {
        if (method == 2)
            throw InvalidOperationException("B failed");
    };
    for (int32_t method : {1, 2, 3})
        kvinternal::NativeMessageHandler::FireNativeCallback(receiver, method, "");
    NativeMessageHandler::ProcessMessages();
    NativeMessageHandler::ProcessMessages();
    std::vector<int32_t> methods;
    for (const Delivery& delivery : recorder.deliveries)
        methods.push_back(delivery.method);
    EXPECT_EQ(methods, (std::vector<int32_t>{1, 2, 3}));
    const std::vector<std::string> log = TakeEngineLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("B failed") != std::string::npos; }),
              1);
}

TEST_F(NativeMessageQueueTest, MessagesForAnUnregisteredReceiverReachNobody)
{
    RecordingReceiver other;
    const int32_t otherId = NativeMessageHandler::RegisterMessageReceiver(&other);
    EXPECT_EQ(otherId, receiver + 1);
    kvinternal::NativeMessageHandler::FireNativeCallback(otherId, 1, "");
    NativeMessageHandler::UnregisterMessageReceiver(otherId);
    NativeMessageHandler::ProcessMessages();
    EXPECT_TRUE(other.deliveries.empty());
    EXPECT_TRUE(TakeEngineLog().empty());
}

TEST_F(NativeMessageQueueTest, FiringFromEightThreadsDeliversEveryMessageWhole)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 250; ++i)
            {
                const std::vector<std::string> arguments{std::to_string(t), std::string(static_cast<size_t>(i), 'q')};
                const std::vector<uint8_t> data(static_cast<size_t>(t + 1), static_cast<uint8_t>(i));
                ::NativeMessageHandler::FireNativeCallback(receiver, i, "T" + std::to_string(t), &arguments, &data);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    NativeMessageHandler::ProcessMessages();
    ASSERT_EQ(recorder.deliveries.size(), 2000u);
    for (const Delivery& delivery : recorder.deliveries)
    {
        ASSERT_TRUE(delivery.arguments.has_value());
        const std::string& thread = *delivery.arguments->at(0);
        EXPECT_EQ(delivery.module, "T" + thread);
        EXPECT_EQ(*delivery.arguments->at(1), std::string(static_cast<size_t>(delivery.method), 'q'));
        EXPECT_EQ(delivery.data->size(), static_cast<size_t>(std::stoi(thread) + 1));
    }
}
} // namespace
} // namespace servicestest
