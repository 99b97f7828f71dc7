#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/Core/Utilities/WeakPtrSharedData.h"

namespace
{
int gDestroyed = 0;

struct Counted : ThreadSharedObject
{
    ~Counted() override { ++gDestroyed; }
};

// A second base ahead of ThreadSharedObject, so that base's address is not the object's.
struct Padding
{
    virtual ~Padding() {}
    char bytes[24] = {};
};
struct Offset : Padding, ThreadSharedObject
{
    ~Offset() override { ++gDestroyed; }
};

struct Target
{
    int value = 7;
};
struct TargetSharedData : WeakPtrSharedData
{
    explicit TargetSharedData(Target* t) : WeakPtrSharedData(t) {}
    ~TargetSharedData() override { ++gDestroyed; }
    void* GetTarget() const override { return m_Object; }
    void Clear() { m_Object = nullptr; }
};
}

TEST(ThreadSharedObject, LastReleaseDestroysUnderTheLabel)
{
    gDestroyed = 0;
    Counted* object = ORVEX_NEW(Counted, kMemTexture)();
    EXPECT_EQ(object->GetRefCount(), 1);
    object->AddRef();
    EXPECT_EQ(object->GetRefCount(), 2);
    object->Release(kMemTexture);
    EXPECT_EQ(gDestroyed, 0);
    object->Release(kMemTexture);
    EXPECT_EQ(gDestroyed, 1);

    ThreadSharedObject* offset = ORVEX_NEW(Offset, kMemVertexData)();
    offset->Release(kMemVertexData);  // a wrong address freed would show in the sanitizer build
    EXPECT_EQ(gDestroyed, 2);
}

TEST(ThreadSharedObject, LastUnrefDeletes)
{
    gDestroyed = 0;
    Counted* object = new Counted;
    object->AddRef();
    object->Unref();
    EXPECT_EQ(gDestroyed, 0);
    object->Unref();
    EXPECT_EQ(gDestroyed, 1);
}

TEST(ThreadSharedObject, ConcurrentReferencesDestroyOnce)
{
    gDestroyed = 0;
    Counted* object = new Counted;
    const int threads = 4, rounds = 20000;
    for (int i = 0; i < threads * rounds; ++i)
        object->AddRef();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([object] {
            for (int i = 0; i < rounds; ++i)
            {
                object->AddRef();
                object->Unref();
                object->Unref();
            }
        });
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(gDestroyed, 0);
    EXPECT_EQ(object->GetRefCount(), 1);
    object->Unref();
    EXPECT_EQ(gDestroyed, 1);
}

TEST(WeakPtrSharedData, HoldsTheTargetUntilCleared)
{
    gDestroyed = 0;
    Target target;
    TargetSharedData* shared = new TargetSharedData(&target);
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(shared->GetTarget(), &target);
    shared->AddRef();
    shared->Clear();
    EXPECT_EQ(shared->GetTarget(), nullptr);
    shared->Unref();
    EXPECT_EQ(gDestroyed, 0);
    shared->Unref();
    EXPECT_EQ(gDestroyed, 1);
}
