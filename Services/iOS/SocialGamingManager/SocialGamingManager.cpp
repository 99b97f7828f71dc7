#include <memory>
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/SocialGamingManager/SocialGamingBackend.h"
#include "Services/iOS/SocialGamingManager/SocialGamingEntryPoints.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeSocialGamingManager()
{
    static NativeModuleManager manager("SocialGamingManager");
    return manager;
}

namespace
{
typedef std::vector<std::string> Arguments;

void Send(int32_t index, const std::string& moduleId, const Arguments& arguments = {})
{
    GetNativeSocialGamingManager().Fire(index, moduleId, arguments);
}

void SendWithData(int32_t index, const std::string& moduleId, const Arguments& arguments,
                  const std::optional<std::vector<uint8_t>>& data)
{
    NativeMessageHandler::FireNativeCallback(GetNativeSocialGamingManager().GetReceiver(), index, moduleId,
                                             &arguments, data ? &*data : nullptr);
}

const char* Flag(bool value)
{
    return value ? "1" : "0";
}

// Unknown modules queue nothing; the call runs later on the main queue with the back end
// kept alive.
template <class Call> void Forward(const char* moduleId, Call call)
{
    GetNativeSocialGamingManager().ScheduleIfPresent(GenerateStringFromCString(moduleId),
                                                     [call](NativeBackend* backend) {
                                                         if (auto* social = dynamic_cast<SocialGamingBackend*>(backend))
                                                             call(*social);
                                                     });
}

SocialGamingData CopyBlock(int32_t size, const uint8_t* data)
{
    if (size <= 0 || data == nullptr)
        return std::nullopt;
    return std::vector<uint8_t>(data, data + size);
}
} // namespace

namespace SocialGamingReports
{
void FireOnLogin(const std::string& moduleId, const std::string& playerIdentifier)
{
    Send(0, moduleId, {playerIdentifier});
}
void FireOnLoginFailed(const std::string& moduleId)
{
    Send(1, moduleId);
}
void FireOnLogout(const std::string& moduleId)
{
    Send(2, moduleId);
}
void FireOnCreatePlayer(const std::string& moduleId, const std::string& playerIdentifier,
                        const std::string& playerName, const std::string& avatar)
{
    Send(3, moduleId, {playerIdentifier, playerName, avatar});
}
void FireOnImageLoaded(const std::string& moduleId, const std::string& objectIdentifier, uint32_t requestType,
                       const std::optional<std::vector<uint8_t>>& image)
{
    SendWithData(4, moduleId, {objectIdentifier, std::to_string(requestType)}, image);
}
void FireOnSocialGamingUIClosed(const std::string& moduleId)
{
    Send(5, moduleId);
}
void FireOnScoreSubmitted(const std::string& moduleId, const std::string& leaderboardId, int64_t score)
{
    Send(6, moduleId, {leaderboardId, std::to_string(score)});
}
void FireOnFailedToSubmitScore(const std::string& moduleId, const std::string& leaderboardId, int64_t score)
{
    Send(7, moduleId, {leaderboardId, std::to_string(score)});
}
void FireOnScoresReceived(const std::string& moduleId, const std::string& leaderboardId,
                          const std::vector<SocialGamingScore>& scores)
{
    Arguments arguments{leaderboardId};
    for (const SocialGamingScore& score : scores)
    {
        arguments.push_back(score.playerIdentifier);
        arguments.push_back(std::to_string(score.score));
    }
    Send(8, moduleId, arguments);
}
void FireOnFailedToReceiveScores(const std::string& moduleId, const std::string& leaderboardId)
{
    Send(9, moduleId, {leaderboardId});
}
void FireOnAchievementsReceived(const std::string& moduleId, const std::vector<SocialGamingAchievement>& achievements)
{
    Arguments arguments;
    for (const SocialGamingAchievement& achievement : achievements)
    {
        arguments.push_back(achievement.achievementIdentifier);
        arguments.push_back(std::to_string(achievement.currentProgress));
        arguments.push_back(Flag(achievement.isUnlocked));
    }
    Send(10, moduleId, arguments);
}
void FireOnFailedToReceiveAchievements(const std::string& moduleId)
{
    Send(11, moduleId);
}
void FireOnAchievementUnlocked(const std::string& moduleId, const std::string& achievementId)
{
    Send(12, moduleId, {achievementId});
}
void FireOnAchievementSubmitted(const std::string& moduleId, const std::string& achievementId)
{
    Send(13, moduleId, {achievementId});
}
void FireOnFailedToSubmitAchievement(const std::string& moduleId, const std::string& achievementId)
{
    Send(14, moduleId, {achievementId});
}
void FireOnCreateNativeRequest(const std::string& moduleId, const SocialGamingRequest& request)
{
    SendWithData(15, moduleId,
                 {request.requestIdentifier, request.sender, request.receiver, std::to_string(request.requestType),
                  Flag(request.isConsumed)},
                 request.requestData);
}
void FireOnRequestSent(const std::string& moduleId)
{
    Send(16, moduleId);
}
void FireOnFailedToSendRequest(const std::string& moduleId, bool userCancelled)
{
    Send(17, moduleId, {Flag(userCancelled)});
}
void FireOnRequestAccepted(const std::string& moduleId, const std::string& requestId)
{
    Send(18, moduleId, {requestId});
}
void FireOnFailedToAcceptRequest(const std::string& moduleId, const std::string& requestId)
{
    Send(19, moduleId, {requestId});
}
void FireOnRequestDismissed(const std::string& moduleId, const std::string& requestId)
{
    Send(20, moduleId, {requestId});
}
void FireOnFailedToDismissRequest(const std::string& moduleId, const std::string& requestId)
{
    Send(21, moduleId, {requestId});
}
namespace
{
// Every request is announced before the message that names it.
Arguments AnnounceRequests(const std::string& moduleId, const std::vector<SocialGamingRequest>& requests)
{
    Arguments identifiers;
    for (const SocialGamingRequest& request : requests)
    {
        FireOnCreateNativeRequest(moduleId, request);
        identifiers.push_back(request.requestIdentifier);
    }
    return identifiers;
}
} // namespace
void FireOnReceivedRequests(const std::string& moduleId, const std::vector<SocialGamingRequest>& requests)
{
    Send(22, moduleId, AnnounceRequests(moduleId, requests));
}
void FireOnFailedToReceiveRequests(const std::string& moduleId)
{
    Send(23, moduleId);
}
void FireOnRequestReceived(const std::string& moduleId, const SocialGamingRequest& request)
{
    Send(24, moduleId, AnnounceRequests(moduleId, {request}));
}
void FireOnRequestRemoved(const std::string& moduleId, const std::string& requestId)
{
    Send(25, moduleId, {requestId});
}
void FireOnRequestsSelected(const std::string& moduleId, const std::vector<SocialGamingRequest>& requests,
                            bool pending)
{
    Arguments arguments{Flag(pending)};
    for (std::string& identifier : AnnounceRequests(moduleId, requests))
        arguments.push_back(std::move(identifier));
    Send(26, moduleId, arguments);
}
void FireOnQuestAccepted(const std::string& moduleId, const std::string& questId)
{
    Send(27, moduleId, {questId});
}
void FireOnFailedToAcceptQuest(const std::string& moduleId, const std::string& questId)
{
    Send(28, moduleId, {questId});
}
void FireOnQuestClaimed(const std::string& moduleId, const std::string& questId)
{
    Send(29, moduleId, {questId});
}
void FireOnFailedToClaimQuest(const std::string& moduleId, const std::string& questId, const std::string& milestoneId)
{
    Send(30, moduleId, {questId, milestoneId});
}
void FireOnQuestReceived(const std::string& moduleId, const SocialGamingQuest& quest)
{
    SendWithData(31, moduleId,
                 {quest.questIdentifier, quest.name, quest.description, quest.milestoneId,
                  std::to_string(quest.currentProgress), std::to_string(quest.totalProgress), quest.iconImageUrl,
                  quest.bannerImageUrl, std::to_string(quest.startTimestamp), std::to_string(quest.endTimestamp),
                  std::to_string(quest.state)},
                 quest.rewardData);
}
void FireOnQuestsLoaded(const std::string& moduleId)
{
    Send(32, moduleId);
}
void FireOnFailedToLoadQuests(const std::string& moduleId)
{
    Send(33, moduleId);
}
void FireOnQuestCompleted(const std::string& moduleId, const std::string& questId, const std::string& second)
{
    Send(34, moduleId, {questId, second});
}
} // namespace SocialGamingReports

extern "C" {
void SocialGamingManager_configure(int32_t callbackObject)
{
    GetNativeSocialGamingManager().Configure(callbackObject);
}

bool SocialGamingManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeSocialGamingManager().CreateModule(GenerateStringFromCString(moduleId),
                                                       GenerateStringFromCString(moduleType), data.get());
}

void SocialGamingManager_initModule(const char* moduleId)
{
    GetNativeSocialGamingManager().InitModule(GenerateStringFromCString(moduleId));
}

void SocialGamingManager_disposeModule(const char* moduleId)
{
    GetNativeSocialGamingManager().DisposeModule(GenerateStringFromCString(moduleId));
}

void SocialGamingManager_login(const char* moduleId)
{
    Forward(moduleId, [](SocialGamingBackend& backend) { backend.Login(); });
}

void SocialGamingManager_logout(const char* moduleId)
{
    Forward(moduleId, [](SocialGamingBackend& backend) { backend.Logout(); });
}

void SocialGamingManager_requestImage(const char* moduleId, const char* objectId, int32_t requestType,
                                      const char* imageUrl)
{
    const std::string object = GenerateStringFromCString(objectId);
    const std::string url = GenerateStringFromCString(imageUrl);
    Forward(moduleId, [=](SocialGamingBackend& backend) {
        backend.RequestImage(object, static_cast<uint32_t>(requestType), url);
    });
}

void SocialGamingManager_sendScore(const char* moduleId, const char* leaderboardId, int64_t score)
{
    const std::string leaderboard = GenerateStringFromCString(leaderboardId);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.SendScore(leaderboard, score); });
}

void SocialGamingManager_requestScores(const char* moduleId, const char* leaderboardId, int32_t context,
                                       int32_t timescope, int32_t includePlayer)
{
    const std::string leaderboard = GenerateStringFromCString(leaderboardId);
    Forward(moduleId, [=](SocialGamingBackend& backend) {
        backend.RequestScores(leaderboard, static_cast<uint32_t>(context), static_cast<uint32_t>(timescope),
                              includePlayer != 0);
    });
}

void SocialGamingManager_showLeaderboard(const char* moduleId, const char* leaderboardId, int32_t context,
                                         int32_t timescope)
{
    const std::string leaderboard = GenerateStringFromCString(leaderboardId);
    Forward(moduleId, [=](SocialGamingBackend& backend) {
        backend.ShowLeaderboard(leaderboard, static_cast<uint32_t>(context), static_cast<uint32_t>(timescope));
    });
}

void SocialGamingManager_requestAchievements(const char* moduleId)
{
    Forward(moduleId, [](SocialGamingBackend& backend) { backend.RequestAchievements(); });
}

void SocialGamingManager_unlockAchievement(const char* moduleId, const char* achievementId, int32_t forceSend)
{
    const std::string achievement = GenerateStringFromCString(achievementId);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.UnlockAchievement(achievement, forceSend != 0); });
}

void SocialGamingManager_setAchievementProgress(const char* moduleId, const char* achievementId, int32_t steps,
                                                int32_t totalSteps, int32_t forceSend)
{
    const std::string achievement = GenerateStringFromCString(achievementId);
    Forward(moduleId, [=](SocialGamingBackend& backend) {
        backend.SetAchievementProgress(achievement, steps, totalSteps, forceSend != 0);
    });
}

void SocialGamingManager_showAchievements(const char* moduleId)
{
    Forward(moduleId, [](SocialGamingBackend& backend) { backend.ShowAchievements(); });
}

void SocialGamingManager_acceptRequest(const char* moduleId, const char* requestId)
{
    const std::string request = GenerateStringFromCString(requestId);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.AcceptRequest(request); });
}

void SocialGamingManager_dismissRequest(const char* moduleId, const char* requestId)
{
    const std::string request = GenerateStringFromCString(requestId);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.DismissRequest(request); });
}

void SocialGamingManager_sendRequest(const char* moduleId, int32_t requestType, int32_t requestDataSize,
                                     const uint8_t* requestData, int32_t iconDataSize, const uint8_t* iconData,
                                     const char* description)
{
    const SocialGamingData data = CopyBlock(requestDataSize, requestData);
    const SocialGamingData icon = CopyBlock(iconDataSize, iconData);
    const std::string text = GenerateStringFromCString(description);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.SendRequest(requestType, data, icon, text); });
}

void SocialGamingManager_getRequests(const char* moduleId, int32_t queryInbox)
{
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.GetRequests(queryInbox != 0); });
}

void SocialGamingManager_showRequests(const char* moduleId)
{
    Forward(moduleId, [](SocialGamingBackend& backend) { backend.ShowRequests(); });
}

void SocialGamingManager_showQuests(const char* moduleId, const char* questIdentifier)
{
    const std::string quest = GenerateStringFromCString(questIdentifier);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.ShowQuests(quest); });
}

void SocialGamingManager_loadQuests(const char* moduleId)
{
    Forward(moduleId, [](SocialGamingBackend& backend) { backend.LoadQuests(); });
}

void SocialGamingManager_acceptQuest(const char* moduleId, const char* questIdentifier)
{
    const std::string quest = GenerateStringFromCString(questIdentifier);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.AcceptQuest(quest); });
}

void SocialGamingManager_claimQuest(const char* moduleId, const char* questIdentifier, const char* milestoneId)
{
    const std::string quest = GenerateStringFromCString(questIdentifier);
    const std::string milestone = GenerateStringFromCString(milestoneId);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.ClaimQuest(quest, milestone); });
}

void SocialGamingManager_sendQuestEvent(const char* moduleId, const char* eventIdentifier, int32_t increment)
{
    const std::string event = GenerateStringFromCString(eventIdentifier);
    Forward(moduleId, [=](SocialGamingBackend& backend) { backend.SendQuestEvent(event, increment); });
}
}
