#pragma once
// The connectors of social-gaming modules: the caches of one module, the native connector
// that calls the native manager's entry points, and the dummy that does nothing.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/AbstractBackendConnector.h"
#include "Services/Managed/Core/OrderedMap.h"
#include "Services/Managed/SocialGamingManager/SocialGamingRecords.h"

namespace kvinternal
{
class SocialGamingConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;

    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void RequestImage(const std::string& objectIdentifier, int32_t requestType, const std::string& imageUrl) = 0;
    virtual void SendScore(const std::string& leaderboardIdentifier, int64_t score) = 0;
    virtual void RequestScores(const std::string& leaderboardIdentifier, int32_t context, int32_t timescope,
                               bool includePlayer) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardIdentifier, int32_t context, int32_t timescope) = 0;
    virtual void RequestAchievements() = 0;
    virtual void UnlockAchievement(const std::string& achievementIdentifier, bool forceSend) = 0;
    virtual void SetAchievementProgress(const std::string& achievementIdentifier, int32_t steps, int32_t totalSteps,
                                        bool forceSend) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowRequests() = 0;
    virtual void SendRequest(int32_t requestType, const SocialGamingBytes& requestData,
                             const SocialGamingBytes& iconData, const std::string& description) = 0;
    virtual void LoadRequests(bool queryInbox) = 0;
    virtual void AcceptRequest(const std::string& requestIdentifier) = 0;
    virtual void DismissRequest(const std::string& requestIdentifier) = 0;
    // The empty identifier asks for the list of all quests.
    virtual void ShowQuests(const std::string& questIdentifier) = 0;
    virtual void LoadQuests() = 0;
    virtual void AcceptQuest(const std::string& questId) = 0;
    virtual void ClaimQuest(const std::string& questId, const std::string& milestoneId) = 0;
    virtual void SendQuestEvent(const std::string& eventId, int32_t increment) = 0;

    // Written by the manager only; they only grow.
    OrderedMap<std::string, PlayerProfilePtr> Players;
    PlayerProfilePtr CurrentPlayer;
    OrderedMap<std::string, QuestPtr> Quests;
    OrderedMap<std::string, RequestPtr> Requests;
};

class SocialGamingConnectorObjC : public SocialGamingConnector
{
public:
    SocialGamingConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                              const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;

    void Login() override;
    void Logout() override;
    void RequestImage(const std::string& objectIdentifier, int32_t requestType, const std::string& imageUrl) override;
    void SendScore(const std::string& leaderboardIdentifier, int64_t score) override;
    void RequestScores(const std::string& leaderboardIdentifier, int32_t context, int32_t timescope,
                       bool includePlayer) override;
    void ShowLeaderboard(const std::string& leaderboardIdentifier, int32_t context, int32_t timescope) override;
    void RequestAchievements() override;
    void UnlockAchievement(const std::string& achievementIdentifier, bool forceSend) override;
    void SetAchievementProgress(const std::string& achievementIdentifier, int32_t steps, int32_t totalSteps,
                                bool forceSend) override;
    void ShowAchievements() override;
    void ShowRequests() override;
    void SendRequest(int32_t requestType, const SocialGamingBytes& requestData, const SocialGamingBytes& iconData,
                     const std::string& description) override;
    void LoadRequests(bool queryInbox) override;
    void AcceptRequest(const std::string& requestIdentifier) override;
    void DismissRequest(const std::string& requestIdentifier) override;
    void ShowQuests(const std::string& questIdentifier) override;
    void LoadQuests() override;
    void AcceptQuest(const std::string& questId) override;
    void ClaimQuest(const std::string& questId, const std::string& milestoneId) override;
    void SendQuestEvent(const std::string& eventId, int32_t increment) override;

    // Live native connectors; the first one configures the native manager.
    static int32_t sConnectorCount;

private:
    static void ConfigureStaticData();
    static void DisposeStaticData();
};

// No native message ever comes from it, so no event is raised.
class SocialGamingBackendDummy : public SocialGamingConnector
{
public:
    explicit SocialGamingBackendDummy(const std::string& moduleIdentifier)
        : SocialGamingConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    void Login() override {}
    void Logout() override {}
    void RequestImage(const std::string&, int32_t, const std::string&) override {}
    void SendScore(const std::string&, int64_t) override {}
    void RequestScores(const std::string&, int32_t, int32_t, bool) override {}
    void ShowLeaderboard(const std::string&, int32_t, int32_t) override {}
    void RequestAchievements() override {}
    void UnlockAchievement(const std::string&, bool) override {}
    void SetAchievementProgress(const std::string&, int32_t, int32_t, bool) override {}
    void ShowAchievements() override {}
    void ShowRequests() override {}
    void SendRequest(int32_t, const SocialGamingBytes&, const SocialGamingBytes&, const std::string&) override {}
    void LoadRequests(bool) override {}
    void AcceptRequest(const std::string&) override {}
    void DismissRequest(const std::string&) override {}
    void ShowQuests(const std::string&) override {}
    void LoadQuests() override {}
    void AcceptQuest(const std::string&) override {}
    void ClaimQuest(const std::string&, const std::string&) override {}
    void SendQuestEvent(const std::string&, int32_t) override {}
};

// Registers module type "gamecenter": the platform game service behind a native connector.
class SocialGamingBackendGamecenter
{
public:
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);
};
} // namespace kvinternal
