#include "Game/Gameplay/BallBase.h"
#include <cmath>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::Color;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Time;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void IgnoreColliders(bool) {}
const NotifyCollidersDelegate::Handler& SharedEmptyHandler()
{
    static const NotifyCollidersDelegate::Handler handler = NotifyCollidersDelegate::Of<&IgnoreColliders>();
    return handler;
}

bool LevelStateIs(LevelState state)
{
    return LevelControllerLink::current != nullptr && LevelControllerLink::current->get_currentState() == state;
}

// Real time of this frame: the game's slow motion and pause do not stretch it.
float RealDeltaTime() { return Time::get_deltaTime() / Time::get_timeScale(); }

Ref<GameObject> ChildObject(const Ref<Transform>& parent, const char* name)
{
    if (!parent)
        return nullptr;
    Ref<Transform> child = parent->FindChild(name);
    return child ? child->get_gameObject() : nullptr;
}

void SetActive(const Ref<GameObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

Ref<OrvexEngine::ParticleSystem> ChildParticles(const Ref<GameObject>& parent, const char* name)
{
    Ref<GameObject> child = parent ? ChildObject(parent->get_transform(), name) : nullptr;
    return child ? child->GetComponent<OrvexEngine::ParticleSystem>() : nullptr;
}

// A switched system starts empty: no particles left from the last shot or reset.
void Clear(const Ref<OrvexEngine::ParticleSystem>& system)
{
    if (system)
        system->Clear();
}
} // namespace

Ref<BallBase> BallBase::ballInstance;

void BallBase::Awake() { ballInstance = this; }

void BallBase::OnDestroy()
{
    if (ballInstance.Get() == this)
        ballInstance = nullptr;
}

void BallBase::Start()
{
    shootPowerMultiplier = kShootPowerMultiplier;
    maxSpeed = shootPower * kShootPowerMultiplier * kMaxSpeedFactor;
    elasticCounter = elasticTime;
    Ref<Transform> own = get_transform();
    ballSprite = own->FindChild("BallSprite");
    if (ballSprite)
    {
        ballSpriteRenderer = ballSprite->GetComponent<OrvexEngine::SpriteRenderer>();
        ballAnimator = ballSprite->GetComponent<OrvexEngine::Animator>();
    }
    Ref<Transform> pulse = own->FindChild("BallPulse");
    ballPulse = pulse ? pulse->get_gameObject() : nullptr;
    burningParticleSystem = ChildObject(own, "BallFire");
    trailParticleSystem = ChildObject(own, "Trail");
    ballFire1 = ChildParticles(burningParticleSystem, "BallFire1");
    ballFire2 = ChildParticles(burningParticleSystem, "BallFire2");
    trailParticle = ChildParticles(trailParticleSystem, "Particle System");
    OnEnemyCollidersOff.Clear();
    OnEnemyCollidersOff.Add(SharedEmptyHandler());
    if (ballTransformationFx)
        ballTransformationFx->get_transform()->set_parent(nullptr);
    if (puffFX)
        puffFXInst = OrvexEngine::CastObject<GameObject>(
            OrvexEngine::Object::Instantiate(puffFX.Get(), own->get_position(), own->get_rotation()));
}

Ref<OrvexEngine::Rigidbody2D> BallBase::Body() const { return GetComponent<OrvexEngine::Rigidbody2D>(); }

void BallBase::add_OnEnemyCollidersOff(const NotifyCollidersDelegate::Handler& handler) { OnEnemyCollidersOff.Add(handler); }

void BallBase::remove_OnEnemyCollidersOff(const NotifyCollidersDelegate::Handler& handler)
{
    OnEnemyCollidersOff.Remove(handler);
}

void BallBase::PlayRandomClip(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips)
{
    if (clips.IsNull() || clips.Length() == 0 || EffectsLink::current == nullptr)
        return;
    const int32_t index = OrvexEngine::Random::Range(0, clips.Length());
    EffectsLink::current->PlaySound(clips.Get(index), 1.0f, true, 0, false);
}

void BallBase::Shoot(Vector3) {}

void BallBase::baseShoot(Vector3 ShootTargetPosition)
{
    if (powerupType == PowerUpType::T_POWERUP_DESTRUCTION)
        PlayRandomClip(kickSoundsSpike);
    else if (powerupType == PowerUpType::T_POWERUP_INVINCIBILITY)
        PlayRandomClip(kickSoundsMetal);
    else
        PlayRandomClip(kickSounds);
    if (ballBurning && EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(ballFireSwoosh, 1.0f, true, 0, false);
    SoccerUtilities::PlayVibration(93);
    const float strength = LevelHudLink::current != nullptr ? LevelHudLink::current->GetIndicatorStrength() : 0.0f;
    const Vector3 position = get_transform()->get_position();
    const Vector2 direction =
        (Vector2(ShootTargetPosition.x, ShootTargetPosition.y) - Vector2(position.x, position.y)).get_normalized();
    const float factor = shootPowerCurve ? shootPowerCurve->Evaluate(strength) : 0.0f;
    const float speed = factor * shootPower * shootPowerMultiplier;
    const Vector2 velocity = direction * speed;
    Body()->set_velocity(velocity);
    yDirectionBall = velocity.y < 0.0f ? -1 : 1;
}

void BallBase::KeepBallInPosition(bool activated, Vector3 keepPosition)
{
    if (!activated)
    {
        keepBallInPosition = false;
        return;
    }
    ballKeepPosition = keepPosition;
    flyTime = 0.0f;
    Ref<OrvexEngine::Rigidbody2D> body = Body();
    body->set_velocity(Vector2::get_zero());
    body->set_angularVelocity(0.0f);
    get_transform()->set_position(keepPosition);
    keepBallInPosition = true;
}

int32_t BallBase::get_currentBallSprite() const
{
    if (powerupType == PowerUpType::T_POWERUP_DESTRUCTION)
        return 2;
    if (powerupType == PowerUpType::T_POWERUP_INVINCIBILITY)
        return 1;
    switch (m_BallType)
    {
        case BallType::TIME: return 3;
        case BallType::DECEPTION: return 4;
        default: return 0;
    }
}

void BallBase::ShowSprite(int32_t index)
{
    // Levels give five sprites; another index raises as the array does.
    Ref<OrvexEngine::Sprite> sprite = ballSprites.Get(index);
    if (ballSpriteRenderer)
        ballSpriteRenderer->set_sprite(sprite);
}

void BallBase::SetPadLook(int32_t index)
{
    Ref<HudAnalogPadRelative> pad = HudAnalogPadRelative::instance;
    if (!pad)
        pad = OrvexEngine::Object::FindObjectOfType<HudAnalogPadRelative>();
    if (pad)
        pad->ChangeSprite(index);
}

void BallBase::SetSpriteAlphaOne()
{
    if (!ballSpriteRenderer)
        return;
    Color color = ballSpriteRenderer->get_color();
    color.a = 1.0f;
    ballSpriteRenderer->set_color(color);
}

void BallBase::SetAnimatorBallType(int32_t value)
{
    if (ballAnimator)
        ballAnimator->SetInteger("ballType", value);
}

void BallBase::SetBallType(BallType newType)
{
    m_BallType = newType;
    if (newType != BallType::TIME && newType != BallType::DECEPTION)
        return;
    const int32_t index = newType == BallType::TIME ? 3 : 4;
    ShowSprite(index);
    SetAnimatorBallType(index);
    SetPadLook(index);
}

void BallBase::ChangePowerupType(PowerUpType newPoweupType)
{
    if (powerupType == PowerUpType::T_POWERUP_DESTRUCTION && newPoweupType != PowerUpType::T_POWERUP_DESTRUCTION)
        OnEnemyCollidersOff.Invoke(false);
    powerupType = newPoweupType;
    for (int32_t layer : {11, 17, 18})
        OrvexEngine::Physics2D::IgnoreLayerCollision(8, layer, false);
    switch (newPoweupType)
    {
        case PowerUpType::T_POWERUP_INVINCIBILITY:
            ShowSprite(1);
            SetSpriteAlphaOne();
            SetPadLook(1);
            OrvexEngine::Physics2D::IgnoreLayerCollision(8, 18, true);
            SetAnimatorBallType(2);
            break;
        case PowerUpType::T_POWERUP_DESTRUCTION:
            ShowSprite(2);
            SetSpriteAlphaOne();
            SetAnimatorBallType(1);
            SetPadLook(2);
            OnEnemyCollidersOff.Invoke(true);
            break;
        default:
        {
            const int32_t index = get_currentBallSprite();
            ShowSprite(index);
            SetAnimatorBallType(index);
            SetPadLook(index);
            SetSpriteAlphaOne();
            break;
        }
    }
}

void BallBase::SetBallBurning()
{
    ballBurning = true;
    EnableBallPulsing();
}

void BallBase::EnableBallPulsing()
{
    SetActive(ballPulse, true);
    ballPulsing = true;
    SetActive(burningParticles, true);
}

void BallBase::DisableBallPulsing()
{
    ballPulsing = false;
    SetActive(burningParticles, false);
    SetActive(ballPulse, false);
    if (ballSpriteRenderer)
        ballSpriteRenderer->set_color(Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void BallBase::SetParticleSystems(bool value)
{
    if (ballBurning && value)
        SetActive(burningParticleSystem, true);
    if (!value)
        SetActive(burningParticleSystem, false);
    if (!value || ballBurning)
    {
        Clear(ballFire1);
        Clear(ballFire2);
    }
    SetActive(trailParticleSystem, value);
    Clear(trailParticle);
}

void BallBase::SpikedBall()
{
    if (wasSpiked)
        return;
    wasSpiked = true;
    if (powerupType == PowerUpType::T_POWERUP_INVINCIBILITY)
        return;
    if (ballBurning)
        DisableBallPulsing();
    if (ballSpriteRenderer)
        previousBallSprite = ballSpriteRenderer->get_sprite();
    if (ballAnimator)
    {
        ballAnimator->set_enabled(true);
        ballAnimator->SetTrigger("isSpiked");
    }
    if (ballSpriteRenderer)
        ballSpriteRenderer->set_sortingLayerName("Foreground");
    BallFX();
    spikedBallTimer = kSpikedSeconds;
    ballIsSpiked = true;
    get_transform()->set_rotation(Quaternion::get_identity());
    Body()->set_fixedAngle(true);
    if (EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(ballSpikePop, 1.0f, true, 0, false);
}

void BallBase::ResetSpikedBall()
{
    Ref<OrvexEngine::Rigidbody2D> body = Body();
    body->set_isKinematic(false);
    body->set_fixedAngle(false);
    if (ballSpriteRenderer)
    {
        const int32_t index = get_currentBallSprite();
        if (!ballSprites.IsNull() && index < ballSprites.Length())
            ballSpriteRenderer->set_sprite(ballSprites.Get(index));
        ballSpriteRenderer->set_sortingLayerName("Ball");
    }
    if (ballAnimator)
    {
        ballAnimator->Play("Ball@Default");
        ballAnimator->set_enabled(false);
    }
    if (LevelInformation::instance)
        LevelInformation::instance->stopedGameTime = false;
    ballIsSpiked = false;
    if (ballBurning)
        EnableBallPulsing();
    wasSpiked = false;
}

void BallBase::BallFX()
{
    if (!puffFXInst)
        return;
    puffFXInst->SetActive(false);
    puffFXInst->get_transform()->set_position(get_transform()->get_position());
    puffFXInst->SetActive(true);
}

void BallBase::BallTransformationFxStart()
{
    if (!ballTransformationFx)
        return;
    ballTransformationFx->SetActive(false);
    Ref<Transform> fx = ballTransformationFx->get_transform();
    if (fx->get_childCount() > 0)
        fx->GetChild(0)->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    ballTransformationFx->SetActive(true);
}

void BallBase::BallTransformationFxEnd() { SetActive(ballTransformationFx, false); }

void BallBase::FixedUpdate()
{
    const Vector3 position = get_transform()->get_position();
    isGrounded = bool(OrvexEngine::Physics2D::OverlapPoint(Vector2(position.x, position.y - kGroundProbeDepth), groundLayers));
    Ref<OrvexEngine::Rigidbody2D> body = Body();
    Vector2 velocity = body->get_velocity();
    if (isGrounded)
        velocity = velocity * groundFriction;
    if (velocity.get_magnitude() > maxSpeed)
        velocity = velocity.get_normalized() * maxSpeed;
    body->set_velocity(velocity);
    velocityMagnitude = velocity.get_magnitude();
}

void BallBase::Update()
{
    if (LevelStateIs(LevelState::PAUSE))
        return;
    Ref<OrvexEngine::Rigidbody2D> body = Body();
    if (keepBallInPosition)
    {
        flyTime = 0.0f;
        body->set_velocity(Vector2::get_zero());
        body->set_angularVelocity(0.0f);
        get_transform()->set_position(ballKeepPosition);
    }
    else
    {
        flyTime += Time::get_deltaTime();
    }
    if (ballPulsing)
    {
        if (IngameMenuLink::current != nullptr && !IngameMenuLink::current->ExtraTimePanelActive())
            pulseTimer += RealDeltaTime() * 6.0f;
        const float swing = (std::sin(pulseTimer) + 1.25f) * 0.5f;
        if (ballSpriteRenderer)
            ballSpriteRenderer->set_color(Color(1.0f, swing, swing * 0.75f, 1.0f));
        if (LevelStateIs(LevelState::GAMEOVER))
            DisableBallPulsing();
    }
    if (ballIsSpiked)
    {
        body->set_isKinematic(true);
        spikedBallTimer -= RealDeltaTime();
        if (LevelInformation::instance)
            LevelInformation::instance->stopedGameTime = true;
        if (ballSprite)
        {
            Vector3 euler = ballSprite->get_localEulerAngles();
            euler.z += 60.0f * Time::get_deltaTime();
            ballSprite->set_localEulerAngles(euler);
        }
        if (spikedBallTimer <= 0.0f)
        {
            ResetSpikedBall();
            InputController::ResetGamePadPosition();
            if (LevelPlayLink::current != nullptr)
                LevelPlayLink::current->ResetBall();
        }
    }
    if (powerupType == PowerUpType::T_POWERUP_INVINCIBILITY && ballSprite)
        ballSprite->set_rotation(Quaternion::get_identity());
    if (transformation)
        TransformationEffect();
    if (flyTime > 0.1f)
        yDirectionBall = body->get_velocity().y < 0.0f ? -1 : 1;
}

void BallBase::TransformationEffect()
{
    if (!ballSprite)
    {
        transformation = false;
        return;
    }
    const Vector3 target = get_transform()->get_localScale();
    const Vector3 current = ballSprite->get_localScale();
    if (current == target)
        transformation = false;
    else
        ballSprite->set_localScale(Vector3::Lerp(current, target, 5.0f * Time::get_deltaTime()));
}

void BallBase::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collision)
{
    const ScriptArray<OrvexEngine::ContactPoint2D> contacts = collision->get_contacts();
    if (contacts.IsNull() || contacts.Length() == 0)
        return;
    if (collision->get_gameObject()->CompareTag("Enemy"))
        return;
    if (collision->get_relativeVelocity().get_magnitude() > 5.0f)
        SoccerUtilities::PlayVibration(97);
}
} // namespace Game

using Game::BallBase;
using Game::NormalBall;
ORVEX_SCRIPT_CLASS(BallBase, kGameImageName, "", "BallBase", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(FixedUpdate);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(Shoot);
    ORVEX_METHOD(baseShoot);
    ORVEX_METHOD(KeepBallInPosition);
    ORVEX_METHOD(SetBallType);
    ORVEX_METHOD(get_ballType);
    ORVEX_METHOD(set_ballType);
    ORVEX_METHOD(yDirectionBallMeth);
    ORVEX_METHOD(GetVelocityMagnitude);
    ORVEX_METHOD(GetBallBurning);
    ORVEX_METHOD(get_currentBallSprite);
    ORVEX_METHOD(ChangePowerupType);
    ORVEX_METHOD(SetBallBurning);
    ORVEX_METHOD(EnableBallPulsing);
    ORVEX_METHOD(DisableBallPulsing);
    ORVEX_METHOD(SetParticleSystems);
    ORVEX_METHOD(SpikedBall);
    ORVEX_METHOD(ResetSpikedBall);
    ORVEX_METHOD(BallFX);
    ORVEX_METHOD(BallTransformationFxStart);
    ORVEX_METHOD(BallTransformationFxEnd);
    ORVEX_FIELD(kickSounds);
    ORVEX_FIELD(kickSoundsMetal);
    ORVEX_FIELD(kickSoundsSpike);
    ORVEX_FIELD(ballSpikePop);
    ORVEX_FIELD(ballFireSwoosh);
    ORVEX_FIELD(shootPower);
    ORVEX_FIELD(puffFX);
    ORVEX_FIELD(ballSprites);
    ORVEX_FIELD(groundLayers);
    ORVEX_FIELD(isGrounded);
    ORVEX_FIELD(keeperBounce);
    ORVEX_FIELD(burningParticles);
    ORVEX_FIELD(ballTransformationFx);
    ORVEX_FIELD(flyTime);
    ORVEX_FIELD(ballIsSpiked);
    ORVEX_FIELD(spikedBallTimer);
    ORVEX_FIELD(powerupType);
    ORVEX_FIELD(powerupActive);
    ORVEX_FIELD(secondPowerupCollected);
    ORVEX_FIELD(ballSpriteRenderer);
    ORVEX_FIELD(shootPowerCurve);
    ORVEX_FIELD(ballAnimator);
    ORVEX_FIELD(transformation);
    ORVEX_FIELD(ballTransformationScale);
    ORVEX_FIELD(elasticTime);
    ORVEX_FIELD(elasticForce);
    ORVEX_FIELD(wasSpiked);
}
ORVEX_SCRIPT_CLASS(NormalBall, kGameImageName, "", "NormalBall", Game::BallBase, kTypeAttributePublic) {}
