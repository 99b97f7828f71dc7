#pragma once
// The player's whole progress as stored in the save file: one container of records. A new
// record holds 0, false or none everywhere; "none" (an absent record or string) is left out
// of the file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game
{
struct PlayerSaveData
{
    int32_t coins = 0;
    int32_t team = 0;
    bool usedGamepad = false;
};

struct SettingsSaveData
{
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool vibrationEnabled = false;
    bool analyticsEnabled = false;
    bool askedForAnalytics = false;
    bool nemShownOnStart = false;
    int32_t analyticsConversionRate = 0;
    bool askedForGPGSLogin = false;
    int32_t askedForGPGSCount = 0;
    int32_t appStartCount = 0;
    bool adsAway = false;
    bool likedUs = false;
};

struct LevelSaveData
{
    int32_t chapter = 0;
    int32_t id = 0;
    int32_t cups = 0;
    // Best remaining time in seconds; 0 = not completed.
    float time = 0.0f;
};

struct ChapterScoreData
{
    int32_t chapter = 0;
    int32_t score = 0;
};

struct TutorialSaveData
{
    std::optional<std::string> id;
    int32_t timesShowed = 0;
};

struct AchievementSaveData
{
    AchievementSaveData() = default;
    AchievementSaveData(std::string id, float progress, float goal) : ID(std::move(id)), Progress(progress), Goal(goal) {}
    std::optional<std::string> ID;
    float Progress = 0.0f;
    float Goal = 0.0f;
};

struct CostumeSaveData
{
    CostumeSaveData() = default;
    explicit CostumeSaveData(int32_t outfit) : id(outfit) {}
    int32_t id = 0;
};

struct TeamSaveData
{
    TeamSaveData() = default;
    explicit TeamSaveData(int32_t team) : ID(team) {}
    // 0 = all teams.
    int32_t ID = 0;
    std::vector<CostumeSaveData> boughtCostumes;
};

struct BallUsedForFreeSaveData
{
    BallUsedForFreeSaveData() = default;
    BallUsedForFreeSaveData(int32_t ball, bool used) : ID(ball), isUsed(used) {}
    int32_t ID = 0;
    bool isUsed = false;
};

// Kept for the ad and offer-wall controllers; the game never creates them.
struct InterstitialInformation
{
    int32_t show_after_level_value = 0;
    int32_t chartboost_weight = 0;
    int32_t admob_weight = 0;
    int32_t adcolony_weight = 0;
};

struct OfferwallInformation
{
    int32_t supersonic_weight = 0;
    int32_t sponsorpay_weigth = 0;
};

// A stamp under which the rewards server issued coins that are in the purse: the server
// repeats a stamp until it is claimed, so a stamp kept here is never credited again.
struct RewardStampSaveData
{
    std::optional<std::string> issued;
};

struct SaveDataContainer
{
    std::optional<PlayerSaveData> playerSaveData;
    std::optional<SettingsSaveData> settingsSaveData;
    std::vector<LevelSaveData> levelSaveData;
    std::vector<ChapterScoreData> chapterScoreData;
    std::vector<TutorialSaveData> tutorialData;
    std::vector<AchievementSaveData> achievementList;
    std::vector<TeamSaveData> teamData;
    std::vector<BallUsedForFreeSaveData> ballUsedList;
    std::optional<InterstitialInformation> interstitialInformationData;
    std::optional<OfferwallInformation> offerwallInformationData;
    std::vector<RewardStampSaveData> rewardStamps;
};
} // namespace Game
