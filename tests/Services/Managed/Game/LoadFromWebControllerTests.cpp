#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>
#include "GameServicesFixture.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/LoadFromWebController.h"
#include "Services/Managed/Game/RemoteContentXml.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace servicestest
{
namespace
{
using Game::InterstitialController;
using Game::LoadFromWebController;

const char kContent[] = "<downloadable_content>\n"
                        "  <interstitialInformation>\n"
                        "    <show_after_level_value>3</show_after_level_value>\n"
                        "    <Admob>5</Admob>\n"
                        "  </interstitialInformation>\n"
                        "  <offerwallInformation>\n"
                        "    <Sponsorpay>4</Sponsorpay>\n"
                        "    <Extra>7</Extra>\n"
                        "  </offerwallInformation>\n"
                        "</downloadable_content>\n";

class LoadFromWebControllerTest : public GameServicesTest
{
protected:
    LoadFromWebController& StartLoader()
    {
        LoadFromWebController& loader = AddFlowScript<LoadFromWebController>("LoadFromWebController");
        loader.Init();
        LoadFromWebController::StartLoadInformationFromWeb(LoadFromWebController::DownloadableContent);
        return loader;
    }
    // Game time in small steps, waiting a little real time for the loopback answers.
    void WaitWithNetwork(double seconds)
    {
        for (int step = 0; step < static_cast<int>(seconds * 5.0 + 0.5); ++step)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Wait(0.2);
        }
    }
    bool Logged(const std::string& start)
    {
        for (const std::string& line : TakeLog())
            mLog.push_back(line);
        return std::any_of(mLog.begin(), mLog.end(),
            [&](const std::string& line) { return line.find(start) != std::string::npos; });
    }
    // Keeps the game running (a frame clock step at a time) until the condition holds or
    // ten seconds of real time pass: a loaded machine may answer the loopback slowly.
    template <typename Condition> bool RunUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // One whole step of the frame clock: less runs no frame, and the answer that
            // arrived is never picked up.
            Wait(0.2);
        }
        return true;
    }
    std::vector<std::string> mLog;
};

TEST_F(LoadFromWebControllerTest, TheDownloadedValuesApplyAboutThreeSecondsOfGameTimeAfterStart)
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Response file;
    file.body = kContent;
    // Later than the steps that start the download: the answer is picked up while waiting.
    file.headDelayMilliseconds = 100;
    server.Route("/soccer/ios/qrt_downloadableContent2.xml", file);
    ASSERT_TRUE(server.Start());
    UseSettings({{"content.server", server.GetURL("")}, {"content.allow.http", "true"}});
    StartController();
    StartLoader();
    WaitWithNetwork(2.5);
    EXPECT_EQ(InterstitialController::showAfterLevelValue, 2);
    EXPECT_EQ(server.GetRequestCount(), 0u);
    WaitWithNetwork(1.5);
    ASSERT_TRUE(RunUntil([] { return InterstitialController::showAfterLevelValue == 3; }));
    EXPECT_EQ(server.GetRequestCount(), 1u);
    const kvinternal::SettingsMap interstitials =
        kvutil::InterstitialManager::Instance()->GetBackendData("DefaultInterstitial");
    ASSERT_NE(interstitials.Find("Admob.weight"), nullptr);
    EXPECT_EQ(*interstitials.Find("Admob.weight"), "5");
    // Both controllers started; the remote weights other than the two built-in ones stay.
    ASSERT_TRUE(static_cast<bool>(InterstitialController::instance));
    ASSERT_TRUE(static_cast<bool>(Game::VirtualCurrencyController::instance));
    const kvinternal::SettingsMap walls = kvutil::VirtualCurrencyManager::Instance()->GetBackendData("DefaultVirtualCurrency");
    ASSERT_NE(walls.Find("Sponsorpay.weight"), nullptr);
    ASSERT_NE(walls.Find("Extra.weight"), nullptr);
    EXPECT_EQ(*walls.Find("Sponsorpay.weight"), "1");
    EXPECT_EQ(*walls.Find("Extra.weight"), "7");
}

TEST_F(LoadFromWebControllerTest, WithTheServerDownTheErrorIsLoggedAndTheBuiltInValueStays)
{
    std::string url;
    {
        LoopbackHttpServer gone;
        ASSERT_TRUE(gone.Start());
        url = gone.GetURL("");
    }
    UseSettings({{"content.server", url}, {"content.allow.http", "true"}});
    StartController();
    StartLoader();
    WaitWithNetwork(4.0);
    EXPECT_TRUE(RunUntil([&] { return Logged("There was an error downloading the contentXml. Error is: "); }));
    EXPECT_EQ(InterstitialController::showAfterLevelValue, 2);
    EXPECT_FALSE(static_cast<bool>(InterstitialController::instance));
}

TEST_F(LoadFromWebControllerTest, PlainHttpNeedsItsSettingAndUnknownCallsAreDropped)
{
    UseSettings({{"content.server", "http://content.test"}});
    EXPECT_EQ(LoadFromWebController::ContentXmlUrl(), "");
    UseSettings({{"content.server", "https://content.test/"}});
    EXPECT_EQ(LoadFromWebController::ContentXmlUrl(), "https://content.test/soccer/ios/qrt_downloadableContent2.xml");
    UseSettings({});
    StartController();
    StartLoader();
    LoadFromWebController::StartLoadInformationFromWeb(1);
    Wait(3.5);
    // Without a server there is nothing to fetch, which the log says without an error.
    EXPECT_TRUE(Logged("No content server is set: the built-in content values stay"));
    EXPECT_FALSE(Logged("There was an error downloading the contentXml."));
}

TEST_F(LoadFromWebControllerTest, AServerOfAnotherSchemeIsAnError)
{
    UseSettings({{"content.server", "ftp://content.test"}});
    StartController();
    StartLoader();
    LoadFromWebController::StartLoadInformationFromWeb(1);
    Wait(3.5);
    EXPECT_TRUE(Logged("There was an error downloading the contentXml. Error is: the content server is not an https address"));
}

TEST_F(LoadFromWebControllerTest, AFaultStopsTheReadingWhereItLies)
{
    struct Case
    {
        const char* text;
        int32_t showAfter;
        bool interstitialHandedOn;
        bool offerwallHandedOn;
    };
    const Case cases[] = {
        {"<downloadable_content><interstitialInformation><show_after_level_value>4</show_after_level_value>"
         "<Admob>x</Admob></interstitialInformation></downloadable_content>",
         4, false, false},
        {"<downloadable_content><interstitialInformation><A>1</A></interstitialInformation>"
         "<offerwallInformation><B>1</B><B>2</B></offerwallInformation></downloadable_content>",
         2, true, false},
        {"<downloadable_content><interstitialInformation><show_after_level_value>5</show_after_level_value>"
         "<show_after_level_value>6</show_after_level_value></interstitialInformation></downloadable_content>",
         6, true, false},
        {"<downloadable_content><offerwallInformation><B>1</B></offerwallInformation></downloadable_content>", 2,
         false, false},
        {"<downloadable_content><interstitialInformation/><offerwallInformation/></downloadable_content>", 2, true,
         true},
        {"not xml <", 2, false, false},
    };
    for (const Case& test : cases)
    {
        const Game::RemoteContent content = Game::ReadRemoteContent(test.text);
        EXPECT_EQ(content.showAfterLevelValue.value_or(2), test.showAfter) << test.text;
        EXPECT_EQ(content.interstitialComplete, test.interstitialHandedOn) << test.text;
        EXPECT_EQ(content.hasOfferwallSection && content.offerwallComplete, test.offerwallHandedOn) << test.text;
    }
    const Game::RemoteContent full = Game::ReadRemoteContent(kContent);
    EXPECT_EQ(full.interstitialWeights, (Game::RemoteContent::Weights{{"Admob", 5}}));
    EXPECT_EQ(full.offerwallWeights, (Game::RemoteContent::Weights{{"Sponsorpay", 4}, {"Extra", 7}}));
}
} // namespace
} // namespace servicestest
