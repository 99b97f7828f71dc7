#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleLoading.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/AssetBundleCreateRequest.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/AssetBundleRequest.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/SystemType.h"
#include "RaisedMessage.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"

using OrvexEngine::TypeOf;

using scriptapitest::RaisedMessage;

namespace
{
// The two bundles of the bundle tests: "shared" and "main", which depends on it.
class AssetBundleApiTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        bundletest::RegisterBundleTestClasses();
        CreatePersistentManager();
        shared = Load("CAB-shared", bundletest::SharedBundle());
        main = Load("CAB-main", bundletest::MainBundle());
    }
    void TearDown() override
    {
        main = nullptr;
        shared = nullptr;
        for (const char* name : {"CAB-main", "CAB-shared"})
            bundletest::DestroyObjectsOfFile(name);
        DestroyPersistentManager();
        ScriptHostTest::TearDown();
    }

    static Ref<OrvexEngine::AssetBundle> Load(const std::string& name, const bundletest::BundleFile& file)
    {
        const std::string folder = bundletest::TempPath("api");
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        bundletest::WriteFileBytes(path, bundletest::WriteBundleFile(file));
        AssetBundle* bundle = LoadAssetBundleFromFile(path);
        EXPECT_NE(bundle, nullptr) << path;
        return RefAs<OrvexEngine::AssetBundle>(Ref<ScriptingObject>(GetManagedWrapperOfObject(bundle)));
    }

    static std::string NameOf(const Ref<OrvexEngine::Object>& object)
    {
        return object ? std::string(object->get_name().View()) : "(null)";
    }
    static std::vector<std::string> NamesOf(const ScriptArray<Ref<OrvexEngine::Object>>& objects)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < objects.Length(); ++i)
            names.push_back(NameOf(objects.Get(i)));
        return names;
    }

    Ref<OrvexEngine::AssetBundle> shared;
    Ref<OrvexEngine::AssetBundle> main;
};

} // namespace

TEST_F(AssetBundleApiTest, LoadAssetTakesTheFirstAssetOfTheNameAndType)
{
    ASSERT_TRUE(main);
    ScriptingClass* const anyObject = OrvexEngine::Object::StaticClass();
    ScriptingClass* const gameObject = OrvexEngine::GameObject::StaticClass();
    struct Row
    {
        const char* name;
        bool asGameObject;
        const char* expected;
    };
    const Row rows[] = {
        {"assets/prefabs/player.prefab", true, "Player"},
        {"Assets/Prefabs/PLAYER.prefab", false, "Player"},
        // A short name finds the first key whose last component it is.
        {"ball", false, "Ball"},
        {"ball.mat", false, "BallSkin"},
        // Of another type, or not in the bundle.
        {"assets/meshes/ball.fbx", true, "(null)"},
        {"assets/meshes/boots.fbx", false, "(null)"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NameOf(main->LoadAsset(row.name, row.asGameObject ? gameObject : anyObject)), row.expected) << row.name;
    // The bundle's objects are engine objects with wrappers of their engine class.
    Ref<OrvexEngine::Object> player = main->LoadAsset("assets/prefabs/player.prefab", gameObject);
    EXPECT_TRUE(RefAs<OrvexEngine::GameObject>(player));
    // Only the stored object itself is asked, not its components.
    EXPECT_FALSE(main->LoadAsset("assets/prefabs/player.prefab", OrvexEngine::Transform::StaticClass()));
    EXPECT_EQ(NameOf(shared->LoadAsset("skin", anyObject)), "Skin");
}

TEST_F(AssetBundleApiTest, LoadAssetWithSubAssetsTakesEveryMatchingAssetInBundleOrder)
{
    ScriptingClass* const anyObject = OrvexEngine::Object::StaticClass();
    EXPECT_EQ(NamesOf(main->LoadAssetWithSubAssets_Internal("", anyObject)),
              (std::vector<std::string>{"Ball", "BallSkin", "Player"}));
    EXPECT_EQ(NamesOf(main->LoadAssetWithSubAssets_Internal("", OrvexEngine::GameObject::StaticClass())),
              (std::vector<std::string>{"Player"}));
    EXPECT_EQ(NamesOf(main->LoadAssetWithSubAssets_Internal("assets/meshes/ball.mat", anyObject)),
              (std::vector<std::string>{"BallSkin"}));
    ScriptArray<Ref<OrvexEngine::Object>> none =
        main->LoadAssetWithSubAssets_Internal("", OrvexEngine::TextAsset::StaticClass());
    ASSERT_FALSE(none.IsNull());
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(none.GetObject()->GetElementClass(), OrvexEngine::Object::StaticClass());
}

TEST_F(AssetBundleApiTest, LoadAssetChecksTheNameBeforeTheType)
{
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { main->LoadAsset(ScriptString(), nullptr); }),
              "The input asset name cannot be null.");
    EXPECT_EQ(RaisedMessage<ArgumentException>([&] { main->LoadAsset("", nullptr); }),
              "The input asset name cannot be empty.");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { main->LoadAsset("ball", nullptr); }),
              "The input type cannot be null.");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { main->LoadAssetWithSubAssets_Internal("", nullptr); }),
              "(null)");
}

TEST_F(AssetBundleApiTest, AnUnloadedBundleRaisesNullReference)
{
    Object* native = main->GetCachedPtr();
    ASSERT_NE(native, nullptr);
    UnloadAssetBundle(*static_cast<AssetBundle*>(native), true);
    EXPECT_FALSE(main);
    ScriptingClass* const anyObject = OrvexEngine::Object::StaticClass();
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { main->LoadAsset("ball", anyObject); }), "");
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { main->LoadAssetWithSubAssets_Internal("", anyObject); }), "");
}

TEST_F(AssetBundleApiTest, ABundleRequestTakesItsAssetsWhenAsked)
{
    Ref<OrvexEngine::AssetBundleRequest> request = NewScriptObject<OrvexEngine::AssetBundleRequest>();
    request->m_Path = "ball";
    request->m_Type = TypeOf<Ref<OrvexEngine::Object>>();
    EXPECT_THROW(request->get_asset(), NullReferenceException);
    EXPECT_THROW(request->get_allAssets(), NullReferenceException);
    request->m_AssetBundle = main;
    EXPECT_EQ(NameOf(request->get_asset()), "Ball");
    request->m_Path = "";
    EXPECT_EQ(NamesOf(request->get_allAssets()), (std::vector<std::string>{"Ball", "BallSkin", "Player"}));
}

TEST_F(AssetBundleApiTest, ACreateRequestAnswersWithTheBundleItMade)
{
    Ref<OrvexEngine::AssetBundleCreateRequest> empty = NewScriptObject<OrvexEngine::AssetBundleCreateRequest>();
    EXPECT_FALSE(empty->get_assetBundle());
    EXPECT_EQ(RaisedMessage<NullReferenceException>([&] { empty->DisableCompatibilityChecks(); }), "");

    auto* native = new ::AssetBundleCreateRequest();
    Ref<OrvexEngine::AssetBundleCreateRequest> request = NewScriptObject<OrvexEngine::AssetBundleCreateRequest>();
    // The handle holds the operation's one reference.
    request->m_Ptr = native;
    EXPECT_FALSE(request->get_assetBundle());
    EXPECT_TRUE(native->GetEnableCompatibilityChecks());
    request->DisableCompatibilityChecks();
    EXPECT_FALSE(native->GetEnableCompatibilityChecks());
    native->Complete(main->GetInstanceID());
    EXPECT_EQ(request->get_assetBundle().Get(), main.Get());
    // A request whose bundle is gone answers null.
    native->Complete(shared->GetInstanceID());
    UnloadAssetBundle(*static_cast<AssetBundle*>(shared->GetCachedPtr()), true);
    EXPECT_FALSE(request->get_assetBundle());
}
