#include <gtest/gtest.h>
#include <chrono>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include "LoadingTestSupport.h"
#include "SerializeTestSupport.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Serialize/LoadOperation.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace LoadOperationTestsFile
{
using namespace serializetest;

namespace
{
// Released through the reference count, as the preload manager does.
struct OperationHandle
{
    explicit OperationHandle(LoadOperation* operation) : op(operation) {}
    ~OperationHandle() { op->Release(); }
    LoadOperation* operator->() const { return op; }
    LoadOperation* op;
};

class LoadOperationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterLoadRecorders(); }
    void SetUp() override
    {
        CreatePersistentManager();
        AfterLoadCalls().clear();
        m_Path = m_Folder / "load_operation";
        WriteTestFile(m_Path, WriteRecorderFile({
                                  {StoredText::kClassID, 1, 10},
                                  {ClassID(Texture3D), 2, 20},
                                  {ClassID(Mesh), 3, 30},
                                  {ClassID(AnimationClip), 4, 40},
                                  {StoredText::kClassID, 5, 50},
                              }));
        for (int64_t pathID = 1; pathID <= 5; ++pathID)
            m_IDs.push_back(GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Path, pathID));
    }
    void TearDown() override
    {
        GetPersistentManager()->FinishPendingLoads();
        for (InstanceID id : m_IDs)
        {
            if (Object* object = Object::IDToPointer(id))
            {
                object->SetIsPersistent(false);
                DestroySingleObject(object);
            }
        }
        DestroyPersistentManager();
    }

    // Reads the list as the preload thread does.
    static void RunOnAnotherThread(LoadOperation& operation)
    {
        std::thread loader([&] { operation.RunOnLoadingThread(); });
        loader.join();
    }

    int LiveCount() const
    {
        int live = 0;
        for (InstanceID id : m_IDs)
            live += Object::IDToPointer(id) != nullptr ? 1 : 0;
        return live;
    }

    ScratchFolder m_Folder;
    std::string m_Path;
    std::vector<InstanceID> m_IDs;
};
} // namespace

TEST_F(LoadOperationTest, TexturesMeshesAndClipsAreQueuedAsTheyAreReadThenEverythingQueued)
{
    OperationHandle op(new LoadOperation(m_IDs.data(), int(m_IDs.size())));
    EXPECT_FLOAT_EQ(op->GetProgress(), 0.0f);
    RunOnAnotherThread(*op.op);
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    // Read but not yet in the object model.
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(GetPersistentManager()->GetQueuedObjectCount(), 5u);

    std::vector<InstanceID> popped;
    InstanceID id = 0;
    while (op->GetIDQueue().Pop(id))
        popped.push_back(id);
    ASSERT_EQ(popped.size(), 8u);
    EXPECT_EQ(std::vector<InstanceID>(popped.begin(), popped.begin() + 3),
              (std::vector<InstanceID>{m_IDs[1], m_IDs[2], m_IDs[3]}));
    std::vector<InstanceID> rest(popped.begin() + 3, popped.end());
    std::sort(rest.begin(), rest.end());
    std::vector<InstanceID> all = m_IDs;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(rest, all);
}

TEST_F(LoadOperationTest, IntegratesWithinTheBudgetAndSkipsIDsIntegratedEarly)
{
    OperationHandle op(new LoadOperation(m_IDs.data(), int(m_IDs.size())));
    RunOnAnotherThread(*op.op);

    // A budget of 0 integrates nothing.
    EXPECT_FALSE(op->IntegrateSome(0));
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_TRUE(AfterLoadCalls().empty());
    EXPECT_EQ(op->GetIDQueue().GetSize(), 8u * sizeof(InstanceID));

    // The queue drains within a generous budget; the call that finds it empty completes.
    EXPECT_FALSE(op->IntegrateSome(60000));
    EXPECT_EQ(LiveCount(), 5);
    EXPECT_TRUE(op->GetIDQueue().IsEmpty());
    ASSERT_EQ(AfterLoadCalls().size(), 5u);
    EXPECT_EQ(AfterLoadCalls()[0], (AfterLoadCall{m_IDs[1], AfterLoadMode::LoadedFromFile}));
    EXPECT_EQ(AfterLoadCalls()[1], (AfterLoadCall{m_IDs[2], AfterLoadMode::LoadedFromFile}));
    EXPECT_EQ(AfterLoadCalls()[2], (AfterLoadCall{m_IDs[3], AfterLoadMode::LoadedFromFile}));
    for (size_t i = 0; i < m_IDs.size(); ++i)
    {
        EXPECT_EQ(CountAfterLoads(m_IDs[i]), 1) << i;
        EXPECT_EQ(RecordedValue(m_IDs[i]), int32_t(10 * (i + 1))) << i;
        EXPECT_TRUE(Object::IDToPointer(m_IDs[i])->IsPersistent()) << i;
    }
    EXPECT_EQ(GetPersistentManager()->GetQueuedObjectCount(), 0u);
    EXPECT_TRUE(op->IntegrateSome(60000));

    op->Finish();
    EXPECT_EQ(op->GetIDQueue().GetCapacity(), 0u);
}

TEST_F(LoadOperationTest, AnEmptyListCompletesAtOnce)
{
    OperationHandle op(new LoadOperation(nullptr, 0));
    RunOnAnotherThread(*op.op);
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    EXPECT_TRUE(op->IntegrateSome(16));
    EXPECT_EQ(GetPersistentManager()->GetQueuedObjectCount(), 0u);
}

TEST_F(LoadOperationTest, ABusyActivationLockPostponesIntegration)
{
    OperationHandle op(new LoadOperation(m_IDs.data(), int(m_IDs.size())));
    RunOnAnotherThread(*op.op);

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        GetPersistentManager()->LockActivationQueue();
        held.store(true);
        while (!release.load())
            std::this_thread::yield();
        GetPersistentManager()->UnlockActivationQueue();
    });
    while (!held.load())
        std::this_thread::yield();
    EXPECT_FALSE(op->IntegrateSome(60000));
    EXPECT_EQ(LiveCount(), 0);
    release.store(true);
    holder.join();

    EXPECT_FALSE(op->IntegrateSome(60000));
    EXPECT_EQ(LiveCount(), 5);
    EXPECT_TRUE(op->IntegrateSome(60000));
}

// Headless runs integrate a load whole in one frame: the busy lock is waited for, not
// taken as a reason to come back next frame.
TEST_F(LoadOperationTest, IntegratingAllWaitsForABusyLockAndDrainsTheQueueInOneCall)
{
    OperationHandle op(new LoadOperation(m_IDs.data(), int(m_IDs.size())));
    RunOnAnotherThread(*op.op);

    std::atomic<bool> held{false};
    std::thread holder([&] {
        GetPersistentManager()->LockActivationQueue();
        held.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        GetPersistentManager()->UnlockActivationQueue();
    });
    while (!held.load())
        std::this_thread::yield();
    EXPECT_FALSE(op->IntegrateSome(PreloadManagerOperation::kIntegrateAll));
    holder.join();
    EXPECT_EQ(LiveCount(), 5);
    EXPECT_TRUE(op->GetIDQueue().IsEmpty());
    EXPECT_TRUE(op->IntegrateSome(PreloadManagerOperation::kIntegrateAll));
}

TEST_F(LoadOperationTest, IDsThatCannotBeLoadedStayNull)
{
    const InstanceID missing = GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Path, 99);
    const InstanceID noFile =
        GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Folder / "absent", 1);
    const std::vector<InstanceID> list = {missing, m_IDs[0], noFile, 0};
    OperationHandle op(new LoadOperation(list.data(), int(list.size())));
    RunOnAnotherThread(*op.op);
    EXPECT_FLOAT_EQ(op->GetProgress(), 1.0f);
    EXPECT_FALSE(op->IntegrateSome(60000));
    EXPECT_TRUE(op->IntegrateSome(60000));
    EXPECT_NE(Object::IDToPointer(m_IDs[0]), nullptr);
    EXPECT_EQ(Object::IDToPointer(missing), nullptr);
    EXPECT_EQ(Object::IDToPointer(noFile), nullptr);
}

namespace
{
// Stand-ins for the graphics library's services, counting what loading asks of them.
struct ServiceCalls
{
    int beginLoads = 0;
    int idleQuestions = 0;
    int uploads = 0;
    bool idle = true;
};
ServiceCalls gServiceCalls;

class ScopedCountingServices
{
public:
    ScopedCountingServices() : m_Saved(GetLoadOperationServices())
    {
        gServiceCalls = ServiceCalls();
        LoadOperationServices& services = GetLoadOperationServices();
        services.beginProceduralLoad = [] { ++gServiceCalls.beginLoads; };
        services.proceduralQueuesIdle = []
        {
            ++gServiceCalls.idleQuestions;
            return gServiceCalls.idle;
        };
        services.uploadQueuedTextures = [] { ++gServiceCalls.uploads; };
    }
    ~ScopedCountingServices() { GetLoadOperationServices() = m_Saved; }

private:
    LoadOperationServices m_Saved;
};
} // namespace

TEST_F(LoadOperationTest, LoadingStartsAProceduralGenerationWaitsForItAndUploadsTexturesAtTheEnd)
{
    ScopedCountingServices services;
    OperationHandle op(new LoadOperation(m_IDs.data(), int(m_IDs.size())));
    RunOnAnotherThread(*op.op);
    EXPECT_EQ(1, gServiceCalls.beginLoads);

    // The queue part first; the procedural textures are asked only once it is done.
    gServiceCalls.idle = false;
    EXPECT_FALSE(op->IntegrateSome(60000));
    EXPECT_EQ(0, gServiceCalls.idleQuestions);
    EXPECT_FALSE(op->IntegrateSome(60000)) << "pending procedural textures keep the load open";
    EXPECT_EQ(1, gServiceCalls.idleQuestions);
    gServiceCalls.idle = true;
    EXPECT_TRUE(op->IntegrateSome(60000));

    EXPECT_EQ(0, gServiceCalls.uploads);
    op->Finish();
    EXPECT_EQ(1, gServiceCalls.uploads);
    EXPECT_EQ(1, gServiceCalls.beginLoads);
}

TEST(LoadOperationClasses, EarlyIntegrationClasses)
{
    RegisterLoadRecorders();
    struct Case
    {
        int classID;
        bool early;
        bool earlyInScenes;
    };
    const Case cases[] = {
        {ClassID(Texture), true, true},       {ClassID(Texture3D), true, true},
        {ClassID(Mesh), true, true},          {ClassID(AnimationClip), true, true},
        {ClassID(Material), false, true},     {ClassID(Sprite), false, true},
        {StoredText::kClassID, false, false},   {ClassID(GameObject), false, false},
        {ClassID(MonoScript), false, false},  {ClassID(NamedObject), false, false},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(Object::ClassIDToRTTI(c.classID), nullptr) << c.classID;
        EXPECT_EQ(LoadOperation::NeedsEarlyIntegration(c.classID), c.early) << c.classID;
        EXPECT_EQ(LoadOperation::NeedsEarlySceneIntegration(c.classID), c.earlyInScenes) << c.classID;
    }
}
} // namespace LoadOperationTestsFile
