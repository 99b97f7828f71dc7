// Asset bundles downloaded by the engine's web download from a server on 127.0.0.1: the
// containers are built here, with the serialized-file writer's bundle files inside.
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleLoading.h"
#include "Runtime/Serialize/AssetBundleManager.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/WebStream/WebStream.h"
#include "Runtime/iOS/iPhoneWWW.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"
#include "tests/TestSupport/WebStreamTestContainer.h"
#include "tests/Runtime/iOS/MainQueueTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace iPhoneWWWAssetBundleTestsFile
{
using namespace bundletest;
using Orvex::GameObject;

namespace
{
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> bytes(GetFileLength(path.c_str()));
    if (bytes.empty() || !ReadFromFile(path.c_str(), bytes.data(), 0, uint32_t(bytes.size())))
        bytes.clear();
    return bytes;
}

std::string NameOf(const Object* object)
{
    return object != nullptr ? object->GetName() : "(none)";
}

class iPhoneWWWAssetBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterBundleTestClasses();
        CreatePersistentManager();
        ReadLog().clear();
        ASSERT_TRUE(m_Server.Start());
        RegisterIPhoneWWW();
    }
    void TearDown() override
    {
        for (WWW* www : m_Downloads)
            www->Release();
        GetHttpMainQueue().RunPending();
        DestroyPersistentManager();
    }

    void Serve(const std::string& path, const std::vector<uint8_t>& body)
    {
        LoopbackHttpServer::Response response;
        response.body.assign(body.begin(), body.end());
        // Several arrivals, the first one shorter than the container header.
        response.pieceSize = 1000;
        m_Server.Route(path, response);
    }
    static std::vector<uint8_t> Container(const std::vector<TestContainedFile>& files, bool compressed)
    {
        TestContainerOptions options;
        options.compressed = compressed;
        return BuildTestContainer(files, options);
    }
    // A finished download of the path, whose web stream (if any) the frame update found done.
    WWW* Download(const std::string& path)
    {
        WWW* www = WWW::Create(m_Server.GetURL(path).c_str(), nullptr, -1, WWWHeaders());
        EXPECT_NE(www, nullptr);
        if (www == nullptr)
            return nullptr;
        m_Downloads.push_back(www);
        EXPECT_TRUE(RunMainQueueUntil([www] { return www->IsDone() && www->IsDoneDownloading(); })) << path;
        return www;
    }
    void Forget(WWW* www)
    {
        m_Downloads.erase(std::find(m_Downloads.begin(), m_Downloads.end(), www));
        www->Release();
        GetHttpMainQueue().RunPending();
    }

    LoopbackHttpServer m_Server;
    std::vector<WWW*> m_Downloads;
};
} // namespace

TEST_F(iPhoneWWWAssetBundle, DownloadedBundlesLoadTheirObjectsByNameAndTypeDependenciesFirst)
{
    const std::vector<uint8_t> resource = TestBytes(40000, 6);
    Serve("/shared.bundle", Container({{"CAB-shared", WriteBundleFile(SharedBundle())}}, true));
    Serve("/main.bundle",
          Container({{"CAB-main", WriteBundleFile(MainBundle())}, {"CAB-main.resS", resource}}, false));

    WWW* sharedDownload = Download("/shared.bundle");
    ASSERT_NE(sharedDownload, nullptr);
    AssetBundle* shared = sharedDownload->GetAssetBundle();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(sharedDownload->GetAssetBundle(), shared);
    EXPECT_EQ(shared->GetWebStream(), sharedDownload->GetWebStream());
    EXPECT_EQ(GetAssetBundleManager().FindBundle("shared"), shared);

    WWW* mainDownload = Download("/main.bundle");
    ASSERT_NE(mainDownload, nullptr);
    // The frame updates registered the finished files while the download went on.
    EXPECT_TRUE(GetPersistentManager()->IsStreamLoaded("CAB-main"));
    AssetBundle* main = mainDownload->GetAssetBundle();
    ASSERT_NE(main, nullptr);
    EXPECT_STREQ(main->GetAssetBundleName(), "main");
    EXPECT_EQ(GetAssetBundleFileNames(*main), (std::vector<std::string>{"CAB-main"}));
    EXPECT_EQ(ReadAll("archive:/CAB-main.resS"), resource);
    EXPECT_TRUE(IsFileCreated("mem:/CAB-main/CAB-main"));

    // By name and type: the script first, the object, then its slice, the objects of the
    // dependency first.
    Object* player = main->LoadAsset("Player", ClassID(GameObject));
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ(player->GetName(), "Player");
    ASSERT_NE(static_cast<GameObject*>(player)->GetTransformPtr(), nullptr);
    // The script, the material and the meshes are the script host's and the graphics
    // library's own classes here, which record nothing: they are in memory, loaded with the slice.
    std::vector<std::string> expectedReads;
    const std::pair<const char*, int> reads[] = {
        {"Skin", ClassID(Material)}, {"SkinMesh", ClassID(Mesh)}, {"Boots", ClassID(Mesh)}};
    for (const auto& read : reads)
        if (IsRecordingClass(read.second))
            expectedReads.push_back(read.first);
    EXPECT_EQ(ReadLog(), expectedReads);
    dynamic_array<Object*> materials(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(Material), &materials, false);
    EXPECT_TRUE(std::any_of(materials.begin(), materials.end(),
                            [](Object* material) { return std::string(material->GetName()) == "Skin"; }));
    bool scriptLoaded = false;
    for (const auto& entry : main->GetPreloadTable())
    {
        const Object* loaded = Object::IDToPointer(entry.GetInstanceID());
        if (loaded != nullptr && loaded->GetClassID() == ClassID(MonoScript))
            scriptLoaded = std::string(loaded->GetName()) == "PlayerScript";
    }
    EXPECT_TRUE(scriptLoaded);
    EXPECT_EQ(shared->LoadAsset("skin", ClassID(Material)), main->GetPreloadTable()[3].Get());
    EXPECT_EQ(NameOf(main->LoadAsset("assets/meshes/ball.fbx", ClassID(Mesh))), "Ball");
    EXPECT_EQ(main->LoadAsset("ball", ClassID(Material)), nullptr);
    EXPECT_EQ(main->LoadAsset("Goalkeeper", ClassID(Object)), nullptr);
    std::vector<Object*> meshes;
    main->LoadAssetWithSubAssets("", ClassID(Mesh), meshes);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(NameOf(meshes[0]), "Ball");

    // Unloading with the objects; the download then has no bundle any more.
    const InstanceID playerID = player->GetInstanceID();
    UnloadAssetBundle(*main, true);
    EXPECT_EQ(Object::IDToPointer(playerID), nullptr);
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-main"));
    EXPECT_EQ(mainDownload->GetAssetBundle(), nullptr);
    EXPECT_EQ(GetAssetBundleManager().FindBundle("main"), nullptr);
    Forget(mainDownload);
    EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-main"));

    // The shared bundle keeps its stream (and its files) after its download is gone.
    WebStream* sharedStream = shared->GetWebStream();
    Forget(sharedDownload);
    EXPECT_TRUE(IsFileCreated("mem:/CAB-shared/CAB-shared"));
    EXPECT_EQ(shared->GetWebStream(), sharedStream);
    EXPECT_EQ(NameOf(shared->LoadAsset("skin", ClassID(Object))), "Skin");
    UnloadAssetBundle(*shared, true);
    EXPECT_FALSE(IsDirectoryCreated("mem:/CAB-shared"));
    EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 0u);

    // Every request carried the engine's version header.
    for (const LoopbackHttpServer::Request& request : m_Server.GetRequests())
    {
        const std::string* version = request.FindHeader("X-Orvex-Version");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(*version, "5.1.0p1");
    }
}

TEST_F(iPhoneWWWAssetBundle, DownloadsWithoutABundleAreReported)
{
    BundleFile plain = SharedBundle();
    plain.withBundle = false;
    Serve("/plain.bundle", Container({{"CAB-plain", WriteBundleFile(plain)}}, true));
    Serve("/text.txt", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    std::vector<uint8_t> cut = Container({{"CAB-cut", TestBytes(20000, 1)}}, false);
    cut.resize(cut.size() - 100);
    Serve("/cut.bundle", cut);
    // The same files as a bundle already loaded.
    Serve("/shared.bundle", Container({{"CAB-shared", WriteBundleFile(SharedBundle())}}, false));
    Serve("/twin.bundle", Container({{"CAB-shared", WriteBundleFile(SharedBundle())}}, true));

    WWW* sharedDownload = Download("/shared.bundle");
    ASSERT_NE(sharedDownload, nullptr);
    AssetBundle* shared = sharedDownload->GetAssetBundle();
    ASSERT_NE(shared, nullptr);

    struct Case
    {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"/plain.bundle", "The asset bundle '" + m_Server.GetURL("/plain.bundle") +
                               "' can't be loaded: its files hold no AssetBundle object."},
        {"/text.txt", "The data of '" + m_Server.GetURL("/text.txt") +
                          "' is not an asset bundle (it is no Orvex web stream)."},
        {"/cut.bundle", "The asset bundle of '" + m_Server.GetURL("/cut.bundle") +
                             "' can't be loaded: Bad file length. URL: " + m_Server.GetURL("/cut.bundle")},
        {"/missing.bundle",
         "The asset bundle of '" + m_Server.GetURL("/missing.bundle") + "' can't be loaded: 404: Not Found"},
        {"/twin.bundle",
         "The asset bundle '" + m_Server.GetURL("/twin.bundle") +
             "' can't be loaded because another asset bundle with the same files ('CAB-shared') "
             "is already loaded."},
    };
    for (const Case& c : cases)
    {
        WWW* www = Download(c.path);
        ASSERT_NE(www, nullptr);
        AssetBundle* bundle = reinterpret_cast<AssetBundle*>(1);
        const std::string log = CaptureLog([&] { bundle = www->GetAssetBundle(); });
        EXPECT_EQ(bundle, nullptr) << c.path;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.path << "\n" << log;
        EXPECT_EQ(GetAssetBundleManager().GetBundleCount(), 1u) << c.path;
        Forget(www);
    }
    EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded("CAB-plain"));
    EXPECT_EQ(GetAssetBundleManager().FindBundle("shared"), shared);
    EXPECT_EQ(NameOf(shared->LoadAsset("skin", ClassID(Object))), "Skin");
    UnloadAssetBundle(*shared, true);
}

TEST_F(iPhoneWWWAssetBundle, ABundleIsNotHandedOutBeforeItsDownloadIsDone)
{
    LoopbackHttpServer::Response slow;
    const std::vector<uint8_t> body = Container({{"CAB-slow", WriteBundleFile(SharedBundle())}}, true);
    slow.body.assign(body.begin(), body.end());
    slow.headDelayMilliseconds = 300;
    m_Server.Route("/slow.bundle", slow);
    WWW* www = WWW::Create(m_Server.GetURL("/slow.bundle").c_str(), nullptr, -1, WWWHeaders());
    ASSERT_NE(www, nullptr);
    m_Downloads.push_back(www);
    AssetBundle* early = reinterpret_cast<AssetBundle*>(1);
    const std::string log = CaptureLog([&] { early = www->GetAssetBundle(); });
    EXPECT_EQ(early, nullptr);
    EXPECT_NE(log.find("The asset bundle of '" + m_Server.GetURL("/slow.bundle") +
                       "' can't be loaded before its download is done."),
              std::string::npos)
        << log;
    // Asked again once the download is done, the bundle is there.
    ASSERT_TRUE(RunMainQueueUntil([www] { return www->IsDone(); }));
    AssetBundle* bundle = www->GetAssetBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(NameOf(bundle->LoadAsset("skin", ClassID(Object))), "Skin");
    UnloadAssetBundle(*bundle, true);
}
} // namespace iPhoneWWWAssetBundleTestsFile
