#include "Game/Gameplay/EnemyFollowPosition.h"
#include <cmath>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void EnemyFollowPosition::Init()
{
    if (myMovementScript)
        myMovementScript->Init();
    if (myAttackScript)
        myAttackScript->Init();
    myTransform = get_transform();
    myRigidbody = GetComponent<OrvexEngine::Rigidbody2D>();
    MoveToGround();
}

void EnemyFollowPosition::SnapOnTop(const Ref<OrvexEngine::Collider2D>& under)
{
    Ref<OrvexEngine::Collider2D> own = GetComponent<OrvexEngine::Collider2D>();
    if (!under || !own)
        return;
    const OrvexEngine::Bounds ownBounds = own->get_bounds();
    const Vector3 p = myTransform->get_position();
    const float top = under->get_bounds().get_max().y;
    myTransform->set_position(Vector3(p.x, top + ownBounds.get_extents().y - (ownBounds.get_center().y - p.y), 0.0f));
}

void EnemyFollowPosition::MoveToGround()
{
    const int32_t layers = myMovementScript ? myMovementScript->WallLayers : OrvexEngine::Physics2D::kDefaultRaycastLayers;
    const Vector3 p = myTransform->get_position();
    const OrvexEngine::RaycastHit2D hit =
        OrvexEngine::Physics2D::Raycast(Vector2(p), Vector2(0.0f, -1.0f), kGroundRayLength, layers);
    if (OrvexEngine::RaycastHit2D::op_Implicit(hit))
        SnapOnTop(hit.get_collider());
    if (myEnemy)
        myEnemy->get_transform()->set_position(myTransform->get_position());
}

Ref<OrvexEngine::Transform> EnemyFollowPosition::get_myTransform() const { return myTransform; }

bool EnemyFollowPosition::get_lookAtBallBlocked() const
{
    return (myMovementScript && myMovementScript->get_moveState() != MoveState::NONE) ||
           (myAttackScript && myAttackScript->get_currentlyAttacking());
}

void EnemyFollowPosition::Update()
{
    if (!myTransform || !myEnemy)
        return;
    const float vy = myRigidbody ? myRigidbody->get_velocity().y : 0.0f;
    const bool jumping = myMovementScript && myMovementScript->get_currentlyJumping();
    if (vy < kFallingSpeed && !jumping && !currentlyFalling)
        InitFalling();
    else if (currentlyFalling && SoccerUtilities::IsApproximatelyEqual(vy, 0.0f, kStandingTolerance))
        FallingLanding();
    if (myEnemy->get_shouldLookAtBall() && !get_lookAtBallBlocked())
        LookAtBall();
}

void EnemyFollowPosition::InitFalling()
{
    if (currentlyFalling)
        return;
    myEnemy->isOnPlatform = false;
    currentlyFalling = true;
    if (myEnemy->animator)
        myEnemy->animator->SetTrigger("falling");
}

void EnemyFollowPosition::FallingLanding()
{
    if (landingTriggerSet)
        return;
    landingTriggerSet = true;
    if (myEnemy->animator)
        myEnemy->animator->SetTrigger("landing");
}

void EnemyFollowPosition::LandingAnimationFinished()
{
    landingTriggerSet = false;
    currentlyFalling = false;
}

void EnemyFollowPosition::LookAtBall()
{
    Ref<BallBase> ball = LevelPlayLink::current != nullptr ? LevelPlayLink::current->get_ball() : nullptr;
    if (!ball)
        return;
    const float toBall = ball->get_transform()->get_position().x - myTransform->get_position().x;
    const float s = toBall < 0.0f ? -1.0f : 1.0f;
    const Vector3 scale = myTransform->get_localScale();
    if (scale.x != s * std::fabs(scale.x))
        myTransform->set_localScale(Vector3(s * std::fabs(scale.x), scale.y, scale.z));
}

void EnemyFollowPosition::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    if (!col || !myTransform)
        return;
    Ref<OrvexEngine::Collider2D> other = col->get_collider();
    Ref<OrvexEngine::GameObject> platform = other ? other->get_gameObject() : nullptr;
    if (!platform)
        return;
    const bool balance = platform->CompareTag("BalancePlatform");
    const bool moving = platform->CompareTag("MovingPlatform");
    if (balance || moving)
    {
        SnapOnTop(other);
        myTransform->set_parent(platform->get_transform());
        if (myRigidbody)
            myRigidbody->set_isKinematic(true);
        if (myEnemy)
            myEnemy->SetIsOnPlatform(true);
        if (OpponentPlatformsLink* platforms = OpponentPlatformsLink::current)
        {
            if (balance)
                platforms->RegisterOnBalancePlatform(platform, get_gameObject());
            else
                platforms->RegisterOnMovingPlatform(platform, get_gameObject());
        }
    }
    else if (platform->CompareTag("DestroyablePlatform") || platform->CompareTag("Platform"))
    {
        SnapOnTop(other);
        if (myEnemy)
            myEnemy->SetIsOnPlatform(true);
    }
}
} // namespace Game

using Game::EnemyFollowPosition;
ORVEX_SCRIPT_CLASS(EnemyFollowPosition, kGameImageName, "", "EnemyFollowPosition", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Init);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(LandingAnimationFinished);
    ORVEX_METHOD(get_currentlyFalling);
    ORVEX_METHOD(set_currentlyFalling);
    ORVEX_METHOD(get_myTransform);
    ORVEX_METHOD(get_lookAtBallBlocked);
    ORVEX_FIELD(myMovementScript);
    ORVEX_FIELD(myAttackScript);
    ORVEX_FIELD(landingTriggerSet);
    ORVEX_FIELD(currentlyFalling);
    ORVEX_FIELD(jumpingFallCheckTimer);
}
