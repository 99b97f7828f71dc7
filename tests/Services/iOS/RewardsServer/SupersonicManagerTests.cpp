#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/RewardsServer/RewardsServerReply.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace servicestest
{
namespace
{
// The rewards server as its maker runs it: each check answers the scripted replies in turn,
// then the last one again.
class RewardsServer
{
public:
    RewardsServer()
    {
        server.Route("/check.php", [this](const LoopbackHttpServer::Request&) {
            std::unique_lock<std::mutex> guard(lock);
            released.wait(guard, [this] { return !held; });
            LoopbackHttpServer::Response response = replies.front();
            if (replies.size() > 1)
                replies.pop_front();
            return response;
        });
        server.Route("/claim.php", LoopbackHttpServer::Response{});
        server.Start();
    }
    ~RewardsServer() { Release(); }
    void Answer(const std::string& body, const std::string& type = "text/html", int status = 200)
    {
        LoopbackHttpServer::Response response;
        response.status = status;
        response.headers = {{"Content-Type", type}};
        response.body = body;
        std::lock_guard<std::mutex> guard(lock);
        replies.push_back(response);
    }
    void AnswerOnly(const std::string& body, const std::string& type = "text/html", int status = 200)
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            replies.clear();
        }
        Answer(body, type, status);
    }
    // While held, checks reach the server but get no answer: a test can act during a check.
    void Hold()
    {
        std::lock_guard<std::mutex> guard(lock);
        held = true;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> guard(lock);
            held = false;
        }
        released.notify_all();
    }
    size_t Checks() const { return server.GetRequestsTo("/check.php").size(); }
    std::vector<std::string> Claims() const
    {
        std::vector<std::string> targets;
        for (const auto& request : server.GetRequestsTo("/claim.php"))
            targets.push_back(request.target);
        return targets;
    }
    LoopbackHttpServer server;
    std::mutex lock;
    std::condition_variable released;
    bool held = false;
    std::deque<LoopbackHttpServer::Response> replies;
};

const int32_t kReceiver = 11;

class RewardsServerTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        VirtualCurrencyManager_configure(kReceiver);
        InterstitialManager_configure(kReceiver + 1);
        user = FrameworkWrapper::GetUniqueInstallationID();
    }
    void CreatePurse(const std::string& name = "pitchvane")
    {
        FrameworkWrapper_initDictionary();
        FrameworkWrapper_insertInDictionary("supersonic.application.identifier", "1a2b3c4d");
        FrameworkWrapper_insertInDictionary("supersonic.application.name", name.c_str());
        FrameworkWrapper_insertInDictionary("supersonic.rewards.server", rewards.server.GetURL("").c_str());
        FrameworkWrapper_insertInDictionary("supersonic.rewards.allow.http", "true");
        ASSERT_TRUE(VirtualCurrencyManager_createModule("SuperSonic", "VirtualCurrencyBackendSupersonic"));
        VirtualCurrencyManager_initModule("SuperSonic");
        DrainMainQueue();
        RewardedVideoAgent::SharedInstance().GetOfferWallDelegate()->OfferWallInitSuccess();
    }
    // Waits for the answer of the check in flight (real I/O on the loopback server).
    void AwaitCheck()
    {
        DrainMainQueue();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (SupersonicManager::sharedInstance().IsCheckInFlight() && std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            DrainMainQueue();
        }
        ASSERT_FALSE(SupersonicManager::sharedInstance().IsCheckInFlight());
    }
    void AwaitClaims(size_t count)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (rewards.Claims().size() < count && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Advance(double seconds)
    {
        SetClock(clockNow + seconds);
        DrainMainQueue();
        AwaitCheck();
    }
    std::vector<std::string> Credits()
    {
        DrainMainQueue();
        std::vector<std::string> credits;
        for (const ReceivedMessage& message : TakeMessages())
            if (message.receiver == kReceiver && message.method == 1)
            {
                std::string text = message.module;
                for (const std::string& argument : message.Arguments())
                    text += ":" + argument;
                credits.push_back(text);
            }
        return credits;
    }
    RewardsServer rewards;
    std::string user;
};

TEST_F(RewardsServerTest, ACreditCarriesItsStampAndIsClaimedOnlyOnceConfirmed)
{
    CreatePurse();
    rewards.Answer("25@T1");
    VirtualCurrencyManager_requestCurrencyUpdate("SuperSonic");
    AwaitCheck();
    ASSERT_EQ(rewards.Checks(), 1u);
    EXPECT_EQ(rewards.server.GetRequestsTo("/check.php")[0].target, "/check.php?user=" + user + "&app=pitchvane");
    EXPECT_EQ(Credits(), (std::vector<std::string>{"SuperSonic:25:T1"}));
    EXPECT_TRUE(rewards.Claims().empty());
    VirtualCurrencyManager_confirmCurrencyUpdate("T1");
    DrainMainQueue();
    AwaitClaims(1);
    EXPECT_EQ(rewards.Claims(), (std::vector<std::string>{"/claim.php?user=" + user + "&app=pitchvane&issued=T1"}));
}

TEST_F(RewardsServerTest, ReadableAnswersSpaceTheChecksAlongTheBackOff)
{
    CreatePurse();
    rewards.Answer("25@T1");
    rewards.Answer("0@T2");
    VirtualCurrencyManager_requestCurrencyUpdate("SuperSonic");
    AwaitCheck();
    EXPECT_EQ(Credits().size(), 1u);
    for (double gap : {10.0, 60.0, 300.0, 600.0, 600.0})
    {
        const size_t before = rewards.Checks();
        Advance(gap - 0.5);
        EXPECT_EQ(rewards.Checks(), before) << gap;
        Advance(0.5);
        EXPECT_EQ(rewards.Checks(), before + 1) << gap;
    }
    // "0@T2" credits and claims nothing.
    EXPECT_TRUE(Credits().empty());
    EXPECT_TRUE(rewards.Claims().empty());
}

TEST_F(RewardsServerTest, UnreadableOrFailedChecksWaitAtLeastTenSecondsAndCreditNothing)
{
    CreatePurse();
    const std::vector<std::tuple<std::string, std::string, int>> answers = {
        {"1@2@3", "text/html", 200}, {"25@T1", "application/json", 200}, {"oops", "text/html", 500},
        {"25", "text/html", 200}};
    for (const auto& [body, type, status] : answers)
    {
        rewards.AnswerOnly(body, type, status);
        SupersonicManager::sharedInstance().requestCurrencyUpdate();
        AwaitCheck();
        const size_t before = rewards.Checks();
        Advance(9.5);
        EXPECT_EQ(rewards.Checks(), before) << body;
        Advance(0.5);
        EXPECT_EQ(rewards.Checks(), before + 1) << body;
        // The interval stays: again at least 10 s.
        Advance(9.5);
        EXPECT_EQ(rewards.Checks(), before + 1) << body;
    }
    EXPECT_TRUE(Credits().empty());
    EXPECT_TRUE(rewards.Claims().empty());
}

TEST_F(RewardsServerTest, RequestsDuringACheckDoNotStartAnother)
{
    CreatePurse();
    rewards.Answer("25@T1");
    SupersonicManager& poller = SupersonicManager::sharedInstance();
    // The check is held until every request has been handled, so they all come during it.
    rewards.Hold();
    poller.requestCurrencyUpdate();
    poller.requestCurrencyUpdate();
    VirtualCurrencyManager_requestCurrencyUpdate("SuperSonic");
    DrainMainQueue();
    EXPECT_TRUE(poller.IsCheckInFlight());
    rewards.Release();
    AwaitCheck();
    EXPECT_EQ(rewards.Checks(), 1u);
    EXPECT_EQ(Credits(), (std::vector<std::string>{"SuperSonic:25:T1"}));
    // The restart asked meanwhile holds: the next check follows after 10 s.
    EXPECT_EQ(poller.GetCurrencyTimeout(), 10);
}

TEST_F(RewardsServerTest, QueryValuesAreEscapedAndOutOfRangeCoinsRefused)
{
    CreatePurse("pitch vane&x=1");
    rewards.Answer("3000000000@T9");
    SupersonicManager::sharedInstance().requestCurrencyUpdate();
    AwaitCheck();
    EXPECT_EQ(rewards.server.GetRequestsTo("/check.php")[0].target,
              "/check.php?user=" + user + "&app=pitch%20vane%26x%3D1");
    EXPECT_TRUE(Credits().empty());
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "SuperSonicManager: refused a reward of 3000000000 coins, beyond the 32-bit range"),
              log.end());
    for (const std::string& line : log)
        EXPECT_EQ(line.find(user), std::string::npos) << line;
}

TEST_F(RewardsServerTest, VideoRewardsFromTheServerGoToThePurseNotToLevelTime)
{
    // The rewarded-video module registers first; the coins still reach the purse.
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("supersonic.application.identifier", "1a2b3c4d");
    FrameworkWrapper_insertInDictionary("supersonic.application.name", "pitchvane");
    ASSERT_TRUE(InterstitialManager_createModule("SuperSonicInterstitial", "InterstitialBackendSupersonic"));
    InterstitialManager_initModule("SuperSonicInterstitial");
    DrainMainQueue();
    CreatePurse();
    rewards.Answer("25@T1");
    RewardedVideoAgent::SharedInstance().GetRewardedVideoDelegate()->RewardedVideoRewarded(25);
    AwaitCheck();
    const std::vector<std::string> credits = Credits();
    EXPECT_EQ(credits, (std::vector<std::string>{"SuperSonic:25:T1"}));
}

TEST_F(RewardsServerTest, WithoutAPurseNothingIsAskedAndThePollerRestsAfterTheLastListener)
{
    SupersonicManager& poller = SupersonicManager::sharedInstance();
    poller.SetServer(rewards.server.GetURL(""), true);
    poller.requestCurrencyUpdate();
    AwaitCheck();
    EXPECT_EQ(rewards.Checks(), 0u);
    CreatePurse();
    VirtualCurrencyManager_disposeModule("SuperSonic");
    DrainMainQueue();
    EXPECT_FALSE(poller.HasPendingTimer());
    EXPECT_EQ(poller.GetCurrencyTimeout(), 0);
}

TEST_F(RewardsServerTest, PlainHttpNeedsTheSetting)
{
    SupersonicManager& poller = SupersonicManager::sharedInstance();
    poller.SetServer(rewards.server.GetURL(""), false);
    EXPECT_FALSE(poller.HasServer());
    poller.SetServer("https://rewards.test/", false);
    EXPECT_TRUE(poller.HasServer());
}

TEST(RewardsServerReplyTest, TwoPartsWithALeadingNumber)
{
    struct Row
    {
        const char* body;
        bool readable;
        int64_t coins;
        const char* issued;
    };
    const Row rows[] = {{"25@T1", true, 25, "T1"}, {"0@T2", true, 0, "T2"},     {"x@T3", true, 0, "T3"},
                        {"12abc@", true, 12, ""},  {"-4@T4", true, -4, "T4"},   {"1@2@3", false, 0, ""},
                        {"25", false, 0, ""},      {"", false, 0, ""},          {" 7@S", true, 7, "S"}};
    for (const Row& row : rows)
    {
        const std::optional<RewardsServerReply> reply = ParseRewardsServerReply(row.body);
        ASSERT_EQ(reply.has_value(), row.readable) << row.body;
        if (!reply)
            continue;
        EXPECT_EQ(reply->coins, row.coins) << row.body;
        EXPECT_EQ(reply->issued, row.issued) << row.body;
    }
}
} // namespace
} // namespace servicestest
