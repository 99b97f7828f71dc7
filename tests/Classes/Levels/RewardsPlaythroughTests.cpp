// The shipped rewards play-through (levels 1 to 3 from the first scene) on a run whose
// services reach loopback servers through the build's settings: the content server's file
// starts the virtual-currency controller of the boot scene, its rewards-server check is
// answered "25@T1" until that stamp is claimed, and the 25 coins land in the save once, with
// their stamp, before the claim is sent. No account identifier reaches the log.
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include "tests/Classes/ShippedDataRun.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace RewardsPlaythroughTestsFile
{
namespace
{
using namespace shipped;

const char kContentXml[] = "<downloadable_content>"
                           "<interstitialInformation><show_after_level_value>3</show_after_level_value>"
                           "<Admob>5</Admob></interstitialInformation>"
                           "<offerwallInformation><SuperSonic>3</SuperSonic><Sponsorpay>1</Sponsorpay>"
                           "</offerwallInformation></downloadable_content>";
// Of the forms the settings take: 8 lower-case hexadecimal digits.
const char kApplicationKey[] = "5e1f0c2a";

LoopbackHttpServer::Response Text(const std::string& type, const std::string& body)
{
    LoopbackHttpServer::Response response;
    response.headers = {{"Content-Type", type}};
    response.body = body;
    return response;
}

// The value of a query parameter of a request target, "" without it.
std::string QueryValue(const std::string& target, const std::string& name)
{
    std::smatch match;
    if (std::regex_search(target, match, std::regex("[?&]" + name + "=([^&]*)")))
        return match[1];
    return std::string();
}

class RewardsPlaythrough : public ShippedDataRun
{
protected:
    void TearDown() override
    {
        unsetenv("ORVEX_SERVICE_SETTINGS");
        ShippedDataRun::TearDown();
    }

    void WriteSettings(const LoopbackHttpServer& server)
    {
        const std::string path = m_Root + "/services.txt";
        std::ofstream(path, std::ios::binary) << "content.server = " << server.GetURL("") << "\n"
                                              << "content.allow.http = true\n"
                                              << "supersonic.application.identifier = " << kApplicationKey << "\n"
                                              << "supersonic.rewards.server = " << server.GetURL("") << "\n"
                                              << "supersonic.rewards.allow.http = true\n"
                                              << "rewardedvideo.offerwall.init = success\n";
        setenv("ORVEX_SERVICE_SETTINGS", path.c_str(), 1);
    }
};

TEST_F(RewardsPlaythrough, TheRemoteContentStartsTheCurrencyAndTheServersCoinsAreSavedOnceBeforeTheClaim)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    server.Route("/soccer/ios/qrt_downloadableContent2.xml", Text("text/xml", kContentXml));
    std::atomic<bool> claimed{false};
    std::mutex saveAtClaimLock;
    std::string saveAtClaim;
    server.Route("/check.php", [&](const LoopbackHttpServer::Request&) {
        return Text("text/html", claimed ? "0@T2" : "25@T1");
    });
    server.Route("/claim.php", [&](const LoopbackHttpServer::Request&) {
        {
            std::lock_guard<std::mutex> lock(saveAtClaimLock);
            saveAtClaim = SavedData();
        }
        claimed = true;
        return Text("text/html", "OK");
    });
    WriteSettings(server);
    Build();

    const std::string taps = ReadText(ContentFolder() + "/Playthroughs/rewards.txt");
    // The log, the save and the servers' requests are what is checked: no pictures, and a
    // screen of a quarter of the small size (the levels end alike at both), since drawing is
    // most of the run's time.
    ASSERT_TRUE(RunPlayer(taps, "-size 128x96 -frames 12000", 900));
    EXPECT_NE(std::string::npos, m_Output.find("the recorded input ends")) << m_Output;

    // Each level won, with the coins it picked up.
    int levelCoins = 0;
    for (int level = 1; level <= 3; ++level)
    {
        const std::string name = "Level 1-" + std::to_string(level) + ": ";
        EXPECT_NE(std::string::npos, m_Output.find(name + "FINISH")) << m_Output;
        std::smatch match;
        ASSERT_TRUE(std::regex_search(m_Output, match, std::regex(name + "time [0-9.]+, [0-9] cups, ([0-9]+) coins")))
            << m_Output;
        levelCoins += std::stoi(match[1]);
    }

    // One content download; the currency's checks name the installation's user and the game.
    EXPECT_EQ(1u, server.GetRequestsTo("/soccer/ios/qrt_downloadableContent2.xml").size());
    const std::vector<LoopbackHttpServer::Request> checks = server.GetRequestsTo("/check.php");
    ASSERT_FALSE(checks.empty()) << m_Output;
    const std::string user = QueryValue(checks.front().target, "user");
    ASSERT_FALSE(user.empty()) << checks.front().target;
    EXPECT_EQ("/check.php?user=" + user + "&app=pitchvane", checks.front().target);
    EXPECT_NE(std::string::npos, m_Output.find("VirtualCurrencyBackendSuperSonic(SuperSonic): requestCurrencyUpdate()"))
        << m_Output;

    // Claimed once, and only once the save held the coins with their stamp.
    const std::vector<LoopbackHttpServer::Request> claims = server.GetRequestsTo("/claim.php");
    ASSERT_EQ(1u, claims.size()) << m_Output;
    EXPECT_EQ("/claim.php?user=" + user + "&app=pitchvane&issued=T1", claims.front().target);
    {
        std::lock_guard<std::mutex> lock(saveAtClaimLock);
        EXPECT_NE(std::string::npos, saveAtClaim.find("issued=\"T1\"")) << saveAtClaim;
    }

    // The level coins and the server's 25, credited once.
    const std::string save = SavedData();
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(save, coins, std::regex("coins=\"(-?[0-9]+)\""))) << save;
    EXPECT_EQ(levelCoins + 25, std::stoi(coins[1])) << save;
    EXPECT_NE(std::string::npos, save.find("issued=\"T1\"")) << save;

    // Account identifiers stay out of the log.
    EXPECT_EQ(std::string::npos, m_Output.find(kApplicationKey)) << m_Output;
    EXPECT_EQ(std::string::npos, m_Output.find(user)) << m_Output;
}

} // namespace
} // namespace RewardsPlaythroughTestsFile
