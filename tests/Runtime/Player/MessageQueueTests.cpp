#include <gtest/gtest.h>
#include <utility>
#include <atomic>
#include <string>
#include <thread>
#include <vector>
#include "FakePlayerScripting.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Player/MessageQueue.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace MessageQueueTestsFile
{
using namespace playertest;

namespace
{
class MessageQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        if (GetMessageHandlers() == nullptr)
        {
            CreateMessageHandlers();
            BuildMessageHandlerTable();
        }
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        receiver = &CreateGameObjectWithComponents("Receiver", "Transform", nullptr);
        other = &CreateGameObjectWithComponents("Other", "Transform", nullptr);
        scripting.receivers = {"Receiver.OnValue", "Other.OnValue"};
    }
    void TearDown() override
    {
        DestroyObjectImmediate(receiver);
        DestroyObjectImmediate(other);
    }

    // Dispatches the queue and answers the console output.
    std::string Dispatch(MessageQueue& queue)
    {
        return CaptureLog([&] { DispatchQueuedMessages(queue); });
    }

    FakePlayerScripting scripting;
    Orvex::GameObject* receiver = nullptr;
    Orvex::GameObject* other = nullptr;
};

TEST_F(MessageQueueTest, EmptyQueueDeliversNothing)
{
    MessageQueue queue;
    EXPECT_EQ("", Dispatch(queue));
    EXPECT_TRUE(scripting.calls.empty());
    EXPECT_EQ(0u, queue.GetMessageCount());
}

TEST_F(MessageQueueTest, ArgumentsArriveAsScriptValues)
{
    struct Case
    {
        const char* label;
        QueuedMessageArgument (*make)();
        const char* delivered;
    };
    const std::vector<Case> cases = {
        {"none", [] { return MakeQueuedNoArgument(); }, "Receiver.OnValue(null)"},
        {"kind 1", [] { QueuedMessageArgument a = MakeQueuedNoArgument(); a.type = 1; return a; }, "Receiver.OnValue(null)"},
        {"kind 6", [] { QueuedMessageArgument a = MakeQueuedIntArgument(3); a.type = 6; return a; }, "Receiver.OnValue(null)"},
        {"int", [] { return MakeQueuedIntArgument(-42); }, "Receiver.OnValue(int:-42)"},
        {"float", [] { return MakeQueuedFloatArgument(1.5f); }, "Receiver.OnValue(float:1.5)"},
        {"string", [] { return MakeQueuedStringArgument("h\xC3\xA9llo", 6); }, "Receiver.OnValue(string:h\xC3\xA9llo)"},
        {"empty string", [] { return MakeQueuedStringArgument(nullptr, 0); }, "Receiver.OnValue(string:)"},
        {"two ints",
         [] {
             QueuedMessageArgument a = MakeQueuedArrayArgument(2);
             a.elements.data[0] = MakeQueuedIntArgument(1);
             a.elements.data[1] = MakeQueuedIntArgument(2);
             return a;
         },
         "Receiver.OnValue(array[int:1,int:2])"},
        {"nested",
         [] {
             QueuedMessageArgument a = MakeQueuedArrayArgument(3);
             a.elements.data[0] = MakeQueuedStringArgument("x", 1);
             a.elements.data[1] = MakeQueuedArrayArgument(1);
             a.elements.data[1].elements.data[0] = MakeQueuedFloatArgument(0.25f);
             return a;
         },
         "Receiver.OnValue(array[string:x,array[float:0.25],null])"},
        {"empty array", [] { return MakeQueuedArrayArgument(0); }, "Receiver.OnValue(array[])"},
    };
    for (const Case& c : cases)
    {
        MessageQueue queue;
        queue.PostMessage("Receiver", "OnValue", c.make());
        scripting.calls.clear();
        EXPECT_EQ("", Dispatch(queue)) << c.label;
        ASSERT_EQ(1u, scripting.calls.size()) << c.label;
        EXPECT_EQ(c.delivered, scripting.calls[0]) << c.label;
        EXPECT_EQ(0u, queue.GetMessageCount());
    }
}

TEST_F(MessageQueueTest, ArraysDeeperThanTenLevelsArriveAsNullAtTheEleventh)
{
    // Eleven arrays, one inside the other, the innermost holding an int.
    QueuedMessageArgument outer = MakeQueuedArrayArgument(1);
    QueuedMessageArgument* level = &outer;
    for (int depth = 2; depth <= 11; ++depth)
    {
        level->elements.data[0] = MakeQueuedArrayArgument(1);
        level = &level->elements.data[0];
    }
    level->elements.data[0] = MakeQueuedIntArgument(7);

    MessageQueue queue;
    queue.PostMessage("Receiver", "OnValue", std::move(outer));
    Dispatch(queue);
    ASSERT_EQ(1u, scripting.calls.size());
    std::string expected = "null";
    for (int depth = 0; depth < 10; ++depth)
        expected = "array[" + expected + "]";
    EXPECT_EQ("Receiver.OnValue(" + expected + ")", scripting.calls[0]);

    // Ten levels are converted whole.
    QueuedMessageArgument ten = MakeQueuedArrayArgument(1);
    level = &ten;
    for (int depth = 2; depth <= 9; ++depth)
    {
        level->elements.data[0] = MakeQueuedArrayArgument(1);
        level = &level->elements.data[0];
    }
    level->elements.data[0] = MakeQueuedIntArgument(7);
    queue.PostMessage("Receiver", "OnValue", std::move(ten));
    scripting.calls.clear();
    Dispatch(queue);
    expected = "int:7";
    for (int depth = 0; depth < 9; ++depth)
        expected = "array[" + expected + "]";
    EXPECT_EQ("Receiver.OnValue(" + expected + ")", scripting.calls.at(0));
}

TEST_F(MessageQueueTest, MissingObjectsAndReceiversAreReportedAndDropped)
{
    MessageQueue queue;
    queue.PostMessage("Nobody", "OnValue", MakeQueuedIntArgument(1));
    queue.PostMessage("Receiver", "OnMissing", MakeQueuedStringArgument("a", 1));
    queue.PostMessage(nullptr, nullptr, MakeQueuedNoArgument());
    queue.PostMessage("Other", "OnValue", MakeQueuedIntArgument(2));
    const std::string log = Dispatch(queue);
    EXPECT_EQ("SendMessage: object Nobody not found!\n"
              "SendMessage: object Receiver does not have receiver for function OnMissing!\n"
              "SendMessage: object  not found!\n",
              log);
    const std::vector<std::string> expected = {"Receiver.OnMissing(string:a)", "Other.OnValue(int:2)"};
    EXPECT_EQ(expected, scripting.calls);
    EXPECT_EQ(0u, queue.GetMessageCount());
    EXPECT_EQ("", Dispatch(queue));
}

TEST_F(MessageQueueTest, WithoutAScriptingHostNoObjectHasAReceiver)
{
    MessageQueue queue;
    queue.PostMessage("Receiver", "OnValue", MakeQueuedIntArgument(1));
    SetPlayerScriptingServices(nullptr);
    const std::string log = Dispatch(queue);
    SetPlayerScriptingServices(&scripting);
    EXPECT_EQ("SendMessage: object Receiver does not have receiver for function OnValue!\n", log);
}

TEST_F(MessageQueueTest, MessagesPostedDuringDeliveryOnTheMainThreadArriveInTheSamePass)
{
    MessageQueue queue;
    int chained = 0;
    scripting.onMessage = [&](const std::string&, const std::string&) {
        if (chained++ < 3)
            queue.PostMessage("Other", "OnValue", MakeQueuedIntArgument(chained));
    };
    queue.PostMessage("Receiver", "OnValue", MakeQueuedIntArgument(0));
    Dispatch(queue);
    const std::vector<std::string> expected = {"Receiver.OnValue(int:0)", "Other.OnValue(int:1)",
                                               "Other.OnValue(int:2)", "Other.OnValue(int:3)"};
    EXPECT_EQ(expected, scripting.calls);
    EXPECT_EQ(0u, queue.GetMessageCount());
}

TEST_F(MessageQueueTest, PostsFromSeveralThreadsArriveInEachThreadsOrder)
{
    const int kThreads = 4;
    const int kPerThread = 250;
    MessageQueue queue;
    std::atomic<int> ready{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
    {
        producers.emplace_back([&, t] {
            ++ready;
            while (ready.load() < kThreads)
                std::this_thread::yield();
            const std::string target = t % 2 == 0 ? "Receiver" : "Other";
            for (int i = 0; i < kPerThread; ++i)
            {
                QueuedMessageArgument argument = MakeQueuedArrayArgument(2);
                argument.elements.data[0] = MakeQueuedIntArgument(t);
                argument.elements.data[1] = MakeQueuedIntArgument(i);
                queue.PostMessage(target.c_str(), "OnValue", std::move(argument));
            }
        });
    }
    for (std::thread& producer : producers)
        producer.join();
    EXPECT_EQ(size_t(kThreads * kPerThread), queue.GetMessageCount());

    EXPECT_EQ("", Dispatch(queue));
    ASSERT_EQ(size_t(kThreads * kPerThread), scripting.calls.size());
    std::vector<int> next(kThreads, 0);
    for (const std::string& call : scripting.calls)
    {
        const size_t open = call.find("array[int:");
        ASSERT_NE(std::string::npos, open) << call;
        const int thread = std::stoi(call.substr(open + 10));
        const int sequence = std::stoi(call.substr(call.find(",int:") + 5));
        ASSERT_TRUE(thread >= 0 && thread < kThreads) << call;
        EXPECT_EQ(next[thread], sequence) << call;
        const std::string target = thread % 2 == 0 ? "Receiver.OnValue(" : "Other.OnValue(";
        EXPECT_EQ(0u, call.find(target)) << call;
        next[thread] = sequence + 1;
    }
    EXPECT_EQ(std::vector<int>(kThreads, kPerThread), next);
    EXPECT_EQ(0u, queue.GetMessageCount());
}

TEST_F(MessageQueueTest, ProducersWaitWhileTheMainThreadDelivers)
{
    MessageQueue queue;
    std::atomic<bool> producerDone{false};
    std::thread producer;
    scripting.onMessage = [&](const std::string&, const std::string&) {
        if (producer.joinable())
            return;
        producer = std::thread([&] {
            queue.PostMessage("Other", "OnValue", MakeQueuedIntArgument(99));
            producerDone = true;
        });
        // The delivery holds the lock: the producer cannot finish while it runs.
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        EXPECT_FALSE(producerDone.load());
    };
    queue.PostMessage("Receiver", "OnValue", MakeQueuedIntArgument(1));
    Dispatch(queue);
    producer.join();
    EXPECT_TRUE(producerDone.load());
    EXPECT_EQ(1u, queue.GetMessageCount());
    scripting.onMessage = nullptr;
    scripting.calls.clear();
    Dispatch(queue);
    const std::vector<std::string> expected = {"Other.OnValue(int:99)"};
    EXPECT_EQ(expected, scripting.calls);
}

TEST_F(MessageQueueTest, TheProcessQueueIsCreatedOnceForAllThreads)
{
    std::vector<MessageQueue*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = &GetMessageQueue(); });
    for (std::thread& thread : threads)
        thread.join();
    for (MessageQueue* queue : seen)
        EXPECT_EQ(&GetMessageQueue(), queue);
}

TEST_F(MessageQueueTest, ArgumentsReleaseEveryTextAndArrayTheyHoldWhateverTheirType)
{
    // Runs clean under the address and leak sanitizers: texts and arrays at every level,
    // and those of an integer argument, are freed; null storage releases nothing.
    QueuedMessageArgument argument = MakeQueuedArrayArgument(2);
    argument.elements.data[0] = MakeQueuedStringArgument("abc", 3);
    argument.elements.data[1] = MakeQueuedArrayArgument(2);
    argument.elements.data[1].elements.data[0] = MakeQueuedStringArgument("de", 2);
    argument.elements.data[1].elements.data[1] = MakeQueuedArrayArgument(1);
    QueuedMessageArgument integer = MakeQueuedIntArgument(4);
    integer.text.Allocate(2);
    integer.elements.Allocate(3);
    QueuedMessageArgument empty = MakeQueuedArrayArgument(0);
    EXPECT_EQ(nullptr, empty.elements.data);
    EXPECT_EQ(0, empty.elements.count);

    MessageQueue queue;
    queue.PostMessage("Nobody", "OnValue", std::move(integer));
    queue.PostMessage(nullptr, nullptr, std::move(argument));
    Dispatch(queue);
    EXPECT_EQ(0u, queue.GetMessageCount());
}
} // namespace
} // namespace MessageQueueTestsFile
