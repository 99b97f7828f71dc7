#pragma once
// The footballer's animation driver: feeds his animator with his distances to the ball and
// the floor, detects falls from the body's vertical speed, fires the triggers the level and
// the footballer ask for, and while certain animator states play moves the footballer
// himself: runs or walks to the ball, jumps up to it, sinks, slides, and celebrates a goal.
#include <cstdint>
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Animator;
class Transform;
}

namespace Game
{
class PlayerController;

class PlayerAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerAnimation)
public:
    static constexpr float kJumpTeleportDelay = 0.1f;
    static constexpr float kRunTeleportDelay = 0.2f;
    // Closer than this he stands; from the catch-up distance on he is put near the ball.
    static constexpr float kCloseEnough = 0.7f;
    static constexpr float kCatchUpDistance = 5.0f;
    static constexpr float kCatchUpGap = 1.4f;

    // The animator states and the one transition the driver reacts to, by full-name hash.
    static int32_t runState();
    static int32_t jumpState();
    static int32_t fallingState();
    static int32_t walkState();
    static int32_t kickGroundState();
    static int32_t celebrateRunState();
    static int32_t celebrateJumpState();
    static int32_t celebrateSlideStartState();
    static int32_t celebrateSlideRunState();
    static int32_t celebrateSlideState();
    static int32_t idleSlideTransition();

    void Start();
    void Update();

    void StartMoving();
    void StartShooting();
    // The shot run-up: reports done at once and plays a kick sound.
    void startShoot();
    void ResetAnimationDone() { animationDone = false; }
    void AbortAnimation();
    void Celebrate();
    void Depression();
    void PickupFoot();
    void ResetPickupFoot();
    void Ban();
    void CancelBan();
    void Strike();
    bool CheckFalling() const { return alreadyFalling; }
    // Animation events of the clips.
    void ForwardFallingAnimationFinished() { alreadyFalling = false; }
    void Die();
    void PickupJump() {}
    void ResetVariables();
    Ref<OrvexEngine::Animator> get_animator() const;
    void set_animator(const Ref<OrvexEngine::Animator>& value);

    bool animationDone = false;
    int32_t currentBaseState = 0;
    Ref<OrvexEngine::Transform> ball;
    Ref<OrvexEngine::Transform> bottomLevelBorder;
    Ref<OrvexEngine::Transform> parentTransform;
    float startXScale = 1.0f;
    float jumpTeleportTimer = 0.0f;
    float runTeleportTimer = 0.0f;
    float xDistanceToBall = 0.0f;
    float xDistanceToBallAbs = 0.0f;
    float yDistanceToBall = 0.0f;
    float yDistanceToFloor = 0.0f;
    float rnd = 0.0f;
    float fallTimer = 0.0f;
    float slidingResetTimer = 0.0f;
    float xMoveSpeed = 0.0f;
    int32_t direction = 1;
    bool disabled = true;
    bool celebrate = false;
    bool alreadyFalling = false;
    OrvexEngine::Vector2 levelBoundaries;
    Ref<PlayerController> playerController;

private:
    void DetectFall(float verticalVelocity);
    void RunStep(bool walking);
    void JumpStep();
    void FallStep();
    void ReturnToStandStep();
    void SlideKickStep();
    void CelebrationStep();
    void MoveParentRight(float distance);
    void MoveTowardsBall(float distance);
    float LockedGoalLimit() const;

    Ref<OrvexEngine::Animator> m_Animator;
};
} // namespace Game
