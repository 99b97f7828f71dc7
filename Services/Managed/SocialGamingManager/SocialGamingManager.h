#pragma once
// The game's one entry to the platform's social-gaming service: sign-in, leaderboards,
// achievements, requests and quests. Answers come back as native messages, which become
// cached records and events to the module's delegates.
#include <cstdint>
#include <string>
#include <vector>
#include "Services/Managed/Core/AbstractManager.h"
#include "Services/Managed/SocialGamingManager/SocialGamingConnector.h"

namespace kvutil
{
typedef std::vector<ScoreEntry> ScoreList;
typedef std::vector<Achievement> AchievementList;
typedef std::vector<RequestPtr> RequestList;
typedef std::vector<QuestPtr> QuestList;

// The first argument of every event is the module identifier of the message. Every event
// does nothing unless overridden.
class SocialGamingManagerDelegate
{
public:
    virtual ~SocialGamingManagerDelegate() {}
    virtual void OnLogin(const std::string&, const PlayerProfilePtr&) {}
    virtual void OnLoginFailed(const std::string&) {}
    virtual void OnLogout(const std::string&) {}
    virtual void OnScoreSubmitted(const std::string&, const std::string&, int64_t) {}
    virtual void OnFailedToSubmitScore(const std::string&, const std::string&, int64_t) {}
    virtual void OnScoresReceived(const std::string&, const std::string&, const ScoreList&) {}
    virtual void OnFailedToReceiveScores(const std::string&, const std::string&) {}
    virtual void OnAchievementsReceived(const std::string&, const AchievementList&) {}
    virtual void OnFailedToReceiveAchievements(const std::string&) {}
    virtual void OnAchievementUnlocked(const std::string&, const std::string&) {}
    virtual void OnAchievementSubmitted(const std::string&, const std::string&) {}
    virtual void OnFailedToSubmitAchievement(const std::string&, const std::string&) {}
    virtual void OnRequestSent(const std::string&) {}
    virtual void OnFailedToSendRequest(const std::string&, bool) {}
    virtual void OnRequestAccepted(const std::string&, const RequestPtr&) {}
    virtual void OnFailedToAcceptRequest(const std::string&, const RequestPtr&) {}
    virtual void OnRequestDismissed(const std::string&, const RequestPtr&) {}
    virtual void OnFailedToDismissRequest(const std::string&, const RequestPtr&) {}
    virtual void OnReceivedRequests(const std::string&, const RequestList&) {}
    virtual void OnFailedToReceiveRequests(const std::string&) {}
    virtual void OnRequestReceived(const std::string&, const RequestPtr&) {}
    virtual void OnRequestRemoved(const std::string&, const RequestPtr&) {}
    virtual void OnRequestsSelected(const std::string&, const RequestList&) {}
    virtual void OnQuestsLoaded(const std::string&, const QuestList&) {}
    virtual void OnFailedToLoadQuests(const std::string&) {}
    virtual void OnQuestAccepted(const std::string&, const QuestPtr&) {}
    virtual void OnFailedToAcceptQuest(const std::string&, const std::string&) {}
    virtual void OnQuestCompleted(const std::string&, const QuestPtr&) {}
    virtual void OnQuestClaimed(const std::string&, const QuestPtr&) {}
    virtual void OnFailedToClaimQuest(const std::string&, const std::string&) {}
    virtual void OnSocialGamingUIClosed(const std::string&) {}
};

class SocialGamingManager
    : public kvinternal::AbstractManager<SocialGamingManager, kvinternal::SocialGamingConnector,
                                         SocialGamingManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(SocialGamingManager)
public:
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "SocialGamingManager";
    typedef SocialGamingManagerDelegate Delegate;

    enum CallbackMethods
    {
        CALLBACK_FIRE_ON_LOGIN,
        CALLBACK_FIRE_ON_LOGIN_FAILED,
        CALLBACK_FIRE_ON_LOGOUT,
        CALLBACK_FIRE_ON_CREATE_PLAYER,
        CALLBACK_FIRE_ON_IMAGE_LOADED,
        CALLBACK_FIRE_ON_SOCIAL_GAMING_UI_CLOSED,
        CALLBACK_FIRE_ON_SCORE_SUBMITTED,
        CALLBACK_FIRE_ON_FAILED_TO_SUBMIT_SCORE,
        CALLBACK_FIRE_ON_SCORES_RECEIVED,
        CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_SCORES,
        CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED,
        CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_ACHIEVEMENTS,
        CALLBACK_FIRE_ON_ACHIEVEMENT_UNLOCKED,
        CALLBACK_FIRE_ON_ACHIEVEMENT_SUBMITTED,
        CALLBACK_FIRE_ON_FAILED_TO_SUBMIT_ACHIEVEMENT,
        CALLBACK_FIRE_ON_CREATE_NATIVE_REQUEST,
        CALLBACK_FIRE_ON_REQUEST_SENT,
        CALLBACK_FIRE_ON_FAILED_TO_SEND_REQUEST,
        CALLBACK_FIRE_ON_REQUEST_ACCEPTED,
        CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_REQUEST,
        CALLBACK_FIRE_ON_REQUEST_DISMISSED,
        CALLBACK_FIRE_ON_FAILED_TO_DISMISS_REQUEST,
        CALLBACK_FIRE_ON_RECEIVED_REQUESTS,
        CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_REQUESTS,
        CALLBACK_FIRE_ON_REQUEST_RECEIVED,
        CALLBACK_FIRE_ON_REQUEST_REMOVED,
        CALLBACK_FIRE_ON_REQUESTS_SELECTED,
        CALLBACK_FIRE_ON_QUEST_ACCEPTED,
        CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_QUEST,
        CALLBACK_FIRE_ON_QUEST_CLAIMED,
        CALLBACK_FIRE_ON_FAILED_TO_CLAIM_QUEST,
        CALLBACK_FIRE_ON_QUEST_RECEIVED,
        CALLBACK_FIRE_ON_QUESTS_LOADED,
        CALLBACK_FIRE_ON_FAILED_TO_LOAD_QUESTS,
        CALLBACK_FIRE_ON_QUEST_COMPLETED,
    };

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::SocialGamingConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    // A message whose arguments are missing or do not convert raises before any event.
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    void Login(const std::string& moduleIdentifier = std::string());
    void Logout(const std::string& moduleIdentifier = std::string());
    PlayerProfilePtr GetActivePlayer(const std::string& moduleIdentifier = std::string());
    void RequestScores(const std::string& leaderboardIdentifier, LeaderboardContext context,
                       LeaderboardTimescope timescope, bool includePlayer,
                       const std::string& moduleIdentifier = std::string());
    void SendScore(const std::string& leaderboardIdentifier, int64_t score,
                   const std::string& moduleIdentifier = std::string());
    void ShowLeaderboard(const std::string& leaderboardIdentifier, LeaderboardContext context,
                         LeaderboardTimescope timescope, const std::string& moduleIdentifier = std::string());
    void RequestAchievements(const std::string& moduleIdentifier = std::string());
    void UnlockAchievement(const std::string& achievementIdentifier, bool forceSend,
                           const std::string& moduleIdentifier = std::string());
    void SetAchievementProgress(const std::string& achievementIdentifier, int32_t steps, int32_t totalSteps,
                                bool forceSend, const std::string& moduleIdentifier = std::string());
    void ShowAchievements(const std::string& moduleIdentifier = std::string());
    void ShowRequests(const std::string& moduleIdentifier = std::string());
    void SendRequest(RequestType requestType, const SocialGamingBytes& data, const SocialGamingBytes& iconData,
                     const std::string& requestDescription, const std::string& moduleIdentifier = std::string());
    void LoadRequests(bool queryInbox, const std::string& moduleIdentifier = std::string());
    void AcceptRequest(const std::string& requestIdentifier, const std::string& moduleIdentifier = std::string());
    void DismissRequest(const std::string& requestIdentifier, const std::string& moduleIdentifier = std::string());
    const RequestList& GetPendingRequests(const std::string& moduleIdentifier = std::string()) const;
    void ShowQuests(const std::string& moduleIdentifier = std::string());
    void ShowQuest(const std::string& questIdentifier, const std::string& moduleIdentifier = std::string());
    void LoadQuests(const std::string& moduleIdentifier = std::string());
    void AcceptQuest(const std::string& questIdentifier, const std::string& moduleIdentifier = std::string());
    void ClaimQuest(const std::string& questIdentifier, const std::string& moduleIdentifier = std::string());
    void SendQuestEvent(const std::string& eventIdentifer, int32_t increment,
                        const std::string& moduleIdentifier = std::string());
    PlayerProfilePtr GetPlayer(const std::string& playerIdentifier, const std::string& moduleIdentifier = std::string());
    RequestPtr GetRequest(const std::string& requestIdentifier, const std::string& moduleIdentifier = std::string());
    QuestList GetQuests(const std::string& moduleIdentifier = std::string());

private:
    // The module's connector, or null when not initialised or not found.
    std::shared_ptr<kvinternal::SocialGamingConnector> Find(const std::string& moduleIdentifier) const;
    RequestList CollectRequests(const std::string& moduleIdentifier,
                                const kvinternal::MessageArguments& messageArguments, size_t first);

    RequestList mPendingGameRequests;
};
} // namespace kvutil
