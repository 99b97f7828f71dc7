#pragma once
// The charge an opponent's body makes on a footballer holding the ball that it sees ahead:
// walk up, attack, walk back to where it started.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Animator;
class GameObject;
struct RaycastHit2D;
}

namespace Game
{
class BallBase;
class Enemy;
class EnemyMovement;
class PlayerAnimation;
class PlayerController;

enum class AttackState : int32_t
{
    NONE = 0,
    WALKTOWARDS = 1,
    ATTACK = 2,
    WALKBACK = 3,
};

class EnemyAttack : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyAttack)
public:
    static constexpr float kSightHeight = 0.5f;
    static constexpr float kWalkTowardsSpeed = 2.0f;
    static constexpr float kWalkBackSpeed = 1.0f;
    static constexpr float kAttackReach = 1.1f;
    static constexpr float kKillAfter = 0.3f;
    static constexpr float kAttackEnds = 3.9f;
    static constexpr int32_t kHeavyCameraType = 3;

    EnemyAttack();
    ~EnemyAttack() override;

    void Init();
    void Update();
    void AttackAnimationFinished();

    AttackState get_currentAttackState() const { return currentAttackState; }
    void set_currentAttackState(AttackState state) { SetCurrentAttackState(state); }
    AttackState GetCurrentAttackState() const { return currentAttackState; }
    bool get_attackBlocked() const;
    bool get_currentlyAttacking() const { return currentlyAttacking; }

    Ref<BallBase> ball;
    Ref<PlayerController> targetObject;
    Ref<EnemyMovement> myMovement;
    AttackState currentAttackState = AttackState::NONE;
    float counter = 0.0f;
    int32_t layersToCheck = 0;
    ScriptArray<OrvexEngine::RaycastHit2D> hit;
    OrvexEngine::Vector3 rayDirection;
    float sightLength = 0.0f;
    Ref<PlayerController> player;
    Ref<OrvexEngine::GameObject> playerHolder;
    Ref<OrvexEngine::Animator> attackAnimator;
    Ref<Enemy> attachedEnemy;
    Ref<PlayerAnimation> playerAnimationScript;
    float positionBeforeAttacking = 0.0f;
    float playerPosition = 0.0f;
    int32_t attackDirection = 0;
    bool playerAlreadyKilled = false;
    bool currentlyAttacking = false;

private:
    void SetCurrentAttackState(AttackState newState);
    void LookForTarget();
    void KillPlayer();
    void AttackFinishedAction();
    void SetMoveSpeed(int32_t speed);
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::AttackState)
