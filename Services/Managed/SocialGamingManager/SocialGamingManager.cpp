#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace kvutil
{
namespace
{
using kvinternal::ReadInt32Argument;
using kvinternal::ReadInt64Argument;
using kvinternal::ReadStringArgument;
using kvinternal::ReadUInt64Argument;

// A flag is true exactly when its text is the integer 1.
bool ReadFlagArgument(const kvinternal::MessageArguments& arguments, size_t index)
{
    return ReadInt32Argument(arguments, index) == 1;
}

size_t ArgumentCount(const kvinternal::MessageArguments& arguments)
{
    return arguments ? arguments->size() : 0;
}

// The cases that read arguments need the array itself.
void RequireArguments(const kvinternal::MessageArguments& arguments)
{
    if (!arguments)
        throw NullReferenceException("Object reference not set to an instance of an object");
}
} // namespace

void SocialGamingManager::RegisterPlugin()
{
    PluginRegistry::RegisterPlugin(PluginDescriptor("SocialGamingManager", "2.0.0", ""));
}

std::shared_ptr<kvinternal::SocialGamingConnector> SocialGamingManager::CreateDummyConnector(
    const std::string& moduleIdentifier)
{
    return std::make_shared<kvinternal::SocialGamingBackendDummy>(moduleIdentifier);
}

std::shared_ptr<kvinternal::SocialGamingConnector> SocialGamingManager::Find(const std::string& moduleIdentifier) const
{
    if (!IsInitialized)
        return nullptr;
    return GetModule(moduleIdentifier);
}

RequestList SocialGamingManager::CollectRequests(
    const std::string& moduleIdentifier, const kvinternal::MessageArguments& messageArguments, size_t first)
{
    RequestList list;
    for (size_t i = first; i < ArgumentCount(messageArguments); ++i)
        list.push_back(GetRequest(ReadStringArgument(messageArguments, i), moduleIdentifier));
    return list;
}

void SocialGamingManager::OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                                  const kvinternal::MessageArguments& args,
                                                  const kvinternal::MessageData& binaryData)
{
    const std::string& id = moduleIdentifier;
    // The native side names its module; an empty one would make GetModule raise.
    auto connectorOf = [&]() -> std::shared_ptr<kvinternal::SocialGamingConnector> {
        return id.empty() && GetModules().size() != 1 ? nullptr : GetModule(id);
    };
    auto raise = [&](auto event) { RaiseEvent(id, event); };
    auto argument = [&](size_t index) -> std::string {
        RequireArguments(args);
        return ReadStringArgument(args, index);
    };
    switch (messageIdentifier)
    {
    case CALLBACK_FIRE_ON_LOGIN:
    {
        const std::string player = argument(0);
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf();
        if (connector == nullptr)
            return;
        const PlayerProfilePtr* found = connector->Players.Find(player);
        connector->CurrentPlayer = found != nullptr ? *found : nullptr;
        if (connector->CurrentPlayer == nullptr)
            return;
        const PlayerProfilePtr profile = connector->CurrentPlayer;
        raise([&](Delegate& target) { target.OnLogin(id, profile); });
        return;
    }
    case CALLBACK_FIRE_ON_LOGIN_FAILED:
        if (std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf())
            connector->CurrentPlayer = nullptr;
        raise([&](Delegate& target) { target.OnLoginFailed(id); });
        return;
    case CALLBACK_FIRE_ON_LOGOUT:
        // The delegates still see the player who leaves.
        raise([&](Delegate& target) { target.OnLogout(id); });
        if (std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf())
            connector->CurrentPlayer = nullptr;
        return;
    case CALLBACK_FIRE_ON_CREATE_PLAYER:
    {
        const std::string player = argument(0);
        const std::string name = argument(1);
        const std::string avatar = argument(2);
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf();
        if (connector == nullptr || connector->Players.Contains(player))
            return;
        connector->Players.Set(player, std::make_shared<PlayerProfile>(player, name, avatar));
        return;
    }
    case CALLBACK_FIRE_ON_SOCIAL_GAMING_UI_CLOSED:
        raise([&](Delegate& target) { target.OnSocialGamingUIClosed(id); });
        return;
    case CALLBACK_FIRE_ON_SCORE_SUBMITTED:
    case CALLBACK_FIRE_ON_FAILED_TO_SUBMIT_SCORE:
    {
        const std::string leaderboard = argument(0);
        const int64_t score = ReadInt64Argument(args, 1);
        if (messageIdentifier == CALLBACK_FIRE_ON_SCORE_SUBMITTED)
            raise([&](Delegate& target) { target.OnScoreSubmitted(id, leaderboard, score); });
        else
            raise([&](Delegate& target) { target.OnFailedToSubmitScore(id, leaderboard, score); });
        return;
    }
    case CALLBACK_FIRE_ON_SCORES_RECEIVED:
    {
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf();
        if (connector == nullptr)
            return;
        const std::string leaderboard = argument(0);
        ScoreList scores;
        for (size_t i = 1; i < ArgumentCount(args); i += 2)
            if (const PlayerProfilePtr* player = connector->Players.Find(ReadStringArgument(args, i)))
                scores.emplace_back(*player, ReadInt64Argument(args, i + 1));
        raise([&](Delegate& target) { target.OnScoresReceived(id, leaderboard, scores); });
        return;
    }
    case CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_SCORES:
    {
        const std::string leaderboard = argument(0);
        raise([&](Delegate& target) { target.OnFailedToReceiveScores(id, leaderboard); });
        return;
    }
    case CALLBACK_FIRE_ON_ACHIEVEMENTS_RECEIVED:
    {
        AchievementList achievements;
        for (size_t i = 0; i < ArgumentCount(args); i += 3)
        {
            const std::string& identifier = ReadStringArgument(args, i);
            const int32_t progress = ReadInt32Argument(args, i + 1);
            achievements.emplace_back(identifier, progress, ReadFlagArgument(args, i + 2));
        }
        raise([&](Delegate& target) { target.OnAchievementsReceived(id, achievements); });
        return;
    }
    case CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_ACHIEVEMENTS:
        raise([&](Delegate& target) { target.OnFailedToReceiveAchievements(id); });
        return;
    case CALLBACK_FIRE_ON_ACHIEVEMENT_UNLOCKED:
    case CALLBACK_FIRE_ON_ACHIEVEMENT_SUBMITTED:
    case CALLBACK_FIRE_ON_FAILED_TO_SUBMIT_ACHIEVEMENT:
    {
        const std::string achievement = argument(0);
        raise([&](Delegate& target) {
            if (messageIdentifier == CALLBACK_FIRE_ON_ACHIEVEMENT_UNLOCKED)
                target.OnAchievementUnlocked(id, achievement);
            else if (messageIdentifier == CALLBACK_FIRE_ON_ACHIEVEMENT_SUBMITTED)
                target.OnAchievementSubmitted(id, achievement);
            else
                target.OnFailedToSubmitAchievement(id, achievement);
        });
        return;
    }
    case CALLBACK_FIRE_ON_CREATE_NATIVE_REQUEST:
    {
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = IsInitialized ? connectorOf() : nullptr;
        if (connector == nullptr)
            return;
        const std::string request = argument(0);
        const bool consumed = ReadFlagArgument(args, 4);
        if (RequestPtr* cached = connector->Requests.Find(request))
        {
            (*cached)->IsConsumed = consumed;
            return;
        }
        PlayerProfilePtr sender = GetPlayer(ReadStringArgument(args, 1), id);
        PlayerProfilePtr receiver = GetPlayer(ReadStringArgument(args, 2), id);
        const RequestType type = static_cast<RequestType>(ReadInt32Argument(args, 3));
        connector->Requests.Set(request, std::make_shared<Request>(request, std::move(sender), std::move(receiver),
                                                                   type, binaryData, consumed));
        return;
    }
    case CALLBACK_FIRE_ON_REQUEST_SENT:
        raise([&](Delegate& target) { target.OnRequestSent(id); });
        return;
    case CALLBACK_FIRE_ON_FAILED_TO_SEND_REQUEST:
    {
        RequireArguments(args);
        const bool cancelled = ReadFlagArgument(args, 0);
        raise([&](Delegate& target) { target.OnFailedToSendRequest(id, cancelled); });
        return;
    }
    case CALLBACK_FIRE_ON_REQUEST_ACCEPTED:
    case CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_REQUEST:
    case CALLBACK_FIRE_ON_REQUEST_DISMISSED:
    case CALLBACK_FIRE_ON_FAILED_TO_DISMISS_REQUEST:
    case CALLBACK_FIRE_ON_REQUEST_RECEIVED:
    case CALLBACK_FIRE_ON_REQUEST_REMOVED:
    {
        const RequestPtr request = GetRequest(argument(0), id);
        raise([&](Delegate& target) {
            switch (messageIdentifier)
            {
            case CALLBACK_FIRE_ON_REQUEST_ACCEPTED: target.OnRequestAccepted(id, request); break;
            case CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_REQUEST: target.OnFailedToAcceptRequest(id, request); break;
            case CALLBACK_FIRE_ON_REQUEST_DISMISSED: target.OnRequestDismissed(id, request); break;
            case CALLBACK_FIRE_ON_FAILED_TO_DISMISS_REQUEST: target.OnFailedToDismissRequest(id, request); break;
            case CALLBACK_FIRE_ON_REQUEST_RECEIVED: target.OnRequestReceived(id, request); break;
            default: target.OnRequestRemoved(id, request); break;
            }
        });
        return;
    }
    case CALLBACK_FIRE_ON_RECEIVED_REQUESTS:
    {
        if (connectorOf() == nullptr)
            return;
        const RequestList requests = CollectRequests(id, args, 0);
        raise([&](Delegate& target) { target.OnReceivedRequests(id, requests); });
        return;
    }
    case CALLBACK_FIRE_ON_FAILED_TO_RECEIVE_REQUESTS:
        raise([&](Delegate& target) { target.OnFailedToReceiveRequests(id); });
        return;
    case CALLBACK_FIRE_ON_REQUESTS_SELECTED:
    {
        RequireArguments(args);
        const bool pending = ReadFlagArgument(args, 0);
        RequestList requests = CollectRequests(id, args, 1);
        if (pending)
        {
            mPendingGameRequests = std::move(requests);
            return;
        }
        raise([&](Delegate& target) { target.OnRequestsSelected(id, requests); });
        return;
    }
    case CALLBACK_FIRE_ON_QUEST_ACCEPTED:
    case CALLBACK_FIRE_ON_QUEST_CLAIMED:
    case CALLBACK_FIRE_ON_QUEST_COMPLETED:
    {
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf();
        if (connector == nullptr)
            return;
        const QuestPtr* found = connector->Quests.Find(argument(0));
        if (found == nullptr)
            return;
        const QuestPtr quest = *found;
        raise([&](Delegate& target) {
            if (messageIdentifier == CALLBACK_FIRE_ON_QUEST_ACCEPTED)
                target.OnQuestAccepted(id, quest);
            else if (messageIdentifier == CALLBACK_FIRE_ON_QUEST_CLAIMED)
                target.OnQuestClaimed(id, quest);
            else
                target.OnQuestCompleted(id, quest);
        });
        return;
    }
    case CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_QUEST:
    case CALLBACK_FIRE_ON_FAILED_TO_CLAIM_QUEST:
    {
        const std::string quest = argument(0);
        if (messageIdentifier == CALLBACK_FIRE_ON_FAILED_TO_ACCEPT_QUEST)
            raise([&](Delegate& target) { target.OnFailedToAcceptQuest(id, quest); });
        else
            raise([&](Delegate& target) { target.OnFailedToClaimQuest(id, quest); });
        return;
    }
    case CALLBACK_FIRE_ON_QUEST_RECEIVED:
    {
        const std::string quest = argument(0);
        const std::string name = ReadStringArgument(args, 1);
        const std::string description = ReadStringArgument(args, 2);
        const std::string milestone = ReadStringArgument(args, 3);
        const int64_t current = ReadInt64Argument(args, 4);
        const int64_t total = ReadInt64Argument(args, 5);
        const std::string icon = ReadStringArgument(args, 6);
        const std::string banner = ReadStringArgument(args, 7);
        const uint64_t start = ReadUInt64Argument(args, 8);
        const uint64_t end = ReadUInt64Argument(args, 9);
        const State state = static_cast<State>(ReadInt32Argument(args, 10));
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf();
        if (connector == nullptr)
            return;
        if (QuestPtr* cached = connector->Quests.Find(quest))
            (*cached)->updateQuest(name, description, milestone, current, total, state, binaryData);
        else
            connector->Quests.Set(quest, std::make_shared<Quest>(quest, name, description, milestone, current, total,
                                                                 icon, banner, start, end, state, binaryData));
        return;
    }
    case CALLBACK_FIRE_ON_QUESTS_LOADED:
    {
        std::shared_ptr<kvinternal::SocialGamingConnector> connector = connectorOf();
        if (connector == nullptr)
            return;
        QuestList quests;
        for (const auto& entry : connector->Quests)
            quests.push_back(entry.second);
        raise([&](Delegate& target) { target.OnQuestsLoaded(id, quests); });
        return;
    }
    case CALLBACK_FIRE_ON_FAILED_TO_LOAD_QUESTS:
        raise([&](Delegate& target) { target.OnFailedToLoadQuests(id); });
        return;
    default:
        // The image-loaded answer and unknown indices change nothing.
        return;
    }
}

void SocialGamingManager::Login(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->Login();
}

void SocialGamingManager::Logout(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->Logout();
}

PlayerProfilePtr SocialGamingManager::GetActivePlayer(const std::string& moduleIdentifier)
{
    auto module = Find(moduleIdentifier);
    return module != nullptr ? module->CurrentPlayer : nullptr;
}

void SocialGamingManager::RequestScores(const std::string& leaderboardIdentifier, LeaderboardContext context,
                                        LeaderboardTimescope timescope, bool includePlayer,
                                        const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->RequestScores(leaderboardIdentifier, static_cast<int32_t>(context), static_cast<int32_t>(timescope),
                              includePlayer);
}

void SocialGamingManager::SendScore(const std::string& leaderboardIdentifier, int64_t score,
                                    const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->SendScore(leaderboardIdentifier, score);
}

void SocialGamingManager::ShowLeaderboard(const std::string& leaderboardIdentifier, LeaderboardContext context,
                                          LeaderboardTimescope timescope, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->ShowLeaderboard(leaderboardIdentifier, static_cast<int32_t>(context), static_cast<int32_t>(timescope));
}

void SocialGamingManager::RequestAchievements(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->RequestAchievements();
}

void SocialGamingManager::UnlockAchievement(const std::string& achievementIdentifier, bool forceSend,
                                            const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->UnlockAchievement(achievementIdentifier, forceSend);
}

void SocialGamingManager::SetAchievementProgress(const std::string& achievementIdentifier, int32_t steps,
                                                 int32_t totalSteps, bool forceSend,
                                                 const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->SetAchievementProgress(achievementIdentifier, steps, totalSteps, forceSend);
}

void SocialGamingManager::ShowAchievements(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->ShowAchievements();
}

void SocialGamingManager::ShowRequests(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->ShowRequests();
}

void SocialGamingManager::SendRequest(RequestType requestType, const SocialGamingBytes& data,
                                      const SocialGamingBytes& iconData, const std::string& requestDescription,
                                      const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->SendRequest(static_cast<int32_t>(requestType), data, iconData, requestDescription);
}

void SocialGamingManager::LoadRequests(bool queryInbox, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LoadRequests(queryInbox);
}

void SocialGamingManager::AcceptRequest(const std::string& requestIdentifier, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->AcceptRequest(requestIdentifier);
}

void SocialGamingManager::DismissRequest(const std::string& requestIdentifier, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->DismissRequest(requestIdentifier);
}

const RequestList& SocialGamingManager::GetPendingRequests(const std::string&) const
{
    return mPendingGameRequests;
}

void SocialGamingManager::ShowQuests(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->ShowQuests(std::string());
}

void SocialGamingManager::ShowQuest(const std::string& questIdentifier, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->ShowQuests(questIdentifier);
}

void SocialGamingManager::LoadQuests(const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->LoadQuests();
}

void SocialGamingManager::AcceptQuest(const std::string& questIdentifier, const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->AcceptQuest(questIdentifier);
}

void SocialGamingManager::ClaimQuest(const std::string& questIdentifier, const std::string& moduleIdentifier)
{
    auto module = Find(moduleIdentifier);
    if (module == nullptr)
        return;
    if (const QuestPtr* quest = module->Quests.Find(questIdentifier))
        module->ClaimQuest(questIdentifier, (*quest)->MilestoneIdentifier);
}

void SocialGamingManager::SendQuestEvent(const std::string& eventIdentifer, int32_t increment,
                                         const std::string& moduleIdentifier)
{
    if (auto module = Find(moduleIdentifier))
        module->SendQuestEvent(eventIdentifer, increment);
}

PlayerProfilePtr SocialGamingManager::GetPlayer(const std::string& playerIdentifier,
                                                const std::string& moduleIdentifier)
{
    auto module = Find(moduleIdentifier);
    if (module == nullptr)
        return nullptr;
    const PlayerProfilePtr* player = module->Players.Find(playerIdentifier);
    return player != nullptr ? *player : nullptr;
}

RequestPtr SocialGamingManager::GetRequest(const std::string& requestIdentifier, const std::string& moduleIdentifier)
{
    auto module = Find(moduleIdentifier);
    if (module == nullptr)
        return nullptr;
    const RequestPtr* request = module->Requests.Find(requestIdentifier);
    return request != nullptr ? *request : nullptr;
}

QuestList SocialGamingManager::GetQuests(const std::string& moduleIdentifier)
{
    QuestList quests;
    if (auto module = Find(moduleIdentifier))
        for (const auto& entry : module->Quests)
            quests.push_back(entry.second);
    return quests;
}
} // namespace kvutil

ORVEX_SCRIPT_CLASS(kvutil::SocialGamingManager, "Game.dll", "kvutil", "SocialGamingManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
}
