#include "Services/iOS/SocialGamingManager/SocialGamingBackendGameCenter.h"
#include "Platform/GameService/LocalGameService.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/SystemLog.h"
#include "Services/iOS/Core/BackendDataReaders.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/SocialGamingManager/GameServiceHelpers.h"
#include "Services/iOS/SocialGamingManager/PlayerPhotoPixels.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"

std::shared_ptr<NativeBackend> SocialGamingBackendGameCenter::Create(const std::string& moduleIdentifier,
                                                                     const BackendData* data)
{
    return std::make_shared<SocialGamingBackendGameCenter>(moduleIdentifier, data);
}

SocialGamingBackendGameCenter::SocialGamingBackendGameCenter(std::string moduleIdentifier, const BackendData* data)
    : mModuleIdentifier(std::move(moduleIdentifier))
    , mEnableDebugLogs(FrameworkWrapper::GetBooleanProperty("gamecenter.debug.logs", data, true))
{
    DebugHeader("init");
}

void SocialGamingBackendGameCenter::DebugHeader(const char* operation) const
{
    if (!mEnableDebugLogs)
        return;
    SystemLog("SocialGamingBackendGamecenter(%s): %s:", mModuleIdentifier.c_str(), operation);
    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
}

void SocialGamingBackendGameCenter::Setup()
{
    mAchievementHelper = AchievementHelper::createWithBackend(mModuleIdentifier, mEnableDebugLogs);
    mScoreHelper = ScoreHelper::createWithBackend(mModuleIdentifier, mEnableDebugLogs);
    Login();
}

void SocialGamingBackendGameCenter::Dispose()
{
    DebugHeader("dispose");
    mDisposed = true;
    mAchievementHelper.reset();
    mScoreHelper.reset();
}

bool SocialGamingBackendGameCenter::isAuthenticated() const
{
    return GetLocalGameService().IsAuthenticated();
}

void SocialGamingBackendGameCenter::SignedIn()
{
    LocalGameService& service = GetLocalGameService();
    GameServicePlayer player;
    player.playerID = service.GetPlayerID();
    player.alias = service.GetAlias();
    mKnownPlayers[player.playerID] = player;
    SocialGamingReports::FireOnCreatePlayer(mModuleIdentifier, player.playerID, player.alias, "GC");
    SocialGamingReports::FireOnLogin(mModuleIdentifier, player.playerID);
}

void SocialGamingBackendGameCenter::Login()
{
    DebugHeader("login");
    if (isAuthenticated())
    {
        SignedIn();
        return;
    }
    std::shared_ptr<SocialGamingBackendGameCenter> self = shared_from_this();
    GetLocalGameService().Authenticate([self](const std::string& error) {
        PostToHostMainQueue([self, error] {
            // A disposed back end no longer listens to the service.
            if (self->mDisposed)
                return;
            if (!error.empty())
            {
                if (self->mEnableDebugLogs)
                {
                    SystemLog("SocialGamingBackendGamecenter(%s): login:", self->mModuleIdentifier.c_str());
                    SystemLog("    Error at gamecenter auth: %s", error.c_str());
                    SystemLog("    Thread: %s", FrameworkWrapper::GetThreadInfo().c_str());
                }
                SocialGamingReports::FireOnLoginFailed(self->mModuleIdentifier);
                return;
            }
            if (self->isAuthenticated())
                self->SignedIn();
            else
                SocialGamingReports::FireOnLoginFailed(self->mModuleIdentifier);
        });
    });
}

void SocialGamingBackendGameCenter::Logout()
{
    DebugHeader("logout");
    SocialGamingReports::FireOnLogout(mModuleIdentifier);
}

void SocialGamingBackendGameCenter::RequestImage(const std::string& objectId, uint32_t requestType, const std::string&)
{
    DebugHeader("requestImage");
    // Only players' photos (type 0) of players this back end has signed in are served.
    if (requestType != 0 || mKnownPlayers.find(objectId) == mKnownPlayers.end())
    {
        SocialGamingReports::FireOnImageLoaded(mModuleIdentifier, objectId, requestType, std::nullopt);
        return;
    }
    std::shared_ptr<SocialGamingBackendGameCenter> self = shared_from_this();
    GetLocalGameService().LoadPlayerPhoto(objectId, [self, objectId, requestType](const GameServiceImage* photo,
                                                                                  const std::string& error) {
        std::optional<std::vector<uint8_t>> pixels;
        if (error.empty() && photo != nullptr)
            pixels = PlayerPhotoPixels(*photo);
        PostToHostMainQueue([self, objectId, requestType, pixels] {
            if (!self->mDisposed)
                SocialGamingReports::FireOnImageLoaded(self->mModuleIdentifier, objectId, requestType, pixels);
        });
    });
}

void SocialGamingBackendGameCenter::SendScore(const std::string& leaderboardId, int64_t score)
{
    if (mScoreHelper)
        mScoreHelper->sendScore(leaderboardId, score);
}

void SocialGamingBackendGameCenter::RequestScores(const std::string& leaderboardId, uint32_t context,
                                                  uint32_t timescope, bool includePlayer)
{
    if (mScoreHelper)
        mScoreHelper->requestScores(leaderboardId, context, timescope, includePlayer);
}

void SocialGamingBackendGameCenter::ShowLeaderboard(const std::string& leaderboardId, uint32_t context,
                                                    uint32_t timescope)
{
    if (mScoreHelper)
        mScoreHelper->showLeaderboard(leaderboardId, context, timescope);
}

void SocialGamingBackendGameCenter::RequestAchievements()
{
    if (mAchievementHelper)
        mAchievementHelper->requestAchievements();
}

void SocialGamingBackendGameCenter::UnlockAchievement(const std::string& achievementId, bool forceSend)
{
    if (mAchievementHelper)
        mAchievementHelper->unlockAchievement(achievementId, forceSend);
}

void SocialGamingBackendGameCenter::SetAchievementProgress(const std::string& achievementId, int32_t steps,
                                                           int32_t totalSteps, bool forceSend)
{
    if (mAchievementHelper)
        mAchievementHelper->setAchievementProgress(achievementId, steps, totalSteps, forceSend);
}

void SocialGamingBackendGameCenter::ShowAchievements()
{
    if (mAchievementHelper)
        mAchievementHelper->showAchievements();
}

void SocialGamingBackendGameCenter::AcceptRequest(const std::string& requestId)
{
    SocialGamingReports::FireOnFailedToAcceptRequest(mModuleIdentifier, requestId);
}

void SocialGamingBackendGameCenter::DismissRequest(const std::string& requestId)
{
    SocialGamingReports::FireOnFailedToDismissRequest(mModuleIdentifier, requestId);
}

void SocialGamingBackendGameCenter::SendRequest(int32_t, const SocialGamingData&, const SocialGamingData&,
                                                const std::string&)
{
    SocialGamingReports::FireOnFailedToSendRequest(mModuleIdentifier, false);
}

void SocialGamingBackendGameCenter::GetRequests(bool)
{
    SocialGamingReports::FireOnFailedToReceiveRequests(mModuleIdentifier);
}

void SocialGamingBackendGameCenter::ShowRequests()
{
    SocialGamingReports::FireOnSocialGamingUIClosed(mModuleIdentifier);
}

void SocialGamingBackendGameCenter::ShowQuests(const std::string&)
{
    SocialGamingReports::FireOnSocialGamingUIClosed(mModuleIdentifier);
}

void SocialGamingBackendGameCenter::LoadQuests()
{
    SocialGamingReports::FireOnFailedToLoadQuests(mModuleIdentifier);
}

void SocialGamingBackendGameCenter::AcceptQuest(const std::string& questIdentifier)
{
    SocialGamingReports::FireOnFailedToAcceptQuest(mModuleIdentifier, questIdentifier);
}

void SocialGamingBackendGameCenter::ClaimQuest(const std::string& questIdentifier, const std::string& milestoneId)
{
    SocialGamingReports::FireOnFailedToClaimQuest(mModuleIdentifier, questIdentifier, milestoneId);
}

void SocialGamingBackendGameCenter::SendQuestEvent(const std::string&, int32_t)
{
}
