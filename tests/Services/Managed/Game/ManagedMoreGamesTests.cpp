#include <gtest/gtest.h>
#include <memory>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "Services/Managed/Game/BackendInit.h"
#include "Services/Managed/Game/ManagedMoreGames.h"
#include "Services/Managed/Game/MoreGamesLink.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"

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

TEST_F(ManagedMoreGamesTest, StartUpWithoutAPageGivesExactlyOnePlayButton)
{
    Game::GameController& controller = StartController();
    BackendInit::Init(controller);
    kvutil::MoreGamesManager& manager = *kvutil::MoreGamesManager::Instance();
    EXPECT_TRUE(manager.GetIsInitialized());
    EXPECT_EQ(manager.GetModuleType(BackendInit::kMoreGamesModule), "moregames");
    // The game controller is the first delegate; the counter hears what it hears.
    auto counter = std::make_shared<PlayButtonCounter>();
    manager.AddDelegate(counter);
    Settle(5);
    EXPECT_EQ(counter->heard, std::vector<std::string>{BackendInit::kMoreGamesModule});
    EXPECT_EQ(manager.GetDelegates(BackendInit::kMoreGamesModule).size(), 2u);
}
} // namespace
} // namespace servicestest
