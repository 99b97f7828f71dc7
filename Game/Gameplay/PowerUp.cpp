#include "Game/Gameplay/PowerUp.h"
#include <cmath>
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
PowerupAction PowerUp::OnPowerupUsed;

namespace
{
void NoPowerupListener(PowerUpType) {}

void SetActive(const Ref<OrvexEngine::GameObject>& object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SetActive(const Ref<OrvexEngine::Transform>& transform, bool active)
{
    if (transform)
        transform->get_gameObject()->SetActive(active);
}
} // namespace

void PowerUp::Awake()
{
    // Each level's pick-ups start the event over with a single listener that does nothing.
    OnPowerupUsed.Clear();
    OnPowerupUsed += PowerupAction::Of<&NoPowerupListener>();
}

void PowerUp::Start()
{
    if (LevelPlayLink::current != nullptr)
        ball = LevelPlayLink::current->get_ball();
    childrenRenderer = GetComponentsInChildren<OrvexEngine::SpriteRenderer>();
    if (Ref<OrvexEngine::Transform> fx = get_transform()->Find(ScriptString("TransformationFX")))
        TransformationFX = fx->get_gameObject();
    animator = GetComponent<OrvexEngine::Animator>();
}

void PowerUp::add_OnPowerupUsed(const PowerupAction::Handler& handler) { OnPowerupUsed += handler; }
void PowerUp::remove_OnPowerupUsed(const PowerupAction::Handler& handler) { OnPowerupUsed -= handler; }

void PowerUp::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& collider)
{
    if (!collider || !collider->CompareTag(ScriptString("Ball")) || !ball)
        return;
    if (PowerUpTutorialLink::current != nullptr)
        PowerUpTutorialLink::current->ShowPowerUpTutorial(powerUpType);
    if (!OnPowerupUsed.IsEmpty())
        OnPowerupUsed(powerUpType);
    SetActive(particleFx, true);
    SetActive(TransformationFX, true);
    ball->BallTransformationFxStart();
    ball->transformation = true;
    ball->ballTransformationScale = OrvexEngine::Vector3(2.0f, 2.0f, 2.0f);
    if (ball->ballSprite)
        ball->ballSprite->set_localScale(OrvexEngine::Vector3(2.0f, 2.0f, 2.0f));
    if (ball->powerupActive)
        ball->secondPowerupCollected = true;
    ball->powerupActive = true;
    if (animator)
        animator->SetTrigger(ScriptString("Hide"));
    ball->ChangePowerupType(powerUpType);
    activated = true;
    if (Ref<OrvexEngine::Collider2D> own = GetComponent<OrvexEngine::Collider2D>())
        own->set_enabled(false);
    if (EffectsLink::current != nullptr && collectSound)
        EffectsLink::current->PlaySound(collectSound, 1.0f, true, 0, false);
    if (PowerUpHudLink::current != nullptr)
        PowerUpHudLink::current->ShowPowerUp(powerUpType);
    ShowBalloon(false);
}

bool PowerUp::BallHasMyPower() const { return ball && ball->powerupType == powerUpType; }

void PowerUp::Update()
{
    if (activated && ball)
    {
        powerUpActiveTime += OrvexEngine::Time::get_deltaTime();
        powerUpRemainingTime = powerUpDuration - powerUpActiveTime;
        if (powerUpRemainingTime < kBlinkSeconds)
            Blink();
        if (powerUpActiveTime >= powerUpDuration)
        {
            if (BallHasMyPower())
                ball->ChangePowerupType(PowerUpType::T_POWERUP_NONE);
            ball->powerupActive = false;
            Deactivate();
            if (powerUpRespawnTime == 0.0f)
            {
                OrvexEngine::Object::Destroy(get_gameObject());
                return;
            }
        }
    }
    // The other power taken meanwhile ends this one at once.
    if (ball && ball->secondPowerupCollected)
    {
        const bool otherPower =
            (powerUpType == PowerUpType::T_POWERUP_INVINCIBILITY && ball->powerupType == PowerUpType::T_POWERUP_DESTRUCTION) ||
            (powerUpType == PowerUpType::T_POWERUP_DESTRUCTION && ball->powerupType == PowerUpType::T_POWERUP_INVINCIBILITY);
        if (otherPower)
        {
            Deactivate();
            powerUpDeactiveTime = powerUpRespawnTime;
            ball->secondPowerupCollected = false;
        }
    }
    if (deactivated)
    {
        powerUpDeactiveTime += OrvexEngine::Time::get_deltaTime();
        if (powerUpDeactiveTime >= powerUpRespawnTime)
        {
            powerUpDeactiveTime = 0.0f;
            if (animator)
                animator->SetTrigger(ScriptString("Reset"));
            ShowBalloon(true);
            if (Ref<OrvexEngine::Collider2D> own = GetComponent<OrvexEngine::Collider2D>())
                own->set_enabled(true);
            activated = false;
            deactivated = false;
        }
    }
}

void PowerUp::Blink()
{
    if (!powerupBallSprite && ball->ballSpriteRenderer)
        powerupBallSprite = ball->ballSpriteRenderer->get_sprite();
    if (!BallHasMyPower())
        return;
    if (std::sin(20.0f * powerUpRemainingTime) + 0.5f > 0.0f)
    {
        ball->SetPadLook(powerUpType == PowerUpType::T_POWERUP_DESTRUCTION ? 2 : 1);
        if (ball->ballSpriteRenderer)
            ball->ballSpriteRenderer->set_sprite(powerupBallSprite);
        return;
    }
    int32_t normal = 0;
    if (ball->get_ballType() == BallType::TIME)
        normal = 3;
    else if (ball->get_ballType() == BallType::DECEPTION)
        normal = 4;
    ball->ShowSprite(normal);
    ball->SetPadLook(normal);
}

void PowerUp::Deactivate()
{
    powerupBallSprite = nullptr;
    powerUpActiveTime = 0.0f;
    powerUpRemainingTime = 0.0f;
    activated = false;
    deactivated = true;
    SetActive(particleFx, false);
    if (TransformationFX)
    {
        TransformationFX->SetActive(false);
        Ref<OrvexEngine::Transform> fx = TransformationFX->get_transform();
        for (int32_t i = 0; i < 2 && i < fx->get_childCount(); ++i)
            SetActive(fx->GetChild(i), true);
    }
}

void PowerUp::ShowBalloon(bool shown)
{
    if (childrenRenderer.IsNull())
        return;
    for (int32_t i = 0; i < childrenRenderer.Length(); ++i)
        if (Ref<OrvexEngine::SpriteRenderer> renderer = childrenRenderer.Get(i))
            renderer->set_enabled(shown);
}
} // namespace Game

using Game::PowerUp;
ORVEX_SCRIPT_CLASS(PowerUp, kGameImageName, "", "PowerUp", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_FIELD(ball);
    ORVEX_FIELD(powerUpType);
    ORVEX_FIELD(collectSound);
    ORVEX_FIELD(powerUpDuration);
    ORVEX_FIELD(powerUpActiveTime);
    ORVEX_FIELD(powerUpRemainingTime);
    ORVEX_FIELD(powerUpRespawnTime);
    ORVEX_FIELD(powerUpDeactiveTime);
    ORVEX_FIELD(activated);
    ORVEX_FIELD(deactivated);
    ORVEX_FIELD(childrenRenderer);
    ORVEX_FIELD(particleFx);
    ORVEX_FIELD(animator);
    ORVEX_FIELD(powerupBallSprite);
    ORVEX_FIELD(normalBallSprite);
    ORVEX_FIELD(TransformationFX);
}
