#pragma once
// An opponent's body walking its patrol or jumping in place, with probes ahead of it for
// walls, high walls and the end of its ground.
#include <cstdint>
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Animator;
class Rigidbody2D;
class Transform;
}

namespace Game
{
class Enemy;
class EnemyAttack;

enum class MoveState : int32_t
{
    NONE = 0,
    PATROL = 1,
    MOVETOTARGET = 2,
    JUMP = 3,
};

class EnemyMovement : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyMovement)
public:
    static constexpr float kProbeMargin = 0.075f;
    static constexpr float kWallProbeHeight = 0.07f;
    static constexpr float kGroundProbeHeight = -0.1f;
    static constexpr float kHighWallProbeHeight = 0.57f;
    static constexpr float kTakeOffWait = 0.56f;
    static constexpr float kJumpSpeed = 5.5f;

    void Init();
    void Update();
    void StartJump();
    void ResetPatrolLength() { moveDistanceSinceLastTargetPoint = movePatrolLength; }

    MoveState get_moveState() const { return currentMoveState; }
    MoveState get_movePattern() const { return currentMoveState; }
    MoveState GetMoveState() const { return currentMoveState; }
    int32_t get_myMoveSpeed() const { return moveSpeed; }
    bool get_movementBlocked() const;
    bool get_currentlyCharging() const;
    bool get_currentlyJumping() const { return currentlyJumping; }
    void set_currentlyJumping(bool value) { currentlyJumping = value; }

    bool CheckForWall() const;
    bool CheckEndOfPlatform() const;
    bool CheckWall2() const;

    MoveState currentMoveState = MoveState::NONE;
    int32_t moveSpeed = 0;
    float movePatrolLength = 0.0f;
    int32_t movePatrolDirection = -1;
    float jumpWaitBeforeNext = 1.0f;
    float jumpTimer = 0.0f;
    int32_t WallLayers = 0;
    float nerfTime = 3.2f;
    Ref<Enemy> attachedEnemy;
    Ref<EnemyAttack> attack;
    Ref<OrvexEngine::Animator> moveAnimator;
    bool lastStepMovementBlocked = false;
    int8_t currentDirection = 0;
    Ref<OrvexEngine::Transform> myTransform;
    Ref<OrvexEngine::Rigidbody2D> myRigidbody;
    float myColliderSize = 0.0f;
    bool landingTriggerSet = false;
    bool waitForJumpStarted = false;
    float jumpInAirTimer = 0.0f;
    float moveDistanceSinceLastTargetPoint = 0.0f;
    bool currentlyJumping = false;

private:
    void SetAnimatorMoveSpeed(int32_t speed);
    void PatrolMovement();
    void JumpMovement();
    void Turn();
    void Move(float speed);
    bool ProbeAt(float height) const;
    float VerticalSpeed() const;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::MoveState)
