#pragma once
// The footballer's animation driver: the triggers the level and the footballer fire (aim,
// run-up, pick-up, celebration, depression, ban, strike), the shot run-up's done flag, and
// fall detection from the body's vertical speed.
#include <cstdint>
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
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
    void PickupFoot() { pickupFoot = true; }
    void ResetPickupFoot() { pickupFoot = false; }
    void Ban();
    void CancelBan();
    void Strike();
    bool CheckFalling() const { return alreadyFalling; }
    // Animation events of the clips.
    void ForwardFallingAnimationFinished() { alreadyFalling = false; }
    void Die();
    void PickupJump() {}
    void ResetVariables();

    bool animationDone = false;
    Ref<OrvexEngine::Transform> ball;
    Ref<OrvexEngine::Transform> bottomLevelBorder;
    Ref<OrvexEngine::Transform> parentTransform;
    float startXScale = 1.0f;
    float jumpTeleportTimer = 0.0f;
    float runTeleportTimer = 0.0f;
    float rnd = 0.0f;
    float fallTimer = 0.0f;
    float xMoveSpeed = 0.0f;
    int32_t direction = 1;
    bool disabled = true;
    bool celebrate = false;
    bool alreadyFalling = false;
    OrvexEngine::Vector2 levelBoundaries;
    Ref<PlayerController> playerController;
    // What the driver last told the animator; read by tests and by the animator hook-up.
    bool startMovingFlag = false;
    bool pickupFoot = false;
    bool gettingBanned = false;
    bool startedCelebrating = false;
    int32_t shootingTriggers = 0;
    int32_t depressionTriggers = 0;
    int32_t strikeTriggers = 0;

private:
    void DetectFall(float verticalVelocity);
};
} // namespace Game
