#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Serialize/AssetBundle.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"

namespace AssetBundleLookupTestsFile
{
using namespace bundletest;

namespace
{
class AssetBundleLookupTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterBundleTestClasses(); }
    void TearDown() override
    {
        for (Object* object : m_Created)
            DestroySingleObject(object);
    }
    template <class T> T& Make(const char* name = "")
    {
        T& object =
            *static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
        object.SetName(name);
        m_Created.push_back(&object);
        return object;
    }
    void Add(AssetBundle& bundle, const char* key, const Object* asset)
    {
        AssetInfo info;
        info.asset = PPtr<Object>(asset != nullptr ? asset->GetInstanceID() : 0);
        bundle.AddContainerEntry(key, info);
    }
    static std::string Keys(const AssetBundle::Range& range)
    {
        std::string text;
        for (auto it = range.first; it != range.second; ++it)
            text += (text.empty() ? "" : " ") + it->first;
        return text;
    }
    static std::string Names(const std::vector<Object*>& objects)
    {
        std::string text;
        for (const Object* object : objects)
            text += (text.empty() ? "" : " ") + std::string(object->GetName());
        return text;
    }
    std::vector<Object*> m_Created;
};
} // namespace

TEST_F(AssetBundleLookupTest, NamesFindTheirContainerEntries)
{
    AssetBundle& bundle = Make<AssetBundle>();
    for (const char* key : {"assets/ui/icon.prefab", "assets/ui/icon.png", "assets/models/hero.fbx",
                            "assets/models/hero.fbx", "readme", "assets/a.b/c", "Assets/Upper.png"})
        Add(bundle, key, nullptr);
    struct Case
    {
        const char* request;
        const char* found;
    };
    const std::vector<Case> cases = {
        // Short names: the first key in container order whose last component matches.
        {"Icon", "assets/ui/icon.png"},
        {"icon.prefab", "assets/ui/icon.prefab"},
        {"ICON.PNG", "assets/ui/icon.png"},
        {"hero", "assets/models/hero.fbx assets/models/hero.fbx"},
        {"hero.FBX", "assets/models/hero.fbx assets/models/hero.fbx"},
        {"readme", "readme"},
        // The dot of a folder is no extension.
        {"c", "assets/a.b/c"},
        // Whole paths: lower-cased, "\" read as "/".
        {"Assets\\UI\\icon.png", "assets/ui/icon.png"},
        {"ASSETS/UI/ICON.PREFAB", "assets/ui/icon.prefab"},
        // A path is looked up as it is: no short-name matching.
        {"assets/ui/icon", ""},
        {"ui/icon.png", ""},
        {"missing", ""},
        {"", ""},
        // Keys are expected in lower case: one that is not cannot be found.
        {"Upper.png", ""},
        {"Assets/Upper.png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Keys(bundle.GetPathRange(c.request)), c.found) << c.request;
    EXPECT_EQ(Keys(bundle.GetAllEntries()),
              "Assets/Upper.png assets/a.b/c assets/models/hero.fbx "
              "assets/models/hero.fbx assets/ui/icon.png assets/ui/icon.prefab readme");
}

TEST_F(AssetBundleLookupTest, ObjectsOfTheRequestedTypeInContainerOrder)
{
    AssetBundle& bundle = Make<AssetBundle>();
    TestMesh& ballMesh = Make<TestMesh>("ball mesh");
    TestMaterial& ballMaterial = Make<TestMaterial>("ball material");
    TestMesh& goalMesh = Make<TestMesh>("goal mesh");
    TestMesh& gone = Make<TestMesh>("gone");
    const InstanceID goneID = gone.GetInstanceID();
    // Two sub-assets under one key, material first.
    Add(bundle, "assets/ball.fbx", &ballMaterial);
    Add(bundle, "assets/ball.fbx", &ballMesh);
    Add(bundle, "assets/goal.fbx", &goalMesh);
    // An entry whose object no longer exists.
    AssetInfo dead;
    dead.asset = PPtr<Object>(goneID);
    bundle.AddContainerEntry("assets/gone.fbx", dead);
    m_Created.pop_back();
    DestroySingleObject(&gone);

    struct Case
    {
        const char* name;
        int classID;
        const char* first;
        const char* all;
    };
    const std::vector<Case> cases = {
        {"ball", ClassID(Object), "ball material", "ball material ball mesh"},
        {"ball", ClassID(Mesh), "ball mesh", "ball mesh"},
        {"ball", ClassID(Material), "ball material", "ball material"},
        {"ball", ClassID(NamedObject), "ball material", "ball material ball mesh"},
        // Types that none of the entries has.
        {"ball", ClassID(GameObject), "", ""},
        {"goal", ClassID(Material), "", ""},
        // Names that are not there, and an entry whose object is gone.
        {"keeper", ClassID(Object), "", ""},
        {"gone", ClassID(Object), "", ""},
        // The empty name: nothing for the first-object form, the whole container for the other.
        {"", ClassID(Object), "", "ball material ball mesh goal mesh"},
        {"", ClassID(Mesh), "", "ball mesh goal mesh"},
    };
    for (const Case& c : cases)
    {
        Object* first = bundle.LoadAsset(c.name, c.classID);
        EXPECT_EQ(first != nullptr ? first->GetName() : "", std::string(c.first))
            << c.name << " " << c.classID;
        std::vector<Object*> all;
        bundle.LoadAssetWithSubAssets(c.name, c.classID, all);
        EXPECT_EQ(Names(all), c.all) << c.name << " " << c.classID;
    }
}

TEST_F(AssetBundleLookupTest, PreloadSlicesOfAnAsset)
{
    AssetBundle& bundle = Make<AssetBundle>();
    bundle.GetPreloadTable() = {PPtr<Object>(10), PPtr<Object>(12), PPtr<Object>(14), PPtr<Object>(16)};
    auto info = [](int32_t index, int32_t size, InstanceID asset)
    {
        AssetInfo result;
        result.preloadIndex = index;
        result.preloadSize = size;
        result.asset = PPtr<Object>(asset);
        return result;
    };
    bundle.AddContainerEntry("a", info(0, 2, 100));
    bundle.AddContainerEntry("b", info(1, 1, 102));
    bundle.AddContainerEntry("c", info(3, 1, 100));
    // Slices that leave the table contribute what lies inside it.
    bundle.AddContainerEntry("d", info(2, 5, 104));
    bundle.AddContainerEntry("e", info(-1, 2, 106));

    struct Case
    {
        InstanceID asset;
        bool found;
        std::vector<InstanceID> preloads;
    };
    const std::vector<Case> cases = {
        {100, true, {10, 12, 16}}, {102, true, {12}}, {104, true, {14, 16}},
        {106, true, {10}},         {108, false, {}},
    };
    for (const Case& c : cases)
    {
        dynamic_array<InstanceID> preloads;
        preloads.push_back(1);
        EXPECT_EQ(bundle.AppendPreloadsOfAsset(c.asset, preloads), c.found) << c.asset;
        std::vector<InstanceID> expected = {1};
        expected.insert(expected.end(), c.preloads.begin(), c.preloads.end());
        EXPECT_EQ(std::vector<InstanceID>(preloads.begin(), preloads.end()), expected) << c.asset;
    }
}
} // namespace AssetBundleLookupTestsFile
