#pragma once
// What the game's flow uses of the level controller, the in-level menu, HUD and menus, the
// level's sounds and ball and the services framework, through links the
// flow's tests fill with doubles. None set means the neighbour is not there (outside a
// level, or before its service started), and the flow skips it as the game skips a missing
// scene object.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
struct AchievementSaveData;

enum class LevelState : int32_t
{
    INTRO = 0,
    BUYBALL = 1,
    IDLE = 2,
    WAITFORDRAG = 3,
    DRAG = 4,
    WAITFORPLAYER = 5,
    SHOOT = 6,
    BALLMOVING = 7,
    GOAL = 8,
    GAMEOVER = 9,
    PAUSE = 10,
    TUTORIAL = 11,
};

enum class IngameMenuState : int32_t
{
    INTRO = 0,
    NONE = 1,
    PAUSE = 2,
    FINISH = 3,
    LOST = 4,
    EXTRATIME = 5,
    OUTRO = 6,
};

// The level's controller: its times, its state machine and its first shot.
class LevelControllerLink
{
public:
    virtual ~LevelControllerLink() = default;
    virtual int32_t get_maxPlayTime() const = 0;
    virtual void set_maxPlayTime(int32_t seconds) = 0;
    virtual int32_t get_Cup1Time() const = 0;
    virtual int32_t get_Cup2Time() const = 0;
    virtual int32_t get_Cup3Time() const = 0;
    virtual bool get_GameStarted() const = 0;
    virtual LevelState get_currentState() const = 0;
    virtual void SetState(LevelState state) = 0;
    virtual void SetLastState() = 0;
    // The coins collected in this level and whether it unlocked a new chapter; a neighbour
    // without them has no coins and unlocked nothing.
    virtual int32_t GetCoinsCurrentLevel() const { return 0; }
    virtual void SetCoinsCurrentLevel(int32_t) {}
    virtual bool get_newChapterUnlocked() const { return false; }
    // The level's UI camera; none without one.
    virtual Ref<OrvexEngine::Camera> get_GUICamera() const;
    // The level's opponents are drawn anew at the next level start.
    static bool shuffleOpponentTeam;
    static LevelControllerLink* current;
};

// The level's in-level menu, score HUD, achievement display and the menus' switches.
class MenusLink
{
public:
    virtual ~MenusLink() = default;
    virtual IngameMenuState get_currentIngameMenuState() const = 0;
    virtual void SetMenuState(IngameMenuState state) = 0;
    // The score HUD's time display wobbles, as a gain or a loss.
    virtual void TimeWobble(bool gain) = 0;
    virtual void DisplayAchievement(const AchievementSaveData& achievement) = 0;
    virtual void ShowPopup(int32_t popup) = 0;
    virtual void SetButtonsAllowed(bool allowed) = 0;
    virtual void SetOverlayEnabled(bool enabled) = 0;
    virtual void InitButtonHolders() = 0;
    virtual bool get_currentlySnapped() const = 0;
    virtual void SetIngameHUDVisibility(bool visible) = 0;
    virtual void MoveInCoinDisplay() = 0;
    static MenusLink* current;
};

// The level's countdown ticking, the game's sound helper and its ball.
class LevelSceneLink
{
public:
    virtual ~LevelSceneLink() = default;
    virtual void ResetCountdownSound(float seconds) = 0;
    virtual void ClearSoundHelper() = 0;
    // Plays the ball's effect, stops its pulsing and deactivates it.
    virtual void KillBall() = 0;
    // The player refused the extra time offered when the clock ran out.
    static bool userHasNotBoughtExtratime;
    static LevelSceneLink* current;
};

enum class LeaderboardContext : int32_t
{
    USER_ONLY = 0,
};
enum class LeaderboardTimescope : int32_t
{
    COMPLETE = 0,
};

// Records that the social-gaming module delivers.
struct Achievement
{
    std::string AchievementIdentifier;
    int32_t Progress = 0;
    bool IsUnlocked = false;
};
struct PlayerProfile
{
    std::string PlayerIdentifier;
};
struct ScoreEntry
{
    int64_t Score = 0;
    PlayerProfile Player;
};

// The services framework: analytics, banner ads, dialogs, the social-gaming module and the
// start-up of the service controllers.
class GameServicesLink
{
public:
    typedef std::map<std::string, std::string> Parameters;
    virtual ~GameServicesLink() = default;
    virtual void LogEvent(const std::string& name, const Parameters& parameters, const std::string& module) = 0;
    virtual void LogTimedEvent(const std::string& name, const Parameters& parameters, const std::string& module) = 0;
    virtual void EndTimedEvent(const std::string& name, const std::string& module) = 0;
    virtual void InitAds() = 0;
    virtual void DisposeAds() = 0;
    virtual void RequestAd() = 0;
    virtual void SetAdVisibility(bool visible) = 0;
    virtual bool GetAdVisibility() const = 0;
    virtual float GetAdHeight() const = 0;
    virtual void RequestDialog(int32_t kind, const std::string& module) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& id, LeaderboardContext context, LeaderboardTimescope scope) = 0;
    virtual void RequestScores(const std::string& id, LeaderboardContext context, LeaderboardTimescope scope,
                               bool includePlayer) = 0;
    virtual void SendScore(const std::string& id, int64_t score, const std::string& module) = 0;
    // The signed-in player of the social-gaming module; empty when none.
    virtual std::string LocalPlayerIdentifier() const = 0;
    // Start-up: language tables, back ends, remote content and the service controllers.
    virtual void StartServices(const std::string& languagePath) = 0;
    static GameServicesLink* current;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::LevelState)
ORVEX_DECLARE_SCRIPT_ENUM(Game::IngameMenuState)
