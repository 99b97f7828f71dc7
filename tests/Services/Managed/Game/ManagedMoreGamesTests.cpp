#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "Services/Managed/Game/BackendInit.h"
#include "Services/Managed/Game/ManagedMoreGames.h"
#include "Services/Managed/Game/MoreGamesLink.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/UserDefaults.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/iOS/MoreGamesManager/MoreGamesFiles.h"
#include "Services/iOS/MoreGamesManager/MoreGamesPackage.h"
#include "Services/iOS/MoreGamesManager/MoreGamesThread.h"
#include "tests/Services/iOS/MoreGamesManager/MoreGamesZip.h"
#include "tests/TestSupport/FileContents.h"
#include "tests/TestSupport/LoopbackHttpServer.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace servicestest
{
namespace
{
using Game::BackendInit;

class PlayButtonCounter : public kvutil::MoreGamesManagerDelegate
{
public:
    void OnPlayButtonClicked(const std::string& moduleIdentifier) override { heard.push_back(moduleIdentifier); }
    std::vector<std::string> heard;
};

// The start-up over the framework's more-games manager, as the game registers it.
class ManagedMoreGamesTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        saved = Game::MoreGamesLink::current;
        Game::MoreGamesLink::current = &Game::ManagedMoreGames::Shared();
    }
    void TearDown() override
    {
        Game::MoreGamesLink::current = saved;
        GameServicesTest::TearDown();
    }
    Game::MoreGamesLink* saved = nullptr;
};

TEST_F(ManagedMoreGamesTest, TheGameRegistersTheManagerAsItsMoreGamesLink)
{
    EXPECT_EQ(saved, &Game::ManagedMoreGames::Shared());
}

// The start-up answers exactly one play button whichever back end serves the page: the
// platform's, with no page yet, or the dummy that stands in where it is missing.
struct PlayButtonCase
{
    const char* backend;
    bool native;
};

class StartUpPlayButtonTest : public ManagedMoreGamesTest, public ::testing::WithParamInterface<PlayButtonCase>
{
protected:
    void TearDown() override
    {
        ManagedMoreGamesTest::TearDown();
        RegisterBackendFactory("MoreGamesBackendRichMoreGames", &MoreGamesBackendRichMoreGames::Create);
    }
};

TEST_P(StartUpPlayButtonTest, StartUpGivesExactlyOnePlayButton)
{
    // The built-in factories are registered on the first lookup: register them first, so
    // the removal holds when this test runs before any other.
    RegisterBuiltInBackendFactories();
    if (!GetParam().native)
        UnregisterBackendFactory("MoreGamesBackendRichMoreGames");
    Game::GameController& controller = StartController();
    BackendInit::Init(controller);
    kvutil::MoreGamesManager& manager = *kvutil::MoreGamesManager::Instance();
    EXPECT_TRUE(manager.GetIsInitialized());
    EXPECT_EQ(manager.GetModuleType(BackendInit::kMoreGamesModule), GetParam().backend);
    // The game controller is the first delegate; the counter hears what it hears.
    auto counter = std::make_shared<PlayButtonCounter>();
    manager.AddDelegate(counter);
    Settle(5);
    EXPECT_EQ(counter->heard, std::vector<std::string>{BackendInit::kMoreGamesModule});
    EXPECT_EQ(manager.GetDelegates(BackendInit::kMoreGamesModule).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StartUpPlayButtonTest,
                         ::testing::Values(PlayButtonCase{"moregames", true}, PlayButtonCase{"dummy", false}));

// The first run against a more-games server on 127.0.0.1, with the player in the "MoreGames"
// scene: the play button comes at once and the game moves on to the next scene; the page and
// its checksum are there afterwards for the next run.
class MoreGamesFirstRunTest : public ManagedMoreGamesTest
{
protected:
    void SetUp() override
    {
        ManagedMoreGamesTest::SetUp();
        scratch = TestTempFolder("ManagedMoreGames");
        std::filesystem::remove_all(scratch + "/Documents");
        std::filesystem::create_directories(scratch + "/Documents");
        MoreGamesFiles::SetDocumentsFolderOverride(scratch + "/Documents");
        savedDefaults = GetStandardUserDefaults().GetFilePath();
        GetStandardUserDefaults().Clear();
        GetStandardUserDefaults().SetFilePath(scratch + "/UserDefaults.txt");
        savedLevel = GetLoadedLevelState();
    }
    void TearDown() override
    {
        MoreGamesThread::WaitUntilIdle();
        GetLoadedLevelState() = savedLevel;
        ManagedMoreGamesTest::TearDown();
        GetStandardUserDefaults().Clear();
        GetStandardUserDefaults().SetFilePath(savedDefaults);
        MoreGamesFiles::SetDocumentsFolderOverride(std::string());
        server.Stop();
    }
    std::string scratch;
    std::string savedDefaults;
    LoadedLevelState savedLevel;
    LoopbackHttpServer server;
};

TEST_F(MoreGamesFirstRunTest, ThePlayButtonComesAtOnceTheGameLeavesMoreGamesAndThePageIsKept)
{
    ASSERT_TRUE(server.Start());
    const std::string package = MakeZip({{"index.html", "<p>games</p>"}}, scratch + "/zips");
    ASSERT_FALSE(package.empty());
    const std::string md5 = MoreGamesPackageMd5(reinterpret_cast<const uint8_t*>(package.data()), package.size());
    LoopbackHttpServer::Response checksum;
    checksum.body = md5 + "\n";
    server.Route("/ios.md5", checksum);
    LoopbackHttpServer::Response zip;
    zip.body = package;
    server.Route("/ios.zip", zip);
    UseSettings({{"moregames.server", server.GetURL("/")}, {"moregames.allow.http", "true"}});

    LoadedLevelState& state = GetLoadedLevelState();
    state.levelIndex = -1;
    state.fromBundle = true;
    state.bundleSceneName = "MoreGames";
    Game::GameController& controller = StartController();
    auto counter = std::make_shared<PlayButtonCounter>();
    TakeLog();
    BackendInit::Init(controller);
    kvutil::MoreGamesManager::Instance()->AddDelegate(counter);
    Settle(3);
    EXPECT_EQ(counter->heard, std::vector<std::string>{BackendInit::kMoreGamesModule});
    // No scene is in this test's build: the request to move on shows as the load's refusal.
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("couldn't be loaded") != std::string::npos; }),
              1);
    MoreGamesThread::WaitUntilIdle();
    Settle(3);
    EXPECT_EQ(ReadFileContents(scratch + "/Documents/mg/index.html"), "<p>games</p>");
    std::string stored;
    EXPECT_TRUE(GetStandardUserDefaults().GetString("mg_md5", &stored));
    EXPECT_EQ(stored, md5);
    EXPECT_EQ(counter->heard.size(), 1u) << "the download answers no second play button";
}
} // namespace
} // namespace servicestest
