#pragma once
// The bridge between the scripting API's social platform for the platform game service and
// the game service itself (here the local game service). Internal calls arrive on the main
// thread; results go back to the scripting side by method name, some at once and some
// through the callback queue (GameCenterCallbackQueue.h) that the frame loop empties one
// entry per frame.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/iOS/GameCenterScripting.h"

// The one native record of the local player, made on first use.
struct GameCenterLocalPlayer
{
    // The service exists and the system is at least "4.1"; fixed when the record is made.
    bool available = false;
    GameCenterObject image = nullptr;
};
GameCenterLocalPlayer& GetGameCenterLocalPlayer();

// Numeric comparison of the device's system version with the text.
bool IsSystemVersionAtLeast(const char* version);

namespace GameCenterPlatform
{
void Internal_Authenticate();
bool Internal_Authenticated();
std::string Internal_UserName();
std::string Internal_UserID();
bool Internal_Underage();
GameCenterObject Internal_UserImage();
void Internal_LoadFriends();
void Internal_LoadUsers(const std::vector<std::string>& playerIDs);
void Internal_LoadAchievementDescriptions();
void Internal_LoadAchievements();
void Internal_ReportProgress(const std::string& identifier, double progress);
void Internal_ResetAllAchievements();
void Internal_ShowDefaultAchievementBanner(bool show);
void Internal_ReportScore(int64_t score, const std::string& category);
void Internal_LoadScores(const std::string& category);
void Internal_ShowAchievementsUI();
void Internal_ShowLeaderboardUI();
void Internal_ShowSpecificLeaderboardUI(const std::string& leaderboardID, int32_t timeScope);
} // namespace GameCenterPlatform

// The native side of one managed GcLeaderboard, whose m_InternalLeaderboard field is the
// slot these calls take.
struct GameCenterLeaderboardHolder;

namespace GcLeaderboard
{
void Internal_LoadScores(GameCenterObject owner, GameCenterLeaderboardHolder** slot, const std::string& category,
                         int32_t from, int32_t count, int32_t playerScope, int32_t timeScope);
void Internal_LoadScoresWithUsers(GameCenterObject owner, GameCenterLeaderboardHolder** slot,
                                  const std::string& category, int32_t timeScope,
                                  const std::vector<std::string>& playerIDs);
bool Loading(GameCenterLeaderboardHolder* const* slot);
void Dispose(GameCenterLeaderboardHolder** slot);
} // namespace GcLeaderboard

// The system screens of achievements and leaderboards: which one is presented, and the
// screen's report that the player closed it.
enum GameCenterScreen
{
    kGameCenterNoScreen,
    kGameCenterAchievementsScreen,
    kGameCenterLeaderboardScreen,
};
GameCenterScreen GetPresentedGameCenterScreen();
// The category and time scope the leaderboard screen was opened with ("" when none).
std::string GetPresentedLeaderboardCategory();
int32_t GetPresentedLeaderboardTimeScope();
void GameCenterScreenDidFinish();

// Back to the state at process start: no local player record, no cache, no screens, the
// banner flag and image counters cleared, the queue emptied (tests).
void ResetGameCenterBridge();
