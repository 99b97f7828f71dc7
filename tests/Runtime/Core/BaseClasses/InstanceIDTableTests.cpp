#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>
#include "ObjectTestSupport.h"

namespace InstanceIDTableTestsFile
{
using namespace objecttest;

// A loading thread registers batches of objects and destroys them again while the main
// thread looks them up. Each batch makes the table shrink and grow again, so it rehashes
// many times under the readers.
TEST(InstanceIDTable, LookupsStayRightWhileALoadingThreadRegisters)
{
    RegisterTestClasses();
    constexpr int kBatches = 20;
    constexpr int kBatchSize = 40000;
    constexpr int kCount = kBatches * kBatchSize;
    constexpr InstanceID kFirstID = 2000000;
    std::vector<Object*> objects(kCount, nullptr);
    // Objects [destroyed, registered) are live.
    std::atomic<int> registered{0};
    std::atomic<int> destroyed{0};
    std::atomic<bool> done{false};

    std::thread loader(
        [&]
        {
            for (int batch = 0; batch < kBatches; ++batch)
            {
                const int first = batch * kBatchSize;
                for (int i = first; i < first + kBatchSize; ++i)
                {
                    Object* object = ProduceTestObject(TestObject::kClassID, kFirstID + 2 * i,
                                                       ObjectCreationMode::FromNonMainThread);
                    Object::RegisterInstanceID(object);
                    objects[i] = object;
                    registered.store(i + 1, std::memory_order_release);
                }
                for (int i = first; i < first + kBatchSize; ++i)
                {
                    destroyed.store(i + 1, std::memory_order_release);
                    DestroySingleObject(objects[i]);
                }
            }
            done.store(true, std::memory_order_release);
        });

    int wrong = 0;
    long checks = 0;
    unsigned step = 1;
    while (!done.load(std::memory_order_acquire))
    {
        const int low = destroyed.load(std::memory_order_acquire);
        const int high = registered.load(std::memory_order_acquire);
        if (high <= low)
            continue;
        step = step * 1103515245u + 12345u;
        const int i = low + static_cast<int>(step % unsigned(high - low));
        Object* found = Object::IDToPointer(kFirstID + 2 * i);
        // Null only when the loader destroyed it meanwhile.
        if (found != objects[i] && !(found == nullptr && destroyed.load(std::memory_order_acquire) > i))
            ++wrong;
        // An ID that is never registered.
        if (Object::IDToPointer(kFirstID - 2 - 2 * (i % kBatchSize)) != nullptr)
            ++wrong;
        ++checks;
    }
    loader.join();
    EXPECT_EQ(0, wrong);
    EXPECT_GT(checks, 0);
    EXPECT_EQ(nullptr, Object::IDToPointer(kFirstID));
    EXPECT_EQ(nullptr, Object::IDToPointer(kFirstID + 2 * (kCount - 1)));
}

// Destruction on a loading thread while the main thread adds events to other objects:
// both reach the shared event pool.
TEST(InstanceIDTable, EventsAndDestructionOnTwoThreads)
{
    RegisterTestClasses();
    constexpr int kCount = 20000;
    std::vector<Object*> doomed;
    for (int i = 0; i < kCount; ++i)
    {
        doomed.push_back(ProduceTestObject());
        doomed.back()->AddEvent([](void*, Object*, ObjectEventKind) {}, nullptr);
    }
    Object* kept = ProduceTestObject();
    static int sCalls = 0;
    sCalls = 0;
    std::thread destroyer(
        [&]
        {
            for (Object* object : doomed)
                DestroySingleObject(object);
        });
    for (int i = 0; i < kCount; ++i)
        kept->AddEvent([](void*, Object*, ObjectEventKind) { ++sCalls; },
                       reinterpret_cast<void*>(intptr_t(i)));
    destroyer.join();
    DestroySingleObject(kept);
    EXPECT_EQ(kCount, sCalls);
}
} // namespace InstanceIDTableTestsFile
