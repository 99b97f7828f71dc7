#pragma once
// A power-up balloon: the ball flying through it takes its power for a while, blinking in the
// last five seconds; then the balloon respawns after its respawn time, or is gone for a time of 0.
#include "Game/Gameplay/PowerUpType.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Animator;
class AudioClip;
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
} // namespace OrvexEngine

namespace Game
{
class BallBase;

typedef ScriptDelegate<void(PowerUpType)> PowerupAction;

class PowerUp : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PowerUp)
public:
    static constexpr float kBlinkSeconds = 5.0f;

    void Awake();
    void Start();
    void Update();
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& collider);
    static void add_OnPowerupUsed(const PowerupAction::Handler& handler);
    static void remove_OnPowerupUsed(const PowerupAction::Handler& handler);

    Ref<BallBase> ball;
    PowerUpType powerUpType = PowerUpType::T_POWERUP_INVINCIBILITY;
    Ref<OrvexEngine::AudioClip> collectSound;
    float powerUpDuration = 10.0f;
    float powerUpActiveTime = 0.0f;
    float powerUpRemainingTime = 0.0f;
    float powerUpRespawnTime = 0.0f;
    float powerUpDeactiveTime = 0.0f;
    bool activated = false;
    bool deactivated = false;
    ScriptArray<Ref<OrvexEngine::SpriteRenderer>> childrenRenderer;
    Ref<OrvexEngine::GameObject> particleFx;
    Ref<OrvexEngine::Animator> animator;
    Ref<OrvexEngine::Sprite> powerupBallSprite;
    Ref<OrvexEngine::Sprite> normalBallSprite;
    Ref<OrvexEngine::GameObject> TransformationFX;

    static PowerupAction OnPowerupUsed;

private:
    bool BallHasMyPower() const;
    void Blink();
    // Used up: timers back to 0, effects hidden, waiting to respawn.
    void Deactivate();
    void ShowBalloon(bool shown);
};
} // namespace Game
