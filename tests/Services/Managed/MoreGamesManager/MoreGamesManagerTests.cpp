#include <gtest/gtest.h>
#include <filesystem>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"
#include "Services/iOS/MoreGamesManager/MoreGamesManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"
#include "Services/iOS/MoreGamesManager/MoreGamesThread.h"
#include "tests/Services/iOS/MoreGamesManager/MoreGamesZip.h"
#include "tests/TestSupport/FileContents.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace servicestest
{
namespace
{
using kvutil::MoreGamesManager;

class Listener : public kvutil::MoreGamesManagerDelegate
{
public:
    void OnPlayButtonClicked(const std::string& moduleIdentifier) override { heard.push_back(moduleIdentifier); }
    std::vector<std::string> heard;
};

// The manager with the game's generated configuration ("MyMoreGames" of type "moregames"),
// over a documents folder of the test's own that holds no page.
class MoreGamesManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        std::filesystem::create_directories(folder + "/Documents");
        MoreGamesFiles::SetDocumentsFolderOverride(folder + "/Documents");
        kvutil::PluginRegistry::Startup();
    }
    void TearDown() override
    {
        ManagedServicesTest::TearDown();
        MoreGamesFiles::SetDocumentsFolderOverride(std::string());
    }
};

TEST_F(MoreGamesManagerTest, TheGamesModuleAnswersOneDisplayWithOnePlayButtonAtTheNextDrain)
{
    MoreGamesManager& manager = *MoreGamesManager::Instance();
    EXPECT_EQ(manager.GetConfiguredModuleType("MyMoreGames"), "moregames");
    auto listener = std::make_shared<Listener>();
    manager.AddDelegate(listener);
    manager.Init();
    EXPECT_EQ(manager.GetModuleType("MyMoreGames"), "moregames");
    manager.DisplayMoreGames("MyMoreGames");
    EXPECT_TRUE(listener->heard.empty());
    DrainMainQueue();
    Frame();
    Frame();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"MyMoreGames"});
}

TEST_F(MoreGamesManagerTest, TheDummyContinuesAtOnceForEachDelegateInOrder)
{
    MoreGamesManager& manager = *MoreGamesManager::Instance();
    manager.CreateModule("Elsewhere", "no-such-type");
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    manager.AddDelegate(first);
    manager.AddDelegate(second);
    manager.Init();
    EXPECT_EQ(manager.GetModuleType("Elsewhere"), "dummy");
    manager.DisplayMoreGames("Elsewhere");
    Frame();
    Frame();
    EXPECT_EQ(first->heard, std::vector<std::string>{"Elsewhere"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"Elsewhere"});
}

TEST_F(MoreGamesManagerTest, DisplaysThatCannotBeServedAnswerNothing)
{
    MoreGamesManager& manager = *MoreGamesManager::Instance();
    auto listener = std::make_shared<Listener>();
    manager.AddDelegate(listener);
    manager.DisplayMoreGames("MyMoreGames");
    manager.Init();
    manager.DisplayMoreGames("NoSuchModule");
    // Only the play-button message is an answer.
    manager.OnNativeMessageReceived(1, "MyMoreGames", {}, {});
    DrainMainQueue();
    Frame();
    Frame();
    EXPECT_TRUE(listener->heard.empty());
    manager.OnNativeMessageReceived(MoreGamesManager::CALLBACK_ON_PLAY_BUTTON_CLICKED, "MyMoreGames", {}, {});
    EXPECT_EQ(listener->heard, std::vector<std::string>{"MyMoreGames"});
}

TEST_F(MoreGamesManagerTest, ConnectorsConfigureTheNativeManagerOnceAndAreCounted)
{
    MoreGamesManager& manager = *MoreGamesManager::Instance();
    manager.Init();
    const int32_t receiver = manager.GetReceiverId();
    EXPECT_EQ(GetNativeMoreGamesManager().GetReceiver(), receiver);
    EXPECT_EQ(kvinternal::MoreGamesConnectorObjC::sConnectorCount, 1);
    {
        kvinternal::MoreGamesConnectorObjC second("Second", "moregames", "MoreGamesBackendRichMoreGames");
        EXPECT_EQ(kvinternal::MoreGamesConnectorObjC::sConnectorCount, 2);
        // A second configuration would have emptied the native module table.
        EXPECT_NE(GetNativeMoreGamesManager().Find("MyMoreGames"), nullptr);
        second.Dispose();
    }
    MoreGamesManager::DestroyInstance();
    EXPECT_EQ(kvinternal::MoreGamesConnectorObjC::sConnectorCount, 0);
}

TEST_F(MoreGamesManagerTest, TheManagerAndItsBackEndRegisterTheirPlugins)
{
    bool manager = false;
    bool backend = false;
    for (const kvutil::PluginDescriptor& plugin : kvutil::PluginRegistry::GetRegisteredPlugins())
    {
        if (plugin.Name == "MoreGamesManager")
            manager = plugin.Version == "2.0.0" && plugin.DisclaimerMacro.empty();
        if (plugin.Name == "MoreGamesBackend-RichMoreGames")
            backend = plugin.Version == "2.0.0" && plugin.DisclaimerMacro.empty();
    }
    EXPECT_TRUE(manager);
    EXPECT_TRUE(backend);
}
// The build's settings reach the native back end through the generated configuration: it
// downloads from the named server, where plain http is allowed for the loopback server.
TEST_F(MoreGamesManagerTest, TheBuildSettingsNameTheServerThePageComesFrom)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    const std::string package = MakeZip({{"index.html", "<p>games</p>"}}, folder + "/zips");
    const std::string md5 = MoreGamesPackageMd5(reinterpret_cast<const uint8_t*>(package.data()), package.size());
    LoopbackHttpServer::Response checksum;
    checksum.body = md5 + "\n";
    server.Route("/ios.md5", checksum);
    LoopbackHttpServer::Response zip;
    zip.body = package;
    server.Route("/ios.zip", zip);
    const std::map<std::string, std::string> settings{{"moregames.server", server.GetURL("/")},
                                                      {"moregames.allow.http", "true"}};
    kvinternal::SetBuildSettings(&settings);

    MoreGamesManager& manager = *MoreGamesManager::Instance();
    auto listener = std::make_shared<Listener>();
    manager.AddDelegate(listener);
    manager.Init();
    manager.DisplayMoreGames("MyMoreGames");
    DrainMainQueue();
    MoreGamesThread::WaitUntilIdle();
    Frame();
    Frame();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"MyMoreGames"});
    EXPECT_EQ(ReadFileContents(folder + "/Documents/mg/index.html"), "<p>games</p>");
    std::string stored;
    EXPECT_TRUE(GetStandardUserDefaults().GetString("mg_md5", &stored));
    EXPECT_EQ(stored, md5);
    EXPECT_EQ(server.GetRequestsTo("/ios.zip").size(), 1u);
}
} // namespace
} // namespace servicestest
