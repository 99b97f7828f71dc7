#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/SerializeTestObjects.h"

using namespace serializetest;
using Orvex::GameObject;

namespace
{
// The write side of the reference mapping while a fixture is written: live objects map to
// the locations the test gives them.
class FixtureMapping : public PersistentManagerInterface
{
public:
    FixtureMapping() : m_Previous(GetPersistentManagerInterface()) { SetPersistentManagerInterface(this); }
    ~FixtureMapping() override { SetPersistentManagerInterface(m_Previous); }
    void Lock() override {}
    void Unlock() override {}
    void GetObjectsOfFile(const std::string&, dynamic_array<int64_t>&, dynamic_array<int>&) override {}
    InstanceID InstanceIDFromPathAndLocalID(const std::string&, int64_t) override { return 0; }
    Object* LoadObject(InstanceID) override { return nullptr; }
    Object* InstanceIDToObjectLocked(InstanceID instanceID) override { return Object::IDToPointer(instanceID); }
    bool IsObjectAvailable(InstanceID) override { return false; }
    LocalObjectReference InstanceIDToLocal(InstanceID instanceID) override
    {
        auto found = locations.find(instanceID);
        return found != locations.end() ? found->second : LocalObjectReference();
    }
    InstanceID LocalToInstanceID(const LocalObjectReference&) override { return 0; }
    void DetachObjectFromFile(InstanceID, bool) override {}
    void ReserveInstanceIDRange() override {}

    void Map(Object& object, int32_t localFile, int64_t pathID)
    {
        LocalObjectReference local;
        local.localSerializedFileIndex = localFile;
        local.localIdentifierInFile = pathID;
        locations[object.GetInstanceID()] = local;
    }
    std::map<InstanceID, LocalObjectReference> locations;

private:
    PersistentManagerInterface* m_Previous;
};

std::string TempPath(const std::string& name)
{
    const char* folder = std::getenv("ORVEX_TEST_TMP");
    const std::string base = std::string(folder != nullptr ? folder : "/tmp") + "/persistent_manager";
    std::filesystem::create_directories(base);
    return base + "/" + name;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// References are written as file references.
constexpr uint32_t kFileFlags = 0x1;

enum : int64_t
{
    kRootPathID = 1,
    kRootTransformPathID = 2,
    kChildPathID = 3,
    kChildTransformPathID = 4,
    kTagManagerPathID = 5,
};

// "Root" with a Transform, its child "Child" with a Transform, and a TagManager with the
// stored tags "A", "", "B".
std::vector<uint8_t> WriteHierarchyFile(uint32_t version, bool bigEndian)
{
    GameObject& root = CreateGameObjectWithComponents("Root", "Transform", nullptr);
    GameObject& child = CreateGameObjectWithComponents("Child", "Transform", nullptr);
    EXPECT_TRUE(child.GetTransformPtr()->SetParent(root.GetTransformPtr()));
    TagManager& tags = NewObject<TagManager>();
    tags.Reset();
    tags.RegisterTag(20000, "A");
    tags.RegisterTag(20001, "");
    tags.RegisterTag(20002, "B");

    SerializedFileWriter writer(version, bigEndian);
    {
        FixtureMapping mapping;
        mapping.Map(root, 0, kRootPathID);
        mapping.Map(*root.GetTransformPtr(), 0, kRootTransformPathID);
        mapping.Map(child, 0, kChildPathID);
        mapping.Map(*child.GetTransformPtr(), 0, kChildTransformPathID);
        mapping.Map(tags, 0, kTagManagerPathID);
        EXPECT_TRUE(writer.AddObject(kRootPathID, root, kFileFlags));
        EXPECT_TRUE(writer.AddObject(kRootTransformPathID, *root.GetTransformPtr(), kFileFlags));
        EXPECT_TRUE(writer.AddObject(kChildPathID, child, kFileFlags));
        EXPECT_TRUE(writer.AddObject(kChildTransformPathID, *child.GetTransformPtr(), kFileFlags));
        EXPECT_TRUE(writer.AddObject(kTagManagerPathID, tags, kFileFlags));
    }
    DestroyGameObjectHierarchy(root);
    DestroySingleObject(&tags);
    return writer.Write();
}

class PersistentManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpSerializeTestClasses(); }
    void SetUp() override { CreatePersistentManager(); }
    void TearDown() override
    {
        for (InstanceID id : m_Loaded)
        {
            Object* object = Object::IDToPointer(id);
            if (object == nullptr)
                continue;
            if (object->GetClassID() == ClassID(GameObject))
            {
                GameObject& gameObject = static_cast<GameObject&>(*object);
                if (gameObject.GetTransformPtr() == nullptr || gameObject.GetTransformPtr()->GetParent() == nullptr)
                    DestroyGameObjectHierarchy(gameObject);
            }
        }
        for (InstanceID id : m_Loaded)
        {
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        }
        DestroyPersistentManager();
    }

    // Loads every object of the file; answers their instance IDs in path-ID order.
    std::vector<InstanceID> LoadAll(const std::string& path)
    {
        PersistentManager& manager = *GetPersistentManager();
        dynamic_array<int64_t> pathIDs;
        manager.GetAllFileIDs(path, pathIDs);
        std::vector<InstanceID> ids(pathIDs.size(), 0);
        EXPECT_FALSE(manager.LoadFileObjects(path, pathIDs.data(), ids.data(), int(pathIDs.size()), false));
        manager.FinishPendingLoads();
        m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
        return ids;
    }

    std::vector<InstanceID> m_Loaded;
};
} // namespace

TEST_F(PersistentManagerTest, LoadsAHierarchyAndTagsInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const std::string path = TempPath(bigEndian ? "hierarchy_be" : "hierarchy_le");
        WriteFile(path, WriteHierarchyFile(15, bigEndian));

        const std::vector<InstanceID> ids = LoadAll(path);
        ASSERT_EQ(ids.size(), 5u);
        for (InstanceID id : ids)
        {
            EXPECT_GT(id, 0);
            EXPECT_EQ(id % 2, 0);
            Object* object = Object::IDToPointer(id);
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(object->IsPersistent());
        }
        GameObject* root = dynamic_cast<GameObject*>(Object::IDToPointer(ids[0]));
        ASSERT_NE(root, nullptr);
        EXPECT_STREQ(root->GetName(), "Root");
        ASSERT_EQ(root->GetComponentCount(), 1);
        EXPECT_EQ(root->GetComponentClassIDAtIndex(0), ClassID(Transform));
        EXPECT_EQ(root->GetComponentPtrAtIndex(0), Object::IDToPointer(ids[1]));
        Transform* rootTransform = root->GetTransformPtr();
        ASSERT_NE(rootTransform, nullptr);
        EXPECT_EQ(rootTransform->GetInstanceID(), ids[1]);
        ASSERT_EQ(rootTransform->GetChildrenCount(), 1);
        Transform* child = rootTransform->Find("Child");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetInstanceID(), ids[3]);
        EXPECT_EQ(child->GetParent(), rootTransform);
        EXPECT_EQ(std::string(CalculateTransformPath(*child, nullptr).c_str()), "Root/Child");

        TagManager* tags = dynamic_cast<TagManager*>(Object::IDToPointer(ids[4]));
        ASSERT_NE(tags, nullptr);
        EXPECT_EQ(tags->StringToTag("A"), 20000);
        EXPECT_EQ(tags->StringToTag("B"), 20001);

        // A second load of the same locations gives the same IDs and reads nothing again.
        PersistentManager& manager = *GetPersistentManager();
        EXPECT_EQ(manager.InstanceIDFromPathAndLocalID(path, kChildPathID), ids[2]);
        EXPECT_EQ(manager.LoadObject(ids[2]), Object::IDToPointer(ids[2]));
    }
}
