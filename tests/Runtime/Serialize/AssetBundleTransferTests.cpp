#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/TestSupport/ShiftingIDFunctor.h"

namespace AssetBundleTransferTestsFile
{
using namespace serializetest;

namespace
{
// The stored layouts of versions 1 and 2, written under the class name "AssetBundle".
template <int Version> class OldAssetBundle : public TransferredObject<OldAssetBundle<Version>>
{
public:
    // 297 and 298: IDs no row of the class table and no other test class has.
    static constexpr int kClassID = 296 + Version;
    static constexpr const char* kClassName = "AssetBundle";
    explicit OldAssetBundle(MemoryLabel label) : TransferredObject<OldAssetBundle<Version>>(label) {}
    int GetClassIDVirtual() const override { return kClassID; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(Version);
        transfer.Transfer(name, "m_Name");
        if constexpr (Version == 1)
        {
            transfer.TransferWithTypeString(plainContainer, "m_Container", "map");
            transfer.Transfer(plainMainAsset, "m_MainAsset");
        }
        else
        {
            transfer.Transfer(preloadTable, "m_PreloadTable");
            transfer.TransferWithTypeString(container, "m_Container", "map");
            transfer.Transfer(mainAsset, "m_MainAsset");
            transfer.Transfer(bundleName, "m_AssetBundleName");
            transfer.Transfer(dependencies, "m_Dependencies");
            transfer.Transfer(streamed, "m_IsStreamedSceneAssetBundle");
            transfer.Align();
        }
    }

    std::string name;
    std::vector<std::pair<std::string, PPtr<Object>>> plainContainer;
    PPtr<Object> plainMainAsset;
    std::vector<PPtr<Object>> preloadTable;
    std::vector<std::pair<std::string, AssetInfo>> container;
    AssetInfo mainAsset;
    std::string bundleName;
    std::vector<std::string> dependencies;
    bool streamed = false;
};

AssetInfo Info(int32_t index, int32_t size, InstanceID asset)
{
    AssetInfo info;
    info.preloadIndex = index;
    info.preloadSize = size;
    info.asset = PPtr<Object>(asset);
    return info;
}

// Every stored field, as an outsider sees it.
std::string Describe(const AssetBundle& bundle)
{
    std::string text = std::string("name ") + bundle.GetName() + " preload";
    for (const PPtr<Object>& p : bundle.GetPreloadTable())
        text += " " + std::to_string(p.GetInstanceID());
    text += " container";
    for (const auto& [key, info] : bundle.GetContainer())
        text += " " + key + "=" + std::to_string(info.preloadIndex) + "/" + std::to_string(info.preloadSize) +
                "/" + std::to_string(info.asset.GetInstanceID());
    const AssetInfo& main = bundle.GetMainAsset();
    text += " main " + std::to_string(main.preloadIndex) + "/" + std::to_string(main.preloadSize) + "/" +
            std::to_string(main.asset.GetInstanceID());
    text += " compatibility " + std::to_string(bundle.GetRuntimeCompatibility());
    text += std::string(" bundle ") + bundle.GetAssetBundleName() + " dependencies";
    for (const ConstantString& dependency : bundle.GetDependencies())
        text += std::string(" ") + dependency.c_str();
    return text + " streamed " + std::to_string(bundle.IsStreamedSceneAssetBundle());
}

class AssetBundleTransferTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSerializeTestClasses();
        if (Object::ClassIDToRTTI(OldAssetBundle<1>::kClassID) == nullptr)
        {
            Object::RegisterClass(OldAssetBundle<1>::kClassID, ClassID(Object), "OldAssetBundle1",
                                  sizeof(OldAssetBundle<1>), &ConstructObject<OldAssetBundle<1>>, false);
            Object::RegisterClass(OldAssetBundle<2>::kClassID, ClassID(Object), "OldAssetBundle2",
                                  sizeof(OldAssetBundle<2>), &ConstructObject<OldAssetBundle<2>>, false);
        }
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Created)
            DestroySingleObject(object);
    }
    template <class T> T& Make()
    {
        T& object = NewObject<T>();
        m_Created.push_back(&object);
        return object;
    }
    AssetBundle& Filled()
    {
        AssetBundle& bundle = Make<AssetBundle>();
        bundle.SetName("characters");
        bundle.GetPreloadTable() = {PPtr<Object>(40), PPtr<Object>(42), PPtr<Object>(44)};
        bundle.AddContainerEntry("assets/b.prefab", Info(1, 2, 42));
        bundle.AddContainerEntry("assets/a.png", Info(0, 1, 40));
        bundle.AddContainerEntry("assets/b.prefab", Info(2, 1, 44));
        bundle.GetMainAsset() = Info(0, 3, 42);
        bundle.SetRuntimeCompatibility(7);
        bundle.SetAssetBundleName("characters");
        bundle.SetDependencies({"shared", "textures"});
        bundle.SetIsStreamedSceneAssetBundle(true);
        return bundle;
    }
    std::vector<Object*> m_Created;
};
} // namespace

TEST_F(AssetBundleTransferTest, ANewBundle)
{
    AssetBundle& bundle = Make<AssetBundle>();
    EXPECT_EQ(bundle.GetClassID(), 142);
    EXPECT_STREQ(bundle.GetClassName(), "AssetBundle");
    EXPECT_TRUE(bundle.IsDerivedFrom(ClassID(NamedObject)));
    EXPECT_EQ(bundle.GetHideFlags(), 61);
    EXPECT_TRUE(bundle.TypeFlag());
    EXPECT_EQ(bundle.GetRuntimeCompatibility(), 1u);
    EXPECT_EQ(Describe(bundle),
              "name  preload container main 0/0/0 compatibility 1 bundle  dependencies streamed 0");
}

TEST_F(AssetBundleTransferTest, ContainerKeepsByteOrderAndInsertionOrderOfEqualKeys)
{
    AssetBundle& bundle = Filled();
    bundle.AddContainerEntry("Assets/Z", Info(9, 9, 9));
    bundle.AddContainerEntry("assets/b.prefab", Info(3, 3, 3));
    std::vector<std::string> order;
    for (const auto& [key, info] : bundle.GetContainer())
        order.push_back(key + "#" + std::to_string(info.preloadIndex));
    // "A" (0x41) sorts before "a" (0x61).
    EXPECT_EQ(order, (std::vector<std::string>{"Assets/Z#9", "assets/a.png#0", "assets/b.prefab#1",
                                               "assets/b.prefab#2", "assets/b.prefab#3"}));
}

TEST_F(AssetBundleTransferTest, StoredLayoutOfVersion3)
{
    TypeTree tree;
    GenerateTypeTree(Filled(), tree, 0);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 3);
    EXPECT_EQ(DescribeTree(tree),
              "0:Base(AssetBundle) 1:m_Name(string) 2:Array(Array) 3:size(int) 3:data(char) "
              "1:m_PreloadTable(vector) 2:Array(Array) 3:size(int) 3:data(PPtr<Object>) 4:m_FileID(int) "
              "4:m_PathID(SInt64) "
              "1:m_Container(map) 2:Array(Array) 3:size(int) 3:data(pair) 4:first(string) 5:Array(Array) "
              "6:size(int) 6:data(char) 4:second(AssetInfo) 5:preloadIndex(int) 5:preloadSize(int) "
              "5:asset(PPtr<Object>) 6:m_FileID(int) 6:m_PathID(SInt64) "
              "1:m_MainAsset(AssetInfo) 2:preloadIndex(int) 2:preloadSize(int) 2:asset(PPtr<Object>) "
              "3:m_FileID(int) 3:m_PathID(SInt64) "
              "1:m_RuntimeCompatibility(unsigned int) "
              "1:m_AssetBundleName(string) 2:Array(Array) 3:size(int) 3:data(char) "
              "1:m_Dependencies(vector) 2:Array(Array) 3:size(int) 3:data(string) 4:Array(Array) 5:size(int) "
              "5:data(char) "
              "1:m_IsStreamedSceneAssetBundle(bool)");
}

TEST_F(AssetBundleTransferTest, StreamedFormCountsStringsAndReferences)
{
    AssetBundle& bundle = Make<AssetBundle>();
    bundle.SetName("ab");
    bundle.GetPreloadTable() = {PPtr<Object>(6)};
    bundle.AddContainerEntry("k", Info(0, 1, 6));
    bundle.SetRuntimeCompatibility(1);
    const Bytes bytes = WriteObject(bundle);
    std::vector<uint8_t> expected;
    auto i32 = [&](int32_t v)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        expected.insert(expected.end(), p, p + 4);
    };
    auto i64 = [&](int64_t v)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
        expected.insert(expected.end(), p, p + 8);
    };
    auto text = [&](const char* s)
    {
        i32(int32_t(std::strlen(s)));
        expected.insert(expected.end(), s, s + std::strlen(s));
        while (expected.size() % 4 != 0)
            expected.push_back(0);
    };
    text("ab");
    i32(1), i32(6), i64(0);         // preload table: count, (file ID, path ID)
    i32(1), text("k");              // container: count, key
    i32(0), i32(1), i32(6), i64(0); // AssetInfo
    i32(0), i32(0), i32(0), i64(0); // main asset
    i32(1);                         // runtime compatibility
    text("");                       // bundle name
    i32(0);                         // dependencies
    expected.push_back(0);          // streamed scenes, then alignment
    expected.resize(expected.size() + 3, 0);
    EXPECT_EQ(bytes, expected);
}

TEST_F(AssetBundleTransferTest, EveryReadPassGivesBackEveryField)
{
    AssetBundle& source = Filled();
    const Bytes bytes = WriteObject(source);
    TypeTree tree;
    GenerateTypeTree(source, tree, 0);
    for (int kind = 0; kind < 4; ++kind)
    {
        AssetBundle& destination = Make<AssetBundle>();
        switch (kind)
        {
        case 0:
            EXPECT_TRUE(ReadObject(destination, bytes));
            break;
        case 1:
            EXPECT_TRUE(ReadObjectSwapped(destination, SwapStoredBytes(tree, bytes)));
            break;
        case 2:
            EXPECT_TRUE(ReadObjectTolerant(destination, bytes, tree));
            break;
        default:
            EXPECT_TRUE(ReadObjectTolerant(destination, SwapStoredBytes(tree, bytes), tree, kSwapEndianess));
            break;
        }
        EXPECT_EQ(Describe(destination), Describe(source)) << kind;
    }
}

TEST_F(AssetBundleTransferTest, RemapPassVisitsPreloadTableContainerAssetsAndMainAsset)
{
    AssetBundle& bundle = Filled();
    ShiftingIDFunctor functor;
    PPtrRemapTransfer remap(0, functor, true);
    bundle.VirtualRedirectTransfer(remap);
    EXPECT_EQ(functor.seen, (std::vector<InstanceID>{40, 42, 44, 40, 42, 44, 42}));
    EXPECT_EQ(bundle.GetPreloadTable()[0].GetInstanceID(), 1040);
    EXPECT_EQ(bundle.GetContainer()[1].second.asset.GetInstanceID(), 1042);
    EXPECT_EQ(bundle.GetMainAsset().asset.GetInstanceID(), 1042);
    EXPECT_STREQ(bundle.GetAssetBundleName(), "characters");
}

TEST_F(AssetBundleTransferTest, Version1ContainerOfPlainReferences)
{
    OldAssetBundle<1>& old = Make<OldAssetBundle<1>>();
    old.name = "legacy";
    old.plainContainer = {{"assets/a.png", PPtr<Object>(20)}, {"assets/b.png", PPtr<Object>(22)}};
    old.plainMainAsset = PPtr<Object>(22);
    TypeTree tree;
    GenerateTypeTree(old, tree, 0);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 1);

    AssetBundle& bundle = Make<AssetBundle>();
    bundle.SetAssetBundleName("kept");
    EXPECT_TRUE(ReadObjectTolerant(bundle, WriteObject(old), tree));
    EXPECT_EQ(Describe(bundle),
              "name legacy preload container assets/a.png=0/0/20 assets/b.png=0/0/22 main 0/0/22 "
              "compatibility 0 bundle kept dependencies streamed 0");
}

TEST_F(AssetBundleTransferTest, Version2LacksOnlyTheRuntimeCompatibility)
{
    OldAssetBundle<2>& old = Make<OldAssetBundle<2>>();
    old.name = "v2";
    old.preloadTable = {PPtr<Object>(30), PPtr<Object>(32)};
    old.container = {{"assets/x", Info(0, 2, 30)}};
    old.mainAsset = Info(0, 2, 30);
    old.bundleName = "second";
    old.dependencies = {"first"};
    old.streamed = true;
    TypeTree tree;
    GenerateTypeTree(old, tree, 0);

    AssetBundle& bundle = Make<AssetBundle>();
    EXPECT_TRUE(ReadObjectTolerant(bundle, WriteObject(old), tree));
    EXPECT_EQ(Describe(bundle), "name v2 preload 30 32 container assets/x=0/2/30 main 0/2/30 compatibility 0 "
                                "bundle second dependencies first streamed 1");
}
} // namespace AssetBundleTransferTestsFile
