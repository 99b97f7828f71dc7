#pragma once
// The heavy opponent: the first ball hit leaves it injured (stars, a passable collider) for
// a few seconds, after which it recovers both hit points; it laughs now and then while it
// stands, and charges at a footballer holding the ball.
#include "Game/Gameplay/Enemy.h"

namespace Game
{
class EnemyHeavy : public Enemy
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyHeavy)
public:
    static constexpr float kLaughAfter = 15.0f;
    static constexpr int32_t kRecoveredHitPoints = 2;

    bool get_isStunned() const override;
    void SetEnemyType() override { enemyType = EnemyType::HEAVY; }
    void Update() override;
    void EnemyAlmostDeadAction() override;
    void Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector3 burstPosition) override;

    void Start();
    void ReeanbleHeavyAlmostDead();

    Ref<OrvexEngine::BoxCollider2D> myCollider;
    Ref<OrvexEngine::GameObject> starFX;
    bool isInjured = false;
    float injuredTimer = 0.0f;
    float injuredTime = 5.0f;
    float laughTimer = 0.0f;
};
} // namespace Game
