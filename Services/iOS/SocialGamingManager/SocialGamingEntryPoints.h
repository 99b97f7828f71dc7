#pragma once
// The native social-gaming manager's C entry points: the one declaration both halves use.
// Strings are NUL-terminated UTF-8 (null reads as empty); flags are 0 or 1.
#include <cstdint>

extern "C" {
void SocialGamingManager_configure(int32_t callbackObject);
bool SocialGamingManager_createModule(const char* moduleId, const char* moduleType);
void SocialGamingManager_initModule(const char* moduleId);
void SocialGamingManager_disposeModule(const char* moduleId);
void SocialGamingManager_login(const char* moduleId);
void SocialGamingManager_logout(const char* moduleId);
void SocialGamingManager_requestImage(const char* moduleId, const char* objectId, int32_t requestType,
                                      const char* imageUrl);
void SocialGamingManager_sendScore(const char* moduleId, const char* leaderboardId, int64_t score);
void SocialGamingManager_requestScores(const char* moduleId, const char* leaderboardId, int32_t context,
                                       int32_t timescope, int32_t includePlayer);
void SocialGamingManager_showLeaderboard(const char* moduleId, const char* leaderboardId, int32_t context,
                                         int32_t timescope);
void SocialGamingManager_requestAchievements(const char* moduleId);
void SocialGamingManager_unlockAchievement(const char* moduleId, const char* achievementId, int32_t forceSend);
void SocialGamingManager_setAchievementProgress(const char* moduleId, const char* achievementId, int32_t steps,
                                                int32_t totalSteps, int32_t forceSend);
void SocialGamingManager_showAchievements(const char* moduleId);
void SocialGamingManager_acceptRequest(const char* moduleId, const char* requestId);
void SocialGamingManager_dismissRequest(const char* moduleId, const char* requestId);
void SocialGamingManager_sendRequest(const char* moduleId, int32_t requestType, int32_t requestDataSize,
                                     const uint8_t* requestData, int32_t iconDataSize, const uint8_t* iconData,
                                     const char* description);
void SocialGamingManager_getRequests(const char* moduleId, int32_t queryInbox);
void SocialGamingManager_showRequests(const char* moduleId);
void SocialGamingManager_showQuests(const char* moduleId, const char* questIdentifier);
void SocialGamingManager_loadQuests(const char* moduleId);
void SocialGamingManager_acceptQuest(const char* moduleId, const char* questIdentifier);
void SocialGamingManager_claimQuest(const char* moduleId, const char* questIdentifier, const char* milestoneId);
void SocialGamingManager_sendQuestEvent(const char* moduleId, const char* eventIdentifier, int32_t increment);
}
