#include "Services/Managed/Game/SocialGamingController.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Highscores/HighscoreController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Menus/ButtonBase.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"

namespace Game
{
namespace
{
using kvutil::SocialGamingManager;

void Debug(const std::string& text)
{
    DebugQRT::Log(ScriptValue(ScriptString(text)));
}

void Raise(OnLoggedIntoSocialGamingEvent& event)
{
    if (!event.IsEmpty())
        event();
}

// The manager's events reach the controller while it is the live one. The game handles no
// requests: those events only leave a line, never an error inside the message drain.
class Forwarder : public kvutil::SocialGamingManagerDelegate
{
public:
    explicit Forwarder(SocialGamingController* controller)
        : m_Controller(controller)
    {
    }
    void OnLogin(const std::string& id, const PlayerProfilePtr&) override
    {
        if (Alive())
            m_Controller->OnLogin(id);
    }
    void OnLoginFailed(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnLoginFailed(id);
    }
    void OnLogout(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnLogout(id);
    }
    void OnScoresReceived(const std::string& id, const std::string& board, const kvutil::ScoreList& list) override
    {
        if (Alive())
            m_Controller->OnScoresReceived(id, board, list);
    }
    void OnFailedToReceiveScores(const std::string& id, const std::string& board) override
    {
        if (Alive())
            m_Controller->OnFailedToReceiveScores(id, board);
    }
    void OnAchievementsReceived(const std::string& id, const kvutil::AchievementList& list) override
    {
        if (Alive())
            m_Controller->OnAchievementsReceived(id, list);
    }
    void OnSocialGamingUIClosed(const std::string& id) override
    {
        if (Alive())
            m_Controller->OnSocialGamingUIClosed(id);
    }
    void OnScoreSubmitted(const std::string&, const std::string&, int64_t) override { Line("OnScoreSubmitted"); }
    void OnFailedToSubmitScore(const std::string&, const std::string&, int64_t) override
    {
        Line("OnFailedToSubmitScore");
    }
    void OnFailedToReceiveAchievements(const std::string&) override { Line("OnFailedToReceiveAchievements"); }
    void OnAchievementUnlocked(const std::string&, const std::string&) override { Line("OnAchievementUnlocked"); }
    void OnAchievementSubmitted(const std::string&, const std::string&) override { Line("OnAchievementSubmitted"); }
    void OnFailedToSubmitAchievement(const std::string&, const std::string&) override
    {
        Line("OnFailedToSubmitAchievement");
    }
    void OnQuestsLoaded(const std::string&, const kvutil::QuestList&) override { Line("OnQuestsLoaded"); }
    void OnFailedToLoadQuests(const std::string&) override { Line("OnFailedToLoadQuests"); }
    void OnQuestAccepted(const std::string&, const QuestPtr&) override { Line("OnQuestAccepted"); }
    void OnFailedToAcceptQuest(const std::string&, const std::string&) override { Line("OnFailedToAcceptQuest"); }
    void OnQuestCompleted(const std::string&, const QuestPtr&) override { Line("OnQuestCompleted"); }
    void OnQuestClaimed(const std::string&, const QuestPtr&) override { Line("OnQuestClaimed"); }
    void OnFailedToClaimQuest(const std::string&, const std::string&) override { Line("OnFailedToClaimQuest"); }
    void OnRequestSent(const std::string&) override { Unhandled("OnRequestSent"); }
    void OnFailedToSendRequest(const std::string&, bool) override { Unhandled("OnFailedToSendRequest"); }
    void OnRequestAccepted(const std::string&, const RequestPtr&) override { Unhandled("OnRequestAccepted"); }
    void OnFailedToAcceptRequest(const std::string&, const RequestPtr&) override
    {
        Unhandled("OnFailedToAcceptRequest");
    }
    void OnRequestDismissed(const std::string&, const RequestPtr&) override { Unhandled("OnRequestDismissed"); }
    void OnFailedToDismissRequest(const std::string&, const RequestPtr&) override
    {
        Unhandled("OnFailedToDismissRequest");
    }
    void OnReceivedRequests(const std::string&, const kvutil::RequestList&) override
    {
        Unhandled("OnReceivedRequests");
    }
    void OnFailedToReceiveRequests(const std::string&) override { Unhandled("OnFailedToReceiveRequests"); }
    void OnRequestReceived(const std::string&, const RequestPtr&) override { Unhandled("OnRequestReceived"); }
    void OnRequestRemoved(const std::string&, const RequestPtr&) override { Unhandled("OnRequestRemoved"); }
    void OnRequestsSelected(const std::string&, const kvutil::RequestList&) override
    {
        Unhandled("OnRequestsSelected");
    }

private:
    static void Line(const char* operation) { Debug(std::string("SocialGaming: ") + operation); }
    static void Unhandled(const char* operation)
    {
        Debug(std::string("SocialGaming: ") + operation + " is not handled by the game");
    }
    bool Alive() const
    {
        return SocialGamingController::instance && SocialGamingController::instance.Get() == m_Controller;
    }
    SocialGamingController* m_Controller;
};
} // namespace

Ref<SocialGamingController> SocialGamingController::instance;
bool SocialGamingController::loggedIntoSocialGaming = false;
OnLoggedIntoSocialGamingEvent SocialGamingController::OnLoggedIntoSocialGaming;
OnLoggedIntoSocialGamingEvent SocialGamingController::OnLoggedOutOfSocialGaming;
OnLoggedIntoSocialGamingEvent SocialGamingController::OnFailedToLogIntoSocialGaming;

void SocialGamingController::Init()
{
    if (instance)
        return;
    instance = Ref<SocialGamingController>(this);
    InitSocialGaming();
}

void SocialGamingController::InitSocialGaming()
{
    Debug("INIT GAMING");
    SocialGamingManager& manager = *SocialGamingManager::Instance();
    if (m_Delegate == nullptr)
        m_Delegate = std::make_shared<Forwarder>(this);
    manager.AddDelegate(m_Delegate);
    manager.Init();
}

void SocialGamingController::LogIntoSocialGaming()
{
    Debug("Requested SocialGaming login");
    SocialGamingManager::Instance()->Login();
}

void SocialGamingController::ResetStatics()
{
    instance = nullptr;
    loggedIntoSocialGaming = false;
    OnLoggedIntoSocialGaming = OnLoggedIntoSocialGamingEvent();
    OnLoggedOutOfSocialGaming = OnLoggedIntoSocialGamingEvent();
    OnFailedToLogIntoSocialGaming = OnLoggedIntoSocialGamingEvent();
}

void SocialGamingController::OnLogin(const std::string&)
{
    loggedIntoSocialGaming = true;
    Raise(OnLoggedIntoSocialGaming);
    Debug("Login in and syncronisation start.");
    HighscoreController::SyncAllLeaderboards();
    AchievementsController::SyncOnlineAchievementsWithLocal();
}

void SocialGamingController::OnLoginFailed(const std::string&)
{
    Raise(OnFailedToLogIntoSocialGaming);
}

void SocialGamingController::OnLogout(const std::string&)
{
    loggedIntoSocialGaming = false;
    Raise(OnLoggedOutOfSocialGaming);
}

void SocialGamingController::OnScoresReceived(const std::string&, const std::string& leaderboardIdentifier,
                                              const std::vector<::ScoreEntry>& scoreList)
{
    Debug("SocialGaming: OnScoresReceived, leaderboard ID: " + leaderboardIdentifier);
    if (!HighscoreController::instance)
        return;
    std::vector<Game::ScoreEntry> scores;
    for (const ::ScoreEntry& entry : scoreList)
    {
        Game::ScoreEntry score;
        score.Score = entry.Score;
        if (entry.Player != nullptr)
            score.Player.PlayerIdentifier = entry.Player->PlayerIdentifier;
        scores.push_back(score);
    }
    HighscoreController::instance->SearchInLeaderboadAndSnyc(scores, leaderboardIdentifier);
}

void SocialGamingController::OnFailedToReceiveScores(const std::string&, const std::string& leaderboardIdentifier)
{
    Debug("SocialGaming: OnFailedToReceiveScores, leaderboard ID: " + leaderboardIdentifier);
}

void SocialGamingController::OnAchievementsReceived(const std::string&,
                                                    const std::vector<::Achievement>& achievementList)
{
    if (achievementList.empty())
    {
        Debug("SocialGaming: OnAchievementsReceived");
        return;
    }
    if (!AchievementsController::instance)
        return;
    std::vector<Game::Achievement> achievements;
    for (const ::Achievement& entry : achievementList)
        achievements.push_back({entry.AchievementIdentifier, entry.Progress, entry.IsUnlocked});
    AchievementsController::instance->SyncAchievments(achievements);
}

void SocialGamingController::OnSocialGamingUIClosed(const std::string&)
{
    Debug("SocialGaming: OnSocialGamingUIClosed");
    ButtonBase::set_buttonsAllowed(true);
}
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::SocialGamingController, "Game.dll", "Game", "SocialGamingController",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
}
