#pragma once
// A plank that a fast ball turns by 90 degrees about its centre, the way the strike
// suggests, unless a neighbouring balancing platform or a stone lying on it blocks that
// way; and the relay that passes its child collider's contacts to it.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Quaternion.h"

namespace OrvexEngine
{
class Collider2D;
class Collision2D;
class GameObject;
}

namespace Game
{
class BallBase;

namespace QRT
{
class InfluenceablePlatform : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(InfluenceablePlatform)
public:
    static constexpr float MOVE_TIMER_RESET_VALUE = -1.0f;

    InfluenceablePlatform();

    void Start();
    void Update();
    void CollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
    void CollisionExit2D(const Ref<OrvexEngine::Collision2D>& col);
    void TriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);
    void TriggerExit2D(const Ref<OrvexEngine::Collider2D>& col);
    void UnblockParts();
    // The turn the ball's strike chooses.
    void HandleCollision(const Ref<OrvexEngine::Collision2D>& col);
    // A balancing platform's trigger touches the plank's: it blocks the turns towards it.
    void CheckForBlockingParts(const Ref<OrvexEngine::Collider2D>& col);
    void blockBecauseOfStone(const Ref<OrvexEngine::GameObject>& rock);

    Ref<OrvexEngine::GameObject> middlePart;
    float startRotationZ = 0.0f;
    float tempVar = 0.0f;
    float rotationSpeed = 0.0f;
    float burstThreshold = 0.0f;
    float moveTimer = 0.0f;
    float moveTimerCancelFactor = 1.0f;
    OrvexEngine::Quaternion oldRotation;
    int32_t ballDirection = 0;
    Ref<BallBase> ball;
    bool topLeftBlock = false;
    bool topRightBlock = false;
    bool downLeftBlock = false;
    bool downRightBlock = false;
    Ref<OrvexEngine::GameObject> cleftEnd;
    Ref<OrvexEngine::GameObject> crightEnd;
    float positionAlphaZ = 0.0f;
    bool isRotating = false;
    bool rockOnPlatform = false;
    float oldRockposition = 0.0f;
    Ref<OrvexEngine::GameObject> rockObject;

private:
    bool FastBall(const Ref<OrvexEngine::GameObject>& other) const;
};

// The plank's child collider: its contacts go to the plank.
class InflPlatform_Collider : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(InflPlatform_Collider)
public:
    void Start();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
    void OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& col);
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);
    void OnTriggerExit2D(const Ref<OrvexEngine::Collider2D>& col);

    Ref<InfluenceablePlatform> platformScript;
};
} // namespace QRT
} // namespace Game
