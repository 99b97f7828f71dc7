#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void EnemyMovement::Init()
{
    myTransform = get_transform();
    attachedEnemy = GetComponentInChildren<Enemy>();
    moveAnimator = attachedEnemy ? attachedEnemy->animator : nullptr;
    if (currentMoveState == MoveState::JUMP)
    {
        if (moveAnimator)
            moveAnimator->SetBool("provokeActive", false);
        myRigidbody = GetComponent<OrvexEngine::Rigidbody2D>();
    }
    else if (currentMoveState == MoveState::PATROL)
    {
        currentDirection = -1;
        const Vector3 scale = myTransform->get_localScale();
        myTransform->set_localScale(Vector3(-scale.x, scale.y, 1.0f));
        moveDistanceSinceLastTargetPoint = movePatrolLength;
    }
    SetAnimatorMoveSpeed(moveSpeed);
    attack = GetComponent<EnemyAttack>();
    Ref<OrvexEngine::Collider2D> collider = GetComponent<OrvexEngine::Collider2D>();
    myColliderSize = collider ? collider->get_bounds().get_extents().x : 0.0f;
}

void EnemyMovement::SetAnimatorMoveSpeed(int32_t speed)
{
    if (currentMoveState == MoveState::PATROL && moveAnimator)
        moveAnimator->SetInteger("moveSpeed", speed);
}

bool EnemyMovement::get_currentlyCharging() const { return attack && attack->get_currentlyAttacking(); }

bool EnemyMovement::get_movementBlocked() const
{
    if (!attachedEnemy)
        return true;
    return (currentMoveState != MoveState::JUMP && attachedEnemy->alreadyFalling) || attachedEnemy->get_isStunned() ||
           get_currentlyCharging();
}

void EnemyMovement::Update()
{
    if (!myTransform)
        return;
    if (get_movementBlocked())
    {
        lastStepMovementBlocked = true;
        return;
    }
    if (lastStepMovementBlocked)
    {
        lastStepMovementBlocked = false;
        SetAnimatorMoveSpeed(moveSpeed);
    }
    if (currentMoveState == MoveState::PATROL)
        PatrolMovement();
    else if (currentMoveState == MoveState::JUMP)
        JumpMovement();
}

bool EnemyMovement::ProbeAt(float height) const
{
    const int8_t look = attachedEnemy ? attachedEnemy->get_lookDirection() : int8_t(-1);
    const float ahead = float(look) * (myColliderSize + kProbeMargin + float(moveSpeed) * OrvexEngine::Time::get_deltaTime());
    const Vector3 p = myTransform->get_position();
    return bool(OrvexEngine::Physics2D::OverlapPoint(Vector2(p.x + ahead, p.y + height), WallLayers));
}

bool EnemyMovement::CheckForWall() const { return ProbeAt(kWallProbeHeight); }
bool EnemyMovement::CheckEndOfPlatform() const { return !ProbeAt(kGroundProbeHeight); }
bool EnemyMovement::CheckWall2() const { return ProbeAt(kHighWallProbeHeight); }

void EnemyMovement::PatrolMovement()
{
    const float fullWalk = 2.0f * movePatrolLength;
    if (!CheckForWall() && !CheckEndOfPlatform() && !CheckWall2() && moveDistanceSinceLastTargetPoint < fullWalk)
    {
        const int8_t look = attachedEnemy ? attachedEnemy->get_lookDirection() : int8_t(-1);
        if ((currentDirection > 0 && look == -1) || (currentDirection < 0 && look == 1))
            Turn();
        Move(float(moveSpeed));
        return;
    }
    // Cut short: walk back just what was covered since the last turn point, then as usual.
    moveDistanceSinceLastTargetPoint =
        moveDistanceSinceLastTargetPoint < fullWalk ? fullWalk - moveDistanceSinceLastTargetPoint : 0.0f;
    currentDirection = int8_t(-currentDirection);
    Turn();
}

void EnemyMovement::Turn()
{
    const Vector3 scale = myTransform->get_localScale();
    myTransform->set_localScale(Vector3(-scale.x, scale.y, 1.0f));
}

void EnemyMovement::Move(float speed)
{
    const float d = speed * OrvexEngine::Time::get_deltaTime();
    const int8_t look = attachedEnemy ? attachedEnemy->get_lookDirection() : int8_t(-1);
    myTransform->Translate(Vector3(d * float(look), 0.0f, 0.0f));
    moveDistanceSinceLastTargetPoint += d;
}

float EnemyMovement::VerticalSpeed() const
{
    Ref<OrvexEngine::Rigidbody2D> body = myRigidbody ? myRigidbody : GetComponent<OrvexEngine::Rigidbody2D>();
    return body ? body->get_velocity().y : 0.0f;
}

void EnemyMovement::JumpMovement()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (waitForJumpStarted)
    {
        jumpInAirTimer += dt;
        if (jumpInAirTimer > kTakeOffWait)
        {
            jumpInAirTimer = 0.0f;
            currentlyJumping = false;
        }
        return;
    }
    if (VerticalSpeed() != 0.0f)
        return;
    if (!landingTriggerSet && currentlyJumping)
    {
        if (moveAnimator)
            moveAnimator->SetTrigger("jumpLanding");
        landingTriggerSet = true;
        currentlyJumping = false;
    }
    jumpTimer -= dt;
    if (jumpTimer <= 0.0f)
    {
        if (moveAnimator)
        {
            moveAnimator->SetTrigger("jump");
            moveAnimator->ResetTrigger("jumpLanding");
        }
        jumpTimer = jumpWaitBeforeNext;
        landingTriggerSet = false;
        waitForJumpStarted = true;
    }
}

void EnemyMovement::StartJump()
{
    waitForJumpStarted = false;
    Ref<OrvexEngine::Rigidbody2D> body = myRigidbody ? myRigidbody : GetComponent<OrvexEngine::Rigidbody2D>();
    if (body)
        body->set_velocity(Vector2(body->get_velocity().x, kJumpSpeed));
    currentlyJumping = true;
}
} // namespace Game

using Game::EnemyMovement;
ORVEX_SCRIPT_ENUM(Game::MoveState, kGameImageName, "", "MoveState")
ORVEX_SCRIPT_CLASS(EnemyMovement, kGameImageName, "", "EnemyMovement", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Init);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(StartJump);
    ORVEX_METHOD(ResetPatrolLength);
    ORVEX_METHOD(get_moveState);
    ORVEX_METHOD(get_movePattern);
    ORVEX_METHOD(GetMoveState);
    ORVEX_METHOD(get_myMoveSpeed);
    ORVEX_METHOD(get_movementBlocked);
    ORVEX_METHOD(get_currentlyCharging);
    ORVEX_METHOD(get_currentlyJumping);
    ORVEX_METHOD(set_currentlyJumping);
    ORVEX_METHOD(CheckForWall);
    ORVEX_METHOD(CheckEndOfPlatform);
    ORVEX_METHOD(CheckWall2);
    ORVEX_FIELD(currentMoveState);
    ORVEX_FIELD(moveSpeed);
    ORVEX_FIELD(movePatrolLength);
    ORVEX_FIELD(movePatrolDirection);
    ORVEX_FIELD(jumpWaitBeforeNext);
    ORVEX_FIELD(jumpTimer);
    ORVEX_FIELD(WallLayers);
    ORVEX_FIELD(nerfTime);
    ORVEX_FIELD(moveDistanceSinceLastTargetPoint);
}
