#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "SerializeTestSupport.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "tests/TestSupport/Required.h"

namespace LoadedObjectQueuesTestsFile
{
using namespace serializetest;

namespace
{
std::vector<std::string> gEvents;

template <int ID, class Base> class Recording : public Base
{
public:
    static constexpr int kClassID = ID;
    explicit Recording(MemoryLabel label) : Base(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AfterLoad(AfterLoadMode mode) override
    {
        gEvents.push_back(std::string(this->GetClassName()) + " " + std::to_string(static_cast<int>(mode)));
    }
    void CheckConsistency() override { gEvents.push_back(std::string("check ") + this->GetClassName()); }
};

template <int ID> class RecordingBehaviour : public Recording<ID, Orvex::Behaviour>
{
public:
    explicit RecordingBehaviour(MemoryLabel label) : Recording<ID, Orvex::Behaviour>(label) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

constexpr int kTestManagerID = 295;
typedef Recording<kTestManagerID, GlobalGameManager> TestManager;
typedef Recording<ClassID(Texture2D), NamedObject> FakeTexture;
typedef Recording<ClassID(Rigidbody), Orvex::Component> FakeRigidbody;
typedef RecordingBehaviour<ClassID(BoxCollider2D)> FakeCollider2D;
typedef RecordingBehaviour<ClassID(Canvas)> FakeCanvas;
typedef Recording<ClassID(MeshFilter), Orvex::Component> FakeComponent;
typedef RecordingBehaviour<ClassID(Animator)> FakeAnimator;
typedef RecordingBehaviour<ClassID(MonoBehaviour)> FakeScript;

std::map<InstanceID, int> gExecutionOrders;

int ExecutionOrderFromMap(Object& script)
{
    auto it = gExecutionOrders.find(script.GetInstanceID());
    return it != gExecutionOrders.end() ? it->second : 0;
}

class LoadedObjectQueuesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSerializeTestClasses();
        if (Object::ClassIDToRTTI(kTestManagerID) == nullptr)
            Object::RegisterClass(kTestManagerID, ClassID(GlobalGameManager), "TestManager", sizeof(TestManager),
                                  &ConstructObject<TestManager>, false);
        RegisterTableClass(ClassID(Texture2D), &ConstructObject<FakeTexture>);
        RegisterTableClass(ClassID(Rigidbody), &ConstructObject<FakeRigidbody>);
        RegisterTableClass(ClassID(BoxCollider2D), &ConstructObject<FakeCollider2D>);
        RegisterTableClass(ClassID(Canvas), &ConstructObject<FakeCanvas>);
        RegisterTableClass(ClassID(MeshFilter), &ConstructObject<FakeComponent>);
        RegisterTableClass(ClassID(Animator), &ConstructObject<FakeAnimator>);
        RegisterTableClass(ClassID(MonoBehaviour), &ConstructObject<FakeScript>);
    }
    void SetUp() override
    {
        gEvents.clear();
        gExecutionOrders.clear();
    }
    void TearDown() override
    {
        SetScriptExecutionOrderFunction(nullptr);
        for (Object* object : created)
            DestroySingleObject(object);
    }
    Object& Make(int classID)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        Object& made = Required(object, "the object of class " + std::to_string(classID));
        created.push_back(object);
        return made;
    }
    std::vector<Object*> created;
};

TEST_F(LoadedObjectQueuesTest, QueueOfEachKindOfClass)
{
    const std::vector<std::pair<int, int>> cases = {
        {ClassID(Animator), 6},      {ClassID(MonoBehaviour), 8}, {156, 7},
        {ClassID(Rigidbody2D), 2},   {ClassID(Rigidbody), 2},     {ClassID(BoxCollider2D), 3},
        {ClassID(GameObject), 5},    {ClassID(Canvas), 4},        {ClassID(Transform), 5},
        {ClassID(MeshFilter), 5},    {ClassID(Component), 5},     {kTestManagerID, 0},
        {ClassID(TagManager), 0},    {ClassID(Texture2D), 1},     {ClassID(EditorExtension), 1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.second, LoadedObjectQueues::QueueOfClass(test.first)) << test.first;
}

TEST_F(LoadedObjectQueuesTest, QueuesAwakeManagersFirstAndScriptsLast)
{
    const std::vector<int> order = {kTestManagerID,      ClassID(Texture2D), ClassID(Rigidbody),
                                    ClassID(BoxCollider2D), ClassID(Canvas), ClassID(MeshFilter),
                                    ClassID(Animator),   ClassID(MonoBehaviour)};
    LoadedObjectQueues queues;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        queues.Add(Make(*it));
    queues.AwakeAll(AfterLoadMode::LoadedFromFile, false);
    const std::vector<std::string> expected = {"TestManager 3",   "Texture2D 3",    "Rigidbody 3",
                                               "BoxCollider2D 3", "Canvas 3",       "MeshFilter 3",
                                               "Animator 3",      "MonoBehaviour 3"};
    EXPECT_EQ(expected, gEvents);
}

TEST_F(LoadedObjectQueuesTest, ScriptsAwakeByExecutionOrderThenLargerInstanceIDFirst)
{
    Object& first = Make(ClassID(MonoBehaviour));
    Object& early = Make(ClassID(MonoBehaviour));
    Object& last = Make(ClassID(MonoBehaviour));
    ASSERT_GT(first.GetInstanceID(), last.GetInstanceID());
    gExecutionOrders[early.GetInstanceID()] = -10;
    SetScriptExecutionOrderFunction(&ExecutionOrderFromMap);
    EXPECT_EQ(-10, LoadedObjectQueues::ExecutionOrderOf(early.GetInstanceID()));
    EXPECT_EQ(0, LoadedObjectQueues::ExecutionOrderOf(first.GetInstanceID()));

    LoadedObjectQueues queues;
    queues.Add(last);
    queues.Add(first);
    queues.Add(early);
    queues.AwakeAll(AfterLoadMode::Default, false);
    const std::vector<InstanceID> expected = {early.GetInstanceID(), first.GetInstanceID(), last.GetInstanceID()};
    std::vector<InstanceID> awakened;
    for (const LoadedObjectQueues::Entry& entry : queues.GetQueue(LoadedObjectQueues::kScriptQueue))
        awakened.push_back(entry.instanceID);
    EXPECT_EQ(expected, awakened);
    EXPECT_EQ(3u, gEvents.size());

    // Objects that are not script components have no execution order.
    Object& texture = Make(ClassID(Texture2D));
    gExecutionOrders[texture.GetInstanceID()] = 5;
    EXPECT_EQ(0, LoadedObjectQueues::ExecutionOrderOf(texture.GetInstanceID()));
}

TEST_F(LoadedObjectQueuesTest, GameObjectsAndComponentsShareAQueueInTheOrderAdded)
{
    Object& component = Make(ClassID(MeshFilter));
    Object& gameObject = Make(ClassID(GameObject));
    Object& another = Make(ClassID(MeshFilter));
    LoadedObjectQueues queues;
    queues.Add(another);
    queues.Add(gameObject);
    queues.Add(component);
    queues.AwakeAll(AfterLoadMode::Activated, false);
    const std::vector<LoadedObjectQueues::Entry>& queue = std::vector<LoadedObjectQueues::Entry>(
        queues.GetQueue(5).begin(), queues.GetQueue(5).end());
    ASSERT_EQ(3u, queue.size());
    EXPECT_EQ(&another, queue[0].object);
    EXPECT_EQ(&gameObject, queue[1].object);
    EXPECT_EQ(&component, queue[2].object);
    EXPECT_EQ(ClassID(GameObject), queue[1].classID);
    const std::vector<std::string> expected = {"MeshFilter 8", "MeshFilter 8"};
    EXPECT_EQ(expected, gEvents);
}

TEST_F(LoadedObjectQueuesTest, DestroyedObjectsAreSkipped)
{
    Object& gone = Make(ClassID(Texture2D));
    Object& kept = Make(ClassID(Rigidbody));
    LoadedObjectQueues queues;
    queues.Add(gone);
    queues.Add(kept);
    created.erase(created.begin());
    DestroySingleObject(&gone);
    queues.AwakeAll(AfterLoadMode::CreatedFromCode, true);
    const std::vector<std::string> expected = {"check Rigidbody", "Rigidbody 4"};
    EXPECT_EQ(expected, gEvents);
}

TEST_F(LoadedObjectQueuesTest, ConsistencyChecksRunBeforeEachQueuesAfterLoad)
{
    LoadedObjectQueues queues;
    queues.Add(Make(ClassID(Rigidbody)));
    queues.Add(Make(ClassID(Texture2D)));
    queues.Add(Make(ClassID(Rigidbody)));
    queues.AwakeAll(AfterLoadMode::CreatedFromCode, true);
    const std::vector<std::string> expected = {"check Texture2D", "Texture2D 4",     "check Rigidbody",
                                               "check Rigidbody", "Rigidbody 4", "Rigidbody 4"};
    EXPECT_EQ(expected, gEvents);
}

TEST_F(LoadedObjectQueuesTest, SingleQueueAndSortedRunsGoByAscendingInstanceID)
{
    Object& higher = Make(ClassID(Texture2D));
    Object& lower = Make(ClassID(Texture2D));
    Object& manager = Make(kTestManagerID);
    ASSERT_GT(higher.GetInstanceID(), lower.GetInstanceID());
    LoadedObjectQueues queues;
    queues.Add(higher);
    queues.Add(lower);
    queues.Add(manager);
    queues.AwakeQueue(1, AfterLoadMode::Activated);
    EXPECT_EQ(lower.GetInstanceID(), queues.GetQueue(1)[0].instanceID);
    EXPECT_EQ((std::vector<std::string>{"Texture2D 8", "Texture2D 8"}), gEvents);

    gEvents.clear();
    queues.FreeQueue(1);
    EXPECT_EQ(0u, queues.GetQueue(1).size());
    queues.AwakeAllSortedByInstanceID();
    EXPECT_EQ((std::vector<std::string>{"TestManager 3"}), gEvents);
    queues.FreeAll();
    for (int q = 0; q < LoadedObjectQueues::kQueueCount; ++q)
        EXPECT_EQ(0u, queues.GetQueue(q).size());
}

TEST_F(LoadedObjectQueuesTest, RegisterInstanceIDsEntersObjectsProducedForLoading)
{
    const InstanceID loadedID = 50002;
    Object* object = Object::Produce(ClassID(Texture2D), loadedID, kMemBaseObject, ObjectCreationMode::FromNonMainThread);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(nullptr, Object::IDToPointer(loadedID));
    LoadedObjectQueues queues;
    queues.Add(*object);
    EXPECT_EQ(1u, queues.GetQueue(1).size());
    queues.RegisterInstanceIDs();
    EXPECT_EQ(object, Object::IDToPointer(loadedID));
    EXPECT_EQ(ClassID(Texture2D), object->GetClassID());
    created.push_back(object);
}
} // namespace
} // namespace LoadedObjectQueuesTestsFile
