#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include "LoadingTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Serialize/InstanceIDQueue.h"
#include "Runtime/Serialize/LoadProgress.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace PersistentManagerLoadingTestsFile
{
using namespace serializetest;

namespace
{
class LoadingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterLoadRecorders(); }
    void SetUp() override
    {
        CreatePersistentManager();
        AfterLoadCalls().clear();
        SetWhileReading(WhileReading::kNothing);
    }
    void TearDown() override
    {
        SetWhileReading(WhileReading::kNothing);
        Manager().FinishPendingLoads();
        for (InstanceID id : m_Tracked)
        {
            if (Object* object = Object::IDToPointer(id))
            {
                object->SetIsPersistent(false);
                DestroySingleObject(object);
            }
        }
        DestroyPersistentManager();
    }

    static PersistentManager& Manager() { return *GetPersistentManager(); }

    // Writes the file and answers the instance IDs of its objects, in the order given.
    std::vector<InstanceID> Store(const std::string& name, const std::vector<StoredObjectSpec>& objects,
                                  const std::vector<LocalObjectReference>& scripts = {})
    {
        m_Path = m_Folder / name;
        WriteTestFile(m_Path, WriteRecorderFile(objects, scripts));
        std::vector<InstanceID> ids;
        for (const StoredObjectSpec& spec : objects)
            ids.push_back(IDOf(spec.pathID));
        return ids;
    }
    InstanceID IDOf(int64_t pathID)
    {
        const InstanceID id = Manager().InstanceIDFromPathAndLocalID(m_Path, pathID);
        m_Tracked.push_back(id);
        return id;
    }
    // A text (10) read into the activation queue and a mesh (20) only preallocated there.
    std::vector<InstanceID> StoreReadOneAndPreallocateOne(const std::string& name, Object*& preallocated)
    {
        const std::vector<InstanceID> ids = Store(name, {
                                                            {StoredText::kClassID, 1, 10},
                                                            {ClassID(Mesh), 2, 20},
                                                        });
        Manager().LoadObjectsOfList(&ids[0], 1, nullptr);
        preallocated = Manager().InstanceIDToObjectLocked(ids[1]);
        EXPECT_EQ(Manager().GetQueuedObjectCount(), 2u);
        return ids;
    }
    // Whether another thread can take the activation-queue lock now.
    static bool ActivationQueueIsFree()
    {
        bool taken = false;
        std::thread other([&] {
            taken = Manager().TryLockActivationQueue();
            if (taken)
                Manager().UnlockActivationQueue();
        });
        other.join();
        return taken;
    }

    ScratchFolder m_Folder;
    std::string m_Path;
    std::vector<InstanceID> m_Tracked;
};

struct ProgressStep
{
    int32_t value;
    float progress;
};
std::atomic<float> gProgressValue{0.0f};
void RecordProgress(Object& object, void* steps)
{
    RecorderFields* recorder = AsRecorder(&object);
    static_cast<std::vector<ProgressStep>*>(steps)->push_back(
        ProgressStep{recorder != nullptr ? recorder->value : -1, gProgressValue.load()});
}
} // namespace

TEST_F(LoadingTest, ListLoadsAdvanceTheProgressAndWaitInTheActivationQueue)
{
    const std::vector<InstanceID> ids = Store("list", {
                                                          {StoredText::kClassID, 1, 10},
                                                          {ClassID(Mesh), 2, 20},
                                                          {StoredText::kClassID, 3, 30},
                                                      });
    struct Case
    {
        float total;
        std::vector<float> written;
    };
    const std::vector<Case> cases = {
        {3, {0.3f, 0.6f, 0.9f}},
        // The caller gave no total: every step writes 1.
        {0, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.total);
        std::vector<ProgressStep> steps;
        LoadProgress progress;
        progress.progress = &gProgressValue;
        progress.weight = 0.9f;
        progress.total = c.total;
        progress.callback = &RecordProgress;
        progress.userData = &steps;
        Manager().LoadObjectsOfList(ids.data(), int(ids.size()), &progress);
        ASSERT_EQ(steps.size(), 3u);
        for (size_t i = 0; i < steps.size(); ++i)
        {
            EXPECT_EQ(steps[i].value, int32_t(10 * (i + 1))) << i;
            EXPECT_FLOAT_EQ(steps[i].progress, c.written[i]) << i;
        }
        // Read, but not yet in the object model.
        EXPECT_EQ(Manager().GetQueuedObjectCount(), 3u);
        for (InstanceID id : ids)
            EXPECT_EQ(Object::IDToPointer(id), nullptr);
        Manager().FinishPendingLoads();
        for (InstanceID id : ids)
        {
            ASSERT_NE(Object::IDToPointer(id), nullptr);
            EXPECT_EQ(CountAfterLoads(id), 1);
        }
        // The next round finds them live: nothing is read again, the progress still moves.
        std::vector<ProgressStep> again;
        progress.done = 0;
        progress.userData = &again;
        gProgressValue.store(-1.0f);
        Manager().LoadObjectsOfList(ids.data(), int(ids.size()), &progress);
        EXPECT_TRUE(again.empty());
        EXPECT_FLOAT_EQ(gProgressValue.load(), c.total == 0 ? 1.0f : 0.9f);
        EXPECT_EQ(Manager().GetQueuedObjectCount(), 0u);
        for (InstanceID id : ids)
        {
            Object* object = Object::IDToPointer(id);
            object->SetIsPersistent(false);
            DestroySingleObject(object);
        }
        AfterLoadCalls().clear();
    }
}

TEST_F(LoadingTest, AListLoadReportsClassesThatCannotBeProduced)
{
    m_Path = m_Folder / "unknown_class";
    SerializedFileWriter writer;
    const uint8_t data[16] = {};
    writer.AddObjectData(1, 9998, 9998, data, sizeof(data));
    WriteTestFile(m_Path, writer.Write());
    const InstanceID id = IDOf(1);
    std::vector<ProgressStep> steps;
    LoadProgress progress;
    progress.progress = &gProgressValue;
    progress.total = 1;
    progress.callback = &RecordProgress;
    progress.userData = &steps;
    const std::string log = CaptureLog([&] { Manager().LoadObjectsOfList(&id, 1, &progress); });
    EXPECT_NE(log.find("Could not produce class with ID 9998"), std::string::npos) << log;
    EXPECT_TRUE(steps.empty());
    EXPECT_FLOAT_EQ(gProgressValue.load(), 1.0f);
    EXPECT_EQ(Manager().GetQueuedObjectCount(), 0u);
}

TEST_F(LoadingTest, LoadingAllObjectsOfAFileSizesTheOutputAndAddsToTheTotal)
{
    Store("whole_file", {
                            {StoredText::kClassID, 2, 20},
                            {ClassID(Mesh), 5, 50},
                            {ClassID(AnimationClip), 9, 90},
                        });
    for (bool preallocate : {false, true})
    {
        SCOPED_TRACE(preallocate ? "window" : "remapper");
        LoadProgress progress;
        progress.progress = &gProgressValue;
        progress.weight = 0.5f;
        progress.total = 1; // an earlier part of the same operation
        progress.done = 1;
        dynamic_array<InstanceID> ids;
        ids.push_back(12345);
        EXPECT_FALSE(Manager().LoadFileObjects(m_Path, nullptr, &ids, -1, preallocate, &progress));
        EXPECT_FLOAT_EQ(progress.total, 4.0f);
        EXPECT_FLOAT_EQ(progress.done, 4.0f);
        EXPECT_FLOAT_EQ(gProgressValue.load(), 0.5f);
        ASSERT_EQ(ids.size(), 3u);
        Manager().FinishPendingLoads();
        const int32_t values[] = {20, 50, 90};
        const int64_t pathIDs[] = {2, 5, 9};
        for (size_t i = 0; i < 3; ++i)
        {
            Object* object = Object::IDToPointer(ids[i]);
            ASSERT_NE(object, nullptr) << i;
            EXPECT_EQ(RecordedValue(ids[i]), values[i]);
            EXPECT_EQ(object->IsPersistent(), !preallocate);
            if (preallocate)
            {
                // Window IDs follow from the path IDs, and leave no location behind.
                EXPECT_EQ(ids[i] - ids[0], InstanceID(2 * (pathIDs[i] - pathIDs[0])));
                ObjectLocation location;
                EXPECT_FALSE(Manager().InstanceIDToFileLocation(ids[i], location));
            }
            else
                EXPECT_EQ(ids[i], IDOf(pathIDs[i]));
            object->SetIsPersistent(false);
            DestroySingleObject(object);
        }
    }
    dynamic_array<InstanceID> none;
    EXPECT_TRUE(Manager().LoadFileObjects(m_Folder / "absent", nullptr, &none, -1, false, nullptr));
    EXPECT_TRUE(none.empty());
}

TEST_F(LoadingTest, IntegratingAQueuedObjectReleasesTheLockAndSkipsWhatIsGone)
{
    Object* preallocated = nullptr;
    const std::vector<InstanceID> ids = StoreReadOneAndPreallocateOne("integrate", preallocated);
    ASSERT_NE(preallocated, nullptr);

    struct Case
    {
        InstanceID id;
        bool integrates;
    };
    const Case cases[] = {
        {ids[1], false},  // preallocated, never read
        {ids[0], true},   // read
        {ids[0], false},  // integrated already
        {123456, false},  // never queued
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        Manager().LockActivationQueue();
        Object* integrated = Manager().IntegrateQueuedObject(c.id);
        EXPECT_TRUE(ActivationQueueIsFree());
        EXPECT_EQ(integrated != nullptr, c.integrates);
        if (integrated != nullptr)
        {
            EXPECT_EQ(Object::IDToPointer(c.id), integrated);
            EXPECT_EQ(RecordedValue(c.id), 10);
        }
    }
    EXPECT_EQ(AfterLoadCalls(), (std::vector<AfterLoadCall>{{ids[0], AfterLoadMode::LoadedFromFile}}));
    EXPECT_EQ(Manager().GetQueuedObjectCount(), 1u);
}

TEST_F(LoadingTest, TakingQueuedObjectsMovesOnlyTheListedReadOnes)
{
    const std::vector<InstanceID> ids = Store("take", {
                                                          {StoredText::kClassID, 1, 10},
                                                          {ClassID(Mesh), 2, 20},
                                                          {StoredText::kClassID, 3, 30},
                                                          {StoredText::kClassID, 4, 40},
                                                      });
    Manager().LoadObjectsOfList(ids.data(), 3, nullptr);
    Manager().InstanceIDToObjectLocked(ids[3]);
    ASSERT_EQ(Manager().GetQueuedObjectCount(), 4u);

    InstanceIDQueue copied;
    Manager().CopyQueuedIDs(copied);
    std::vector<InstanceID> queued;
    InstanceID id = 0;
    while (copied.Pop(id))
        queued.push_back(id);
    std::sort(queued.begin(), queued.end());
    std::vector<InstanceID> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(queued, sorted);

    const InstanceID taken[] = {ids[1], ids[2], ids[3], 777};
    LoadedObjectQueues queues;
    Manager().TakeQueuedObjects(taken, 4, queues);
    std::vector<InstanceID> moved;
    for (int q = 0; q < LoadedObjectQueues::kQueueCount; ++q)
        for (const LoadedObjectQueues::Entry& entry : queues.GetQueue(q))
            moved.push_back(entry.instanceID);
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, (std::vector<InstanceID>{std::min(ids[1], ids[2]), std::max(ids[1], ids[2])}));
    // The unlisted object and the unread one stay.
    EXPECT_EQ(Manager().GetQueuedObjectCount(), 2u);
    queues.RegisterInstanceIDs();
    queues.AwakeAllSortedByInstanceID();
    EXPECT_EQ(RecordedValue(ids[1]), 20);
    EXPECT_EQ(RecordedValue(ids[2]), 30);
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);
}

TEST_F(LoadingTest, DereferencingWhileAnObjectIsReadLogsTheRecursionAndGivesNull)
{
    const std::vector<InstanceID> ids = Store("recursion", {
                                                               {StoredText::kClassID, 1, 10, 2},
                                                               {ClassID(Mesh), 2, 20},
                                                           });
    SetWhileReading(WhileReading::kDereference);
    Object* loaded = nullptr;
    const std::string log = CaptureLog([&] { loaded = Manager().LoadObject(ids[0]); });
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(log.find("Recursive Serialization is not supported. You can't dereference a PPtr while loading."),
              std::string::npos)
        << log;
    RecorderFields* recorder = AsRecorder(loaded);
    EXPECT_TRUE(recorder->triedWhileReading);
    EXPECT_EQ(recorder->seenWhileReading, nullptr);
    EXPECT_EQ(recorder->reference.GetInstanceID(), ids[1]);
    EXPECT_EQ(RecordedValue(ids[0]), 10);
    // The referred object was not loaded by the refused dereference; it loads on its own.
    EXPECT_EQ(Object::IDToPointer(ids[1]), nullptr);
    EXPECT_EQ(Manager().GetQueuedObjectCount(), 0u);
    SetWhileReading(WhileReading::kNothing);
    EXPECT_NE(Manager().LoadObject(ids[1]), nullptr);
    EXPECT_EQ(RecordedValue(ids[1]), 20);
}

TEST_F(LoadingTest, AReferenceResolvedWhileReadingIsPreallocatedAndReadInTheSameLoad)
{
    const std::vector<InstanceID> ids = Store("resolve", {
                                                             {StoredText::kClassID, 1, 10, 2},
                                                             {ClassID(Mesh), 2, 20},
                                                         });
    SetWhileReading(WhileReading::kResolve);
    Object* loaded = Manager().LoadObject(ids[0]);
    ASSERT_NE(loaded, nullptr);
    Object* target = Object::IDToPointer(ids[1]);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(AsRecorder(loaded)->seenWhileReading, target);
    EXPECT_EQ(RecordedValue(ids[1]), 20);
    EXPECT_EQ(AsRecorder(target)->loadHooks, 1);
    EXPECT_EQ(CountAfterLoads(ids[0]), 1);
    EXPECT_EQ(CountAfterLoads(ids[1]), 1);
}

TEST_F(LoadingTest, APreallocatedObjectIsReadByTheNextFinishPendingLoads)
{
    Object* preallocated = nullptr;
    const std::vector<InstanceID> ids = StoreReadOneAndPreallocateOne("preallocated", preallocated);
    ASSERT_NE(preallocated, nullptr);
    EXPECT_EQ(Manager().InstanceIDToObjectLocked(ids[1]), preallocated);
    EXPECT_EQ(Object::IDToPointer(ids[1]), nullptr);
    EXPECT_EQ(AsRecorder(preallocated)->value, 0);
    EXPECT_EQ(AsRecorder(preallocated)->loadHooks, 0);

    Manager().FinishPendingLoads();
    EXPECT_EQ(Object::IDToPointer(ids[1]), preallocated);
    EXPECT_EQ(AsRecorder(preallocated)->value, 20);
    EXPECT_EQ(AsRecorder(preallocated)->loadHooks, 1);
    EXPECT_NE(Object::IDToPointer(ids[0]), nullptr);
    EXPECT_EQ(CountAfterLoads(ids[0]), 1);
    EXPECT_EQ(CountAfterLoads(ids[1]), 1);
    EXPECT_EQ(Manager().GetQueuedObjectCount(), 0u);
}

TEST_F(LoadingTest, APreallocatedObjectWhoseDataIsBrokenKeepsItsDefaults)
{
    m_Path = m_Folder / "broken";
    SerializedFileWriter writer;
    // A mesh recorder stores 16 bytes; these end after its value.
    const int32_t truncated = 77;
    writer.AddObjectData(1, ClassID(Mesh), ClassID(Mesh), &truncated, sizeof(truncated));
    WriteTestFile(m_Path, writer.Write());
    const InstanceID id = IDOf(1);

    Object* preallocated = Manager().InstanceIDToObjectLocked(id);
    ASSERT_NE(preallocated, nullptr);
    const std::string log = CaptureLog([&] { Manager().FinishPendingLoads(); });
    EXPECT_NE(log.find("is corrupted!"), std::string::npos) << log;
    // Whoever resolved the reference still holds a live object.
    EXPECT_EQ(Object::IDToPointer(id), preallocated);
    EXPECT_EQ(AsRecorder(preallocated)->value, 0);
    EXPECT_EQ(Manager().GetQueuedObjectCount(), 0u);
}

TEST_F(LoadingTest, ReloadingFromDisk)
{
    const std::vector<InstanceID> ids = Store("reload", {{StoredText::kClassID, 1, 10}});
    Object* object = Manager().LoadObject(ids[0]);
    ASSERT_NE(object, nullptr);
    AsRecorder(object)->value = 999;
    EXPECT_TRUE(Manager().ReloadFromDisk(*object));
    EXPECT_EQ(AsRecorder(object)->value, 10);
    EXPECT_EQ(AsRecorder(object)->loadHooks, 2);
    EXPECT_EQ(AfterLoadCalls(), (std::vector<AfterLoadCall>{{ids[0], AfterLoadMode::LoadedFromFile},
                                                            {ids[0], AfterLoadMode::LoadedFromFile}}));

    struct Case
    {
        InstanceID instanceID;
        const char* message;
    };
    const Case cases[] = {
        {0, "Trying to reload asset from disk that is not stored on disk"},
        {Manager().InstanceIDFromPathAndLocalID(m_Folder / "absent", 1),
         "Trying to reload asset but can't find object on disk"},
        {Manager().InstanceIDFromPathAndLocalID(m_Path, 5), "Trying to reload asset but can't find object on disk"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Object* other = Object::Produce(StoredText::kClassID, c.instanceID, kMemBaseObject, ObjectCreationMode::Default);
        ASSERT_NE(other, nullptr);
        AsRecorder(other)->value = 5;
        bool reloaded = true;
        const std::string log = CaptureLog([&] { reloaded = Manager().ReloadFromDisk(*other); });
        EXPECT_FALSE(reloaded);
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(AsRecorder(other)->value, 5);
        DestroySingleObject(other);
    }
}

namespace
{
struct BindCall
{
    InstanceID component;
    InstanceID script;
    Object* scriptObject;
};

class RecordingScripting : public ScriptingObjectInterface
{
public:
    RecordingScripting() { SetScriptingObjectInterface(this); }
    ~RecordingScripting() override { SetScriptingObjectInterface(nullptr); }
    uint32_t ManagedGCHandleNewPinned(ScriptingObjectPtr) override { return 1; }
    void ManagedGCHandleFree(uint32_t) override {}
    void SetCachedPtr(ScriptingObjectPtr, Object*) override {}
    void SetInstanceID(ScriptingObjectPtr, InstanceID) override {}
    void BindScriptComponentToScript(Object& component, InstanceID scriptInstanceID, Object* script) override
    {
        calls.push_back(BindCall{component.GetInstanceID(), scriptInstanceID, script});
    }
    std::vector<BindCall> calls;
};
} // namespace

TEST_F(LoadingTest, ScriptComponentsAreBoundToTheirScriptsWhenProduced)
{
    RegisterScriptComponentRecorder();
    LocalObjectReference script;
    script.localSerializedFileIndex = 0;
    script.localIdentifierInFile = 1;
    LocalObjectReference noScript;
    const std::vector<InstanceID> ids = Store("scripts",
                                              {
                                                  {ClassID(MonoScript), 1, 10},
                                                  {kScriptComponentClassID, 2, 20, 0, 0},
                                                  {kScriptComponentClassID, 3, 30, 0, 1},
                                                  {StoredText::kClassID, 4, 40, 0, 0},
                                                  {kScriptComponentClassID, 5, 50, 0, 0},
                                              },
                                              {script, noScript});
    RecordingScripting scripting;
    // Alone: the script is not in memory, and is not loaded for the binding.
    ASSERT_NE(Manager().LoadObject(ids[1]), nullptr);
    ASSERT_EQ(scripting.calls.size(), 1u);
    EXPECT_EQ(scripting.calls[0].component, ids[1]);
    EXPECT_EQ(scripting.calls[0].script, ids[0]);
    EXPECT_EQ(scripting.calls[0].scriptObject, nullptr);
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);

    // With the file: the script is read first and found among the queued objects.
    scripting.calls.clear();
    dynamic_array<InstanceID> loaded;
    EXPECT_FALSE(Manager().LoadFileObjects(m_Path, nullptr, &loaded, -1, false, nullptr));
    Manager().FinishPendingLoads();
    Object* scriptObject = Object::IDToPointer(ids[0]);
    ASSERT_NE(scriptObject, nullptr);
    // Object 3 names no script and object 4 is no script component.
    ASSERT_EQ(scripting.calls.size(), 1u);
    EXPECT_EQ(scripting.calls[0].component, ids[4]);
    EXPECT_EQ(scripting.calls[0].script, ids[0]);
    EXPECT_EQ(scripting.calls[0].scriptObject, scriptObject);
    EXPECT_EQ(RecordedValue(ids[2]), 30);
}

TEST_F(LoadingTest, ScriptComponentsLoadWithoutAScriptingHost)
{
    RegisterScriptComponentRecorder();
    LocalObjectReference script;
    script.localSerializedFileIndex = 0;
    script.localIdentifierInFile = 1;
    const std::vector<InstanceID> ids = Store("no_host",
                                              {
                                                  {ClassID(MonoScript), 1, 10},
                                                  {kScriptComponentClassID, 2, 20, 0, 0},
                                              },
                                              {script});
    ASSERT_EQ(GetScriptingObjectInterface(), nullptr);
    ASSERT_NE(Manager().LoadObject(ids[1]), nullptr);
    EXPECT_EQ(RecordedValue(ids[1]), 20);
}
} // namespace PersistentManagerLoadingTestsFile
