#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Serialize/PreloadManagerOperation.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"

namespace AsyncOperationTestsFile
{
using namespace serializetest;

namespace
{
class CountedOperation : public PreloadManagerOperation
{
public:
    explicit CountedOperation(bool* destroyed) : m_Destroyed(destroyed) {}
    ~CountedOperation() override { *m_Destroyed = true; }
    void Perform() override {}

private:
    bool* m_Destroyed;
};

// What the hook functions saw, in order.
struct HookRecord
{
    std::vector<std::string> calls;
    Object* resumedBehaviour = nullptr;
    // When set, the cleanup drops this reference, as the scripting host's cleanup does.
    AsyncOperation* releaseInCleanup = nullptr;
};

void RecordCallback(Object* behaviour, void* userData)
{
    HookRecord& record = *static_cast<HookRecord*>(userData);
    record.calls.push_back("callback");
    record.resumedBehaviour = behaviour;
}

void RecordCleanup(void* userData)
{
    HookRecord& record = *static_cast<HookRecord*>(userData);
    record.calls.push_back("cleanup");
    if (record.releaseInCleanup != nullptr)
        record.releaseInCleanup->Release();
}

class AsyncOperationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpSerializeTestClasses(); }
    void TearDown() override
    {
        if (!destroyed)
            operation->Release();
        ASSERT_TRUE(destroyed);
    }

    bool destroyed = false;
    CountedOperation* operation = new CountedOperation(&destroyed);
};
} // namespace

TEST_F(AsyncOperationTest, ReferencesStartAtOneAndTheLastReleaseDeletes)
{
    EXPECT_EQ(1, operation->GetRetainCount());
    operation->Retain();
    operation->Retain();
    EXPECT_EQ(3, operation->GetRetainCount());
    operation->Release();
    operation->Release();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(1, operation->GetRetainCount());
    operation->Release();
    EXPECT_TRUE(destroyed);
}

TEST_F(AsyncOperationTest, DefaultsOfTheOperationBases)
{
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(0.0f, operation->GetProgress());
    EXPECT_EQ(0, operation->GetPriority());
    EXPECT_EQ(PreloadManagerOperation::kQueued, operation->GetStatus());
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->SetAllowSceneActivation(false);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    EXPECT_TRUE(operation->IntegrateTimeSliced(0));
    EXPECT_FALSE(operation->MustCompleteNextFrame());
    EXPECT_TRUE(operation->LetsWorkerContinue());

    operation->SetPriority(-7);
    EXPECT_EQ(-7, operation->GetPriority());
    operation->ProgressValue().store(0.25f);
    EXPECT_EQ(0.25f, operation->GetProgress());
    operation->SetStatus(PreloadManagerOperation::kPerformed);
    EXPECT_FALSE(operation->IsDone());
    operation->SetStatus(PreloadManagerOperation::kDone);
    EXPECT_TRUE(operation->IsDone());
}

TEST_F(AsyncOperationTest, TheCoroutineHookRunsOnceAndAsTheBehaviourAllows)
{
    enum BehaviourState
    {
        kLive,
        kDestroyed,
        kNone,
    };
    struct Case
    {
        const char* name;
        BehaviourState behaviour;
        bool withCleanup;
        bool abandon;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"live behaviour", kLive, true, false, {"callback", "cleanup"}},
        {"live behaviour, no cleanup", kLive, false, false, {"callback"}},
        {"destroyed behaviour", kDestroyed, true, false, {"cleanup"}},
        {"no behaviour", kNone, true, false, {"cleanup"}},
        {"abandoned", kLive, true, true, {"cleanup"}},
        {"abandoned, no cleanup", kLive, false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HookRecord record;
        Object* behaviour = c.behaviour == kNone ? nullptr : &NewObject<TestNamedObject>();
        operation->SetCoroutineCallback(&RecordCallback, behaviour, &record, c.withCleanup ? &RecordCleanup : nullptr);
        EXPECT_TRUE(operation->HasCoroutineCallback());
        if (c.behaviour == kDestroyed)
        {
            DestroySingleObject(behaviour);
            behaviour = nullptr;
        }

        if (c.abandon)
            operation->CleanupCoroutine();
        else
            operation->InvokeCoroutine();
        EXPECT_EQ(c.expected, record.calls);
        if (!record.calls.empty() && record.calls[0] == "callback")
        {
            EXPECT_EQ(behaviour, record.resumedBehaviour);
        }
        EXPECT_FALSE(operation->HasCoroutineCallback());

        // The hook is gone: neither call reaches the functions again.
        operation->InvokeCoroutine();
        operation->CleanupCoroutine();
        EXPECT_EQ(c.expected, record.calls);
        DestroySingleObject(behaviour);
    }
}

TEST_F(AsyncOperationTest, PassingNullsClearsTheHook)
{
    HookRecord record;
    operation->SetCoroutineCallback(&RecordCallback, nullptr, &record, &RecordCleanup);
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(operation->HasCoroutineCallback());
    operation->InvokeCoroutine();
    operation->CleanupCoroutine();
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(AsyncOperationTest, ACleanupThatDropsTheLastReferenceLeavesNothingBehind)
{
    for (bool abandon : {false, true})
    {
        SCOPED_TRACE(abandon ? "abandoned" : "invoked");
        if (destroyed)
        {
            destroyed = false;
            operation = new CountedOperation(&destroyed);
        }
        HookRecord record;
        // The waiting coroutine's reference is the only one left.
        record.releaseInCleanup = operation;
        TestNamedObject& behaviour = NewObject<TestNamedObject>();
        operation->SetCoroutineCallback(&RecordCallback, &behaviour, &record, &RecordCleanup);
        if (abandon)
            operation->CleanupCoroutine();
        else
            operation->InvokeCoroutine();
        EXPECT_TRUE(destroyed);
        const std::vector<std::string> expected =
            abandon ? std::vector<std::string>{"cleanup"} : std::vector<std::string>{"callback", "cleanup"};
        EXPECT_EQ(expected, record.calls);
        DestroySingleObject(&behaviour);
    }
}
} // namespace AsyncOperationTestsFile
