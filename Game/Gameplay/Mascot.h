#pragma once
// The mascot: an opponent that should not be hit (a kill costs level time), waving now and
// then and celebrating once the level is won.
#include "Game/Gameplay/Enemy.h"

namespace Game
{
class Mascot : public Enemy
{
    ORVEX_SCRIPT_CLASS_BODY(Mascot)
public:
    static constexpr float kKillPenalty = -5.0f;

    bool get_isStunned() const override { return Enemy::get_isStunned() || celebrating; }
    void SetEnemyType() override { enemyType = EnemyType::MASCOT; }
    void Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector3 burstPosition) override;

    void StopMovingForCelebration() { celebrating = true; }

    bool celebrating = false;
    // Level data no behaviour reads.
    Ref<OrvexEngine::GameObject> starFX;
    bool lookAtBallAtStart = false;
};

// The mascot's idle waves every 6 to 10 seconds and its one celebration.
class MascotAnimationController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MascotAnimationController)
public:
    static constexpr float kWaveMin = 6.0f;
    static constexpr float kWaveMax = 10.0f;

    void Start();
    void Update();
    void Celebrate();
    void ResetMascotAnimationTimer();
    void ForwardFallingAnimationFinished();
    void StartJump();

    float mascotRandomAnimationTimer = 0.0f;
    Ref<OrvexEngine::Animator> animator;
    Ref<Mascot> attachedMascot;
    bool alreadyCelebrating = false;
};
} // namespace Game
