#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/BaseClasses/Object.h"

namespace BatchDeleteTestsFile
{
using namespace objecttest;

namespace
{
std::vector<InstanceID> ProduceTestObjects(int count)
{
    std::vector<InstanceID> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(ProduceTestObject()->GetInstanceID());
    return ids;
}

bool AnyAlive(const std::vector<InstanceID>& ids)
{
    for (InstanceID id : ids)
    {
        if (Object::IDToPointer(id) != nullptr)
            return true;
    }
    return false;
}

class BatchDeleteTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        if (GetParam())
            StartBatchDeleteThread();
    }
    void TearDown() override { StopBatchDeleteThread(); }
};

TEST_P(BatchDeleteTest, UnloadsLiveObjectsAndSkipsUnknownAndRepeatedIDs)
{
    const int liveBefore = TestObject::sLive;
    std::vector<InstanceID> ids = ProduceTestObjects(600);
    // Unknown IDs leave null slots; a repeated ID must be freed once.
    std::vector<InstanceID> request = ids;
    request.insert(request.begin() + 3, ids[2]);
    request.push_back(123456);
    request.push_back(0);
    request.push_back(ids[599]);

    BatchDeleteObjectsByInstanceID(request.data(), int(request.size()));
    // Out of the object model at once, whatever the worker has done yet.
    EXPECT_FALSE(AnyAlive(ids));
    WaitForBatchDeletion();
    EXPECT_EQ(TestObject::sLive.load(), liveBefore);
}

TEST_P(BatchDeleteTest, PersistentObjectsKeepTheirFileIdentityWhenUnloadedButNotWhenQueued)
{
    FakePersistentManager persistentManager;
    Object* unloaded = ProduceTestObject();
    Object* queued = ProduceTestObject();
    unloaded->SetIsPersistent(true);
    queued->SetIsPersistent(true);
    const InstanceID unloadedID = unloaded->GetInstanceID();
    const InstanceID queuedID = queued->GetInstanceID();

    BatchDeleteObjectsByInstanceID(&unloadedID, 1);
    DeletionBatch batch;
    BeginDeletionBatch(batch, 1);
    QueueForDeletion(queued, batch);
    CommitDeletionBatch(batch);
    WaitForBatchDeletion();

    ASSERT_EQ(persistentManager.detached.size(), 1u);
    EXPECT_EQ(persistentManager.detached[0], std::make_pair(queuedID, true));
}

TEST_P(BatchDeleteTest, AFullBatchCommitsAndBeginsAnother)
{
    const int liveBefore = TestObject::sLive;
    std::vector<InstanceID> ids = ProduceTestObjects(600);
    DeletionBatch batch;
    BeginDeletionBatch(batch, 600);
    EXPECT_EQ(batch.capacity, 256);
    for (InstanceID id : ids)
        QueueForDeletion(Object::IDToPointer(id), batch);
    // Two batches of 256 went out; the third holds the last 88.
    EXPECT_EQ(batch.count, 88);
    EXPECT_EQ(batch.capacity, 256);
    CommitDeletionBatch(batch);
    EXPECT_FALSE(AnyAlive(ids));
    WaitForBatchDeletion();
    EXPECT_EQ(TestObject::sLive.load(), liveBefore);
}

TEST_P(BatchDeleteTest, AnEmptyBatchIsNotTakenAsTheEndMarker)
{
    DeletionBatch empty;
    BeginDeletionBatch(empty, 0);
    CommitDeletionBatch(empty);

    const int liveBefore = TestObject::sLive;
    std::vector<InstanceID> ids = ProduceTestObjects(3);
    BatchDeleteObjectsByInstanceID(ids.data(), int(ids.size()));
    WaitForBatchDeletion();
    EXPECT_EQ(TestObject::sLive.load(), liveBefore);
    EXPECT_EQ(IsBatchDeleteThreadRunning(), GetParam());
}

void IgnoreEvent(void*, Object*, ObjectEventKind) {}

// A destructor that edits another object's event list: inline (the main thread) the edit
// is made; on the worker it is refused with an error and the main thread's list is intact.
TEST_P(BatchDeleteTest, ADestructorOnTheWorkerCannotEditAnotherObjectsEventList)
{
    Object* watched = ProduceTestObject();
    TestObject* watcher = static_cast<TestObject*>(ProduceTestObject());
    watched->AddEvent(&IgnoreEvent, watcher);
    watched->AddEvent(&IgnoreEvent, nullptr);
    watcher->onDestruction = [watched, watcher] { watched->RemoveEvent(&IgnoreEvent, watcher); };
    const InstanceID watcherID = watcher->GetInstanceID();

    LogCapture log;
    BatchDeleteObjectsByInstanceID(&watcherID, 1);
    WaitForBatchDeletion();

    EXPECT_EQ(GetParam(), watched->HasEvent(&IgnoreEvent, watcher));
    EXPECT_TRUE(watched->HasEvent(&IgnoreEvent, nullptr));
    if (GetParam())
    {
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_NE(std::string::npos, log.messages[0].find("The event list of \"\" (TestObject, instance ID " +
                                                            std::to_string(watched->GetInstanceID()) + ")"))
            << log.messages[0];
        watched->RemoveEvent(&IgnoreEvent, watcher);
    }
    else
    {
        EXPECT_TRUE(log.messages.empty());
    }
    DestroySingleObject(watched);
}

INSTANTIATE_TEST_SUITE_P(WorkerAndInline, BatchDeleteTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Worker" : "Inline"; });

TEST(BatchDeleteThreadTest, StoppingFreesEverythingCommittedBefore)
{
    RegisterTestClasses();
    StartBatchDeleteThread();
    const int liveBefore = TestObject::sLive;
    for (int round = 0; round < 50; ++round)
    {
        std::vector<InstanceID> ids = ProduceTestObjects(300);
        BatchDeleteObjectsByInstanceID(ids.data(), int(ids.size()));
    }
    StopBatchDeleteThread();
    EXPECT_EQ(TestObject::sLive.load(), liveBefore);
    EXPECT_FALSE(IsBatchDeleteThreadRunning());
}
} // namespace
} // namespace BatchDeleteTestsFile
