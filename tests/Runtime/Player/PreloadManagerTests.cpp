#include <gtest/gtest.h>
#include <thread>
#include <chrono>
#include <pthread.h>
#include <atomic>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "PlayerTestSupport.h"
#include "WebService/WebServiceTestSupport.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Serialize/PreloadManagerOperation.h"
#include "tests/TestSupport/ThreadsNamed.h"

namespace
{
// What the operations did, in the order they did it, from either thread.
class Journal
{
public:
    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Entries.push_back(entry);
    }
    std::vector<std::string> Entries()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Entries;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};

class TestOperation : public PreloadManagerOperation
{
public:
    TestOperation(const std::string& name, Journal& journal) : name(name), journal(journal) {}

    void Perform() override
    {
        journal.Add(name + " perform");
        char threadName[32] = {};
        pthread_getname_np(pthread_self(), threadName, sizeof(threadName));
        performThreadName = threadName;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0)
        {
            pthread_attr_getstacksize(&attributes, &performStackSize);
            pthread_attr_destroy(&attributes);
        }
        if (StackAllocator* temp = GetMemoryManager().GetThreadStackAllocator())
            performTempBlockSize = temp->GetBlockSize();
        performAttachedToScripting = GetCurrentScriptingThread() != nullptr;
        if (onPerform)
            onPerform(*this);
    }
    bool IntegrateTimeSliced(int budgetMilliseconds) override
    {
        budgets.push_back(budgetMilliseconds);
        if (onIntegrateSlice)
            return onIntegrateSlice(*this);
        return true;
    }
    void IntegrateMainThread() override
    {
        journal.Add(name + " integrate");
        integratedOnMainThread.store(true);
    }
    bool MustCompleteNextFrame() override { return mustCompleteNextFrame; }
    bool LetsWorkerContinue() override { return letsWorkerContinue; }
    bool GetAllowSceneActivation() override { return allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) override { allowSceneActivation = allow; }

    std::string name;
    Journal& journal;
    bool mustCompleteNextFrame = false;
    bool letsWorkerContinue = true;
    bool allowSceneActivation = true;
    std::function<void(TestOperation&)> onPerform;
    std::function<bool(TestOperation&)> onIntegrateSlice;
    std::vector<int> budgets;
    std::atomic<bool> integratedOnMainThread{false};
    std::string performThreadName;
    size_t performStackSize = 0;
    size_t performTempBlockSize = 0;
    bool performAttachedToScripting = false;
};

std::string ReadFirstLine(const std::string& path)
{
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Threads of this process, and those carrying the preload worker's name.
struct ThreadCensus
{
    int total = 0;
    int preloadWorkers = 0;
};

ThreadCensus TakeThreadCensus()
{
    ThreadCensus census;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return census;
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        ++census.total;
        if (ReadFirstLine(std::string("/proc/self/task/") + entry->d_name + "/comm") == "OrvexPreload")
            ++census.preloadWorkers;
    }
    closedir(tasks);
    return census;
}

int PreloadWorkersAfterStop()
{
    return ThreadsNamedOnceSettledAt("OrvexPreload", 0);
}

// Frames until the condition holds; false when it never did.
bool RunFramesUntil(const std::function<bool()>& condition)
{
    return webtest::WaitUntil([&] {
        GetPreloadManager().UpdatePreloading();
        return condition();
    });
}

class PreloadManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { playertest::RegisterPlayerClasses(); }
    // Tests count workers from their first line, and a worker another suite's test joined can
    // still be listed.
    void SetUp() override { PreloadWorkersAfterStop(); }
    void TearDown() override
    {
        SetPreloadingLockedToFrames(false);
        ReleasePreloadManager();
        for (TestOperation* operation : m_Operations)
            operation->Release();
        // The next test counts workers from its first line: the joined one must be gone.
        EXPECT_EQ(0, PreloadWorkersAfterStop());
    }

    // Held by the test (the creator's reference) until the end of the test.
    TestOperation& MakeOperation(const std::string& name, int priority = 0)
    {
        TestOperation* operation = new TestOperation(name, journal);
        operation->SetPriority(priority);
        m_Operations.push_back(operation);
        return *operation;
    }
    // setUp runs before the operation is queued: once it is, the worker may already read it.
    TestOperation& Queue(const std::string& name, int priority = 0,
                         const std::function<void(TestOperation&)>& setUp = {})
    {
        TestOperation& operation = MakeOperation(name, priority);
        if (setUp)
            setUp(operation);
        GetPreloadManager().AddToQueue(&operation);
        return operation;
    }

    Journal journal;

private:
    std::vector<TestOperation*> m_Operations;
};

// A live engine object standing for the behaviour whose coroutine waits.
struct WaitingBehaviour
{
    WaitingBehaviour() : object(Object::Produce(ClassID(BuildSettings), 0, kMemBaseObject, ObjectCreationMode::Default))
    {
    }
    ~WaitingBehaviour() { DestroySingleObject(object); }
    Object* object;
};

struct HookCalls
{
    std::vector<std::string> calls;
    AsyncOperation* operation = nullptr;
    bool doneWhenResumed = false;
    int referencesWhenResumed = 0;
};

void ResumeWaitingCoroutine(Object*, void* userData)
{
    HookCalls& hook = *static_cast<HookCalls*>(userData);
    hook.calls.push_back("callback");
    hook.doneWhenResumed = hook.operation->IsDone();
    hook.referencesWhenResumed = hook.operation->GetRetainCount();
}

void CleanupWaitingCoroutine(void* userData)
{
    static_cast<HookCalls*>(userData)->calls.push_back("cleanup");
}
} // namespace

TEST_F(PreloadManagerTest, FramesWithAnEmptyQueueStartNoWorker)
{
    const ThreadCensus before = TakeThreadCensus();
    ASSERT_EQ(0, before.preloadWorkers);
    for (int frame = 0; frame < 5; ++frame)
        GetPreloadManager().UpdatePreloading();
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
    const ThreadCensus after = TakeThreadCensus();
    EXPECT_EQ(before.total, after.total);
    EXPECT_EQ(0, after.preloadWorkers);

    // The first frame that finds work starts the worker, which then stays for later work.
    TestOperation& first = Queue("first");
    EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());
    ASSERT_TRUE(RunFramesUntil([&] { return first.IsDone(); }));
    EXPECT_EQ(1, TakeThreadCensus().preloadWorkers);
    TestOperation& second = Queue("second");
    ASSERT_TRUE(RunFramesUntil([&] { return second.IsDone(); }));
    EXPECT_EQ(1, TakeThreadCensus().preloadWorkers);

    ReleasePreloadManager();
    EXPECT_EQ(0, PreloadWorkersAfterStop());
}

TEST_F(PreloadManagerTest, TheWorkerIsNamedSizedAndAttachedToScriptingForLoading)
{
    TestOperation& operation = Queue("sized");
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(operation.IsDone());
    EXPECT_EQ("OrvexPreload", operation.performThreadName);
    EXPECT_TRUE(operation.performAttachedToScripting);
    EXPECT_EQ(size_t(PreloadManager::kWorkerTempAllocatorSize), operation.performTempBlockSize);
    // The system may round the stack up to whole pages, never down.
    EXPECT_GE(operation.performStackSize, size_t(PreloadManager::kWorkerStackSize));
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's runtime adds its own room to every thread's stack.
    EXPECT_LT(operation.performStackSize, size_t(PreloadManager::kWorkerStackSize) * 2);
#endif
}

TEST_F(PreloadManagerTest, TheWorkerEndsItsTemporaryFrameAfterEachOperation)
{
    // The first operation overflows the worker's temporary stack; the end of its frame grows it.
    TestOperation& overflowing = Queue("overflowing", 0, [](TestOperation& op) {
        op.onPerform = [](TestOperation& self) {
            void* big = AllocateWithLabel(self.performTempBlockSize + 1024, kMemTempAlloc, 16, __FILE__, __LINE__);
            FreeWithLabel(big, kMemTempAlloc);
        };
    });
    TestOperation& next = Queue("next");
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(overflowing.IsDone());
    ASSERT_TRUE(next.IsDone());
    EXPECT_EQ(size_t(PreloadManager::kWorkerTempAllocatorSize), overflowing.performTempBlockSize);
    EXPECT_GT(next.performTempBlockSize, size_t(PreloadManager::kWorkerTempAllocatorSize));
}

TEST_F(PreloadManagerTest, TheHighestPriorityIsPerformedFirstAndTiesGoToTheEarliest)
{
    struct Case
    {
        std::vector<int> priorities;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {{0, 5, 5}, {"op1", "op2", "op0"}},
        {{3, 3, 3}, {"op0", "op1", "op2"}},
        {{-1, 0, -2}, {"op1", "op0", "op2"}},
        {{1, 2, 3}, {"op2", "op1", "op0"}},
        {{7}, {"op0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.priorities));
        // A fresh manager: everything is queued before its worker starts.
        ReleasePreloadManager();
        Journal order;
        std::vector<TestOperation*> operations;
        for (size_t i = 0; i < c.priorities.size(); ++i)
        {
            TestOperation& operation = Queue("op" + std::to_string(i), c.priorities[i], [&order](TestOperation& op) {
                op.onPerform = [&order](TestOperation& self) { order.Add(self.name); };
            });
            operations.push_back(&operation);
        }
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        EXPECT_EQ(c.order, order.Entries());
        for (TestOperation* operation : operations)
            EXPECT_TRUE(operation->IsDone()) << operation->name;
    }
}

TEST_F(PreloadManagerTest, AnOperationThatDisallowsActivationHoldsItselfAndLaterOperations)
{
    enum Release
    {
        kAllowActivation,
        kQueueOperationThatMustComplete,
        kWaitForAll,
        kStop,
    };
    const std::vector<std::pair<const char*, Release>> cases = {
        {"activation allowed", kAllowActivation},
        {"an operation must complete next frame", kQueueOperationThatMustComplete},
        {"waiting for all", kWaitForAll},
        {"stopping", kStop},
    };
    for (const auto& [label, release] : cases)
    {
        SCOPED_TRACE(label);
        ReleasePreloadManager();
        const size_t journalStart = journal.Entries().size();
        TestOperation& held = Queue("held");
        held.allowSceneActivation = false;
        TestOperation& behind = Queue("behind");
        ASSERT_TRUE(RunFramesUntil([&] {
            return held.GetStatus() == PreloadManagerOperation::kPerformed &&
                   behind.GetStatus() == PreloadManagerOperation::kPerformed && held.budgets.size() >= 3;
        }));
        EXPECT_FALSE(held.IsDone());
        EXPECT_FALSE(behind.IsDone());
        EXPECT_TRUE(behind.budgets.empty()) << "only the first taken operation is integrated";
        EXPECT_TRUE(GetPreloadManager().IsLoadingOrQueued());

        switch (release)
        {
        case kAllowActivation:
            held.SetAllowSceneActivation(true);
            GetPreloadManager().UpdatePreloading();
            EXPECT_TRUE(held.IsDone());
            EXPECT_FALSE(behind.IsDone()) << "one completion per frame";
            GetPreloadManager().UpdatePreloading();
            break;
        case kQueueOperationThatMustComplete:
            Queue("urgent").mustCompleteNextFrame = true;
            GetPreloadManager().UpdatePreloading();
            break;
        case kWaitForAll:
            GetPreloadManager().WaitForAllAsyncOperationsToComplete();
            break;
        case kStop:
            StopPreloadManager();
            break;
        }
        EXPECT_TRUE(held.IsDone());
        EXPECT_TRUE(behind.IsDone());
        std::vector<std::string> entries = journal.Entries();
        entries.erase(entries.begin(), entries.begin() + long(journalStart));
        std::vector<std::string> integrations;
        for (const std::string& entry : entries)
        {
            if (entry.find(" integrate") != std::string::npos)
                integrations.push_back(entry);
        }
        std::vector<std::string> expected = {"held integrate", "behind integrate"};
        if (release == kQueueOperationThatMustComplete)
            expected.push_back("urgent integrate");
        EXPECT_EQ(expected, integrations);
    }
}

TEST_F(PreloadManagerTest, AWorkerHeldByAnOperationPerformsNothingElseUntilItsMainThreadPartRan)
{
    TestOperation& holding = Queue("holding", 0, [](TestOperation& op) {
        op.letsWorkerContinue = false;
        op.allowSceneActivation = false;
    });
    bool holdingIntegratedFirst = false;
    TestOperation& next = Queue("next", 0, [&](TestOperation& op) {
        op.onPerform = [&](TestOperation&) { holdingIntegratedFirst = holding.integratedOnMainThread.load(); };
    });

    ASSERT_TRUE(RunFramesUntil([&] { return holding.GetStatus() == PreloadManagerOperation::kPerformed; }));
    for (int frame = 0; frame < 5; ++frame)
        GetPreloadManager().UpdatePreloading();
    EXPECT_EQ(PreloadManagerOperation::kQueued, next.GetStatus());

    holding.SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntil([&] { return next.IsDone(); }));
    EXPECT_TRUE(holdingIntegratedFirst);
    const std::vector<std::string> expected = {"holding perform", "holding integrate", "next perform",
                                               "next integrate"};
    EXPECT_EQ(expected, journal.Entries());
}

TEST_F(PreloadManagerTest, ShutdownDropsQueuedOperationsWithoutPerformingThem)
{
    enum Shutdown
    {
        kStopBeforeTheWorkerStarted,
        kReleaseBeforeTheWorkerStarted,
        kStopWhileTheWorkerIsHeld,
    };
    for (Shutdown shutdown : {kStopBeforeTheWorkerStarted, kReleaseBeforeTheWorkerStarted, kStopWhileTheWorkerIsHeld})
    {
        SCOPED_TRACE(int(shutdown));
        ReleasePreloadManager();
        TestOperation* holding = nullptr;
        if (shutdown == kStopWhileTheWorkerIsHeld)
        {
            holding = &Queue("holding", 0, [](TestOperation& op) {
                op.letsWorkerContinue = false;
                op.allowSceneActivation = false;
            });
        }
        TestOperation& dropped = Queue("dropped");
        HookCalls hook;
        hook.operation = &dropped;
        WaitingBehaviour behaviour;
        dropped.SetCoroutineCallback(&ResumeWaitingCoroutine, behaviour.object, &hook, &CleanupWaitingCoroutine);
        if (holding != nullptr)
        {
            ASSERT_TRUE(RunFramesUntil([&] { return holding->GetStatus() == PreloadManagerOperation::kPerformed; }));
        }

        if (shutdown == kReleaseBeforeTheWorkerStarted)
            ReleasePreloadManager();
        else
            StopPreloadManager();

        EXPECT_EQ(std::vector<std::string>{"cleanup"}, hook.calls);
        EXPECT_EQ(PreloadManagerOperation::kQueued, dropped.GetStatus());
        EXPECT_EQ(1, dropped.GetRetainCount()) << "the queue's reference is released";
        EXPECT_TRUE(dropped.budgets.empty());
        if (holding != nullptr)
        {
            EXPECT_TRUE(holding->IsDone());
        }
        EXPECT_EQ(0, PreloadWorkersAfterStop());
        if (shutdown != kReleaseBeforeTheWorkerStarted)
        {
            EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
        }
    }
    for (const std::string& entry : journal.Entries())
        EXPECT_NE("dropped perform", entry);
}

TEST_F(PreloadManagerTest, AStoppedManagerStartsAFreshWorkerForNewWork)
{
    TestOperation& before = Queue("before");
    ASSERT_TRUE(RunFramesUntil([&] { return before.IsDone(); }));
    StopPreloadManager();
    EXPECT_EQ(0, PreloadWorkersAfterStop());

    TestOperation& after = Queue("after");
    ASSERT_TRUE(RunFramesUntil([&] { return after.IsDone(); }));
    EXPECT_EQ(1, TakeThreadCensus().preloadWorkers);
}

TEST_F(PreloadManagerTest, CompletionPublishesDoneThenResumesTheCoroutineThenDropsTheQueueReference)
{
    TestOperation& operation = Queue("hooked");
    EXPECT_EQ(2, operation.GetRetainCount());
    HookCalls hook;
    hook.operation = &operation;
    WaitingBehaviour behaviour;
    operation.SetCoroutineCallback(&ResumeWaitingCoroutine, behaviour.object, &hook, &CleanupWaitingCoroutine);

    ASSERT_TRUE(RunFramesUntil([&] { return operation.IsDone(); }));
    EXPECT_EQ((std::vector<std::string>{"callback", "cleanup"}), hook.calls);
    EXPECT_TRUE(hook.doneWhenResumed);
    EXPECT_EQ(2, hook.referencesWhenResumed);
    EXPECT_EQ(1, operation.GetRetainCount());
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
}

TEST_F(PreloadManagerTest, TheMainThreadIntegratesWhileTheWorkerStillPerforms)
{
    std::atomic<bool> sliceDuringPerform{false};
    // The worker part ends only once the main thread has integrated a slice of it.
    TestOperation& operation = Queue("overlapping", 0, [&](TestOperation& op) {
        op.onPerform = [&](TestOperation&) { EXPECT_TRUE(webtest::WaitUntil([&] { return sliceDuringPerform.load(); })); };
    });
    // The slice seen during the worker part lasts until that part is over: the step must
    // still not complete the operation, as it was not performed when the slice began.
    operation.onIntegrateSlice = [&](TestOperation& self) {
        if (self.GetStatus() == PreloadManagerOperation::kQueued && !sliceDuringPerform.load())
        {
            sliceDuringPerform.store(true);
            EXPECT_TRUE(webtest::WaitUntil([&] { return self.GetStatus() == PreloadManagerOperation::kPerformed; }));
        }
        return true;
    };
    ASSERT_TRUE(RunFramesUntil([&] { return sliceDuringPerform.load(); }));
    EXPECT_EQ(PreloadManagerOperation::kPerformed, operation.GetStatus());
    EXPECT_FALSE(operation.IsDone());
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(operation.IsDone());
}

TEST_F(PreloadManagerTest, TheTimeSliceFollowsTheWorkerPriority)
{
    struct Case
    {
        int priority;
        int budget;
    };
    const std::vector<Case> cases = {{0, 2}, {1, 4}, {2, 10}, {3, 4}, {4, 50}, {5, 4}, {-1, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(c.budget, PreloadManager::GetTimeSliceBudget(c.priority)) << c.priority;

    // An ordinary frame runs the worker below normal priority; a forced completion raises it.
    TestOperation& ordinary = Queue("ordinary");
    ASSERT_TRUE(RunFramesUntil([&] { return ordinary.IsDone(); }));
    ASSERT_FALSE(ordinary.budgets.empty());
    for (int budget : ordinary.budgets)
        EXPECT_EQ(4, budget);

    TestOperation& waited = Queue("waited");
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    ASSERT_TRUE(waited.IsDone());
    for (int budget : waited.budgets)
        EXPECT_EQ(50, budget);

    TestOperation& urgent = Queue("urgent");
    urgent.mustCompleteNextFrame = true;
    GetPreloadManager().UpdatePreloading();
    ASSERT_TRUE(urgent.IsDone());
    for (int budget : urgent.budgets)
        EXPECT_EQ(50, budget);

    // The priority is restored after the wait.
    TestOperation& later = Queue("later");
    ASSERT_TRUE(RunFramesUntil([&] { return later.IsDone(); }));
    for (int budget : later.budgets)
        EXPECT_EQ(4, budget);
}

// Locked to frames, a load takes the same frames whatever its worker's speed: the frame after
// it is queued waits for the worker, integrates it whole and completes it.
TEST_F(PreloadManagerTest, LockedToFramesASlowOperationCompletesInTheFirstFrameAfterItIsQueued)
{
    SetPreloadingLockedToFrames(true);
    GetPreloadManager().UpdatePreloading();
    EXPECT_EQ(0, TakeThreadCensus().preloadWorkers) << "a frame with nothing queued waits for nothing";

    const auto sleepy = [](TestOperation&) { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    TestOperation& slow = Queue("slow", 0, [&](TestOperation& op) { op.onPerform = sleepy; });
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(slow.IsDone());
    EXPECT_EQ(std::vector<int>{PreloadManagerOperation::kIntegrateAll}, slow.budgets);

    // Activation stays the operation's own choice.
    TestOperation& held = Queue("held", 0, [&](TestOperation& op) {
        op.allowSceneActivation = false;
        op.onPerform = sleepy;
    });
    GetPreloadManager().UpdatePreloading();
    EXPECT_EQ(PreloadManagerOperation::kPerformed, held.GetStatus());
    EXPECT_FALSE(held.IsDone());
    held.allowSceneActivation = true;
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(held.IsDone());
}

namespace
{
class UploadCountingDevice : public GfxDeviceNull
{
public:
    void UploadTexture2D(TextureID texture, TextureDimension, const uint8_t*, int, int, int, TextureFormat, int,
                         uint32_t, int) override
    {
        uploads.push_back(texture);
    }
    std::vector<TextureID> uploads;
};
} // namespace

// Each frame step hands the main thread what the loading thread left for it: textures to
// upload and the procedural generation of the current load.
TEST_F(PreloadManagerTest, AFrameStepUploadsQueuedTexturesAndDrivesProceduralGeneration)
{
    GfxDevice* savedDevice = ActiveGraphicsDeviceUnchecked();
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    UploadCountingDevice device;
    SetActiveGraphicsDevice(&device);
    GetGraphicsCaps().npotSupport = 2;
    GetGraphicsCaps().maxTextureSize = 16384;
    Texture::InitializeClass();
    Texture2D* texture = static_cast<Texture2D*>(
        Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
    ProceduralMaterialSystem procedural;
    SetProceduralMaterialSystem(&procedural);
    // Constructed directly: the player's class table does not list procedural materials.
    ProceduralMaterial* material = static_cast<ProceduralMaterial*>(
        ConstructObject<ProceduralMaterial>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(material);
    UnlockObjectCreation();
    material->Reset();

    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatARGB32, 0));
    texture->AfterLoadOnLoadingThread();
    GetPreloadManager().UpdatePreloading();
    EXPECT_EQ(std::vector<TextureID>{texture->GetTextureID()}, device.uploads);
    EXPECT_FALSE(procedural.TakeWake()) << "an idle procedural system is left alone";

    procedural.QueueForInitialization(material);
    ASSERT_FALSE(procedural.AreQueuesIdle());
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(procedural.TakeWake()) << "pending generation wakes the generation worker";

    DestroySingleObject(material);
    SetProceduralMaterialSystem(nullptr);
    DestroySingleObject(texture);
    SetActiveGraphicsDevice(savedDevice);
    GetGraphicsCaps() = savedCaps;
}
