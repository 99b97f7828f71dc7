#include <gtest/gtest.h>
#include <algorithm>
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdmob.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
const int32_t kReceiver = 7;

class InterstitialNativeTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        InterstitialManager_configure(kReceiver);
    }
    bool Create(const char* module, const char* className, const std::vector<std::pair<std::string, std::string>>& settings)
    {
        FrameworkWrapper_initDictionary();
        for (const auto& setting : settings)
            FrameworkWrapper_insertInDictionary(setting.first.c_str(), setting.second.c_str());
        const bool created = InterstitialManager_createModule(module, className);
        InterstitialManager_initModule(module);
        DrainMainQueue();
        return created;
    }
    // "<index>:<module>[:<argument>]" for every message since the last call.
    std::vector<std::string> Events()
    {
        DrainMainQueue();
        std::vector<std::string> events;
        for (const ReceivedMessage& message : TakeMessages())
        {
            EXPECT_EQ(message.receiver, kReceiver);
            std::string text = std::to_string(message.method) + ":" + message.module;
            for (const std::string& argument : message.Arguments())
                text += ":" + argument;
            events.push_back(text);
        }
        return events;
    }
    bool Logged(const std::string& line)
    {
        const std::vector<std::string> log = TakeSystemLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    void CreateAdColony(const char* module, const char* zone, bool debug = false)
    {
        ASSERT_TRUE(Create(module, "InterstitialBackendAdColony",
                           {{"adcolony.application.identifier", "app0000000000000000000"},
                            {"adcolony.zone.identifier", zone},
                            {"adcolony.debug.logs", debug ? "true" : "false"}}));
    }
};

TEST_F(InterstitialNativeTest, AnUnknownClassIsRefusedAndUnknownModulesAnswerNothing)
{
    EXPECT_FALSE(Create("M", "NoSuchBackend", {}));
    EXPECT_TRUE(Logged("Failed to create backend NoSuchBackend"));
    InterstitialManager_requestInterstitial("M");
    InterstitialManager_showInterstitial("M");
    EXPECT_FALSE(InterstitialManager_isInterstitialReady("M"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(InterstitialNativeTest, EachFireSendsItsIndexAndDecimalArgument)
{
    InterstitialEvents::FireOnInterstitialReceived("A");
    InterstitialEvents::FireOnRewardedInterstitialReceived("A", 25);
    InterstitialEvents::FireOnRewardedInterstitialFinished("A", 20);
    InterstitialEvents::FireOnFailedToReceiveInterstitial("A", 1);
    InterstitialEvents::FireOnPresentInterstitial("A");
    InterstitialEvents::FireOnInterstitialDismissed("A");
    InterstitialEvents::FireOnLeaveApplication("A");
    EXPECT_EQ(Events(), (std::vector<std::string>{"0:A", "1:A:25", "2:A:20", "3:A:1", "4:A", "5:A", "6:A"}));
}

TEST_F(InterstitialNativeTest, MobileAdsErrorsMapOntoTheManagersCodes)
{
    const std::vector<std::pair<int, int>> table = {{0, 2}, {1, 1}, {2, 0}, {3, 3}, {8, 3}, {9, 1}, {42, 3}, {-1, 3}};
    for (const auto& row : table)
        EXPECT_EQ(InterstitialBackendAdmob::mapErrorCode(row.first), row.second) << row.first;
    ASSERT_TRUE(Create("Admob", "InterstitialBackendAdmob", {{"admob.application.identifier", "0123456789abcdef"}}));
    for (int sdkError : {2, 9, 42})
    {
        InterstitialAd::NetworkAnswers().loads = false;
        InterstitialAd::NetworkAnswers().errorCode = sdkError;
        InterstitialManager_requestInterstitial("Admob");
        DrainMainQueue();
        EXPECT_EQ(InterstitialAd::FinishPendingLoads(), 1);
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"3:Admob:0", "3:Admob:1", "3:Admob:3"}));
}

TEST_F(InterstitialNativeTest, MobileAdsDeliversShowsOnceAndCarriesTheTestDevices)
{
    ASSERT_TRUE(Create("Admob", "InterstitialBackendAdmob",
                       {{"admob.application.identifier", "0123456789abcdef"}, {"admob.test.devices", "d1;d2"}}));
    InterstitialManager_requestInterstitial("Admob");
    InterstitialManager_requestInterstitial("Admob");
    DrainMainQueue();
    const auto created = InterstitialAd::GetCreated();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1]->GetLoadedRequest()->testDevices,
              (std::vector<std::string>{InterstitialBackendAdmob::kSimulatorTestDevice, "d1", "d2"}));
    // The replaced interstitial no longer reports to the back end.
    EXPECT_EQ(created[0]->GetDelegate(), nullptr);
    EXPECT_FALSE(InterstitialManager_isInterstitialReady("Admob"));
    InterstitialAd::FinishPendingLoads();
    EXPECT_TRUE(InterstitialManager_isInterstitialReady("Admob"));
    InterstitialManager_showInterstitial("Admob");
    InterstitialManager_showInterstitial("Admob");
    DrainMainQueue();
    EXPECT_TRUE(InterstitialAd::DismissPresented());
    EXPECT_EQ(Events(), (std::vector<std::string>{"0:Admob", "4:Admob", "5:Admob", "5:Admob"}));
}

TEST_F(InterstitialNativeTest, MissingAdIdentifierRefusesCreation)
{
    EXPECT_FALSE(Create("Admob", "InterstitialBackendAdmob", {}));
    EXPECT_TRUE(Logged("Failed to create backend InterstitialBackendAdmob"));
    EXPECT_TRUE(Create("Admob", "InterstitialBackendAdmob", {{"admob.application.identifier", ""}}));
}

TEST_F(InterstitialNativeTest, VideoAdsZonesAnswerPlainOrRewardedAndPlaysEndDismissed)
{
    VideoAdsLibrary::SharedInstance().SetZone("zoneRewarded00000000", VideoAdsZone{20, 3, true, "Coins"});
    CreateAdColony("Rewarded", "zoneRewarded00000000");
    CreateAdColony("Plain", "zonePlain00000000000");
    EXPECT_EQ(VideoAdsLibrary::SharedInstance().GetConfigureCount(), 1);
    // Only the first module's set-up configured the network, with the zones known then.
    EXPECT_EQ(VideoAdsLibrary::SharedInstance().GetConfiguredZones(),
              (std::vector<std::string>{"zoneRewarded00000000"}));
    InterstitialManager_showInterstitial("Plain");
    InterstitialManager_requestInterstitial("Plain");
    InterstitialManager_requestInterstitial("Rewarded");
    DrainMainQueue();
    EXPECT_TRUE(InterstitialManager_isInterstitialReady("Rewarded"));
    InterstitialManager_showInterstitial("Rewarded");
    DrainMainQueue();
    ASSERT_EQ(VideoAdsLibrary::SharedInstance().GetPlays().size(), 1u);
    VideoAdsLibrary::SharedInstance().StartPlay();
    VideoAdsLibrary::SharedInstance().FinishPlay(true);
    VideoAdsLibrary::SharedInstance().ReportReward(true, 20);
    VideoAdsLibrary::SharedInstance().ReportReward(false, 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{"5:Plain", "0:Plain", "1:Rewarded:20", "4:Rewarded", "5:Rewarded",
                                                  "2:Rewarded:20", "5:Rewarded"}));
    EXPECT_FALSE(InterstitialManager_isInterstitialReady("Rewarded"));
}

TEST_F(InterstitialNativeTest, VideoAdsRewardedZoneWithoutViewsLeftFailsNoFill)
{
    VideoAdsLibrary::SharedInstance().SetZone("zoneRewarded00000000", VideoAdsZone{20, 0, false, "Coins"});
    CreateAdColony("Rewarded", "zoneRewarded00000000");
    InterstitialManager_requestInterstitial("Rewarded");
    EXPECT_EQ(Events(), (std::vector<std::string>{"3:Rewarded:1"}));
}

TEST_F(InterstitialNativeTest, NoAccountIdentifierReachesTheLogWithDebugLinesOn)
{
    CreateAdColony("Rewarded", "zoneRewarded00000000", true);
    ASSERT_TRUE(Create("Admob", "InterstitialBackendAdmob",
                       {{"admob.application.identifier", "0123456789abcdef"}, {"admob.debug.logs", "true"}}));
    ASSERT_TRUE(Create("Video", "InterstitialBackendSupersonic",
                       {{"supersonic.application.identifier", "1a2b3c4d"},
                        {"supersonic.application.name", "pitchvane"},
                        {"supersonic.debug.logs", "true"}}));
    InterstitialManager_requestInterstitial("Rewarded");
    InterstitialManager_requestInterstitial("Admob");
    InterstitialManager_requestInterstitial("Video");
    DrainMainQueue();
    const std::string installation = FrameworkWrapper::GetUniqueInstallationID();
    for (const std::string& line : TakeSystemLog())
        for (const std::string& secret : {std::string("app0000000000000000000"), std::string("zoneRewarded00000000"),
                                          std::string("0123456789abcdef"), std::string("1a2b3c4d"), installation})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(InterstitialNativeTest, RewardedVideoAnswersARequestAfterInitialisationAndAvailability)
{
    ASSERT_TRUE(Create("Video", "InterstitialBackendSupersonic",
                       {{"supersonic.application.identifier", "1a2b3c4d"},
                        {"supersonic.use.local.callbacks", "true"}}));
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    ASSERT_EQ(agent.GetVideoInits().size(), 1u);
    InterstitialManager_requestInterstitial("Video");
    DrainMainQueue();
    EXPECT_TRUE(Events().empty());
    agent.GetRewardedVideoDelegate()->RewardedVideoInitSuccess();
    agent.GetRewardedVideoDelegate()->RewardedVideoAvailabilityChanged(true);
    agent.GetRewardedVideoDelegate()->RewardedVideoAvailabilityChanged(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"1:Video:0", "3:Video:1"}));
    agent.GetRewardedVideoDelegate()->RewardedVideoAvailabilityChanged(true);
    EXPECT_TRUE(InterstitialManager_isInterstitialReady("Video"));
    InterstitialManager_showInterstitial("Video");
    DrainMainQueue();
    EXPECT_EQ(agent.GetVideoShows(), 1);
    agent.GetRewardedVideoDelegate()->RewardedVideoOpened();
    agent.GetRewardedVideoDelegate()->RewardedVideoRewarded(0);
    agent.GetRewardedVideoDelegate()->RewardedVideoRewarded(15);
    agent.GetRewardedVideoDelegate()->RewardedVideoClosed();
    EXPECT_EQ(Events(), (std::vector<std::string>{"1:Video:0", "4:Video", "2:Video:15", "5:Video"}));
}

TEST_F(InterstitialNativeTest, RewardedVideoNeedsItsNameUnlessLocalCallbacksAreOn)
{
    EXPECT_FALSE(Create("Video", "InterstitialBackendSupersonic", {{"supersonic.application.identifier", "k"}}));
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "    Missing application name, use supersonic.application.name to set a valid name"),
              log.end());
    EXPECT_TRUE(Create("Video", "InterstitialBackendSupersonic",
                       {{"supersonic.application.identifier", "k"}, {"supersonic.use.local.callbacks", "true"}}));
}

TEST_F(InterstitialNativeTest, RewardedVideoInitialisationFailureFailsTheOpenRequestAndRetriesOnTheNext)
{
    ASSERT_TRUE(Create("Video", "InterstitialBackendSupersonic",
                       {{"supersonic.application.identifier", "k"}, {"supersonic.use.local.callbacks", "true"}}));
    RewardedVideoAgent& agent = RewardedVideoAgent::SharedInstance();
    InterstitialManager_requestInterstitial("Video");
    DrainMainQueue();
    agent.GetRewardedVideoDelegate()->RewardedVideoInitFailed(5, "down");
    EXPECT_EQ(Events(), (std::vector<std::string>{"3:Video:1"}));
    InterstitialManager_requestInterstitial("Video");
    DrainMainQueue();
    EXPECT_EQ(agent.GetVideoInits().size(), 2u);
    InterstitialManager_showInterstitial("Video");
    EXPECT_EQ(Events(), (std::vector<std::string>{"5:Video"}));
}

TEST_F(InterstitialNativeTest, AfterDisposalARequestDoesNothingEvenBeforeDisposeRan)
{
    ASSERT_TRUE(Create("Admob", "InterstitialBackendAdmob", {{"admob.application.identifier", "x"}}));
    InterstitialManager_disposeModule("Admob");
    InterstitialManager_requestInterstitial("Admob");
    DrainMainQueue();
    EXPECT_TRUE(InterstitialAd::GetCreated().empty());
}
} // namespace
} // namespace servicestest
