#pragma once
// The plain records the social-gaming service hands the game. They are shared objects: the
// game holds the very profile, request or quest the connector caches, so an update in the
// cache is seen wherever it is held. Top-level types, as the game's code names them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef std::optional<std::vector<uint8_t>> SocialGamingBytes;

enum class LeaderboardContext : int32_t
{
    GLOBAL = 0,
    FRIENDS = 1,
    USER_ONLY = 2,
};

enum class LeaderboardTimescope : int32_t
{
    DAY = 0,
    WEEK = 1,
    MONTH = 2,
    YEAR = 3,
    COMPLETE = 4,
};

// Values without a member are kept as they came.
enum class RequestType : int32_t
{
    UNKNOWN = 0,
    GIFT = 1,
    WISH = 2,
};

enum class State : int32_t
{
    STATE_UNKNOWN = 0,
    STATE_UPCOMING = 1,
    STATE_OPEN = 2,
    STATE_ACCEPTED = 3,
    STATE_COMPLETED = 4,
    STATE_CLAIMED = 5,
    STATE_EXPIRED = 6,
    STATE_FAILED = 7,
};

class PlayerProfile
{
public:
    PlayerProfile(std::string playerIdentifier, std::string playerName, std::string avatarUrl)
        : PlayerIdentifier(std::move(playerIdentifier))
        , PlayerName(std::move(playerName))
        , AvatarUrl(std::move(avatarUrl))
    {
    }
    std::string PlayerIdentifier;
    std::string PlayerName;
    std::string AvatarUrl;
};
typedef std::shared_ptr<PlayerProfile> PlayerProfilePtr;

class ScoreEntry
{
public:
    ScoreEntry(PlayerProfilePtr profile, int64_t score)
        : Score(score)
        , Player(std::move(profile))
    {
    }
    int64_t Score;
    PlayerProfilePtr Player;
};

class Achievement
{
public:
    Achievement(std::string achievementIdentifier, int32_t progress, bool isUnlocked)
        : AchievementIdentifier(std::move(achievementIdentifier))
        , Progress(progress)
        , IsUnlocked(isUnlocked)
    {
    }
    std::string AchievementIdentifier;
    int32_t Progress;
    bool IsUnlocked;
};

class Request
{
public:
    Request(std::string requestIdentifier, PlayerProfilePtr sender, PlayerProfilePtr receiver, RequestType type,
            SocialGamingBytes data, bool isConsumed)
        : RequestIdentifier(std::move(requestIdentifier))
        , Sender(std::move(sender))
        , Receiver(std::move(receiver))
        , Type(type)
        , Data(std::move(data))
        , IsConsumed(isConsumed)
    {
    }
    std::string RequestIdentifier;
    PlayerProfilePtr Sender;
    PlayerProfilePtr Receiver;
    RequestType Type;
    SocialGamingBytes Data;
    bool IsConsumed;
};
typedef std::shared_ptr<Request> RequestPtr;

class Quest
{
public:
    Quest(std::string questId, std::string name, std::string description, std::string milestoneId,
          int64_t currentProgress, int64_t totalProgress, std::string iconImageUrl, std::string bannerImageUrl,
          uint64_t startTimestamp, uint64_t endTimestamp, State state, SocialGamingBytes rewardData)
        : QuestIdentifier(std::move(questId))
        , QuestName(std::move(name))
        , QuestDescription(std::move(description))
        , MilestoneIdentifier(std::move(milestoneId))
        , CurrentProgress(currentProgress)
        , TotalProgress(totalProgress)
        , IconImageUrl(std::move(iconImageUrl))
        , BannerImageUrl(std::move(bannerImageUrl))
        , StartTimestamp(startTimestamp)
        , EndTimeStame(endTimestamp)
        , QuestState(state)
        , RewardData(std::move(rewardData))
    {
    }

    // The identity, pictures and times stay as first announced.
    void updateQuest(std::string name, std::string description, std::string milestoneId, int64_t currentProgress,
                     int64_t totalProgress, State state, SocialGamingBytes rewardData)
    {
        QuestName = std::move(name);
        QuestDescription = std::move(description);
        MilestoneIdentifier = std::move(milestoneId);
        CurrentProgress = currentProgress;
        TotalProgress = totalProgress;
        QuestState = state;
        RewardData = std::move(rewardData);
    }

    std::string QuestIdentifier;
    std::string QuestName;
    std::string QuestDescription;
    std::string MilestoneIdentifier;
    int64_t CurrentProgress;
    int64_t TotalProgress;
    std::string IconImageUrl;
    std::string BannerImageUrl;
    uint64_t StartTimestamp;
    uint64_t EndTimeStame;
    State QuestState;
    SocialGamingBytes RewardData;
};
typedef std::shared_ptr<Quest> QuestPtr;
