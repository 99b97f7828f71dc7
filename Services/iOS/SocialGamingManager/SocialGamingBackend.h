#pragma once
// What a social-gaming back end does. Every operation runs on the main queue and answers
// later, or at once, through the reports of SocialGamingReports.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "Services/iOS/Core/NativeBackend.h"

typedef std::optional<std::vector<uint8_t>> SocialGamingData;

class SocialGamingBackend : public NativeBackend
{
public:
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void RequestImage(const std::string& objectId, uint32_t requestType, const std::string& imageUrl) = 0;
    virtual void SendScore(const std::string& leaderboardId, int64_t score) = 0;
    virtual void RequestScores(const std::string& leaderboardId, uint32_t context, uint32_t timescope,
                               bool includePlayer) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId, uint32_t context, uint32_t timescope) = 0;
    virtual void RequestAchievements() = 0;
    virtual void UnlockAchievement(const std::string& achievementId, bool forceSend) = 0;
    virtual void SetAchievementProgress(const std::string& achievementId, int32_t steps, int32_t totalSteps,
                                        bool forceSend) = 0;
    virtual void ShowAchievements() = 0;
    virtual void AcceptRequest(const std::string& requestId) = 0;
    virtual void DismissRequest(const std::string& requestId) = 0;
    virtual void SendRequest(int32_t requestType, const SocialGamingData& requestData,
                             const SocialGamingData& iconData, const std::string& description) = 0;
    virtual void GetRequests(bool queryInbox) = 0;
    virtual void ShowRequests() = 0;
    virtual void ShowQuests(const std::string& questIdentifier) = 0;
    virtual void LoadQuests() = 0;
    virtual void AcceptQuest(const std::string& questIdentifier) = 0;
    virtual void ClaimQuest(const std::string& questIdentifier, const std::string& milestoneId) = 0;
    virtual void SendQuestEvent(const std::string& eventIdentifier, int32_t increment) = 0;
};
