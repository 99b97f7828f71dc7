#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/AssetBundleUtility.h"
#include "Runtime/Serialize/AssetBundle.h"

using Orvex::GameObject;

TEST(AssetBundleUtility, IsSerializedFileName)
{
    struct Case
    {
        const char* path;
        bool serialized;
    };
    const std::vector<Case> cases = {
        {"CAB-5a1f", true},
        {"level0", true},
        {"", true},
        {"sharedassets0.assets", true},
        {"Data/level1.sharedAssets", true},
        {"folder.v2/mainData", true},
        {"CAB-5a1f.resS", false},
        {"CAB-5a1f.resource", false},
        {"level1.Assets", false},
        {"level1.ASSETS", false},
        {"level1.sharedassets", false},
        {"notes.txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSerializedFileName(c.path), c.serialized) << c.path;
}

TEST(AssetBundleUtility, GetArchiveMountPath)
{
    struct Case
    {
        const char* name;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"CAB-5a1f", "archive:/CAB-5a1f/"},
        {"CABLE", "archive:/CABLE/"},
        {"CustomAssetBundle-3", "archive:/CustomAssetBundle-3/"},
        {"BuildPlayer-Arena.sharedAssets", "archive:/BuildPlayer-Arena/"},
        {"BuildPlayer-Arena", "archive:/BuildPlayer-Arena/"},
        {"BuildPlayerLevels/Beach.assets", "archive:/Beach/"},
        {"cab-5a1f", "archive:/"},
        {"level0", "archive:/"},
        {"", "archive:/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetArchiveMountPath(c.name), c.path) << c.name;
}

namespace
{
class AssetBundleUtilityLoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        keeper = &CreateGameObjectWithComponents("Keeper", "Transform", nullptr);
        tags = static_cast<TagManager*>(
            Object::Produce(ClassID(TagManager), 0, kMemBaseObject, ObjectCreationMode::Default));
        bundle = static_cast<AssetBundle*>(
            Object::Produce(ClassID(AssetBundle), 0, kMemBaseObject, ObjectCreationMode::Default));
        Add("assets/prefabs/keeper.prefab", keeper);
        Add("assets/prefabs/keeper.prefab", keeper->GetTransformPtr());
        Add("assets/settings/tags.settings", tags);
    }
    void TearDown() override
    {
        DestroySingleObject(bundle);
        DestroySingleObject(tags);
        DestroyGameObjectHierarchy(*keeper);
    }
    void Add(const char* key, Object* object)
    {
        AssetInfo info;
        info.asset = PPtr<Object>(object->GetInstanceID());
        bundle->AddContainerEntry(key, info);
    }
    static std::string Classes(const std::vector<Object*>& objects)
    {
        std::string text;
        for (const Object* object : objects)
            text += (text.empty() ? "" : " ") + std::string(object->GetClassName());
        return text;
    }
    GameObject* keeper = nullptr;
    TagManager* tags = nullptr;
    AssetBundle* bundle = nullptr;
};
} // namespace

TEST_F(AssetBundleUtilityLoad, LoadAssetByNameTakesTheFirstAssetOfTheType)
{
    struct Case
    {
        const char* name;
        int classID;
        Object* expected;
    };
    const std::vector<Case> cases = {
        {"keeper", ClassID(GameObject), keeper},
        {"Keeper", ClassID(Object), keeper},
        {"keeper", ClassID(Component), keeper->GetTransformPtr()},
        {"assets/prefabs/keeper.prefab", ClassID(Transform), keeper->GetTransformPtr()},
        {"tags", ClassID(GlobalGameManager), tags},
        {"keeper", ClassID(TagManager), nullptr},
        {"tags", ClassID(GameObject), nullptr},
        {"goalkeeper", ClassID(Object), nullptr},
        {"prefabs/keeper.prefab", ClassID(Object), nullptr},
        {"", ClassID(Object), nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadAssetByName(*bundle, c.name, c.classID), c.expected) << c.name << " " << c.classID;
}

TEST_F(AssetBundleUtilityLoad, LoadAllAssetsByNameAppendsEveryAssetOfTheType)
{
    struct Case
    {
        const char* name;
        int classID;
        const char* classes;
    };
    const std::vector<Case> cases = {
        {"keeper", ClassID(Object), "GameObject Transform"},
        {"keeper.prefab", ClassID(Component), "Transform"},
        {"", ClassID(Object), "GameObject Transform TagManager"},
        {"", ClassID(EditorExtension), "GameObject Transform"},
        {"tags", ClassID(Component), ""},
        {"missing", ClassID(Object), ""},
    };
    for (const Case& c : cases)
    {
        std::vector<Object*> result;
        LoadAllAssetsByName(*bundle, c.name, c.classID, result);
        EXPECT_EQ(Classes(result), c.classes) << c.name << " " << c.classID;
    }
    std::vector<Object*> appended = {bundle};
    LoadAllAssetsByName(*bundle, "tags", ClassID(Object), appended);
    EXPECT_EQ(Classes(appended), "AssetBundle TagManager");
}
