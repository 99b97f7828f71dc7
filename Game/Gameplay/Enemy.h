#pragma once
// An opponent's hittable figure: takes ball and stone hits, is stunned, bursts and dies,
// reports the kill and its time bonus, and follows the invisible body that walks and
// charges for it. The four special kinds change it through its virtual operations.
#include <cstdint>
#include <vector>
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

class CCText;

namespace OrvexEngine
{
class Animator;
class AudioClip;
class BoxCollider2D;
class Collider2D;
class Collision2D;
class GameObject;
class Transform;
}

namespace Game
{
class BallBase;
class EnemyAttachment;
class EnemyAttack;
class EnemyFollowPosition;
class EnemyMovement;

enum class HitType : int32_t
{
    NONE = 0,
    BALL = 1,
    STONE = 2,
};

typedef ScriptDelegate<void(Ref<OrvexEngine::GameObject>)> EnemyAction;
typedef ScriptDelegate<void(bool)> EnemyStateAction;

class Enemy : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Enemy)
public:
    static constexpr float kHitAnimationDuration = 3.1f;
    static constexpr int32_t kHitCooldownFrames = 2;
    static constexpr int32_t kVibrationId = 99;

    Enemy();
    ~Enemy() override;

    // ---- virtual operations, in slot order ----
    virtual bool get_shouldLookAtBall() const { return lookAtBall; }
    virtual bool get_isStunned() const;
    virtual float get_hitAnimationDuration() const { return kHitAnimationDuration; }
    virtual void SetEnemyType() { enemyType = EnemyType::NORMAL; }
    virtual void Update();
    virtual void HitAnimationRunningFinished() { hitAnimationRunning = false; }
    virtual void EnemyAlmostDeadAction();
    virtual void SetShootThroughAble(bool _state);
    virtual void BallCollision(const Ref<OrvexEngine::GameObject>& _hitObject);
    virtual void Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector3 burstPosition);

    // ---- engine callbacks ----
    void Awake();
    void Start();
    void LateUpdate();
    void FixedUpdate() {}
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);
    void OnDestroy();

    // ---- operations ----
    void HandleHit(const Ref<OrvexEngine::Collider2D>& col);
    void Burst(OrvexEngine::Vector2 burstVelocity, const Ref<OrvexEngine::GameObject>& burstObject);
    void OnCollidersOff(bool _state) { SetShootThroughAble(_state); }
    void SetIsOnPlatform(bool onPlatform);
    void UpdateArrowStatus(bool disableAll);
    void FallingAnimationFinished();
    void LandingAnimationFinished();
    void SetLandingFalseAfterInjuredLanding() {}
    void SetHitAnimationRunning();
    void DisableHitAnimationRunning();
    void ExtraTimeBallTime();
    void SetStandingOnGround(bool state) { standingOnGround = state; }

    // ---- derived values ----
    float get_stunnedTimeAfterLanding() const;
    int8_t get_lookDirection() const;
    bool IsFalling() const { return alreadyFalling; }
    EnemyType get_enemyType() const { return enemyType; }
    Ref<EnemyMovement> get_myMovement() const;
    Ref<EnemyAttack> get_myAttack() const;
    bool get_isOnPlatform() const { return isOnPlatform; }

    // ---- events ----
    void add_OnDeath(const EnemyAction::Handler& handler) { OnDeath.Add(handler); }
    void remove_OnDeath(const EnemyAction::Handler& handler) { OnDeath.Remove(handler); }
    static void add_OnStaticDeath(const EnemyAction::Handler& handler) { OnStaticDeath.Add(handler); }
    static void remove_OnStaticDeath(const EnemyAction::Handler& handler) { OnStaticDeath.Remove(handler); }
    static void add_OnCreate(const EnemyStateAction::Handler& handler) { OnCreate.Add(handler); }
    static void remove_OnCreate(const EnemyStateAction::Handler& handler) { OnCreate.Remove(handler); }

    // ---- class-wide ----
    static int32_t timeBonus[5];
    static uint8_t enemysKilledOneShot;
    static EnemyAction OnStaticDeath;
    static EnemyStateAction OnCreate;

    // ---- fields ----
    HitType myHitType = HitType::NONE;
    bool canFall = false;
    float burstThreshold = 0.0f;
    Ref<OrvexEngine::AudioClip> hitSound;
    Ref<OrvexEngine::AudioClip> dieSound;
    bool lookAtBall = true;
    int32_t hitPoints = 1;
    bool requiredForGoal = true;
    bool alreadyFalling = false;
    bool canHit = true;
    float hitCooldown = 0.0f;
    Ref<BallBase> ball;
    Ref<EnemyMovement> g_myMovement;
    Ref<EnemyAttack> g_myAttack;
    Ref<OrvexEngine::GameObject> hitImpactFX;
    Ref<OrvexEngine::GameObject> timePopup;
    Ref<OrvexEngine::GameObject> timePopup_prefab;
    Ref<CCText> timePopupText;
    std::vector<Ref<EnemyAttachment>> attachments;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> myLimbs;
    bool dead = false;
    Ref<OrvexEngine::Transform> myTransform;
    Ref<EnemyFollowPosition> myFollowPosition;
    float hitAnimationTimer = 0.0f;
    Ref<OrvexEngine::GameObject> myHead;
    EnemyAction OnDeath;
    EnemyType enemyType = EnemyType::NORMAL;
    Ref<OrvexEngine::Animator> animator;
    bool isOnPlatform = false;
    bool hitAnimationRunning = false;
    // Level data no behaviour reads.
    bool jumping = false;
    int32_t groundLayers = 0;
    int32_t provokeState = 0;
    float fallingSpeed = 0.0f;
    Ref<OrvexEngine::Collider2D> colliderUnderMe;
    bool standingOnGround = false;

protected:
    Ref<OrvexEngine::BoxCollider2D> FigureCollider() const;
    bool IsKind(EnemyType type) const { return enemyType == type; }
    // The time popup is shown, started and left in the scene.
    void ReleaseTimePopup();

private:
    void MoveMyHeadOutside();
    void InitFollowPosition();
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::HitType)
ORVEX_DECLARE_SCRIPT_ENUM(Game::EnemyType)
