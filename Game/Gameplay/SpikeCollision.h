#pragma once
// Spikes: the ball that touches them is spiked while the level runs, opponents and
// footballers die on them.
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Collider2D;
class Collision2D;
class GameObject;
}

namespace Game
{
class BallBase;

class SpikeCollision : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SpikeCollision)
public:
    static constexpr float kEnemyBurstSpeed = 8.0f;

    void Start();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collider);
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& collider);
    void HandleHit(const Ref<OrvexEngine::GameObject>& go);

    Ref<BallBase> ball;
};
} // namespace Game
