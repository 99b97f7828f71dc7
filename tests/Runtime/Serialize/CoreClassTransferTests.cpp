#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "SerializeTestSupport.h"
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/LevelGameManager.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/BaseClasses/TransferDispatch.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/CoreClassTransfers.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

namespace CoreClassTransferTestsFile
{
using namespace serializetest;
using Orvex::Component;
using Orvex::GameObject;

namespace
{
// A global and a level manager without fields of their own (IDs no row of the table has).
class FieldlessGlobalManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = 293;
    explicit FieldlessGlobalManager(MemoryLabel label) : GlobalGameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};
class FieldlessLevelManager : public LevelGameManager
{
public:
    static constexpr int kClassID = 294;
    explicit FieldlessLevelManager(MemoryLabel label) : LevelGameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

std::string DescribeComponents(const GameObject& gameObject)
{
    std::string text;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const Component* component = gameObject.GetComponentPtrAtIndex(i);
        text += std::to_string(gameObject.GetComponentClassIDAtIndex(i)) + ":" +
                std::to_string(component != nullptr ? component->GetInstanceID() : 0) + " ";
    }
    return text;
}

std::string DescribeGameObject(Object& object)
{
    GameObject& gameObject = static_cast<GameObject&>(object);
    return "components " + DescribeComponents(gameObject) + "layer " + std::to_string(gameObject.GetLayer()) +
           " name " + gameObject.GetName() + " tag " + std::to_string(gameObject.GetTag()) + " active " +
           std::to_string(gameObject.IsSelfActive());
}

std::string DescribeOwner(const Component& component)
{
    return std::to_string(component.GetGameObjectPtr() != nullptr ? component.GetGameObjectPtr()->GetInstanceID() : 0);
}

std::string DescribeTagManager(Object& object)
{
    TagManager& manager = static_cast<TagManager&>(object);
    std::string text = "tags";
    for (int tag = 20000; tag < 20004; ++tag)
        text += " " + manager.TagToString(tag);
    text += " layers";
    for (int layer = 0; layer < TagManager::kLayerCount; ++layer)
        text += " " + manager.LayerToString(layer);
    text += " sorting";
    for (const SortingLayerEntry& entry : manager.GetSortingLayers())
        text += " " + entry.name + "=" + std::to_string(entry.uniqueID);
    return text + " default " + std::to_string(manager.GetDefaultSortingLayerIndex());
}

// One class: a source with every field set away from its default, a fresh destination,
// and what an outsider sees of the fields.
struct ClassCase
{
    const char* name;
    std::function<Object&()> makeSource;
    std::function<Object&()> makeDestination;
    std::function<std::string(Object&)> describe;
};

GameObject* gOwner = nullptr;

GameObject& Owner()
{
    if (gOwner == nullptr)
    {
        gOwner = &NewObject<GameObject>();
        gOwner->SetName("Owner");
    }
    return *gOwner;
}

std::vector<ClassCase> ClassCases()
{
    return {
        {"GameObject",
         [] () -> Object& {
             GameObject& gameObject = NewObject<GameObject>();
             gameObject.AddComponentWithoutNotification(NewObject<Component>());
             gameObject.AddComponentWithoutNotification(NewObject<TestBehaviour>());
             gameObject.SetLayer(5);
             gameObject.SetName("Player");
             gameObject.SetTag(3);
             gameObject.SetActive(true);
             return gameObject;
         },
         [] () -> Object& { return NewObject<GameObject>(); }, &DescribeGameObject},
        {"Component",
         [] () -> Object& {
             Component& component = NewObject<Component>();
             component.SetGameObjectInternal(&Owner());
             return component;
         },
         [] () -> Object& { return NewObject<Component>(); },
         [](Object& object) { return DescribeOwner(static_cast<Component&>(object)); }},
        {"Behaviour",
         [] () -> Object& {
             TestBehaviour& behaviour = NewObject<TestBehaviour>();
             behaviour.SetGameObjectInternal(&Owner());
             behaviour.SetEnabled(false);
             return behaviour;
         },
         [] () -> Object& { return NewObject<TestBehaviour>(); },
         [](Object& object) {
             TestBehaviour& behaviour = static_cast<TestBehaviour&>(object);
             return DescribeOwner(behaviour) + " enabled " + std::to_string(behaviour.GetEnabled());
         }},
        {"NamedObject",
         [] () -> Object& {
             TestNamedObject& named = NewObject<TestNamedObject>();
             named.SetName("Rock");
             return named;
         },
         [] () -> Object& { return NewObject<TestNamedObject>(); },
         [](Object& object) { return std::string(object.GetName()); }},
        {"TagManager",
         [] () -> Object& {
             TagManager& manager = NewObject<TagManager>();
             manager.Reset();
             manager.RegisterTag(20000, "Ball");
             manager.RegisterTag(20001, "Goal");
             manager.RegisterLayer(8, "Players");
             manager.RegisterLayer(31, "Last");
             return manager;
         },
         [] () -> Object& { return NewObject<TagManager>(); }, &DescribeTagManager},
    };
}

enum ReadKind
{
    kNative,
    kSwapped,
    kTolerant,
    kTolerantSwapped,
};

void SetUpClasses()
{
    SetUpSerializeTestClasses();
        if (Object::ClassIDToRTTI(FieldlessGlobalManager::kClassID) == nullptr)
        {
            Object::RegisterClass(FieldlessGlobalManager::kClassID, ClassID(GlobalGameManager),
                                  "FieldlessGlobalManager", sizeof(FieldlessGlobalManager),
                                  &ConstructObject<FieldlessGlobalManager>, false);
            Object::RegisterClass(FieldlessLevelManager::kClassID, ClassID(LevelGameManager), "FieldlessLevelManager",
                                  sizeof(FieldlessLevelManager), &ConstructObject<FieldlessLevelManager>, false);
            Object::InitializeAllClasses();
        }
}

class CoreClassTransferTest : public ::testing::TestWithParam<std::tuple<size_t, ReadKind>>
{
protected:
    static void SetUpTestSuite() { SetUpClasses(); }
    void TearDown() override
    {
        // Source and copy list the same components: unlink them everywhere first.
        std::vector<Object*> components;
        for (Object* object : created)
        {
            if (object->GetClassID() != ClassID(GameObject))
                continue;
            GameObject& gameObject = static_cast<GameObject&>(*object);
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
                if (Component* component = gameObject.GetComponentPtrAtIndex(i))
                    if (std::find(components.begin(), components.end(), component) == components.end())
                        components.push_back(component);
        }
        for (Object* object : created)
            if (object->GetClassID() == ClassID(GameObject))
                while (static_cast<GameObject&>(*object).GetComponentCount() > 0)
                    static_cast<GameObject&>(*object).RemoveComponentAtIndex(0);
        for (Object* component : components)
            DestroySingleObject(component);
        for (Object* object : created)
            DestroySingleObject(object);
        DestroySingleObject(gOwner);
        gOwner = nullptr;
    }
    std::vector<Object*> created;
};

TEST_P(CoreClassTransferTest, WriteThenReadGivesEqualFields)
{
    const ClassCase test = ClassCases()[std::get<0>(GetParam())];
    const ReadKind kind = std::get<1>(GetParam());
    Object& source = test.makeSource();
    created.push_back(&source);
    Object& destination = test.makeDestination();
    created.push_back(&destination);
    ASSERT_NE(test.describe(source), test.describe(destination)) << "the source must differ from a fresh object";

    const Bytes bytes = WriteObject(source);
    TypeTree tree;
    GenerateTypeTree(source, tree, 0);
    EXPECT_STREQ("Base", tree.Root().GetName());
    switch (kind)
    {
    case kNative:
        EXPECT_TRUE(ReadObject(destination, bytes));
        break;
    case kSwapped:
        EXPECT_TRUE(ReadObjectSwapped(destination, SwapStoredBytes(tree, bytes)));
        break;
    case kTolerant:
        EXPECT_TRUE(ReadObjectTolerant(destination, bytes, tree));
        break;
    case kTolerantSwapped:
        EXPECT_TRUE(ReadObjectTolerant(destination, SwapStoredBytes(tree, bytes), tree, kSwapEndianess));
        break;
    }
    EXPECT_EQ(test.describe(source), test.describe(destination));
}

std::string ClassCaseName(const ::testing::TestParamInfo<std::tuple<size_t, ReadKind>>& info)
{
    static const char* kKinds[] = {"Native", "Swapped", "Tolerant", "TolerantSwapped"};
    return std::string(ClassCases()[std::get<0>(info.param)].name) + kKinds[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(AllCoreClasses, CoreClassTransferTest,
                         ::testing::Combine(::testing::Range(size_t(0), ClassCases().size()),
                                            ::testing::Values(kNative, kSwapped, kTolerant, kTolerantSwapped)),
                         ClassCaseName);

class CoreClassLayoutTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpClasses(); }
};

// The stored layout of each class, as its type tree shows it (depth:name(type)).
TEST_F(CoreClassLayoutTest, TypeTreesListTheFieldsInOrder)
{
    struct LayoutCase
    {
        int classID;
        uint32_t flags;
        std::string expected;
    };
    const std::string gameObjectTail =
        " 1:m_Layer(unsigned int) 1:m_Name(string) 2:Array(Array) 3:size(int) 3:data(char) 1:m_Tag(UInt16) "
        "1:m_IsActive(bool)";
    const std::vector<LayoutCase> cases = {
        {ClassID(GameObject), 0,
         "0:Base(GameObject) 1:m_Component(vector) 2:Array(Array) 3:size(int) 3:data(pair) 4:first(int) "
         "4:second(PPtr<Component>) 5:m_FileID(int) 5:m_PathID(SInt64)" + gameObjectTail},
        {ClassID(GameObject), kIsCloningObject, "0:Base(GameObject)" + gameObjectTail},
        {ClassID(Component), 0, "0:Base(Component) 1:m_GameObject(PPtr<GameObject>) 2:m_FileID(int) 2:m_PathID(SInt64)"},
        {ClassID(Component), kIsCloningObject, "0:Base(Component)"},
        {TestBehaviour::kClassID, 0,
         "0:Base(Behaviour) 1:m_GameObject(PPtr<GameObject>) 2:m_FileID(int) 2:m_PathID(SInt64) 1:m_Enabled(UInt8)"},
        {TestNamedObject::kClassID, 0, "0:Base(NamedObject) 1:m_Name(string) 2:Array(Array) 3:size(int) 3:data(char)"},
        {ClassID(TagManager), 0,
         "0:Base(TagManager) 1:tags(vector) 2:Array(Array) 3:size(int) 3:data(string) 4:Array(Array) 5:size(int) "
         "5:data(char) 1:layers(vector) 2:Array(Array) 3:size(int) 3:data(string) 4:Array(Array) 5:size(int) "
         "5:data(char) 1:m_SortingLayers(vector) 2:Array(Array) 3:size(int) 3:data(SortingLayerEntry) "
         "4:name(string) 5:Array(Array) 6:size(int) 6:data(char) 4:uniqueID(unsigned int)"},
        {ClassID(EditorExtension), 0, "0:Base(EditorExtension)"},
        {FieldlessGlobalManager::kClassID, 0, "0:Base(GlobalGameManager)"},
        {FieldlessLevelManager::kClassID, 0, "0:Base(LevelGameManager)"},
    };
    for (const LayoutCase& test : cases)
    {
        Object* object = Object::Produce(test.classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, object) << test.classID;
        TypeTree tree;
        GenerateTypeTree(*object, tree, test.flags);
        EXPECT_EQ(test.expected, DescribeTree(tree)) << test.classID << " flags " << test.flags;
        // A class without fields stores nothing.
        if (tree.Nodes().size() == 1)
        {
            EXPECT_TRUE(WriteObject(*object, test.flags).empty()) << test.classID;
        }
        DestroySingleObject(object);
    }
}

TEST_F(CoreClassLayoutTest, VersionsAndMetaFlagsOfTheFields)
{
    GameObject& gameObject = NewObject<GameObject>();
    TypeTree tree;
    GenerateTypeTree(gameObject, tree, 0);
    EXPECT_EQ(4, tree.Root().GetNode().m_Version);
    EXPECT_EQ(0x10041u, FindInTypeTree(tree.Root(), "m_Component").GetNode().m_MetaFlag);
    EXPECT_EQ(4, FindInTypeTree(tree.Root(), "m_Layer").GetNode().m_ByteSize);
    EXPECT_TRUE(FindInTypeTree(tree.Root(), "m_Name").GetNode().m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    EXPECT_FALSE(FindInTypeTree(tree.Root(), "m_IsActive").GetNode().m_MetaFlag & kAlignBytesFlag);
    DestroySingleObject(&gameObject);

    TestBehaviour& behaviour = NewObject<TestBehaviour>();
    GenerateTypeTree(behaviour, tree, 0);
    const TypeTreeNode& enabled = FindInTypeTree(tree.Root(), "m_Enabled").GetNode();
    EXPECT_EQ(0x101u | kAlignBytesFlag, enabled.m_MetaFlag);
    EXPECT_EQ(0x10041u, FindInTypeTree(tree.Root(), "m_GameObject").GetNode().m_MetaFlag);
    DestroySingleObject(&behaviour);

    TagManager& manager = NewObject<TagManager>();
    GenerateTypeTree(manager, tree, 0);
    EXPECT_EQ(2, tree.Root().GetNode().m_Version);
    EXPECT_EQ(0x800u, FindInTypeTree(tree.Root(), "tags").GetNode().m_MetaFlag & 0x800u);
    DestroySingleObject(&manager);
}

// The stored bytes of a game object, field by field.
TEST_F(CoreClassLayoutTest, GameObjectStoredBytes)
{
    GameObject& gameObject = NewObject<GameObject>();
    Component& component = NewObject<Component>();
    gameObject.AddComponentWithoutNotification(component);
    gameObject.SetLayer(2);
    gameObject.SetName("ab");
    gameObject.SetTag(7);
    const Bytes bytes = WriteObject(gameObject);
    Bytes expected;
    auto put = [&expected](const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        expected.insert(expected.end(), p, p + size);
    };
    const int32_t count = 1, classID = ClassID(Component), instanceID = component.GetInstanceID(), nameLength = 2;
    const int64_t pathID = 0;
    const uint32_t layer = 2;
    const uint16_t tag = 7;
    put(&count, 4);
    put(&classID, 4);
    put(&instanceID, 4);
    put(&pathID, 8);
    put(&layer, 4);
    put(&nameLength, 4);
    put("ab\0\0", 4);
    put(&tag, 2);
    expected.push_back(0);
    EXPECT_EQ(expected, bytes);

    // The copies of cloning leave the component list out.
    const Bytes cloned = WriteObject(gameObject, kIsCloningObject);
    EXPECT_EQ(Bytes(expected.begin() + 20, expected.end()), cloned);
    gameObject.RemoveComponentAtIndex(0);
    DestroySingleObject(&component);
    DestroySingleObject(&gameObject);
}

// Under the in-memory copy flag a read keeps the structure the copy built.
TEST_F(CoreClassLayoutTest, CloningReadKeepsTheLinks)
{
    GameObject& owner = NewObject<GameObject>();
    Component& source = NewObject<Component>();
    source.SetGameObjectInternal(&owner);
    Component& copy = NewObject<Component>();
    GameObject& copyOwner = NewObject<GameObject>();
    copy.SetGameObjectInternal(&copyOwner);
    EXPECT_TRUE(ReadObject(copy, WriteObject(source, kIsCloningObject), kIsCloningObject));
    EXPECT_EQ(&copyOwner, copy.GetGameObjectPtr());
    for (Object* object : std::vector<Object*>{&owner, &source, &copy, &copyOwner})
        DestroySingleObject(object);
}

// A stored reference to an object that is gone reads as none.
TEST_F(CoreClassLayoutTest, ReferenceToMissingObjectReadsAsNull)
{
    GameObject& owner = NewObject<GameObject>();
    Component& source = NewObject<Component>();
    source.SetGameObjectInternal(&owner);
    const Bytes bytes = WriteObject(source);
    DestroySingleObject(&owner);
    Component& destination = NewObject<Component>();
    EXPECT_TRUE(ReadObject(destination, bytes));
    EXPECT_EQ(nullptr, destination.GetGameObjectPtr());
    DestroySingleObject(&source);
    DestroySingleObject(&destination);
}

// A class with its own entry runs it; one without runs its nearest ancestor's; one whose
// ancestors have none visits nothing.
TEST_F(CoreClassLayoutTest, DispatchFindsTheNearestRegisteredClass)
{
    EXPECT_EQ(GetOwnClassTransferFunction(ClassID(Behaviour), kStreamWritePass),
              FindClassTransferFunction(TestBehaviour::kClassID, kStreamWritePass));
    EXPECT_EQ(nullptr, GetOwnClassTransferFunction(TestBehaviour::kClassID, kStreamWritePass));
    EXPECT_NE(FindClassTransferFunction(ClassID(Component), kStreamWritePass),
              FindClassTransferFunction(ClassID(Behaviour), kStreamWritePass));
    EXPECT_EQ(GetOwnClassTransferFunction(ClassID(GlobalGameManager), kTypeTreeBuildPass),
              FindClassTransferFunction(FieldlessGlobalManager::kClassID, kTypeTreeBuildPass));
    EXPECT_EQ(nullptr, FindClassTransferFunction(ClassID(Object), kStreamWritePass));
    for (int pass = 0; pass < kTransferPassCount; ++pass)
        EXPECT_NE(nullptr, GetOwnClassTransferFunction(ClassID(GameObject), pass)) << pass;

    // Registering again (as a second start-up would) changes nothing.
    const AnyClassTransferFunction before = GetOwnClassTransferFunction(ClassID(GameObject), kStreamReadPass);
    RegisterCoreClassTransfers();
    EXPECT_EQ(before, GetOwnClassTransferFunction(ClassID(GameObject), kStreamReadPass));
}
} // namespace
} // namespace CoreClassTransferTestsFile
