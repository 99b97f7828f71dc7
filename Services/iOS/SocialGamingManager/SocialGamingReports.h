#pragma once
// The answers of social-gaming back ends: one native message each, with a fixed callback
// index, to the receiver the managed connector configured. Numbers go as decimal text,
// flags as "1" or "0".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NativeModuleManager;

NativeModuleManager& GetNativeSocialGamingManager();

struct SocialGamingScore
{
    std::string playerIdentifier;
    int64_t score = 0;
};

struct SocialGamingAchievement
{
    std::string achievementIdentifier;
    int32_t currentProgress = 0;
    bool isUnlocked = false;
};

struct SocialGamingRequest
{
    std::string requestIdentifier;
    std::string sender;
    std::string receiver;
    uint32_t requestType = 0;
    std::optional<std::vector<uint8_t>> requestData;
    bool isConsumed = false;
};

struct SocialGamingQuest
{
    std::string questIdentifier;
    std::string name;
    std::string description;
    std::string milestoneId;
    int64_t currentProgress = 0;
    int64_t totalProgress = 0;
    std::string iconImageUrl;
    std::string bannerImageUrl;
    uint64_t startTimestamp = 0;
    uint64_t endTimestamp = 0;
    int32_t state = 0;
    std::optional<std::vector<uint8_t>> rewardData;
};

namespace SocialGamingReports
{
void FireOnLogin(const std::string& moduleId, const std::string& playerIdentifier);
void FireOnLoginFailed(const std::string& moduleId);
void FireOnLogout(const std::string& moduleId);
void FireOnCreatePlayer(const std::string& moduleId, const std::string& playerIdentifier,
                        const std::string& playerName, const std::string& avatar);
void FireOnImageLoaded(const std::string& moduleId, const std::string& objectIdentifier, uint32_t requestType,
                       const std::optional<std::vector<uint8_t>>& image);
void FireOnSocialGamingUIClosed(const std::string& moduleId);
void FireOnScoreSubmitted(const std::string& moduleId, const std::string& leaderboardId, int64_t score);
void FireOnFailedToSubmitScore(const std::string& moduleId, const std::string& leaderboardId, int64_t score);
void FireOnScoresReceived(const std::string& moduleId, const std::string& leaderboardId,
                          const std::vector<SocialGamingScore>& scores);
void FireOnFailedToReceiveScores(const std::string& moduleId, const std::string& leaderboardId);
void FireOnAchievementsReceived(const std::string& moduleId, const std::vector<SocialGamingAchievement>& achievements);
void FireOnFailedToReceiveAchievements(const std::string& moduleId);
void FireOnAchievementUnlocked(const std::string& moduleId, const std::string& achievementId);
void FireOnAchievementSubmitted(const std::string& moduleId, const std::string& achievementId);
void FireOnFailedToSubmitAchievement(const std::string& moduleId, const std::string& achievementId);
// The request's announcement (index 15), which precedes any message naming it.
void FireOnCreateNativeRequest(const std::string& moduleId, const SocialGamingRequest& request);
void FireOnRequestSent(const std::string& moduleId);
void FireOnFailedToSendRequest(const std::string& moduleId, bool userCancelled);
void FireOnRequestAccepted(const std::string& moduleId, const std::string& requestId);
void FireOnFailedToAcceptRequest(const std::string& moduleId, const std::string& requestId);
void FireOnRequestDismissed(const std::string& moduleId, const std::string& requestId);
void FireOnFailedToDismissRequest(const std::string& moduleId, const std::string& requestId);
void FireOnReceivedRequests(const std::string& moduleId, const std::vector<SocialGamingRequest>& requests);
void FireOnFailedToReceiveRequests(const std::string& moduleId);
void FireOnRequestReceived(const std::string& moduleId, const SocialGamingRequest& request);
void FireOnRequestRemoved(const std::string& moduleId, const std::string& requestId);
void FireOnRequestsSelected(const std::string& moduleId, const std::vector<SocialGamingRequest>& requests,
                            bool pending);
void FireOnQuestAccepted(const std::string& moduleId, const std::string& questId);
void FireOnFailedToAcceptQuest(const std::string& moduleId, const std::string& questId);
void FireOnQuestClaimed(const std::string& moduleId, const std::string& questId);
void FireOnFailedToClaimQuest(const std::string& moduleId, const std::string& questId, const std::string& milestoneId);
void FireOnQuestReceived(const std::string& moduleId, const SocialGamingQuest& quest);
void FireOnQuestsLoaded(const std::string& moduleId);
void FireOnFailedToLoadQuests(const std::string& moduleId);
void FireOnQuestCompleted(const std::string& moduleId, const std::string& questId, const std::string& second);
} // namespace SocialGamingReports
