#pragma once
// The level tests with opponents built in code: the figure (box collider, "PlayerHolder"
// child with its animator, "HitImpactFX", "TimePopupHolder", a time-popup prefab with its
// "TimeText") on its body (rigid body, box collider, movement, follow position, attack),
// the keeper with its trigger and solid boxes, the referee with his view layers, and
// recording doubles of the opponents' neighbours (the time popup, the effects' limbs and
// wobble, the close-up cameras, the platforms and the heavy's tutorial).
#include <string>
#include <vector>
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace Game
{
class EnemyAttack;
class EnemyFollowPosition;
class Keeper;
class Referee;
}

namespace leveltest
{
class OpponentHudDouble : public Game::OpponentHudLink
{
public:
    // As the popup does: the bonus with "+" in front, a negative one as it is.
    void SetPopupTime(const Ref<OrvexEngine::GameObject>& popup, Game::EnemyType type) override;
    void EnablePopup(const Ref<OrvexEngine::GameObject>&) override { ++popupsEnabled; }
    int popupsEnabled = 0;
};

class OpponentEffectsDouble : public Game::OpponentEffectsLink
{
public:
    void SetLimbEnemy(const Ref<OrvexEngine::MonoBehaviour>&, const Ref<OrvexEngine::MonoBehaviour>&) override {}
    void DestroyWobbleAtEnd(const Ref<OrvexEngine::GameObject>&) override { ++wobblesDestroyed; }
    int wobblesDestroyed = 0;
};

class OpponentCameraDouble : public Game::OpponentCameraLink
{
public:
    void StartHeavyCamera(const Ref<OrvexEngine::MonoBehaviour>&) override { calls.push_back("Heavy"); }
    void StartRefereeCamera(const Ref<OrvexEngine::MonoBehaviour>&, const Ref<Game::PlayerController>&) override
    {
        calls.push_back("Referee");
        refereeActive = true;
    }
    bool RefereeCameraActive() const override { return refereeActive; }
    void EndRefereeCamera() override
    {
        calls.push_back("RefereeEnd");
        refereeActive = false;
    }
    bool refereeActive = false;
    std::vector<std::string> calls;
};

class OpponentPlatformsDouble : public Game::OpponentPlatformsLink
{
public:
    void RegisterOnBalancePlatform(const Ref<OrvexEngine::GameObject>&, const Ref<OrvexEngine::GameObject>&) override
    {
        calls.push_back("Balance");
    }
    void RegisterOnMovingPlatform(const Ref<OrvexEngine::GameObject>&, const Ref<OrvexEngine::GameObject>&) override
    {
        calls.push_back("Moving");
    }
    void ShowHeavyTutorial() override { calls.push_back("Tutorial"); }
    std::vector<std::string> calls;
};

class OpponentTest : public LevelTest
{
protected:
    static constexpr int32_t kEnemyLayer = 10;
    static constexpr int32_t kWallLayer = 0;

    void SetUp() override;
    void TearDown() override;
    // The next row of a table on a level of its own, the doubles' records cleared.
    void NewLevel();

    // An opponent of that kind standing on the ground at x: its figure on a body whose
    // movement is that state. Start runs with the next frame.
    template <class T> T& AddOpponent(float x, int32_t hitPoints = 1, Game::MoveState move = Game::MoveState::NONE)
    {
        return static_cast<T&>(AddOpponentOf(T::StaticClass(), x, hitPoints, move));
    }
    Game::Enemy& AddOpponentOf(ScriptingClass* kind, float x, int32_t hitPoints, Game::MoveState move);
    // The keeper at x on the ground: a trigger box watching the ball and a solid box.
    Game::Keeper& AddKeeper(float x);
    // A wall on the walls' layer, from floor up to 2 high, centred at x.
    void AddWall(float x);

    // The ball hits the opponent at that speed, flying right, with that power-up.
    void HitWithBall(Game::Enemy& enemy, float speed,
                     Game::PowerUpType powerUp = Game::PowerUpType::T_POWERUP_NONE);
    void HitWithStone(Game::Enemy& enemy, float speed = 5.0f);

    static Ref<OrvexEngine::Animator> AnimatorOf(const Game::Enemy& enemy);
    static Game::EnemyMovement& MovementOf(const Game::Enemy& enemy);
    static Game::EnemyFollowPosition& BodyOf(const Game::Enemy& enemy);
    static std::string PopupText(const Game::Enemy& enemy);
    float Progress(const char* achievement) const;

    OpponentHudDouble popups;
    OpponentEffectsDouble opponentEffects;
    OpponentCameraDouble cameras;
    OpponentPlatformsDouble platforms;
    Ref<OrvexEngine::GameObject> stoneObject;
    Ref<OrvexEngine::GameObject> popupPrefab;
    std::vector<Ref<OrvexEngine::GameObject>> made;
};
} // namespace leveltest
