#include "Game/Gameplay/EnemyAttack.h"
#include <cmath>
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

EnemyAttack::EnemyAttack() : hit(ScriptArray<OrvexEngine::RaycastHit2D>::New(1)) {}

EnemyAttack::~EnemyAttack() = default;

void EnemyAttack::Init()
{
    attachedEnemy = GetComponentInChildren<Enemy>();
    myMovement = GetComponent<EnemyMovement>();
    ball = LevelPlayLink::current != nullptr ? LevelPlayLink::current->get_ball() : nullptr;
}

bool EnemyAttack::get_attackBlocked() const
{
    return !attachedEnemy || attachedEnemy->alreadyFalling || attachedEnemy->get_isStunned() ||
           attachedEnemy->isOnPlatform;
}

void EnemyAttack::SetMoveSpeed(int32_t speed)
{
    if (attackAnimator)
        attackAnimator->SetInteger("moveSpeed", speed);
}

void EnemyAttack::SetCurrentAttackState(AttackState newState)
{
    if (newState == AttackState::ATTACK && player && (!player->keepingBall || player->mIsGettingAttacked))
        newState = AttackState::WALKBACK;
    currentAttackState = newState;
    switch (newState)
    {
        case AttackState::NONE: playerAlreadyKilled = false; break;
        case AttackState::WALKTOWARDS: SetMoveSpeed(2); break;
        case AttackState::ATTACK:
            SetMoveSpeed(1);
            if (player)
            {
                if (!player->mIsGettingAttacked)
                    player->isGettingAttackedTimer = 0.0f;
                player->mIsGettingAttacked = true;
            }
            if (targetObject)
            {
                if (LevelHudLink::current != nullptr)
                    LevelHudLink::current->SwitchCameraType(kHeavyCameraType);
                if (OpponentCameraLink::current != nullptr)
                    OpponentCameraLink::current->StartHeavyCamera(attachedEnemy);
                if (attackAnimator)
                    attackAnimator->SetTrigger("attack");
            }
            break;
        case AttackState::WALKBACK:
            counter = 0.0f;
            SetMoveSpeed(1);
            break;
    }
}

void EnemyAttack::LookForTarget()
{
    Ref<Transform> body = get_transform();
    const Vector3 p = body->get_position();
    rayDirection = attachedEnemy->get_lookDirection() == -1 ? Vector3(-1.0f, 0.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    hit.Set(0, OrvexEngine::RaycastHit2D());
    const int32_t found = OrvexEngine::Physics2D::RaycastNonAlloc(Vector2(p.x, p.y + kSightHeight), Vector2(rayDirection),
                                                                  hit, sightLength, layersToCheck);
    if (found < 1 || !OrvexEngine::RaycastHit2D::op_Implicit(hit.Get(0)))
        return;
    // A hit without the footballer's layout under it is nobody to charge.
    Ref<Transform> holder = hit.Get(0).get_transform();
    if (!holder || holder->get_childCount() < 1)
        return;
    player = holder->GetChild(0)->GetComponent<PlayerController>();
    playerHolder = holder->get_gameObject();
    playerAnimationScript = player ? player->GetAnimation() : nullptr;
    const bool deception = ball && ball->get_ballType() == BallType::DECEPTION;
    if (deception || !player || !player->keepingBall || player->isOnPlatform)
        return;
    targetObject = player;
    SetCurrentAttackState(AttackState::WALKTOWARDS);
    playerPosition = player->get_transform()->get_position().x;
    currentlyAttacking = true;
    positionBeforeAttacking = p.x;
    attackDirection = playerPosition > p.x ? 1 : -1;
}

void EnemyAttack::Update()
{
    if (get_attackBlocked())
        return;
    const float dt = OrvexEngine::Time::get_deltaTime();
    Ref<Transform> body = get_transform();
    if (!currentlyAttacking)
    {
        LookForTarget();
        return;
    }
    switch (currentAttackState)
    {
        case AttackState::WALKTOWARDS:
        {
            body->Translate(Vector3(kWalkTowardsSpeed * float(attackDirection) * dt, 0.0f, 0.0f), OrvexEngine::Space::World);
            if (std::fabs(body->get_position().x - playerPosition) <= kAttackReach)
                SetCurrentAttackState(player && !player->keepingBall ? AttackState::WALKBACK : AttackState::ATTACK);
            break;
        }
        case AttackState::ATTACK:
            counter += dt;
            if (counter >= kKillAfter)
                KillPlayer();
            if (counter >= kAttackEnds)
                AttackAnimationFinished();
            else if (counter < kKillAfter && player && !player->keepingBall)
            {
                SetCurrentAttackState(AttackState::WALKBACK);
                if (attackAnimator)
                    attackAnimator->SetTrigger("breakAttack");
            }
            break;
        case AttackState::WALKBACK:
        {
            const float x = body->get_position().x;
            const int8_t look = attachedEnemy->get_lookDirection();
            if ((x < positionBeforeAttacking && look == -1) || (x > positionBeforeAttacking && look == 1))
            {
                const Vector3 scale = body->get_localScale();
                body->set_localScale(Vector3(-scale.x, scale.y, scale.z));
            }
            const bool beforeStart = attackDirection == -1 ? body->get_position().x < positionBeforeAttacking
                                                      : body->get_position().x > positionBeforeAttacking;
            if (beforeStart)
                body->Translate(Vector3(-float(attackDirection) * kWalkBackSpeed * dt, 0.0f, 0.0f),
                                OrvexEngine::Space::World);
            else
            {
                body->set_position(Vector3(positionBeforeAttacking, body->get_position().y, 0.0f));
                AttackFinishedAction();
            }
            break;
        }
        case AttackState::NONE: break;
    }
}

void EnemyAttack::KillPlayer()
{
    if (playerAlreadyKilled)
        return;
    if (!targetObject)
    {
        AttackAnimationFinished();
        return;
    }
    playerAlreadyKilled = true;
    const Vector3 target = targetObject->get_transform()->get_position();
    const float bodyScale = get_transform()->get_localScale().x;
    targetObject->Die(Vector3(0.0f, 10.0f, 0.0f), Vector2(target.x - bodyScale, target.y));
}

void EnemyAttack::AttackAnimationFinished()
{
    if (currentAttackState != AttackState::ATTACK)
        return;
    SetCurrentAttackState(AttackState::WALKBACK);
    const Vector3 scale = get_transform()->get_localScale();
    get_transform()->set_localScale(Vector3(-scale.x, 1.0f, 1.0f));
}

void EnemyAttack::AttackFinishedAction()
{
    currentlyAttacking = false;
    if (attackAnimator)
        attackAnimator->SetBool("attack", false);
    SetCurrentAttackState(AttackState::NONE);
}
} // namespace Game

using Game::EnemyAttack;
ORVEX_SCRIPT_ENUM(Game::AttackState, kGameImageName, "", "AttackState")
ORVEX_SCRIPT_CLASS(EnemyAttack, kGameImageName, "", "EnemyAttack", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Init);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(AttackAnimationFinished);
    ORVEX_METHOD(get_currentAttackState);
    ORVEX_METHOD(set_currentAttackState);
    ORVEX_METHOD(GetCurrentAttackState);
    ORVEX_METHOD(get_attackBlocked);
    ORVEX_METHOD(get_currentlyAttacking);
    ORVEX_FIELD(counter);
    ORVEX_FIELD(layersToCheck);
    ORVEX_FIELD(sightLength);
    ORVEX_FIELD(attackAnimator);
    ORVEX_FIELD(positionBeforeAttacking);
    ORVEX_FIELD(playerPosition);
    ORVEX_FIELD(attackDirection);
    ORVEX_FIELD(playerAlreadyKilled);
    ORVEX_FIELD(currentlyAttacking);
}
