#pragma once
// The opponent's body as its figure follows it: snapped onto the ground at start and onto
// platforms it lands on, falling and landing detected from its vertical speed, and turned
// towards the ball while it neither walks nor charges.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Collider2D;
class Collision2D;
class Rigidbody2D;
class Transform;
}

namespace Game
{
class Enemy;
class EnemyAttack;
class EnemyMovement;

class EnemyFollowPosition : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyFollowPosition)
public:
    static constexpr float kGroundRayLength = 1.0f;
    static constexpr float kFallingSpeed = -0.5f;
    static constexpr float kStandingTolerance = 0.01f;

    void Init();
    void Update();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
    void LandingAnimationFinished();

    bool get_currentlyFalling() const { return currentlyFalling; }
    void set_currentlyFalling(bool value) { currentlyFalling = value; }
    Ref<OrvexEngine::Transform> get_myTransform() const;
    bool get_lookAtBallBlocked() const;

    Ref<EnemyMovement> myMovementScript;
    Ref<EnemyAttack> myAttackScript;
    Ref<Enemy> myEnemy;
    Ref<OrvexEngine::Rigidbody2D> myRigidbody;
    bool landingTriggerSet = false;
    Ref<OrvexEngine::Transform> myTransform;
    bool currentlyFalling = false;
    float jumpingFallCheckTimer = 0.0f;

private:
    void MoveToGround();
    // The body's collider bottom rests on the top of the collider.
    void SnapOnTop(const Ref<OrvexEngine::Collider2D>& under);
    void InitFalling();
    void FallingLanding();
    void LookAtBall();
};
} // namespace Game
