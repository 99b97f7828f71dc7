#include <gtest/gtest.h>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "ScriptAPI/Debug.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace servicestest
{
namespace
{
using Game::GameController;
using Game::VirtualCurrencyController;

class VirtualCurrencyControllerTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        server.Route("/check.php", [this](const LoopbackHttpServer::Request&) {
            std::lock_guard<std::mutex> guard(lock);
            LoopbackHttpServer::Response response;
            response.headers = {{"Content-Type", "text/html"}};
            response.body = reply;
            return response;
        });
        server.Route("/claim.php", LoopbackHttpServer::Response{});
        ASSERT_TRUE(server.Start());
        UseSettings({{"supersonic.rewards.server", server.GetURL("")}, {"supersonic.rewards.allow.http", "true"}});
        user = FrameworkWrapper::GetUniqueInstallationID();
    }
    void Reply(const std::string& body)
    {
        std::lock_guard<std::mutex> guard(lock);
        reply = body;
    }
    // Starts the controller; the rewarded-video network's wall says it is ready.
    void StartCurrency()
    {
        StartController();
        GameController::InitVirtualCurrencyController();
        Settle();
        RewardedVideoAgent::SharedInstance().GetOfferWallDelegate()->OfferWallInitSuccess();
    }
    void AwaitCheck()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Settle(1);
        } while (SupersonicManager::sharedInstance().IsCheckInFlight() && std::chrono::steady_clock::now() < end);
        Settle();
    }
    void AwaitClaims(size_t count)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (server.GetRequestsTo("/claim.php").size() < count && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Settle(1);
        }
    }
    int32_t SavedCoins()
    {
        const std::string text = ReadFile(SavePath());
        const size_t at = text.find("coins=\"");
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + 7));
    }
    std::string Claim(const std::string& issued) const
    {
        return "/claim.php?user=" + user + "&app=pitchvane&issued=" + issued;
    }
    std::vector<std::string> Claims() const
    {
        std::vector<std::string> targets;
        for (const auto& request : server.GetRequestsTo("/claim.php"))
            targets.push_back(request.target);
        return targets;
    }
    LoopbackHttpServer server;
    std::mutex lock;
    std::string reply = "0@T0";
    std::string user;
};

TEST_F(VirtualCurrencyControllerTest, ServerCoinsAreSavedWithTheirStampThenClaimed)
{
    Reply("25@T1");
    StartCurrency();
    SupersonicManager::sharedInstance().requestCurrencyUpdate();
    AwaitCheck();
    ASSERT_GE(server.GetRequestsTo("/check.php").size(), 1u);
    EXPECT_EQ(server.GetRequestsTo("/check.php")[0].target, "/check.php?user=" + user + "&app=pitchvane");
    EXPECT_EQ(SavedCoins(), 25);
    EXPECT_NE(ReadFile(SavePath()).find("<rewardStamp issued=\"T1\""), std::string::npos);
    AwaitClaims(1);
    EXPECT_EQ(Claims(), (std::vector<std::string>{Claim("T1")}));
    // The server repeats the stamp (its claim was lost): claimed again, never credited again.
    Wait(10.2);
    AwaitCheck();
    AwaitClaims(2);
    EXPECT_EQ(GameController::instance->get_PlayerCoins(), 25);
    EXPECT_EQ(Claims(), (std::vector<std::string>{Claim("T1"), Claim("T1")}));
}

TEST_F(VirtualCurrencyControllerTest, ACrashBeforeTheSaveLosesNothingAndARestartCreditsOnce)
{
    Reply("25@T1");
    StartCurrency();
    // The process dies between crediting and saving: nothing reached the file, no claim.
    GameController::beforeStampedCoinSave = [] { throw std::runtime_error("killed"); };
    SupersonicManager::sharedInstance().requestCurrencyUpdate();
    AwaitCheck();
    EXPECT_NE(SavedCoins(), 25);
    EXPECT_TRUE(Claims().empty());
    // A new run reads the file again; the server still offers T1.
    Restart();
    StartCurrency();
    SupersonicManager::sharedInstance().requestCurrencyUpdate();
    AwaitCheck();
    AwaitClaims(1);
    EXPECT_EQ(SavedCoins(), 25);
    EXPECT_EQ(Claims(), (std::vector<std::string>{Claim("T1")}));
}

TEST_F(VirtualCurrencyControllerTest, ARestartAfterTheSaveButBeforeTheClaimClaimsWithoutCrediting)
{
    Reply("25@T1");
    StartCurrency();
    SupersonicManager::sharedInstance().requestCurrencyUpdate();
    AwaitCheck();
    EXPECT_EQ(SavedCoins(), 25);
    // Killed before the claim reached the server: the next run hears T1 again.
    server.Route("/claim.php", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.status = 500;
        return response;
    });
    Restart();
    StartCurrency();
    SupersonicManager::sharedInstance().requestCurrencyUpdate();
    AwaitCheck();
    EXPECT_EQ(SavedCoins(), 25);
    EXPECT_EQ(GameController::instance->get_PlayerCoins(), 25);
}

TEST_F(VirtualCurrencyControllerTest, UpdatesAddToThePurseAndRefuseWhatIsNotAPositiveAmount)
{
    StartCurrency();
    VirtualCurrencyController& controller = *VirtualCurrencyController::instance;
    controller.OnCurrencyUpdate("DefaultVirtualCurrency", 150);
    EXPECT_EQ(SavedCoins(), 150);
    const std::string before = Stamp(SavePath());
    controller.OnCurrencyUpdate("DefaultVirtualCurrency", 0);
    controller.OnCurrencyUpdate("DefaultVirtualCurrency", -40);
    controller.OnStampedCurrencyUpdate("DefaultVirtualCurrency", -40, "T5");
    EXPECT_EQ(Stamp(SavePath()), before);
    controller.OnCurrencyUpdate("DefaultVirtualCurrency", 2147483647);
    EXPECT_EQ(GameController::instance->get_PlayerCoins(), 2147483647);
}

// Starting the controller (once, however often it is asked) has the offer walls ask for the
// coins earned since the last run.
TEST_F(VirtualCurrencyControllerTest, TheStartAsksForEarnedCoinsOnce)
{
    StartController();
    GameController::InitVirtualCurrencyController();
    VirtualCurrencyController::instance->Init();
    GameController::InitVirtualCurrencyController();
    // The wall's network asks its server once the request's first wait (10 s) is over.
    Wait(11.0);
    EXPECT_EQ(OfferWallNetwork::SharedInstance().GetFetchCount(), 1);
}

TEST_F(VirtualCurrencyControllerTest, OpeningTheWallFirstStartsTheControllerAndClosingRestoresSpinnerAndSound)
{
    GameController& game = StartController();
    Game::SpinnerDisplayLoading::SetSpinnerEnabled(true);
    VirtualCurrencyController::OpenOfferwall();
    ASSERT_TRUE(static_cast<bool>(VirtualCurrencyController::instance));
    Settle();
    RewardedVideoAgent& video = RewardedVideoAgent::SharedInstance();
    OfferWallNetwork& walls = OfferWallNetwork::SharedInstance();
    video.GetOfferWallDelegate()->OfferWallInitSuccess();
    Settle();
    ASSERT_EQ(walls.GetOfferWallShows() + video.GetOfferWallShows(), 1);
    EXPECT_TRUE(game.allMuted) << "the wall mutes the game";
    if (walls.IsOfferWallOpen())
        walls.CloseOfferWall(0);
    else
        video.GetOfferWallDelegate()->OfferWallShowFailed(3, "no offers");
    Settle();
    EXPECT_FALSE(Game::SpinnerDisplayLoading::spinnerDisplayCurrentlyActive);
    EXPECT_FALSE(game.allMuted);
    // The next open goes to the other wall; a failed show there closes as well.
    Game::SpinnerDisplayLoading::SetSpinnerEnabled(true);
    VirtualCurrencyController::OpenOfferwall();
    Settle();
    if (walls.IsOfferWallOpen())
        walls.CloseOfferWall(0);
    else
        video.GetOfferWallDelegate()->OfferWallShowFailed(3, "no offers");
    Settle();
    EXPECT_EQ(walls.GetOfferWallShows(), 1);
    EXPECT_EQ(video.GetOfferWallShows(), 1);
    EXPECT_FALSE(Game::SpinnerDisplayLoading::spinnerDisplayCurrentlyActive);
}
} // namespace
} // namespace servicestest
