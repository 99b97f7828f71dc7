#pragma once
// The ball: rests pinned at the current footballer's foot, is shot towards the aiming point,
// flies under the level's 2D physics with ground friction and a speed limit, and is changed
// by ball types, power-ups and spikes.
#include <cstdint>
#include "Game/Flow/Outfit.h"
#include "Game/Gameplay/PowerUpType.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class AnimationCurve;
class Animator;
class AudioClip;
class Collision2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
}

namespace Game
{
typedef ScriptDelegate<void(bool)> NotifyCollidersDelegate;

class BallBase : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BallBase)
public:
    static constexpr float kShootPowerMultiplier = 15.5f;
    static constexpr float kMaxSpeedFactor = 0.725f;
    static constexpr float kGroundProbeDepth = 0.301f;
    static constexpr float kSpikedSeconds = 2.0f;

    void Awake();
    void Start();
    // The class-wide instance goes with its ball, so no reference outlives the scene.
    void OnDestroy();
    void FixedUpdate();
    void Update();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collision);

    virtual void Shoot(OrvexEngine::Vector3 ShootTargetPosition);
    void baseShoot(OrvexEngine::Vector3 ShootTargetPosition);
    void KeepBallInPosition(bool activated, OrvexEngine::Vector3 keepPosition);
    void SetBallType(BallType newType);
    BallType get_ballType() const { return m_BallType; }
    void set_ballType(BallType type) { m_BallType = type; }
    int32_t yDirectionBallMeth() const { return yDirectionBall; }
    float GetVelocityMagnitude() const { return velocityMagnitude; }
    bool GetBallBurning() const { return ballBurning; }
    // Index into ballSprites for the power-up and ball type.
    int32_t get_currentBallSprite() const;
    void ChangePowerupType(PowerUpType newPoweupType);
    void SetBallBurning();
    void EnableBallPulsing();
    void DisableBallPulsing();
    void SetParticleSystems(bool value);
    void SpikedBall();
    void ResetSpikedBall();
    void BallFX();
    void BallTransformationFxStart();
    void BallTransformationFxEnd();
    // The ball's sprite and the on-screen pad's, by the shared sprite id (0 normal ... 4 deception).
    void ShowSprite(int32_t index);
    void SetPadLook(int32_t index);
    void add_OnEnemyCollidersOff(const NotifyCollidersDelegate::Handler& handler);
    void remove_OnEnemyCollidersOff(const NotifyCollidersDelegate::Handler& handler);

    ScriptArray<Ref<OrvexEngine::AudioClip>> kickSounds;
    ScriptArray<Ref<OrvexEngine::AudioClip>> kickSoundsMetal;
    ScriptArray<Ref<OrvexEngine::AudioClip>> kickSoundsSpike;
    Ref<OrvexEngine::AudioClip> ballSpikePop;
    Ref<OrvexEngine::AudioClip> ballFireSwoosh;
    float shootPower = 1.0f;
    Ref<OrvexEngine::GameObject> puffFX;
    Ref<OrvexEngine::GameObject> puffFXInst;
    ScriptArray<Ref<OrvexEngine::Sprite>> ballSprites;
    float groundFriction = 0.98f;
    float magnitudeSoundFactor = 1.0f;
    int32_t groundLayers = 0;
    bool isGrounded = false;
    bool keeperBounce = false;
    float velocityMagnitude = 0.0f;
    float maxSpeed = 0.0f;
    float shootPowerMultiplier = 0.0f;
    Ref<OrvexEngine::GameObject> burningParticles;
    static Ref<BallBase> ballInstance;
    Ref<OrvexEngine::GameObject> ballTransformationFx;
    bool ballBurning = false;
    bool ballPulsing = false;
    float pulseTimer = 0.0f;
    Ref<OrvexEngine::GameObject> burningParticleSystem;
    Ref<OrvexEngine::GameObject> trailParticleSystem;
    Ref<OrvexEngine::ParticleSystem> ballFire1;
    Ref<OrvexEngine::ParticleSystem> ballFire2;
    Ref<OrvexEngine::ParticleSystem> trailParticle;
    bool keepBallInPosition = false;
    OrvexEngine::Vector3 ballKeepPosition;
    float flyTime = 0.0f;
    bool ballIsSpiked = false;
    float spikedBallTimer = 0.0f;
    PowerUpType powerupType = PowerUpType::T_POWERUP_NONE;
    bool powerupActive = false;
    bool secondPowerupCollected = false;
    Ref<OrvexEngine::SpriteRenderer> ballSpriteRenderer;
    Ref<OrvexEngine::Transform> ballSprite;
    Ref<OrvexEngine::Sprite> previousBallSprite;
    Ref<OrvexEngine::GameObject> ballPulse;
    bool transformation = false;
    OrvexEngine::Vector3 ballTransformationScale;
    // Maps the aim's strength to a speed factor; without one a shot has no speed.
    Ref<OrvexEngine::AnimationCurve> shootPowerCurve;
    Ref<OrvexEngine::Animator> ballAnimator;
    int32_t yDirectionBall = 0;
    float elasticTime = 0.75f;
    float elasticForce = 1.0f;
    float elasticCounter = 0.0f;
    bool wasSpiked = false;
    NotifyCollidersDelegate OnEnemyCollidersOff;

protected:
    Ref<OrvexEngine::Rigidbody2D> Body() const;
    void PlayRandomClip(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips);
    void TransformationEffect();
    void SetSpriteAlphaOne();
    void SetAnimatorBallType(int32_t value);

    BallType m_BallType = BallType::NORMAL;
};

// The ball levels use: its shot is the base shot.
class NormalBall : public BallBase
{
    ORVEX_SCRIPT_CLASS_BODY(NormalBall)
public:
    void Shoot(OrvexEngine::Vector3 ShootTargetPosition) override { baseShoot(ShootTargetPosition); }
};
} // namespace Game
