#include "Services/iOS/SocialGamingManager/GameServiceHelpers.h"
#include <cmath>
#include <vector>
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"

namespace
{
const char* const kAvatar = "GC";

void DebugLines(bool enabled, const std::string& module, const char* operation, const std::string* error = nullptr,
                const char* errorLabel = nullptr)
{
    if (!enabled)
        return;
    SystemLog("SocialGamingBackendGameCenter(%s): %s:", module.c_str(), operation);
    if (error != nullptr)
        SystemLog("    %s: %s", errorLabel, error->c_str());
    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
}

int32_t ServiceTimeScope(uint32_t timescope)
{
    switch (timescope)
    {
    case 0: return 0;
    case 1: return 1;
    default: return 2;
    }
}
} // namespace

std::shared_ptr<ScoreHelper> ScoreHelper::createWithBackend(const std::string& moduleIdentifier, bool enableDebug)
{
    return std::make_shared<ScoreHelper>(moduleIdentifier, enableDebug);
}

ScoreHelper::ScoreHelper(std::string moduleIdentifier, bool enableDebug)
    : mModuleIdentifier(std::move(moduleIdentifier))
    , mEnableDebugLogs(enableDebug)
{
}

void ScoreHelper::DebugHeader(const char* operation) const
{
    DebugLines(mEnableDebugLogs, mModuleIdentifier, operation);
}

void ScoreHelper::sendScore(const std::string& leaderboardId, int64_t score)
{
    DebugHeader("sendScore");
    LocalGameService& service = GetLocalGameService();
    if (!service.IsAuthenticated())
    {
        SocialGamingReports::FireOnFailedToSubmitScore(mModuleIdentifier, leaderboardId, score);
        return;
    }
    std::shared_ptr<ScoreHelper> self = shared_from_this();
    service.ReportScore(leaderboardId, score, [self, leaderboardId, score](const std::string& error) {
        PostToHostMainQueue([self, leaderboardId, score, error] {
            if (!error.empty())
            {
                DebugLines(self->mEnableDebugLogs, self->mModuleIdentifier, "sendScore", &error, "Error sending score");
                SocialGamingReports::FireOnFailedToSubmitScore(self->mModuleIdentifier, leaderboardId, score);
                return;
            }
            SocialGamingReports::FireOnScoreSubmitted(self->mModuleIdentifier, leaderboardId, score);
        });
    });
}

void ScoreHelper::requestScores(const std::string& leaderboardId, uint32_t context, uint32_t timescope,
                                bool includePlayer)
{
    DebugHeader("requestScores");
    LocalGameService& service = GetLocalGameService();
    if (!service.IsAuthenticated())
    {
        SocialGamingReports::FireOnFailedToReceiveScores(mModuleIdentifier, leaderboardId);
        return;
    }
    GameServiceLeaderboardQuery query;
    query.category = leaderboardId;
    query.timeScope = ServiceTimeScope(timescope);
    if (context == 1 || context == 2)
        query.playerScope = 1;
    if (context == 2)
    {
        query.rangeLocation = 1;
        query.rangeLength = 1;
    }
    const bool userOnly = context == 2;
    std::shared_ptr<ScoreHelper> self = shared_from_this();
    service.LoadScores(query, [self, leaderboardId, userOnly, includePlayer](const GameServiceLeaderboardResult& result,
                                                                            const std::string& error) {
        PostToHostMainQueue([self, leaderboardId, userOnly, includePlayer, result, error] {
            const std::string& module = self->mModuleIdentifier;
            if (!error.empty())
            {
                DebugLines(self->mEnableDebugLogs, module, "requestScores", &error, "Error loading scores");
                SocialGamingReports::FireOnFailedToReceiveScores(module, leaderboardId);
                return;
            }
            LocalGameService& service = GetLocalGameService();
            const std::string local = service.GetPlayerID();
            std::vector<SocialGamingScore> scores;
            std::vector<std::string> names;
            std::vector<std::string> identifiers;
            bool localTaken = false;
            if (!userOnly)
                for (const GameServiceScore& score : result.scores)
                {
                    const bool isLocal = result.hasLocalPlayerScore && score.playerID == result.localPlayerScore.playerID;
                    if (!includePlayer && isLocal)
                        continue;
                    scores.push_back({score.playerID, score.value});
                    names.push_back(score.playerID);
                    identifiers.push_back(score.playerID);
                    localTaken = localTaken || isLocal;
                }
            if (includePlayer && !localTaken)
            {
                SocialGamingReports::FireOnCreatePlayer(module, local, service.GetAlias(), kAvatar);
                scores.push_back({local, result.hasLocalPlayerScore ? result.localPlayerScore.value : 0});
                names.push_back(service.GetAlias());
            }
            if (!localTaken && result.hasLocalPlayerScore)
                identifiers.push_back(local);
            service.LoadPlayers(identifiers, [self, leaderboardId, scores, names](
                                                 const std::vector<GameServicePlayer>& players, const std::string&) {
                PostToHostMainQueue([self, leaderboardId, scores, names, players] {
                    for (size_t i = 0; i < scores.size(); ++i)
                    {
                        std::string name = names[i];
                        for (const GameServicePlayer& player : players)
                            if (player.playerID == scores[i].playerIdentifier)
                                name = player.alias;
                        SocialGamingReports::FireOnCreatePlayer(self->mModuleIdentifier, scores[i].playerIdentifier,
                                                                name, kAvatar);
                    }
                    SocialGamingReports::FireOnScoresReceived(self->mModuleIdentifier, leaderboardId, scores);
                });
            });
        });
    });
}

void ScoreHelper::showLeaderboard(const std::string& leaderboardId, uint32_t, uint32_t timescope)
{
    const std::string module = mModuleIdentifier;
    const std::string screen = "leaderboard:" + leaderboardId + ":" + std::to_string(ServiceTimeScope(timescope));
    if (!GetLocalGameService().ShowScreen(screen, [module] { SocialGamingReports::FireOnSocialGamingUIClosed(module); }))
        SocialGamingReports::FireOnSocialGamingUIClosed(module);
}

std::shared_ptr<AchievementHelper> AchievementHelper::createWithBackend(const std::string& moduleIdentifier,
                                                                        bool enableDebug)
{
    return std::make_shared<AchievementHelper>(moduleIdentifier, enableDebug);
}

AchievementHelper::AchievementHelper(std::string moduleIdentifier, bool enableDebug)
    : mModuleIdentifier(std::move(moduleIdentifier))
    , mEnableDebugLogs(enableDebug)
{
}

void AchievementHelper::DebugHeader(const char* operation) const
{
    DebugLines(mEnableDebugLogs, mModuleIdentifier, operation);
}

void AchievementHelper::prepareAchievementCache(std::function<void(bool success)> completion)
{
    if (mAchievementCache)
    {
        completion(true);
        return;
    }
    std::shared_ptr<AchievementHelper> self = shared_from_this();
    GetLocalGameService().LoadAchievements(
        [self, completion](const std::vector<GameServiceAchievement>& achievements, const std::string& error) {
            PostToHostMainQueue([self, completion, achievements, error] {
                if (!error.empty())
                {
                    DebugLines(self->mEnableDebugLogs, self->mModuleIdentifier, "prepareAchievementCache", &error,
                               "Error loading achievement cache");
                    completion(false);
                    return;
                }
                // A load that raced with an earlier one keeps what is already cached.
                if (!self->mAchievementCache)
                {
                    std::map<std::string, float> cache;
                    for (const GameServiceAchievement& achievement : achievements)
                        cache[achievement.identifier] = static_cast<float>(achievement.percentComplete);
                    self->mAchievementCache = std::move(cache);
                }
                completion(true);
            });
        });
}

void AchievementHelper::requestAchievements()
{
    DebugHeader("requestAchievements");
    std::shared_ptr<AchievementHelper> self = shared_from_this();
    prepareAchievementCache([self](bool success) {
        if (!success)
        {
            SocialGamingReports::FireOnFailedToReceiveAchievements(self->mModuleIdentifier);
            return;
        }
        std::vector<SocialGamingAchievement> list;
        for (const auto& entry : *self->mAchievementCache)
            list.push_back({entry.first, static_cast<int32_t>(entry.second), entry.second >= 100.0f});
        SocialGamingReports::FireOnAchievementsReceived(self->mModuleIdentifier, list);
    });
}

void AchievementHelper::unlockAchievement(const std::string& achievementId, bool forceSend)
{
    DebugHeader("unlockAchievement");
    if (!GetLocalGameService().IsAuthenticated())
    {
        SocialGamingReports::FireOnFailedToSubmitAchievement(mModuleIdentifier, achievementId);
        return;
    }
    setAchievementProgress(achievementId, 1, 1, forceSend);
}

void AchievementHelper::setAchievementProgress(const std::string& achievementId, int32_t steps, int32_t totalSteps,
                                               bool forceSend)
{
    DebugHeader("setAchievementProgress");
    if (!GetLocalGameService().IsAuthenticated())
    {
        SocialGamingReports::FireOnFailedToSubmitAchievement(mModuleIdentifier, achievementId);
        return;
    }
    // A share of nothing has no percentage: refused rather than sent as NaN.
    if (totalSteps == 0)
    {
        SystemLog("SocialGamingBackendGameCenter(%s): setAchievementProgress: refused, the total of steps is 0",
                  mModuleIdentifier.c_str());
        SocialGamingReports::FireOnFailedToSubmitAchievement(mModuleIdentifier, achievementId);
        return;
    }
    const float percent = static_cast<float>(steps) / static_cast<float>(totalSteps) * 100.0f;
    std::shared_ptr<AchievementHelper> self = shared_from_this();
    prepareAchievementCache([self, achievementId, percent, forceSend](bool success) {
        const std::string& module = self->mModuleIdentifier;
        if (!success)
        {
            SocialGamingReports::FireOnFailedToSubmitAchievement(module, achievementId);
            return;
        }
        auto cached = self->mAchievementCache->find(achievementId);
        const bool known = cached != self->mAchievementCache->end();
        const float oldPercent = known ? cached->second : 0.0f;
        if (known && (oldPercent >= 100.0f || oldPercent >= percent) && !forceSend)
        {
            SocialGamingReports::FireOnAchievementSubmitted(module, achievementId);
            return;
        }
        GameServiceAchievement report;
        report.identifier = achievementId;
        report.percentComplete = percent;
        report.showsCompletionBanner = true;
        // The cache rises only once the service took the report, so a failed one is sent again.
        GetLocalGameService().ReportAchievement(report, [self, achievementId, percent, oldPercent](
                                                            const std::string& error) {
            PostToHostMainQueue([self, achievementId, percent, oldPercent, error] {
                const std::string& module = self->mModuleIdentifier;
                if (!error.empty())
                {
                    DebugLines(self->mEnableDebugLogs, module, "setAchievementProgress", &error,
                               "Error submitting achievement");
                    SocialGamingReports::FireOnFailedToSubmitAchievement(module, achievementId);
                    return;
                }
                (*self->mAchievementCache)[achievementId] = percent;
                SocialGamingReports::FireOnAchievementSubmitted(module, achievementId);
                if (percent >= 100.0f && oldPercent < 100.0f)
                    SocialGamingReports::FireOnAchievementUnlocked(module, achievementId);
            });
        });
    });
}

void AchievementHelper::showAchievements()
{
    DebugHeader("showAchievements");
    const std::string module = mModuleIdentifier;
    if (!GetLocalGameService().ShowScreen("achievements", [module] { SocialGamingReports::FireOnSocialGamingUIClosed(module); }))
        SocialGamingReports::FireOnSocialGamingUIClosed(module);
}
