#include <gtest/gtest.h>
#include <algorithm>
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
class VirtualCurrencyNativeTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        VirtualCurrencyManager_configure(5);
    }
    bool Create(const char* module, const char* className, const std::vector<std::pair<std::string, std::string>>& settings)
    {
        FrameworkWrapper_initDictionary();
        for (const auto& setting : settings)
            FrameworkWrapper_insertInDictionary(setting.first.c_str(), setting.second.c_str());
        const bool created = VirtualCurrencyManager_createModule(module, className);
        VirtualCurrencyManager_initModule(module);
        DrainMainQueue();
        return created;
    }
    void CreateSponsorpay()
    {
        ASSERT_TRUE(Create("Sponsorpay", "VirtualCurrencyBackendSponsorpay",
                           {{"sponsorpay.application.identifier", "12345"},
                            {"sponsorpay.security.token", "0123456789abcdef0123456789abcdef"},
                            {"sponsorpay.debug.logs", "true"}}));
    }
    std::vector<std::string> Events()
    {
        DrainMainQueue();
        std::vector<std::string> events;
        for (const ReceivedMessage& message : TakeMessages())
        {
            std::string text = std::to_string(message.method) + ":" + message.module;
            for (const std::string& argument : message.Arguments())
                text += ":" + argument;
            events.push_back(text);
        }
        return events;
    }
    void Advance(double seconds)
    {
        SetClock(clockNow + seconds);
        DrainMainQueue();
    }
    // Whether a poll happens exactly gap seconds on.
    void ExpectPollAfter(double gap)
    {
        OfferWallNetwork& network = OfferWallNetwork::SharedInstance();
        const int before = network.GetFetchCount();
        Advance(gap - 0.5);
        EXPECT_EQ(network.GetFetchCount(), before) << gap;
        Advance(0.5);
        EXPECT_EQ(network.GetFetchCount(), before + 1) << gap;
    }
};

TEST_F(VirtualCurrencyNativeTest, OfferWallCoinsAreTruncatedAndPollsBackOff)
{
    CreateSponsorpay();
    OfferWallNetwork::Answer coins;
    coins.delta = 2.7;
    OfferWallNetwork::SharedInstance().QueueAnswer(coins);
    VirtualCurrencyManager_requestCurrencyUpdate("Sponsorpay");
    DrainMainQueue();
    ExpectPollAfter(10);
    EXPECT_EQ(Events(), (std::vector<std::string>{"1:Sponsorpay:2"}));
    for (double gap : {30.0, 60.0, 300.0, 600.0, 600.0})
        ExpectPollAfter(gap);
    EXPECT_TRUE(Events().empty());
}

TEST_F(VirtualCurrencyNativeTest, AFailedPollKeepsTheIntervalAndHugeDeltasAreRefused)
{
    CreateSponsorpay();
    OfferWallNetwork& network = OfferWallNetwork::SharedInstance();
    OfferWallNetwork::Answer none;
    OfferWallNetwork::Answer failure;
    failure.fails = true;
    OfferWallNetwork::Answer huge;
    huge.delta = 5e9;
    network.QueueAnswer(none);
    network.QueueAnswer(none);
    network.QueueAnswer(failure);
    network.QueueAnswer(huge);
    VirtualCurrencyManager_requestCurrencyUpdate("Sponsorpay");
    DrainMainQueue();
    ExpectPollAfter(10);
    ExpectPollAfter(30);
    ExpectPollAfter(60); // fails
    ExpectPollAfter(60); // same interval after the failure; the huge delta is refused
    EXPECT_TRUE(Events().empty());
}

TEST_F(VirtualCurrencyNativeTest, OpeningTheWallStopsPollingAndClosingRestartsItAtTenSeconds)
{
    CreateSponsorpay();
    OfferWallNetwork& network = OfferWallNetwork::SharedInstance();
    VirtualCurrencyManager_requestCurrencyUpdate("Sponsorpay");
    DrainMainQueue();
    ExpectPollAfter(10);
    VirtualCurrencyManager_requestOffers("Sponsorpay");
    DrainMainQueue();
    ASSERT_TRUE(network.IsOfferWallOpen());
    const int polls = network.GetFetchCount();
    Advance(5000);
    EXPECT_EQ(network.GetFetchCount(), polls);
    ASSERT_TRUE(network.CloseOfferWall(0));
    EXPECT_EQ(Events(), (std::vector<std::string>{"0:Sponsorpay"}));
    ExpectPollAfter(10);
    // The token never reaches the log.
    for (const std::string& line : TakeSystemLog())
    {
        EXPECT_EQ(line.find("0123456789abcdef0123456789abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("12345"), std::string::npos) << line;
    }
}

TEST_F(VirtualCurrencyNativeTest, AnOfferWallLackingItsIdentifierOrTokenIsNotCreated)
{
    EXPECT_FALSE(Create("Sponsorpay", "VirtualCurrencyBackendSponsorpay", {{"sponsorpay.application.identifier", "1"}}));
    EXPECT_FALSE(Create("Sponsorpay", "VirtualCurrencyBackendSponsorpay", {{"sponsorpay.security.token", "x"}}));
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Failed to create backend VirtualCurrencyBackendSponsorpay"), 2);
    EXPECT_TRUE(OfferWallNetwork::SharedInstance().GetStarts().empty());
}

TEST_F(VirtualCurrencyNativeTest, TheVideoNetworksWallWaitsForItsInitialisationAndAlwaysReportsClosed)
{
    ASSERT_TRUE(Create("SuperSonic", "VirtualCurrencyBackendSupersonic",
                       {{"supersonic.application.identifier", "1a2b3c4d"},
                        {"supersonic.use.local.callbacks", "true"}}));
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    EXPECT_TRUE(agent.GetUseClientSideCallbacks());
    VirtualCurrencyManager_requestOffers("SuperSonic");
    DrainMainQueue();
    EXPECT_EQ(agent.GetOfferWallShows(), 0);
    agent.GetOfferWallDelegate()->OfferWallInitSuccess();
    EXPECT_EQ(agent.GetOfferWallShows(), 1);
    agent.GetOfferWallDelegate()->OfferWallShowFailed(3, "no offers");
    EXPECT_TRUE(agent.GetOfferWallDelegate()->OfferWallCreditReceived(0, 10, false));
    EXPECT_TRUE(agent.GetOfferWallDelegate()->OfferWallCreditReceived(7, 17, false));
    agent.GetOfferWallDelegate()->OfferWallClosed();
    EXPECT_EQ(Events(), (std::vector<std::string>{"0:SuperSonic", "1:SuperSonic:0", "1:SuperSonic:7", "0:SuperSonic"}));
    VirtualCurrencyManager_requestCurrencyUpdate("SuperSonic");
    DrainMainQueue();
    EXPECT_EQ(agent.GetCreditRequests(), 1);
}

TEST_F(VirtualCurrencyNativeTest, AFailedInitialisationClosesTheWaitingWallAndTheNextRequestRetries)
{
    ASSERT_TRUE(Create("SuperSonic", "VirtualCurrencyBackendSupersonic",
                       {{"supersonic.application.identifier", "k"}, {"supersonic.application.name", "pitchvane"}}));
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    VirtualCurrencyManager_requestOffers("SuperSonic");
    DrainMainQueue();
    agent.GetOfferWallDelegate()->OfferWallInitFailed(1, "down");
    EXPECT_EQ(Events(), (std::vector<std::string>{"0:SuperSonic"}));
    VirtualCurrencyManager_requestOffers("SuperSonic");
    DrainMainQueue();
    EXPECT_EQ(agent.GetOfferWallInits().size(), 2u);
    // Without local callbacks the network's credits are declined: the rewards server pays.
    EXPECT_FALSE(agent.GetOfferWallDelegate()->OfferWallCreditReceived(5, 5, false));
    EXPECT_TRUE(Events().empty());
}

TEST_F(VirtualCurrencyNativeTest, TheVideoNetworksWallNeedsItsNameUnlessLocalCallbacksAreOn)
{
    EXPECT_FALSE(Create("SuperSonic", "VirtualCurrencyBackendSupersonic", {{"supersonic.application.identifier", "k"}}));
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Failed to create backend VirtualCurrencyBackendSupersonic"), log.end());
    VirtualCurrencyManager_requestOffers("SuperSonic");
    EXPECT_TRUE(Events().empty());
}

// The stand-in's own answer to the start, as the player's settings give it: the back end
// then serves requests made right after its creation.
TEST_F(VirtualCurrencyNativeTest, TheStandInsStartAnswerServesTheFirstRequests)
{
    struct Case
    {
        RewardedVideoAgent::InitAnswer answer;
        int shows;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {RewardedVideoAgent::InitAnswer::None, 0, {}},
        {RewardedVideoAgent::InitAnswer::Success, 1, {}},
        {RewardedVideoAgent::InitAnswer::Failure, 0, {"0:SuperSonic"}},
    };
    for (const Case& c : cases)
    {
        NativeServicesTest::TearDown();
        SetUp();
        RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
        agent.SetOfferWallInitAnswer(c.answer);
        ASSERT_TRUE(Create("SuperSonic", "VirtualCurrencyBackendSupersonic",
                           {{"supersonic.application.identifier", "1a2b3c4d"},
                            {"supersonic.use.local.callbacks", "true"}}));
        VirtualCurrencyManager_requestCurrencyUpdate("SuperSonic");
        VirtualCurrencyManager_requestOffers("SuperSonic");
        DrainMainQueue();
        EXPECT_EQ(agent.GetCreditRequests(), c.answer == RewardedVideoAgent::InitAnswer::Success ? 1 : 0);
        EXPECT_EQ(agent.GetOfferWallShows(), c.shows);
        EXPECT_EQ(Events(), c.events);
    }
}
} // namespace
} // namespace servicestest
