#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/ResourceManager.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/Runtime/Serialize/ResourceTestSupport.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/TestSupport/ShiftingIDFunctor.h"

namespace ResourceManagerTestsFile
{
using namespace resourcetest;
using serializetest::Bytes;

namespace
{
typedef std::vector<std::pair<std::string, InstanceID>> Entries;

Entries EntriesOf(ResourceManager::range range)
{
    Entries entries;
    for (auto it = range.first; it != range.second; ++it)
        entries.emplace_back(it->first, it->second.GetInstanceID());
    return entries;
}

std::vector<InstanceID> IDsOf(const dynamic_array<PPtr<Object>>& references)
{
    std::vector<InstanceID> ids;
    for (const PPtr<Object>& reference : references)
        ids.push_back(reference.GetInstanceID());
    return ids;
}

ResourceManager& NewResourceManager()
{
    return *static_cast<ResourceManager*>(
        Object::Produce(ClassID(ResourceManager), 0, kMemBaseObject, ObjectCreationMode::Default));
}

void SetDependencies(ResourceManager& manager, InstanceID object, std::vector<InstanceID> dependencies)
{
    std::vector<PPtr<Object>> references;
    for (InstanceID id : dependencies)
        references.push_back(PPtr<Object>(id));
    manager.SetDependencies(PPtr<Object>(object), references.data(), references.size());
}

// Data laid out as a ResourceManager stores it, with the records in any order.
struct StoredLayout
{
    bool withContainer = true;
    std::vector<std::pair<std::string, PPtr<Object>>> container;
    std::vector<ResourceManager::Dependency> dependencies;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if (withContainer)
            transfer.TransferWithTypeString(container, "m_Container", "map");
        transfer.Transfer(dependencies, "m_DependentAssets");
    }

    void AddRecord(InstanceID object, std::vector<InstanceID> references)
    {
        ResourceManager::Dependency record;
        record.object = PPtr<Object>(object);
        for (InstanceID id : references)
            record.dependencies.push_back(PPtr<Object>(id));
        dependencies.push_back(record);
    }

    Bytes Write()
    {
        dynamic_array<uint8_t> out;
        {
            StreamWriteTransfer writer(out, 0);
            Transfer(writer);
        }
        return Bytes(out.begin(), out.end());
    }

    void BuildTree(TypeTree& tree)
    {
        TypeTreeBuildTransfer builder(tree, 0);
        builder.BeginTransfer("Base", "ResourceManager", nullptr, 0);
        Transfer(builder);
        builder.EndTransfer();
    }
};

// Records stored out of order: 30, 10, 20.
StoredLayout UnsortedLayout()
{
    StoredLayout layout;
    layout.container = {{"a", PPtr<Object>(10)}, {"b", PPtr<Object>(20)}, {"b", PPtr<Object>(30)}};
    layout.AddRecord(30, {10});
    layout.AddRecord(10, {20, 30});
    layout.AddRecord(20, {});
    return layout;
}

void ExpectSortedRecordsOfUnsortedLayout(const ResourceManager& manager)
{
    const ResourceManager::DependencyArray& records = manager.GetDependentAssets();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].object.GetInstanceID(), 10);
    EXPECT_EQ(IDsOf(records[0].dependencies), (std::vector<InstanceID>{20, 30}));
    EXPECT_EQ(records[1].object.GetInstanceID(), 20);
    EXPECT_TRUE(records[1].dependencies.empty());
    EXPECT_EQ(records[2].object.GetInstanceID(), 30);
    EXPECT_EQ(IDsOf(records[2].dependencies), (std::vector<InstanceID>{10}));
}

class ResourceManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterResourceTestClasses(); }
    void TearDown() override
    {
        for (Object* object : m_Created)
            DestroySingleObject(object);
    }
    ResourceManager& Make()
    {
        ResourceManager& manager = NewResourceManager();
        m_Created.push_back(&manager);
        return manager;
    }

private:
    std::vector<Object*> m_Created;
};
} // namespace

TEST_F(ResourceManagerTest, IsTheGlobalManagerClass147)
{
    const RTTI* rtti = Object::ClassIDToRTTI(147);
    ASSERT_NE(rtti, nullptr);
    EXPECT_STREQ(rtti->className, "ResourceManager");
    EXPECT_FALSE(rtti->isAbstract);
    EXPECT_EQ(Object::GetSuperClassID(147), ClassID(GlobalGameManager));
    EXPECT_EQ(Object::StringToClassID("ResourceManager"), 147);

    ResourceManager& manager = Make();
    EXPECT_EQ(manager.GetClassID(), 147);
    EXPECT_EQ(manager.GetClassIDVirtual(), 147);
    EXPECT_TRUE(manager.TypeFlag());
    EXPECT_TRUE(manager.IsDerivedFrom(ClassID(GlobalGameManager)));
    EXPECT_STREQ(manager.GetName(), "ResourceManager");
    EXPECT_TRUE(EntriesOf(manager.GetAll()).empty());
    EXPECT_TRUE(manager.GetDependentAssets().empty());
}

TEST_F(ResourceManagerTest, ItsSlotIsIndex12)
{
    ManagerTable& table = GetManagerTable();
    const ManagerTable saved = table;
    SetupManagerClassIDs();
    EXPECT_EQ(table.expectedClassIDs[kResourceManager], ClassID(ResourceManager));
    EXPECT_EQ(kResourceManager, 12);

    ResourceManager& manager = NewResourceManager();
    SetManagerByIndex(kResourceManager, &manager);
    EXPECT_EQ(&GetResourceManager(), &manager);
    EXPECT_EQ(GetResourceManagerPtr(), &manager);
    DestroySingleObject(&manager);
    EXPECT_EQ(GetResourceManagerPtr(), nullptr);
    table = saved;
}

TEST_F(ResourceManagerTest, PathsAreLookedUpLowerCased)
{
    ResourceManager& manager = Make();
    manager.AddResource("textures/hero", PPtr<Object>(2));
    manager.AddResource("textures/hero", PPtr<Object>(4));
    manager.AddResource("Textures/Upper", PPtr<Object>(6));
    manager.AddResource("sounds/kick", PPtr<Object>(8));
    manager.AddResource("textures/hero2", PPtr<Object>(10));

    const Entries hero = {{"textures/hero", 2}, {"textures/hero", 4}};
    EXPECT_EQ(EntriesOf(manager.GetPathRange("textures/hero")), hero);
    EXPECT_EQ(EntriesOf(manager.GetPathRange("Textures/HERO")), hero);
    EXPECT_EQ(EntriesOf(manager.GetPathRange("TEXTURES/HERO2")), (Entries{{"textures/hero2", 10}}));
    // A key stored with upper-case letters is never found.
    EXPECT_TRUE(EntriesOf(manager.GetPathRange("Textures/Upper")).empty());
    EXPECT_TRUE(EntriesOf(manager.GetPathRange("textures/upper")).empty());
    EXPECT_TRUE(EntriesOf(manager.GetPathRange("textures")).empty());
    EXPECT_TRUE(EntriesOf(manager.GetPathRange("")).empty());
    // Only A-Z are lowered.
    manager.AddResource("\xc3\x84rger", PPtr<Object>(12));
    EXPECT_EQ(EntriesOf(manager.GetPathRange("\xc3\x84RGER")), (Entries{{"\xc3\x84rger", 12}}));

    const Entries all = {{"Textures/Upper", 6}, {"sounds/kick", 8},   {"textures/hero", 2},
                         {"textures/hero", 4},  {"textures/hero2", 10}, {"\xc3\x84rger", 12}};
    EXPECT_EQ(EntriesOf(manager.GetAll()), all);
    EXPECT_EQ(EntriesOf(manager.GetAllResources()), all);
}

TEST_F(ResourceManagerTest, DependencyRecordsStaySortedByObject)
{
    ResourceManager& manager = Make();
    SetDependencies(manager, 30, {2});
    SetDependencies(manager, 10, {4, 6});
    SetDependencies(manager, 20, {});
    SetDependencies(manager, 10, {8});
    const ResourceManager::DependencyArray& records = manager.GetDependentAssets();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].object.GetInstanceID(), 10);
    EXPECT_EQ(IDsOf(records[0].dependencies), (std::vector<InstanceID>{8}));
    EXPECT_EQ(records[1].object.GetInstanceID(), 20);
    EXPECT_EQ(records[2].object.GetInstanceID(), 30);
}

TEST_F(ResourceManagerTest, TypeTreeHasTheStoredFields)
{
    ResourceManager& manager = Make();
    TypeTree tree;
    GenerateTypeTree(manager, tree, 0);
    EXPECT_EQ(serializetest::DescribeTree(tree),
              "0:Base(ResourceManager) "
              "1:m_Container(map) 2:Array(Array) 3:size(int) 3:data(pair) "
              "4:first(string) 5:Array(Array) 6:size(int) 6:data(char) "
              "4:second(PPtr<Object>) 5:m_FileID(int) 5:m_PathID(SInt64) "
              "1:m_DependentAssets(vector) 2:Array(Array) 3:size(int) 3:data(ResourceManager_Dependency) "
              "4:m_Object(PPtr<Object>) 5:m_FileID(int) 5:m_PathID(SInt64) "
              "4:m_Dependencies(vector) 5:Array(Array) 6:size(int) 6:data(PPtr<Object>) "
              "7:m_FileID(int) 7:m_PathID(SInt64)");
    EXPECT_EQ(tree.Root().GetNode().m_Version, 1);
    for (const char* field : {"m_Container", "m_DependentAssets"})
    {
        const TypeTreeNode& node = FindInTypeTree(tree.Root(), field).GetNode();
        EXPECT_EQ(node.m_Version, 1) << field;
        EXPECT_EQ(node.m_MetaFlag & kAlignBytesFlag, 0u) << field;
    }
}

TEST_F(ResourceManagerTest, WriteAndReadKeepTheTables)
{
    ResourceManager& source = Make();
    source.AddResource("b", PPtr<Object>(20));
    source.AddResource("a", PPtr<Object>(10));
    source.AddResource("b", PPtr<Object>(30));
    SetDependencies(source, 10, {20, 30});
    SetDependencies(source, 20, {});
    const Bytes bytes = serializetest::WriteObject(source);

    ResourceManager& copy = Make();
    copy.AddResource("stale", PPtr<Object>(99));
    ASSERT_TRUE(serializetest::ReadObject(copy, bytes));
    EXPECT_EQ(EntriesOf(copy.GetAll()), (Entries{{"a", 10}, {"b", 20}, {"b", 30}}));
    ASSERT_EQ(copy.GetDependentAssets().size(), 2u);
    EXPECT_EQ(copy.GetDependentAssets()[0].object.GetInstanceID(), 10);
    EXPECT_EQ(IDsOf(copy.GetDependentAssets()[0].dependencies), (std::vector<InstanceID>{20, 30}));
    EXPECT_EQ(copy.GetDependentAssets()[1].object.GetInstanceID(), 20);
    EXPECT_EQ(serializetest::WriteObject(copy), bytes);
}

TEST_F(ResourceManagerTest, EveryReadPassSortsTheRecords)
{
    StoredLayout layout = UnsortedLayout();
    const Bytes bytes = layout.Write();
    TypeTree tree;
    layout.BuildTree(tree);
    const Entries entries = {{"a", 10}, {"b", 20}, {"b", 30}};

    ResourceManager& streamed = Make();
    ASSERT_TRUE(serializetest::ReadObject(streamed, bytes));
    EXPECT_EQ(EntriesOf(streamed.GetAll()), entries);
    ExpectSortedRecordsOfUnsortedLayout(streamed);

    ResourceManager& swapped = Make();
    ASSERT_TRUE(serializetest::ReadObjectSwapped(swapped, serializetest::SwapStoredBytes(tree, bytes)));
    EXPECT_EQ(EntriesOf(swapped.GetAll()), entries);
    ExpectSortedRecordsOfUnsortedLayout(swapped);

    ResourceManager& tolerant = Make();
    ASSERT_TRUE(serializetest::ReadObjectTolerant(tolerant, bytes, tree));
    EXPECT_EQ(EntriesOf(tolerant.GetAll()), entries);
    ExpectSortedRecordsOfUnsortedLayout(tolerant);
}

TEST_F(ResourceManagerTest, ALayoutTolerantReadWithoutAStoredTableKeepsTheTable)
{
    StoredLayout layout = UnsortedLayout();
    layout.withContainer = false;
    const Bytes bytes = layout.Write();
    TypeTree tree;
    layout.BuildTree(tree);

    ResourceManager& manager = Make();
    manager.AddResource("kept", PPtr<Object>(42));
    ASSERT_TRUE(serializetest::ReadObjectTolerant(manager, bytes, tree));
    EXPECT_EQ(EntriesOf(manager.GetAll()), (Entries{{"kept", 42}}));
    ExpectSortedRecordsOfUnsortedLayout(manager);
}

TEST_F(ResourceManagerTest, RemappingVisitsTheTableThenEachRecordsObjectAndDependencies)
{
    ResourceManager& manager = Make();
    manager.AddResource("b", PPtr<Object>(4));
    manager.AddResource("a", PPtr<Object>(2));
    manager.AddResource("b", PPtr<Object>(6));
    SetDependencies(manager, 20, {22});
    SetDependencies(manager, 10, {12, 14});

    ShiftingIDFunctor functor;
    PPtrRemapTransfer remap(0, functor, true);
    manager.VirtualRedirectTransfer(remap);
    EXPECT_EQ(functor.seen, (std::vector<InstanceID>{2, 4, 6, 10, 12, 14, 20, 22}));
    EXPECT_EQ(EntriesOf(manager.GetAll()), (Entries{{"a", 1002}, {"b", 1004}, {"b", 1006}}));
    ASSERT_EQ(manager.GetDependentAssets().size(), 2u);
    EXPECT_EQ(manager.GetDependentAssets()[0].object.GetInstanceID(), 1010);
    EXPECT_EQ(IDsOf(manager.GetDependentAssets()[0].dependencies), (std::vector<InstanceID>{1012, 1014}));

    // Without write-back the references stay.
    ShiftingIDFunctor reader;
    PPtrRemapTransfer collect(0, reader, false);
    manager.VirtualRedirectTransfer(collect);
    EXPECT_EQ(reader.seen.size(), 8u);
    EXPECT_EQ(EntriesOf(manager.GetAll()), (Entries{{"a", 1002}, {"b", 1004}, {"b", 1006}}));
}

// A ResourceManager stored in a file beside the assets it names.
namespace
{
enum : int64_t
{
    kManagerPathID = 1,
    kAPathID = 10,
    kBPathID = 11,
    kCPathID = 12,
    kDPathID = 13,
    kEPathID = 14,
    kScriptPathID = 15,
};
const int64_t kAssetPathIDs[] = {kAPathID, kBPathID, kCPathID, kDPathID, kEPathID, kScriptPathID};

// A names a plain asset B and a script; B names the script C; D and E name each other.
std::vector<uint8_t> WriteResourcesFile(bool bigEndian)
{
    SerializedFileWriter writer(kNewestSerializedFileVersion, bigEndian);
    FixtureMapping mapping;
    const std::vector<InstanceID> ids = AddAssets(writer, mapping,
                                                  {
                                                      {kAPathID, kPlainAssetClassID, "A"},
                                                      {kBPathID, kPlainAssetClassID, "B"},
                                                      {kCPathID, ClassID(MonoScript), "C"},
                                                      {kDPathID, kPlainAssetClassID, "D"},
                                                      {kEPathID, kPlainAssetClassID, "E"},
                                                      {kScriptPathID, ClassID(MonoScript), "S"},
                                                  });
    const InstanceID a = ids[0], b = ids[1], c = ids[2], d = ids[3], e = ids[4], s = ids[5];
    ResourceManager& manager = NewResourceManager();
    manager.AddResource("textures/a", PPtr<Object>(a));
    manager.AddResource("textures/a", PPtr<Object>(d));
    manager.AddResource("Textures/Upper", PPtr<Object>(e));
    manager.AddResource("scripts/c", PPtr<Object>(c));
    SetDependencies(manager, a, {b, s});
    SetDependencies(manager, b, {c});
    SetDependencies(manager, d, {e});
    SetDependencies(manager, e, {d});
    mapping.Map(manager.GetInstanceID(), 0, kManagerPathID);
    EXPECT_TRUE(writer.AddObject(kManagerPathID, manager, kFileFlags));
    DestroySingleObject(&manager);
    return writer.Write();
}

class ResourceManagerFileTest : public ::testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { RegisterResourceTestClasses(); }
    void SetUp() override
    {
        CreatePersistentManager();
        LoadLog().clear();
        m_Path = TempPath(GetParam() ? "resources_be" : "resources_le");
        ASSERT_TRUE(WriteFile(m_Path, WriteResourcesFile(GetParam())));
        PersistentManager& persistent = *GetPersistentManager();
        const int64_t managerPathID = kManagerPathID;
        dynamic_array<InstanceID> loaded;
        ASSERT_FALSE(persistent.LoadFileObjects(m_Path, &managerPathID, &loaded, 1, false));
        persistent.FinishPendingLoads();
        ASSERT_EQ(loaded.size(), 1u);
        m_Manager = dynamic_cast<ResourceManager*>(Object::IDToPointer(loaded[0]));
        ASSERT_NE(m_Manager, nullptr);
        LoadLog().clear();
    }
    void TearDown() override
    {
        for (int64_t pathID : kAssetPathIDs)
            DestroySingleObject(Object::IDToPointer(ID(pathID)));
        DestroySingleObject(m_Manager);
        DestroyPersistentManager();
    }
    InstanceID ID(int64_t pathID) { return GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Path, pathID); }
    bool IsLoaded(int64_t pathID) { return Object::IDToPointer(ID(pathID)) != nullptr; }

    std::string m_Path;
    ResourceManager* m_Manager = nullptr;
};
} // namespace

TEST_P(ResourceManagerFileTest, TheStoredTableAnswersPathsWithoutRegardToCase)
{
    const Entries a = {{"textures/a", ID(kAPathID)}, {"textures/a", ID(kDPathID)}};
    EXPECT_EQ(EntriesOf(m_Manager->GetPathRange("textures/a")), a);
    EXPECT_EQ(EntriesOf(m_Manager->GetPathRange("Textures/A")), a);
    EXPECT_EQ(EntriesOf(m_Manager->GetPathRange("SCRIPTS/C")), (Entries{{"scripts/c", ID(kCPathID)}}));
    EXPECT_TRUE(EntriesOf(m_Manager->GetPathRange("Textures/Upper")).empty());
    EXPECT_TRUE(EntriesOf(m_Manager->GetPathRange("textures/b")).empty());
    EXPECT_EQ(EntriesOf(m_Manager->GetAll()).size(), 4u);
    // Reading the table loads none of the objects it names.
    for (int64_t pathID : kAssetPathIDs)
        EXPECT_FALSE(IsLoaded(pathID)) << pathID;

    const ResourceManager::DependencyArray& records = m_Manager->GetDependentAssets();
    ASSERT_EQ(records.size(), 4u);
    for (size_t i = 1; i < records.size(); ++i)
        EXPECT_LT(records[i - 1].object.GetInstanceID(), records[i].object.GetInstanceID());
}

TEST_P(ResourceManagerFileTest, ScriptsAreLoadedBeforeTheOtherDependencies)
{
    EXPECT_EQ(GetPersistentManager()->GetSerializedClassID(ID(kCPathID)), ClassID(MonoScript));
    m_Manager->PreloadDependencies(ID(kAPathID));
    // The scripts of the whole chain in the first pass, then the plain asset.
    EXPECT_EQ(LoadLog(), (std::vector<std::string>{"C", "S", "B"}));
    EXPECT_TRUE(IsLoaded(kBPathID));
    EXPECT_TRUE(IsLoaded(kCPathID));
    EXPECT_TRUE(IsLoaded(kScriptPathID));
    // The object itself is the caller's to load.
    EXPECT_FALSE(IsLoaded(kAPathID));
    EXPECT_FALSE(IsLoaded(kDPathID));
    EXPECT_STREQ(Object::IDToPointer(ID(kBPathID))->GetName(), "B");

    // Everything is loaded already: nothing more happens.
    LoadLog().clear();
    m_Manager->PreloadDependencies(ID(kAPathID));
    EXPECT_TRUE(LoadLog().empty());
}

TEST_P(ResourceManagerFileTest, ACycleEndsAsEachObjectIsVisitedOncePerPass)
{
    m_Manager->PreloadDependencies(ID(kDPathID));
    EXPECT_EQ(LoadLog(), (std::vector<std::string>{"E", "D"}));
}

TEST_P(ResourceManagerFileTest, ObjectsWithoutRecordLoadNothing)
{
    m_Manager->PreloadDependencies(ID(kCPathID));
    m_Manager->PreloadDependencies(0);
    m_Manager->PreloadDependencies(-424242);
    EXPECT_TRUE(LoadLog().empty());
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, ResourceManagerFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "BigEndian" : "LittleEndian"; });
} // namespace ResourceManagerTestsFile
