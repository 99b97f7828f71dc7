#pragma once
// What the local game service keeps and answers: its local player, the achievement
// catalogue, the player's achievements and the scores of each leaderboard category.
#include <cstdint>
#include <string>
#include <vector>

struct GameServicePlayer
{
    std::string alias;
    std::string playerID;
    bool isFriend = false;
    bool isUnderage = false;
};

struct GameServiceAchievementDescription
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
};

struct GameServiceAchievement
{
    std::string identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    // Seconds since 1970-01-01.
    double lastReportedDate = 0.0;
    bool showsCompletionBanner = false;
    bool IsCompleted() const { return percentComplete >= 100.0; }
};

struct GameServiceScore
{
    std::string category;
    int64_t value = 0;
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int32_t rank = 0;
};

// Time scopes: 0 today, 1 this week, 2 all time. Player scopes: 0 everyone, 1 friends.
struct GameServiceLeaderboardQuery
{
    std::string category;
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    // 1-based first rank and count.
    int32_t rangeLocation = 1;
    int32_t rangeLength = 10;
    // When not empty, only these players' scores.
    std::vector<std::string> playerIDs;
};

struct GameServiceLeaderboardResult
{
    std::vector<GameServiceScore> scores;
    bool hasLocalPlayerScore = false;
    GameServiceScore localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

// A picture the service hands out (player photos, achievement images): points and PNG bytes.
struct GameServiceImage
{
    float width = 0.0f;
    float height = 0.0f;
    std::vector<uint8_t> png;
};

// The content of the service's file.
struct GameServiceData
{
    bool hasLocalPlayer = false;
    GameServicePlayer localPlayer;
    std::vector<GameServiceAchievementDescription> descriptions;
    std::vector<GameServiceAchievement> achievements;
    std::vector<GameServiceScore> scores;
};
