#pragma once
// The score and achievement work of the platform game-service back end, on the process's
// game service. Answers go through the social-gaming reports with the back end's module
// identifier; the service's answers are brought back to the main queue first, so the
// achievement cache is only touched there.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include "Platform/GameService/GameServiceRecords.h"

class ScoreHelper : public std::enable_shared_from_this<ScoreHelper>
{
public:
    static std::shared_ptr<ScoreHelper> createWithBackend(const std::string& moduleIdentifier, bool enableDebug);
    ScoreHelper(std::string moduleIdentifier, bool enableDebug);
    void dispose() {}

    void sendScore(const std::string& leaderboardId, int64_t score);
    void requestScores(const std::string& leaderboardId, uint32_t context, uint32_t timescope, bool includePlayer);
    void showLeaderboard(const std::string& leaderboardId, uint32_t context, uint32_t timescope);

private:
    void DebugHeader(const char* operation) const;
    std::string mModuleIdentifier;
    bool mEnableDebugLogs;
};

class AchievementHelper : public std::enable_shared_from_this<AchievementHelper>
{
public:
    static std::shared_ptr<AchievementHelper> createWithBackend(const std::string& moduleIdentifier, bool enableDebug);
    AchievementHelper(std::string moduleIdentifier, bool enableDebug);
    void dispose() {}

    void requestAchievements();
    void unlockAchievement(const std::string& achievementId, bool forceSend);
    void setAchievementProgress(const std::string& achievementId, int32_t steps, int32_t totalSteps, bool forceSend);
    void showAchievements();
    // Loads the player's achievements once; a failed load is tried again on the next need.
    void prepareAchievementCache(std::function<void(bool success)> completion);

private:
    void DebugHeader(const char* operation) const;
    std::string mModuleIdentifier;
    bool mEnableDebugLogs;
    // Percentages the service has accepted, by achievement identifier.
    std::optional<std::map<std::string, float>> mAchievementCache;
};
