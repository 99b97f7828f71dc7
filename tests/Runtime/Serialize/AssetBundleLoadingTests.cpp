#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleLoading.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/WebStreamTestContainer.h"

namespace AssetBundleLoadingTestsFile
{
using namespace bundletest;
using Orvex::GameObject;

namespace
{
class AssetBundleLoadingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterBundleTestClasses(); }
    void SetUp() override
    {
        CreatePersistentManager();
        ReadLog().clear();
    }
    void TearDown() override
    {
        for (const char* name :
             {"CAB-shared", "CAB-main", "CAB-solo", "CAB-packed", "CAB-plain", "CAB-levels"})
            DestroyObjectsOfFile(name);
        DestroyPersistentManager();
        EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 0u);
    }

    // The bundle file under its CAB name in a folder of its own.
    std::string WriteBundle(const std::string& name, const BundleFile& file,
                            const std::string& folder = "files")
    {
        const std::string path = TempPath(folder) + "/" + name;
        std::filesystem::create_directories(TempPath(folder));
        WriteFileBytes(path, WriteBundleFile(file));
        return path;
    }
    std::string WriteContainer(const std::string& fileName, const std::vector<TestContainedFile>& files,
                               bool compressed)
    {
        TestContainerOptions options;
        options.compressed = compressed;
        const std::string path = TempPath(fileName);
        WriteFileBytes(path, BuildTestContainer(files, options));
        return path;
    }
    static TestContainedFile Contained(const std::string& name, const BundleFile& file)
    {
        return {name, WriteBundleFile(file)};
    }
    static std::string NameOf(const Object* object)
    {
        return object != nullptr ? object->GetName() : "(none)";
    }
};
} // namespace

TEST_F(AssetBundleLoadingTest, ASerializedFileBundleLoadsItsObjectsByNameAndType)
{
    BundleFile file = SharedBundle();
    file.bundleName = "solo";
    const std::string path = WriteBundle("CAB-solo", file);
    AssetBundle* bundle = LoadAssetBundleFromFile(path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_STREQ(bundle->GetAssetBundleName(), "solo");
    EXPECT_EQ(bundle->GetSourceFilePath(), path);
    EXPECT_EQ(GetAssetBundleFileNames(*bundle), (std::vector<std::string>{"CAB-solo"}));
    EXPECT_EQ(GetAssetBundleManager().FindBundle("solo"), bundle);
    EXPECT_TRUE(GetPersistentManager()->IsStreamLoaded("CAB-solo"));
    EXPECT_TRUE(GetPersistentManager()->IsContainerStream("CAB-solo"));

    Object* skin = bundle->LoadAsset("skin", ClassID(Material));
    EXPECT_EQ(NameOf(skin), "Skin");
    EXPECT_TRUE(skin->IsPersistent());
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{"Skin", "SkinMesh"}));
    EXPECT_EQ(bundle->LoadAsset("Assets/Shared/Skin.mat", ClassID(Object)), skin);
    EXPECT_EQ(bundle->LoadAsset("skin", ClassID(Mesh)), nullptr);
    EXPECT_EQ(bundle->LoadAsset("boots", ClassID(Object)), nullptr);

    const InstanceID skinID = skin->GetInstanceID();
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(Object::IDToPointer(skinID), nullptr);
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-solo"));
    EXPECT_EQ(GetAssetBundleManager().FindBundle("solo"), nullptr);

    // Unloaded, the same file loads again.
    AssetBundle* again = LoadAssetBundleFromFile(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(NameOf(again->LoadAsset("skin", ClassID(Material))), "Skin");
    UnloadAssetBundle(*again, true);
}

TEST_F(AssetBundleLoadingTest, ContainerFilesAreDecodedIntoMemoryAndReleasedWithTheBundle)
{
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed ? "OrvexWeb" : "OrvexRaw");
        BundleFile file = SharedBundle();
        file.bundleName = "packed";
        const std::vector<uint8_t> resource = TestBytes(5000, 3);
        const std::string path =
            WriteContainer(compressed ? "packed.bundle" : "packed.raw",
                           {Contained("CAB-packed", file), {"CAB-packed.resS", resource}}, compressed);
        AssetBundle* bundle = LoadAssetBundleFromFile(path);
        ASSERT_NE(bundle, nullptr);
        ASSERT_NE(bundle->GetWebStream(), nullptr);
        EXPECT_EQ(bundle->GetFirstContainedFileName(), "CAB-packed");
        EXPECT_EQ(GetAssetBundleFileNames(*bundle), (std::vector<std::string>{"CAB-packed"}));
        EXPECT_TRUE(IsFileCreated("mem:/CAB-packed/CAB-packed"));
        // The resource file is mounted under "archive:/".
        std::vector<uint8_t> read(resource.size());
        EXPECT_TRUE(ReadFromFile("archive:/CAB-packed.resS", read.data(), 0, uint32_t(read.size())));
        EXPECT_EQ(read, resource);

        std::vector<Object*> all;
        bundle->LoadAssetWithSubAssets("", ClassID(Object), all);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(NameOf(all[0]), "Skin");

        UnloadAssetBundle(*bundle, true);
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-packed"));
        EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-packed"));
    }
}

TEST_F(AssetBundleLoadingTest, DependenciesArePreloadedFirstAndScriptsBeforeEverything)
{
    const std::string sharedPath = WriteBundle("CAB-shared", SharedBundle());
    const std::string mainPath = WriteBundle("CAB-main", MainBundle());
    AssetBundle* shared = LoadAssetBundleFromFile(sharedPath);
    AssetBundle* main = LoadAssetBundleFromFile(mainPath);
    ASSERT_NE(shared, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetAssetBundleManager().FindBundle("shared"), shared);
    ASSERT_EQ(main->GetDependencies().size(), 1u);

    // A type that the entry's object does not have: the entry's scripts and its object are
    // loaded (the object to test its type), its slice is not.
    EXPECT_EQ(main->LoadAsset("ball.mat", ClassID(Mesh)), nullptr);
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{"PlayerScript", "BallSkin"}));

    ReadLog().clear();
    Object* player = main->LoadAsset("player", ClassID(GameObject));
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->GetName(), "Player");
    GameObject& gameObject = static_cast<GameObject&>(*player);
    ASSERT_NE(gameObject.GetTransformPtr(), nullptr);
    EXPECT_TRUE(gameObject.GetTransformPtr()->IsPersistent());
    // The game object itself (its script is live already), then the slice with the objects
    // of the dependency "shared" (the file known first) before the rest of "main".
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{"Skin", "SkinMesh", "Boots"}));

    ReadLog().clear();
    EXPECT_EQ(NameOf(main->LoadAsset("ball.mat", ClassID(Material))), "BallSkin");
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{"Stitches"}));
    EXPECT_EQ(NameOf(main->LoadAsset("ball", ClassID(Mesh))), "Ball");

    std::vector<Object*> all;
    main->LoadAssetWithSubAssets("", ClassID(NamedObject), all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(NameOf(all[0]), "Ball");
    EXPECT_EQ(NameOf(all[1]), "BallSkin");

    // Unloading "main" with its objects leaves the objects of "shared" alone.
    const InstanceID playerID = player->GetInstanceID();
    Object* skin = shared->LoadAsset("skin", ClassID(Material));
    ASSERT_NE(skin, nullptr);
    UnloadAssetBundle(*main, true);
    EXPECT_EQ(Object::IDToPointer(playerID), nullptr);
    EXPECT_EQ(Object::IDToPointer(skin->GetInstanceID()), skin);
    UnloadAssetBundle(*shared, true);
}

TEST_F(AssetBundleLoadingTest, UnloadingWithoutTheObjectsKeepsThem)
{
    const std::string path = WriteBundle("CAB-shared", SharedBundle());
    AssetBundle* bundle = LoadAssetBundleFromFile(path);
    ASSERT_NE(bundle, nullptr);
    Object* skin = bundle->LoadAsset("skin", ClassID(Object));
    ASSERT_NE(skin, nullptr);
    const InstanceID bundleID = bundle->GetInstanceID();
    UnloadAssetBundle(*bundle, false);
    EXPECT_EQ(Object::IDToPointer(bundleID), nullptr);
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-shared"));
    EXPECT_STREQ(skin->GetName(), "Skin");

    // A new load of the same file finds the objects still alive instead of reading them again.
    ReadLog().clear();
    AssetBundle* again = LoadAssetBundleFromFile(path);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), bundleID);
    EXPECT_EQ(again->LoadAsset("skin", ClassID(Object)), skin);
    EXPECT_EQ(ReadLog(), (std::vector<std::string>{}));
    UnloadAssetBundle(*again, true);
}

TEST_F(AssetBundleLoadingTest, ScenesOfAStreamedSceneBundle)
{
    BundleFile file;
    file.bundleName = "levels";
    file.streamedScenes = true;
    file.container = {{"assets/scenes/arena.scene", 0, 0, {}}, {"assets/scenes/beach.scene", 0, 0, {}}};
    const std::string path = WriteContainer("levels.bundle", {Contained("CAB-levels", file)}, true);
    AssetBundle* bundle = LoadAssetBundleFromFile(path);
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->IsStreamedSceneAssetBundle());
    EXPECT_EQ(GetAssetBundleManager().GetScenePath("arena"), "archive:/CAB-levels/BuildPlayer-arena");
    EXPECT_EQ(GetAssetBundleManager().GetScenePath("beach"), "archive:/CAB-levels/BuildPlayer-beach");
    EXPECT_EQ(GetAssetBundleManager().GetScenePath("desert"), "");
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(GetAssetBundleManager().GetScenePath("arena"), "");
}

TEST_F(AssetBundleLoadingTest, BadBundlesAreReportedAndChangeNothing)
{
    const std::string sharedPath = WriteBundle("CAB-shared", SharedBundle());
    BundleFile plain = SharedBundle();
    plain.withBundle = false;
    const std::string plainPath = WriteBundle("CAB-plain", plain);
    const std::string garbagePath = TempPath("garbage.bin");
    WriteFileBytes(garbagePath, TestBytes(3000, 9));
    const std::string plainContainer = WriteContainer("plain.bundle", {Contained("CAB-plain", plain)}, true);
    const std::string missing = TempPath("no such bundle");

    AssetBundle* shared = LoadAssetBundleFromFile(sharedPath);
    ASSERT_NE(shared, nullptr);
    // The same files under another container name.
    const std::string twinContainer =
        WriteContainer("twin.bundle", {Contained("CAB-shared", SharedBundle())}, false);

    struct Case
    {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {missing, "The asset bundle file '" + missing + "' can't be opened."},
        {plainPath,
         "The asset bundle '" + plainPath + "' can't be loaded: its files hold no AssetBundle object."},
        {plainContainer,
         "The asset bundle '" + plainContainer + "' can't be loaded: its files hold no AssetBundle object."},
        {garbagePath,
         "The asset bundle file '" + garbagePath +
             "' can't be loaded: it is neither an Orvex web stream nor a serialized file this player reads"},
        {sharedPath,
         "The asset bundle '" + sharedPath +
             "' can't be loaded because another asset bundle with the same files ('CAB-shared') is "
             "already loaded."},
        {twinContainer,
         "The asset bundle '" + twinContainer +
             "' can't be loaded because another asset bundle with the same files ('CAB-shared') is "
             "already loaded."},
    };
    for (const Case& c : cases)
    {
        AssetBundle* bundle = reinterpret_cast<AssetBundle*>(1);
        const std::string log = CaptureLog([&] { bundle = LoadAssetBundleFromFile(c.path); });
        EXPECT_EQ(bundle, nullptr) << c.path;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 1u) << c.path;
    }
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-plain"));
    EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-plain"));
    // The bundle that was loaded is untouched.
    EXPECT_EQ(GetAssetBundleManager().FindBundle("shared"), shared);
    EXPECT_EQ(NameOf(shared->LoadAsset("skin", ClassID(Object))), "Skin");
    UnloadAssetBundle(*shared, true);
}

TEST_F(AssetBundleLoadingTest, ASecondBundleOfTheSameNameIsNotFoundByName)
{
    const std::string first = WriteBundle("CAB-shared", SharedBundle());
    BundleFile other = MainBundle();
    other.bundleName = "shared";
    const std::string second = WriteBundle("CAB-main", other);
    AssetBundle* one = LoadAssetBundleFromFile(first);
    ASSERT_NE(one, nullptr);
    AssetBundle* two = nullptr;
    const std::string log = CaptureLog([&] { two = LoadAssetBundleFromFile(second); });
    ASSERT_NE(two, nullptr);
    EXPECT_NE(
        log.find("The asset bundle '" + second +
                 "' is named 'shared' like another loaded asset bundle; dependencies on that name find the "
                 "other one."),
        std::string::npos)
        << log;
    EXPECT_EQ(GetAssetBundleManager().FindBundle("shared"), one);
    UnloadAssetBundle(*one, true);
    EXPECT_EQ(GetAssetBundleManager().FindBundle("shared"), nullptr);
    UnloadAssetBundle(*two, true);
}

TEST_F(AssetBundleLoadingTest, AStreamThatRegistersNoFilesHasNoBundle)
{
    const std::vector<uint8_t> container =
        BuildTestContainer({Contained("CAB-solo", SharedBundle())}, TestContainerOptions());
    for (bool registerFiles : {false, true})
    {
        WebStream* stream = CreateWebStream(nullptr, nullptr, 0, nullptr);
        stream->SetRegisterFiles(registerFiles);
        stream->Retain();
        FeedWebStream(*stream, container.data(), uint32_t(container.size()), true);
        WaitForWebStream(*stream);
        ASSERT_FALSE(stream->IsFailed());
        AssetBundle* bundle = nullptr;
        const std::string log = CaptureLog([&] { bundle = LoadAssetBundleFromWebStream(*stream, "memory"); });
        if (registerFiles)
        {
            ASSERT_NE(bundle, nullptr);
            EXPECT_EQ(bundle->GetWebStream(), stream);
            EXPECT_EQ(LoadAssetBundleFromWebStream(*stream, "memory"), bundle);
            UnloadAssetBundle(*bundle, true);
        }
        else
        {
            EXPECT_EQ(bundle, nullptr);
            EXPECT_NE(
                log.find("The asset bundle 'memory' can't be loaded: its files hold no AssetBundle object."),
                std::string::npos)
                << log;
            EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-solo"));
        }
        stream->Release();
        EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-solo"));
    }
}
} // namespace AssetBundleLoadingTestsFile
