#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"

namespace AssetBundleManagerTestsFile
{
using namespace bundletest;

namespace
{
AssetBundle& NewBundle(const char* name, std::vector<std::string> dependencies = {})
{
    AssetBundle& bundle = *static_cast<AssetBundle*>(
        Object::Produce(ClassID(AssetBundle), 0, kMemBaseObject, ObjectCreationMode::Default));
    bundle.SetAssetBundleName(name);
    bundle.SetDependencies(dependencies);
    return bundle;
}

std::vector<ConstantString> Names(const std::vector<std::string>& names)
{
    std::vector<ConstantString> result(names.size());
    for (size_t i = 0; i < names.size(); ++i)
        result[i].assignText(names[i].c_str(), kMemSerialization);
    return result;
}

AssetInfo Slice(int32_t index, int32_t size, InstanceID asset)
{
    AssetInfo info;
    info.preloadIndex = index;
    info.preloadSize = size;
    info.asset = PPtr<Object>(asset);
    return info;
}

class AssetBundleManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterBundleTestClasses(); }
};
} // namespace

TEST_F(AssetBundleManagerTest, BundlesByNameInByteOrder)
{
    AssetBundleManager manager;
    AssetBundle& upper = NewBundle("B");
    AssetBundle& lower = NewBundle("a");
    AssetBundle& capital = NewBundle("A");
    AssetBundle& unnamed = NewBundle("");
    AssetBundle& twin = NewBundle("a");
    EXPECT_TRUE(manager.RegisterBundle(upper));
    EXPECT_TRUE(manager.RegisterBundle(lower));
    EXPECT_TRUE(manager.RegisterBundle(capital));
    EXPECT_FALSE(manager.RegisterBundle(unnamed));
    EXPECT_FALSE(manager.RegisterBundle(twin));
    EXPECT_TRUE(manager.RegisterBundle(lower));
    EXPECT_EQ(manager.GetBundleCount(), 3u);
    EXPECT_EQ(manager.FindBundle("a"), &lower);
    EXPECT_EQ(manager.FindBundle("A"), &capital);
    EXPECT_EQ(manager.FindBundle("B"), &upper);
    EXPECT_EQ(manager.FindBundle("b"), nullptr);
    EXPECT_EQ(manager.FindBundle(""), nullptr);
    EXPECT_EQ(manager.FindBundle(nullptr), nullptr);
    manager.UnregisterBundle(lower);
    EXPECT_EQ(manager.FindBundle("a"), nullptr);
    EXPECT_TRUE(manager.RegisterBundle(twin));
    for (AssetBundle* bundle : {&upper, &lower, &capital, &unnamed, &twin})
        DestroySingleObject(bundle);
}

TEST_F(AssetBundleManagerTest, ADestroyedBundleLeavesTheRegistry)
{
    AssetBundleManager& manager = GetAssetBundleManager();
    AssetBundle& bundle = NewBundle("short-lived");
    ASSERT_TRUE(manager.RegisterBundle(bundle));
    manager.RegisterScene("Arena", bundle);
    EXPECT_EQ(manager.FindBundle("short-lived"), &bundle);
    DestroySingleObject(&bundle);
    EXPECT_EQ(manager.FindBundle("short-lived"), nullptr);
    EXPECT_EQ(manager.GetScenePath("Arena"), "");
}

TEST_F(AssetBundleManagerTest, ArchiveFolderOfAFileName)
{
    struct Case
    {
        const char* name;
        const char* folder;
    };
    const std::vector<Case> cases = {
        {"CAB-4fe2b1", "CAB-4fe2b1/"},
        {"CABINET", "CABINET/"},
        {"CustomAssetBundle-12", "CustomAssetBundle-12/"},
        {"CustomAssetBundle-12.resS", "CustomAssetBundle-12.resS/"},
        {"BuildPlayer-Level1.sharedAssets", "BuildPlayer-Level1/"},
        {"BuildPlayer-Level1", "BuildPlayer-Level1/"},
        {"BuildPlayerData/levels/Arena.assets", "Arena/"},
        {"cab-lower", ""},
        {"data.bundle", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetAssetBundleArchiveFolder(c.name), c.folder) << c.name;
}

TEST_F(AssetBundleManagerTest, ScenePathFollowsTheFirstContainedFile)
{
    AssetBundleManager manager;
    struct Case
    {
        const char* source;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"/downloads/CAB-77aa", "archive:/CAB-77aa/BuildPlayer-Arena"},
        {"/downloads/BuildPlayer-Arena.sharedAssets", "archive:/BuildPlayer-Arena/BuildPlayer-Arena"},
        {"/downloads/arena.bundle", "archive:/BuildPlayer-Arena"},
        {"", "archive:/BuildPlayer-Arena"},
    };
    for (const Case& c : cases)
    {
        AssetBundle& bundle = NewBundle("scenes");
        bundle.SetSourceFilePath(c.source);
        manager.RegisterScene("Arena", bundle);
        EXPECT_EQ(manager.GetScenePath("Arena"), c.path) << c.source;
        EXPECT_EQ(manager.GetScenePath("arena"), "");
        EXPECT_EQ(manager.GetScenePath("Pitch"), "");
        manager.UnregisterBundle(bundle);
        DestroySingleObject(&bundle);
    }
}

namespace
{
// Two serialized files on disk; their objects get instance IDs through the persistent manager.
class PreloadOrderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterBundleTestClasses(); }
    void SetUp() override
    {
        CreatePersistentManager();
        ReadLog().clear();
        BundleFile one;
        one.withBundle = false;
        one.assets = {{9, ClassID(Mesh), "nine"},
                      {3, ClassID(Mesh), "three"},
                      {5, ClassID(Material), "five"},
                      {-4, ClassID(Mesh), "minus four"}};
        m_One = TempPath("preload_one");
        WriteFileBytes(m_One, WriteBundleFile(one));
        BundleFile two;
        two.withBundle = false;
        two.assets = {{7, ClassID(MonoScript), "script"}, {1, ClassID(Mesh), "one"}};
        m_Two = TempPath("preload_two");
        WriteFileBytes(m_Two, WriteBundleFile(two));
        // File one is known first: the lower file index.
        for (int64_t pathID : {9, 3, 5, -4})
            ID(m_One, pathID);
    }
    void TearDown() override
    {
        for (AssetBundle* bundle : m_Bundles)
            DestroySingleObject(bundle);
        DestroyObjectsOfFile(m_One);
        DestroyObjectsOfFile(m_Two);
        DestroyPersistentManager();
    }
    InstanceID ID(const std::string& path, int64_t pathID)
    {
        return GetPersistentManager()->InstanceIDFromPathAndLocalID(path, pathID);
    }
    std::vector<InstanceID> Order(const std::vector<std::string>& dependencies, std::vector<InstanceID> ids,
                                  bool scriptsOnly)
    {
        dynamic_array<InstanceID> list;
        for (InstanceID id : ids)
            list.push_back(id);
        GetAssetBundleManager().OrderPreloadList(Names(dependencies), list, scriptsOnly);
        return std::vector<InstanceID>(list.begin(), list.end());
    }
    AssetBundle& Registered(const char* name, std::vector<std::string> dependencies = {})
    {
        AssetBundle& bundle = NewBundle(name, dependencies);
        EXPECT_TRUE(GetAssetBundleManager().RegisterBundle(bundle));
        m_Bundles.push_back(&bundle);
        return bundle;
    }
    std::string m_One;
    std::string m_Two;
    std::vector<AssetBundle*> m_Bundles;
};
} // namespace

TEST_F(PreloadOrderTest, ScriptsFirstThenFileByFileByLocalIdentifier)
{
    const InstanceID nine = ID(m_One, 9), three = ID(m_One, 3), minusFour = ID(m_One, -4);
    const InstanceID script = ID(m_Two, 7), one = ID(m_Two, 1);
    const InstanceID unknown = 99998;
    EXPECT_EQ(Order({}, {nine, script, three}, false), (std::vector<InstanceID>{script, three, nine}));
    EXPECT_EQ(Order({}, {one, nine, minusFour, script, three}, false),
              (std::vector<InstanceID>{script, minusFour, three, nine, one}));
    EXPECT_EQ(Order({}, {nine, script, three}, true), (std::vector<InstanceID>{script}));
    EXPECT_EQ(Order({}, {nine, three}, true), (std::vector<InstanceID>{}));
    EXPECT_EQ(Order({}, {}, false), (std::vector<InstanceID>{}));
    // An ID the persistent manager does not know: no script, no file of its own.
    EXPECT_EQ(Order({}, {nine, unknown, script}, false), (std::vector<InstanceID>{script, unknown, nine}));
    EXPECT_EQ(Order({}, {unknown}, true), (std::vector<InstanceID>{}));
}

TEST_F(PreloadOrderTest, PreloadingAnEntryLoadsItsSliceInThatOrder)
{
    AssetBundle& bundle = NewBundle("");
    m_Bundles.push_back(&bundle);
    bundle.GetPreloadTable() = {PPtr<Object>(ID(m_One, 9)), PPtr<Object>(ID(m_Two, 7)),
                                PPtr<Object>(ID(m_One, 3))};
    const AssetInfo info = Slice(0, 3, ID(m_One, 9));

    bundle.PreloadAssetInfo(info, true);
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{"script"}));
    bundle.PreloadAssetInfo(info, false);
    // The script is live already and is not read again.
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{"script", "three", "nine"}));
}

TEST_F(PreloadOrderTest, DependencyBundlesAddTheSlicesOfTheirAssets)
{
    const InstanceID nine = ID(m_One, 9), three = ID(m_One, 3), five = ID(m_One, 5),
                     minusFour = ID(m_One, -4);
    const InstanceID script = ID(m_Two, 7), one = ID(m_Two, 1);
    // "base" holds five with the slice {minus four}; "shared" holds one with {one, five} and
    // depends on "base"; "empty" holds nothing the list has.
    AssetBundle& base = Registered("base");
    base.GetPreloadTable() = {PPtr<Object>(minusFour)};
    base.AddContainerEntry("five", Slice(0, 1, five));
    AssetBundle& shared = Registered("shared", {"base"});
    shared.GetPreloadTable() = {PPtr<Object>(one), PPtr<Object>(five)};
    shared.AddContainerEntry("one", Slice(0, 2, one));
    AssetBundle& empty = Registered("empty");
    empty.GetPreloadTable() = {PPtr<Object>(three)};
    empty.AddContainerEntry("three", Slice(0, 1, script));

    struct Case
    {
        std::vector<std::string> dependencies;
        std::vector<InstanceID> list;
        bool scriptsOnly;
        std::vector<InstanceID> expected;
    };
    const std::vector<Case> cases = {
        // The walk goes on through the dependencies of the bundle that held the object.
        {{"shared"}, {nine, one}, false, {minusFour, five, nine, one}},
        // Dependencies that do not exist or do not hold the object are passed over.
        {{"missing", "empty", "shared"}, {one}, false, {minusFour, five, one}},
        // Only the first bundle that holds the object adds its slices.
        {{"base", "shared"}, {five}, false, {minusFour, five}},
        // No dependency holds anything of the list: the list, sorted.
        {{"base"}, {nine, three}, false, {three, nine}},
        // With scripts only, scripts are kept from the collected set.
        {{"empty"}, {script, nine}, true, {script}},
        {{"shared"}, {nine, one}, true, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Order(cases[i].dependencies, cases[i].list, cases[i].scriptsOnly), cases[i].expected) << i;

    std::set<InstanceID> collected;
    dynamic_array<InstanceID> list;
    list.push_back(one);
    GetAssetBundleManager().CollectDependencyPreloads(Names({"shared"}), list, collected);
    EXPECT_EQ(collected, (std::set<InstanceID>{one, five, minusFour}));
}
} // namespace AssetBundleManagerTestsFile
