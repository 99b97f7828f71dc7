#pragma once
// The social-gaming back end on the platform game service: sign-in of the local player, the
// player's photo, and score and achievement work through its two helpers. The service has
// no requests or quests: those operations answer with their failure at once.
#include <map>
#include <memory>
#include <string>
#include "Platform/GameService/GameServiceRecords.h"
#include "Services/iOS/Core/BackendData.h"
#include "Services/iOS/SocialGamingManager/SocialGamingBackend.h"

class AchievementHelper;
class ScoreHelper;

class SocialGamingBackendGameCenter : public SocialGamingBackend,
                                      public std::enable_shared_from_this<SocialGamingBackendGameCenter>
{
public:
    static std::shared_ptr<NativeBackend> Create(const std::string& moduleIdentifier, const BackendData* data);
    SocialGamingBackendGameCenter(std::string moduleIdentifier, const BackendData* data);

    void Setup() override;
    void Dispose() override;
    bool isAuthenticated() const;
    const std::string& moduleIdentifier() const { return mModuleIdentifier; }

    void Login() override;
    void Logout() override;
    void RequestImage(const std::string& objectId, uint32_t requestType, const std::string& imageUrl) override;
    void SendScore(const std::string& leaderboardId, int64_t score) override;
    void RequestScores(const std::string& leaderboardId, uint32_t context, uint32_t timescope,
                       bool includePlayer) override;
    void ShowLeaderboard(const std::string& leaderboardId, uint32_t context, uint32_t timescope) override;
    void RequestAchievements() override;
    void UnlockAchievement(const std::string& achievementId, bool forceSend) override;
    void SetAchievementProgress(const std::string& achievementId, int32_t steps, int32_t totalSteps,
                                bool forceSend) override;
    void ShowAchievements() override;
    void AcceptRequest(const std::string& requestId) override;
    void DismissRequest(const std::string& requestId) override;
    void SendRequest(int32_t requestType, const SocialGamingData& requestData, const SocialGamingData& iconData,
                     const std::string& description) override;
    void GetRequests(bool queryInbox) override;
    void ShowRequests() override;
    void ShowQuests(const std::string& questIdentifier) override;
    void LoadQuests() override;
    void AcceptQuest(const std::string& questIdentifier) override;
    void ClaimQuest(const std::string& questIdentifier, const std::string& milestoneId) override;
    void SendQuestEvent(const std::string& eventIdentifier, int32_t increment) override;

private:
    void DebugHeader(const char* operation) const;
    void SignedIn();

    std::string mModuleIdentifier;
    bool mEnableDebugLogs = true;
    bool mDisposed = false;
    std::shared_ptr<AchievementHelper> mAchievementHelper;
    std::shared_ptr<ScoreHelper> mScoreHelper;
    std::map<std::string, GameServicePlayer> mKnownPlayers;
};
