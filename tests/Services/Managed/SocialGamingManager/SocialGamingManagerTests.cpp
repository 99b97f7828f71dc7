#include <gtest/gtest.h>
#include <map>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/SocialGamingManager/SocialGamingBackend.h"
#include "Services/iOS/SocialGamingManager/SocialGamingBackendGameCenter.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"

namespace servicestest
{
namespace
{
using kvinternal::MakeArguments;
using kvutil::SocialGamingManager;
typedef SocialGamingManager M;

const char* const kModule = "SocialGamingModule";

// A platform stand-in: signed in as P1 "Al", leaderboard L holds P1 100 and P2 50.
class StandInBackend : public SocialGamingBackend
{
public:
    explicit StandInBackend(std::string module)
        : m_Module(std::move(module))
    {
    }
    void Login() override
    {
        calls.push_back("login");
        SocialGamingReports::FireOnCreatePlayer(m_Module, "P1", "Al", "GC");
        SocialGamingReports::FireOnLogin(m_Module, "P1");
    }
    void Logout() override
    {
        calls.push_back("logout");
        SocialGamingReports::FireOnLogout(m_Module);
    }
    void RequestImage(const std::string&, uint32_t, const std::string&) override { calls.push_back("image"); }
    void SendScore(const std::string& leaderboard, int64_t score) override
    {
        calls.push_back("score:" + leaderboard + ":" + std::to_string(score));
    }
    void RequestScores(const std::string& leaderboard, uint32_t context, uint32_t timescope, bool player) override
    {
        calls.push_back("scores:" + leaderboard + ":" + std::to_string(context) + ":" + std::to_string(timescope) +
                        ":" + (player ? "1" : "0"));
        SocialGamingReports::FireOnCreatePlayer(m_Module, "P2", "Bo", "GC");
        SocialGamingReports::FireOnScoresReceived(m_Module, leaderboard, {{"P1", 100}, {"P2", 50}});
    }
    void ShowLeaderboard(const std::string&, uint32_t, uint32_t) override { calls.push_back("board"); }
    void RequestAchievements() override { calls.push_back("achievements"); }
    void UnlockAchievement(const std::string& id, bool force) override
    {
        calls.push_back("unlock:" + id + (force ? ":1" : ":0"));
    }
    void SetAchievementProgress(const std::string& id, int32_t steps, int32_t total, bool force) override
    {
        calls.push_back("progress:" + id + ":" + std::to_string(steps) + "/" + std::to_string(total) +
                        (force ? ":1" : ":0"));
    }
    void ShowAchievements() override { calls.push_back("showAchievements"); }
    void AcceptRequest(const std::string& id) override { calls.push_back("accept:" + id); }
    void DismissRequest(const std::string& id) override { calls.push_back("dismiss:" + id); }
    void SendRequest(int32_t type, const SocialGamingData& data, const SocialGamingData& icon,
                     const std::string& text) override
    {
        calls.push_back("send:" + std::to_string(type) + ":" + (data ? std::to_string(data->size()) : "none") + ":" +
                        (icon ? std::to_string(icon->size()) : "none") + ":" + text);
    }
    void GetRequests(bool inbox) override { calls.push_back(std::string("requests:") + (inbox ? "1" : "0")); }
    void ShowRequests() override { calls.push_back("showRequests"); }
    void ShowQuests(const std::string& id) override { calls.push_back("showQuests:" + id); }
    void LoadQuests() override { calls.push_back("loadQuests"); }
    void AcceptQuest(const std::string& id) override { calls.push_back("acceptQuest:" + id); }
    void ClaimQuest(const std::string& id, const std::string& milestone) override
    {
        calls.push_back("claim:" + id + ":" + milestone);
    }
    void SendQuestEvent(const std::string& id, int32_t increment) override
    {
        calls.push_back("questEvent:" + id + ":" + std::to_string(increment));
    }
    std::vector<std::string> calls;

private:
    std::string m_Module;
};

class Listener : public kvutil::SocialGamingManagerDelegate
{
public:
    void OnLogin(const std::string& id, const PlayerProfilePtr& player) override
    {
        events.push_back("login:" + id + ":" + player->PlayerIdentifier + ":" + player->PlayerName);
    }
    void OnLoginFailed(const std::string&) override { events.push_back("loginFailed"); }
    void OnLogout(const std::string& id) override
    {
        const PlayerProfilePtr current = M::Instance()->GetActivePlayer(id);
        events.push_back("logout:" + (current ? current->PlayerIdentifier : std::string("none")));
    }
    void OnScoresReceived(const std::string&, const std::string& board, const kvutil::ScoreList& list) override
    {
        std::string text = "scores:" + board;
        for (const ScoreEntry& entry : list)
            text += ":" + entry.Player->PlayerName + "=" + std::to_string(entry.Score);
        events.push_back(text);
    }
    void OnAchievementsReceived(const std::string&, const kvutil::AchievementList& list) override
    {
        std::string text = "achievements";
        for (const Achievement& entry : list)
            text += ":" + entry.AchievementIdentifier + "=" + std::to_string(entry.Progress) +
                    (entry.IsUnlocked ? "U" : "L");
        events.push_back(text);
    }
    void OnReceivedRequests(const std::string&, const kvutil::RequestList& list) override
    {
        std::string text = "received";
        for (const RequestPtr& request : list)
            text += ":" + (request ? request->RequestIdentifier : std::string("null"));
        events.push_back(text);
    }
    void OnRequestsSelected(const std::string&, const kvutil::RequestList& list) override
    {
        events.push_back("selected:" + std::to_string(list.size()));
    }
    void OnRequestRemoved(const std::string&, const RequestPtr& request) override
    {
        events.push_back("removed:" + (request ? request->RequestIdentifier : std::string("null")));
    }
    void OnQuestClaimed(const std::string&, const QuestPtr& quest) override
    {
        events.push_back("claimed:" + quest->QuestIdentifier);
    }
    void OnSocialGamingUIClosed(const std::string&) override { events.push_back("closed"); }
    std::vector<std::string> events;
};

class SocialGamingManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        // The shipping back ends are registered on first lookup: first, so the stand-in stays.
        RegisterBuiltInBackendFactories();
        RegisterBackendFactory("SocialGamingBackendGameCenter",
                               [this](const std::string& module, const BackendData* data) {
                                   settings = data != nullptr ? *data : BackendData();
                                   backend = std::make_shared<StandInBackend>(module);
                                   return backend;
                               });
        kvutil::PluginRegistry::Startup();
        listener = std::make_shared<Listener>();
    }
    void TearDown() override
    {
        backend.reset();
        // The shipping back end takes its name back for later tests.
        RegisterBackendFactory("SocialGamingBackendGameCenter", &SocialGamingBackendGameCenter::Create);
        ManagedServicesTest::TearDown();
    }
    M& Manager() { return *M::Instance(); }
    void Init()
    {
        Manager().Init();
        Manager().AddDelegate(listener, kModule);
        Settle();
    }
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            DrainMainQueue();
            Frame();
        }
    }
    void Message(int32_t index, std::initializer_list<std::string> arguments,
                 const kvinternal::MessageData& data = std::nullopt)
    {
        Manager().OnNativeMessageReceived(index, kModule, MakeArguments(arguments), data);
    }
    std::shared_ptr<StandInBackend> backend;
    BackendData settings;
    std::shared_ptr<Listener> listener;
};

TEST_F(SocialGamingManagerTest, SignsInAndReceivesNamedScoresThroughTheNativeBackEnd)
{
    Init();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(Manager().GetModuleType(kModule), "gamecenter");
    EXPECT_EQ(settings.at("gamecenter.debug.logs"), "false");
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
    Manager().Login();
    Settle();
    ASSERT_NE(Manager().GetActivePlayer(), nullptr);
    EXPECT_EQ(Manager().GetActivePlayer()->PlayerName, "Al");
    EXPECT_EQ(Manager().GetActivePlayer()->AvatarUrl, "GC");
    Manager().RequestScores("L", LeaderboardContext::FRIENDS, LeaderboardTimescope::WEEK, true);
    Settle();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"login:SocialGamingModule:P1:Al", "scores:L:Al=100:Bo=50"}));
    Manager().Logout();
    Settle();
    EXPECT_EQ(listener->events.back(), "logout:P1");
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"login", "scores:L:1:1:1", "logout"}));
}

TEST_F(SocialGamingManagerTest, EveryOperationReachesTheBackEndWithItsArguments)
{
    Init();
    Message(M::CALLBACK_FIRE_ON_QUEST_RECEIVED, {"Q", "n", "d", "m7", "1", "2", "i", "b", "3", "4", "2"});
    Manager().SendScore("L", -1);
    Manager().ShowLeaderboard("L", LeaderboardContext::GLOBAL, LeaderboardTimescope::DAY);
    Manager().RequestAchievements();
    Manager().UnlockAchievement("A", true);
    Manager().SetAchievementProgress("A", 1, 2, false);
    Manager().ShowAchievements();
    Manager().ShowRequests();
    Manager().SendRequest(RequestType::GIFT, std::nullopt, std::vector<uint8_t>{1, 2, 3}, "hi");
    Manager().SendRequest(RequestType::WISH, std::vector<uint8_t>{}, std::nullopt, "");
    Manager().LoadRequests(true);
    Manager().AcceptRequest("R");
    Manager().DismissRequest("R");
    Manager().ShowQuests();
    Manager().ShowQuest("Q");
    Manager().LoadQuests();
    Manager().AcceptQuest("Q");
    Manager().ClaimQuest("Q");
    Manager().ClaimQuest("unknown");
    Manager().SendQuestEvent("E", 3);
    // Another module identifier reaches nothing.
    Manager().SendScore("L", 5, "Elsewhere");
    Settle();
    EXPECT_EQ(backend->calls,
              (std::vector<std::string>{"score:L:-1", "board", "achievements", "unlock:A:1", "progress:A:1/2:0",
                                        "showAchievements", "showRequests", "send:1:none:3:hi", "send:2:none:none:",
                                        "requests:1", "accept:R", "dismiss:R", "showQuests:", "showQuests:Q",
                                        "loadQuests", "acceptQuest:Q", "claim:Q:m7", "questEvent:E:3"}));
}

TEST_F(SocialGamingManagerTest, AnUnknownBackEndClassFallsBackToTheSilentDummy)
{
    UnregisterBackendFactory("SocialGamingBackendGameCenter");
    Init();
    EXPECT_EQ(Manager().GetModuleType(kModule), "dummy");
    Manager().Login();
    Manager().RequestScores("L", LeaderboardContext::GLOBAL, LeaderboardTimescope::COMPLETE, false);
    Settle();
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
}

TEST_F(SocialGamingManagerTest, OperationsBeforeInitialisationDoNothing)
{
    Manager().Login(kModule);
    EXPECT_EQ(Manager().GetActivePlayer(kModule), nullptr);
    EXPECT_TRUE(Manager().GetQuests(kModule).empty());
    Init();
    EXPECT_TRUE(backend->calls.empty());
    EXPECT_TRUE(Manager().GetQuests("Elsewhere").empty());
}

TEST_F(SocialGamingManagerTest, RecordsReadFromMessagesAsTheyCame)
{
    Init();
    Message(M::CALLBACK_FIRE_ON_CREATE_PLAYER, {"P1", "Al", "GC"});
    Message(M::CALLBACK_FIRE_ON_CREATE_PLAYER, {"P1", "Renamed", "x"});
    Message(M::CALLBACK_FIRE_ON_CREATE_PLAYER, {"P2", "Bo", "GC"});
    Message(M::CALLBACK_FIRE_ON_SCORES_RECEIVED, {"L", "P1", "-1", "ghost", "oops", "P2", "2147483653"});
    Message(M::CALLBACK_FIRE_ON_SCORES_RECEIVED, {"M", "ghost", "1"});
    Message(M::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED, {"A", "99", "2", "B", "100", "1"});
    Manager().OnNativeMessageReceived(M::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED, kModule, std::nullopt, std::nullopt);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"scores:L:Al=-1:Bo=2147483653", "scores:M",
                                                          "achievements:A=99L:B=100U", "achievements"}));
}

TEST_F(SocialGamingManagerTest, AMessageCutShortOrBadlyWrittenRaisesAndDeliversNothing)
{
    Init();
    Message(M::CALLBACK_FIRE_ON_CREATE_PLAYER, {"P1", "Al", "GC"});
    EXPECT_THROW(Message(M::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED, {"A", "50"}), IndexOutOfRangeException);
    EXPECT_THROW(Message(M::CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED, {"A", "50", "yes"}), FormatException);
    EXPECT_THROW(Message(M::CALLBACK_FIRE_ON_SCORES_RECEIVED, {"L", "P1"}), IndexOutOfRangeException);
    EXPECT_THROW(Message(M::CALLBACK_FIRE_ON_SCORES_RECEIVED, {"L", "P1", "9223372036854775808"}),
                 OverflowException);
    EXPECT_THROW(Manager().OnNativeMessageReceived(M::CALLBACK_FIRE_ON_LOGIN, kModule, std::nullopt, std::nullopt),
                 NullReferenceException);
    EXPECT_TRUE(listener->events.empty());
}

TEST_F(SocialGamingManagerTest, IgnoredIndicesChangeNothing)
{
    Init();
    for (int32_t index : {4, -1, 35, 1000})
        Message(index, {"P1", "Al", "GC"});
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(Manager().GetPlayer("P1"), nullptr);
}

TEST_F(SocialGamingManagerTest, LoginNeedsAnAnnouncedPlayerAndFailureSignsOut)
{
    Init();
    Message(M::CALLBACK_FIRE_ON_LOGIN, {"P9"});
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
    Message(M::CALLBACK_FIRE_ON_CREATE_PLAYER, {"P9", "Ny", "GC"});
    Message(M::CALLBACK_FIRE_ON_LOGIN, {"P9"});
    EXPECT_EQ(Manager().GetActivePlayer(), Manager().GetPlayer("P9"));
    Message(M::CALLBACK_FIRE_ON_LOGIN_FAILED, {});
    EXPECT_EQ(Manager().GetActivePlayer(), nullptr);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"login:SocialGamingModule:P9:Ny", "loginFailed"}));
}

TEST_F(SocialGamingManagerTest, RequestsAreCachedOnceAndOnlyTheirConsumedFlagChanges)
{
    Init();
    Message(M::CALLBACK_FIRE_ON_CREATE_PLAYER, {"P1", "Al", "GC"});
    Message(M::CALLBACK_FIRE_ON_CREATE_NATIVE_REQUEST, {"R1", "P1", "nobody", "7", "0"}, std::vector<uint8_t>{9, 8});
    Message(M::CALLBACK_FIRE_ON_CREATE_NATIVE_REQUEST, {"R1", "other", "P1", "1", "1"}, std::vector<uint8_t>{1});
    const RequestPtr request = Manager().GetRequest("R1");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->IsConsumed);
    EXPECT_EQ(request->Sender, Manager().GetPlayer("P1"));
    EXPECT_EQ(request->Receiver, nullptr);
    EXPECT_EQ(static_cast<int32_t>(request->Type), 7);
    EXPECT_EQ(request->Data, (std::vector<uint8_t>{9, 8}));
    Message(M::CALLBACK_FIRE_ON_RECEIVED_REQUESTS, {"R1", "R2"});
    Message(M::CALLBACK_FIRE_ON_REQUESTS_SELECTED, {"1", "R1"});
    EXPECT_EQ(Manager().GetPendingRequests().size(), 1u);
    Message(M::CALLBACK_FIRE_ON_REQUESTS_SELECTED, {"0", "R1", "R2"});
    EXPECT_EQ(Manager().GetPendingRequests().size(), 1u);
    Message(M::CALLBACK_FIRE_ON_REQUEST_REMOVED, {"R1"});
    EXPECT_NE(Manager().GetRequest("R1"), nullptr);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"received:R1:null", "selected:2", "removed:R1"}));
}

TEST_F(SocialGamingManagerTest, AQuestUpdatedInPlaceKeepsItsPicturesAndTimes)
{
    Init();
    Message(M::CALLBACK_FIRE_ON_QUEST_RECEIVED,
            {"Q", "n", "d", "m1", "1", "10", "icon", "banner", "18446744073709551615", "20", "2"});
    const QuestPtr held = Manager().GetQuests().at(0);
    Message(M::CALLBACK_FIRE_ON_QUEST_RECEIVED, {"Q", "n2", "d2", "m2", "5", "11", "x", "y", "0", "0", "9"},
            std::vector<uint8_t>{4});
    EXPECT_EQ(held->QuestName, "n2");
    EXPECT_EQ(held->MilestoneIdentifier, "m2");
    EXPECT_EQ(held->CurrentProgress, 5);
    EXPECT_EQ(static_cast<int32_t>(held->QuestState), 9);
    EXPECT_EQ(held->RewardData, (std::vector<uint8_t>{4}));
    EXPECT_EQ(held->IconImageUrl, "icon");
    EXPECT_EQ(held->BannerImageUrl, "banner");
    EXPECT_EQ(held->StartTimestamp, 18446744073709551615ull);
    EXPECT_EQ(held->EndTimeStame, 20u);
    Message(M::CALLBACK_FIRE_ON_QUEST_CLAIMED, {"Q"});
    Message(M::CALLBACK_FIRE_ON_QUEST_CLAIMED, {"unknown"});
    EXPECT_EQ(listener->events, (std::vector<std::string>{"claimed:Q"}));
}

TEST_F(SocialGamingManagerTest, ThePlatformBackEndIsRegisteredForThisManagerOnly)
{
    bool listed = false;
    for (const kvutil::PluginDescriptor& plugin : kvutil::PluginRegistry::GetRegisteredPlugins())
        if (plugin.Name == "SocialGamingBackend-Gamecenter")
            listed = plugin.Version == "2.0.0";
    EXPECT_TRUE(listed);
    ASSERT_NE(kvutil::PluginRegistry::GetModuleTemplates(std::type_index(typeid(M))), nullptr);
    EXPECT_TRUE(kvutil::PluginRegistry::GetModuleTemplates(std::type_index(typeid(M)))->Contains("gamecenter"));
    const kvutil::ModuleTemplates* analytics =
        kvutil::PluginRegistry::GetModuleTemplates(std::type_index(typeid(kvutil::AnalyticsManager)));
    EXPECT_TRUE(analytics == nullptr || !analytics->Contains("gamecenter"));
}
} // namespace
} // namespace servicestest
