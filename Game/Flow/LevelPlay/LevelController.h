#pragma once
// The level controller: finds the level's actors, chooses the teams, owns the level state
// machine that turns a drag on the current footballer into a shot, counts knock-outs and
// coins, gives the ball back on a reset, and runs the result a few seconds after a goal.
#include <cstdint>
#include <memory>
#include <vector>
#include "Game/Flow/FlowNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
class GameObject;
class Transform;
}

namespace Game
{
class BallBase;
class PlayerController;

// The tilt's push on a slow grounded ball in one frame: the device's sideways tilt times the
// shake of the user's own motion, never more than 0.25 either way.
float TiltNudge(float accelerationX, const OrvexEngine::Vector3& userAcceleration);

class LevelController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelController)
public:
    static constexpr int32_t kChapterBarriers = 9;
    static constexpr int32_t kTeamCount = 30;
    static constexpr float kPausedTimeScale = 0.000001f;

    LevelController();
    ~LevelController() override;

    void Awake();
    void Start();
    void Update();
    void OnApplicationPause(bool pause);
    void OnDestroy();
    void FadeIn();

    // ---- class-wide, on the live controller ----
    static Ref<LevelController> instance;
    // Heads moved out of the scene so far; each takes the next spot on the negative x axis.
    static int32_t enemyHeadTransforms;
    static LevelState get_CurrentState();
    static void set_CurrentState(LevelState state);
    static LevelState get_LastState();
    static bool CompareCurrentState(LevelState state);
    static bool get_gametimeIsOver();
    static Ref<OrvexEngine::Transform> get_ballTransform();
    static void SetState(LevelState state);
    static void SetLastState();
    static void PauseGame();

    // ---- accessors ----
    bool get_ScoredGoal() const { return scoredGoal; }
    bool get_GameStarted() const { return gameStarted; }
    float get_LevelWidth() const { return levelSize; }
    float get_LevelHeight() const { return levelHeight; }
    Ref<OrvexEngine::GameObject> get_TopLevelBorder() const { return TopLevelBorder; }
    OrvexEngine::Vector3 get_LastMousePos() const { return LastMousePos; }
    int32_t get_EnemyOutfitType() const { return currentEnemyTeam; }
    int32_t get_PlayerOutfitType() const { return currentPlayerTeam; }
    int32_t get_MaxPlayTime() const { return maxPlayTime; }
    int32_t get_Cup1Time() const { return cup1Time; }
    int32_t get_Cup2Time() const { return cup2Time; }
    int32_t get_Cup3Time() const { return cup3Time; }
    Ref<BallBase> get_ball() const;
    // The footballer who has the ball; none when nobody has it or he left play.
    Ref<PlayerController> get_currentPlayer() const;
    int32_t get_lastPlayerId() const;
    // The newest footballer who had the ball, else the first one still in play; none when
    // every footballer left play.
    Ref<PlayerController> get_lastPlayer() const;
    const std::vector<Ref<PlayerController>>& GetAllPlayers() const { return _player; }
    int32_t GetPlayerNumber() const { return int32_t(playersAlive.size()); }
    int32_t GetCurrentPlayer() const { return currentPlayerId; }
    int32_t GetFirstPlayerID() const { return firstPlayer; }
    int32_t GetLastPlayerID() const { return get_lastPlayerId(); }
    int32_t GetRequiredKills() const { return requiredKills; }
    int32_t GetKillCounter() const { return killCounter; }
    bool GetGoalUnlocked() const { return unlockedGoal; }
    int32_t GetCoinsCurrentLevel() const { return coinsInCurrentLevel; }
    void SetCoinsCurrentLevel(int32_t coins) { coinsInCurrentLevel = coins; }

    // ---- operations ----
    void ShootByAnalogPad() { shootByAnalogPad = true; }
    void SetShootAllowed(bool allowed);
    void RegisterPlayer(bool requiredForGoal);
    void SetCurrentPlayer(int32_t id);
    void DragOnPlayer(int32_t playerID);
    void AddKill(const Ref<OrvexEngine::MonoBehaviour>& enemy);
    void RemovePlayerFromList(int32_t playerId);
    void RemoveRefereeFromList(const Ref<OrvexEngine::MonoBehaviour>& referee);
    void AddCoin() { ++coinsInCurrentLevel; }
    void UpdateReceivers(bool disableAll);
    void ResetBall();
    void loadLeaderboardPlayerScore() {}

    // ---- fields, in declaration order ----
    int32_t requiredKills = 0;
    int32_t maxPlayTime = 0;
    int32_t cup3Time = 0;
    int32_t cup2Time = 0;
    int32_t cup1Time = 0;
    float levelSize = 17.78f;
    float levelHeight = 20.0f;
    int32_t currentEnemyTeam = 1;
    int32_t currentPlayerTeam = 1;
    int32_t lastOpponentTeam = 0;
    Ref<OrvexEngine::Camera> GUICamera;
    bool canResetBall = true;
    LevelState currentState = LevelState::INTRO;
    LevelState lastState = LevelState::INTRO;
    bool useSecondJersey = false;
    bool unlockedGoal = false;
    bool scoredGoal = false;
    bool gameStarted = false;
    bool shootByAnalogPad = false;
    bool shootingBlocked = false;
    int32_t currentPlayerId = 0;
    std::vector<int32_t> lastPlayerHierarchy;
    int32_t lastPlayerBeforeId = -2;
    int32_t firstPlayer = -2;
    int32_t killCounter = 0;
    float gameOverTimer = 0.0f;
    float gameEndTimer = 4.0f;
    bool dragOnPlayer = false;
    int32_t coinsInCurrentLevel = 0;
    int32_t unlockBarrier[kChapterBarriers] = {};
    bool unlockedChapter[kChapterBarriers] = {};
    bool newChapterUnlocked = false;
    std::vector<Ref<PlayerController>> _player;
    std::vector<Ref<PlayerController>> playersAlive;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> mascots;
    Ref<OrvexEngine::GameObject> rightLevelBorder;
    Ref<OrvexEngine::GameObject> leftLevelBorder;
    Ref<OrvexEngine::GameObject> bottomLevelBorder;
    Ref<OrvexEngine::GameObject> TopLevelBorder;
    Ref<OrvexEngine::GameObject> HUDScoreInst;
    Ref<OrvexEngine::GameObject> vsPopup;
    OrvexEngine::Vector3 LastMousePos;
    Ref<BallBase> ball;
    Ref<OrvexEngine::MonoBehaviour> keeper;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> referees;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> enemies;

private:
    class Links;

    void StateUpdate();
    void UpdateIdle();
    void UpdateWaitForDrag();
    void UpdateDrag();
    void UpdateWaitForPlayer();
    void UpdateShoot();
    void UpdateBallMoving();
    // The result, four seconds after the goal (its own file).
    void UpdateResult();
    void EnterState(LevelState state);
    void ChooseTeams();
    // The opponents' outfit against mine, by the kit maker's clash table.
    void ChooseJerseys();
    void ShowIndicator(bool visible);
    void ShowPlayerBar(bool visible);

    mutable Ref<OrvexEngine::Transform> g_ballTransform;
    std::unique_ptr<Links> m_Links;
};
} // namespace Game
