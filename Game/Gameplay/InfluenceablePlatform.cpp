#include "Game/Gameplay/InfluenceablePlatform.h"
#include <cmath>
#include "Game/Gameplay/BallBase.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace QRT
{
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

namespace
{
float HalfWidth(const Ref<GameObject>& piece)
{
    Ref<OrvexEngine::Renderer> renderer = piece ? piece->GetComponent<OrvexEngine::Renderer>() : nullptr;
    return renderer ? renderer->get_bounds().get_extents().x : 0.0f;
}

Ref<GameObject> Child(const Ref<OrvexEngine::Transform>& parent, const char* name)
{
    Ref<OrvexEngine::Transform> child = parent ? parent->Find(name) : nullptr;
    return child ? child->get_gameObject() : nullptr;
}
} // namespace

InfluenceablePlatform::InfluenceablePlatform() { rotationSpeed = 10.0f; }

void InfluenceablePlatform::Start()
{
    moveTimerCancelFactor = 1.0f;
    middlePart = Child(get_transform(), "Middle");
    tempVar = get_transform()->get_rotation().get_eulerAngles().z;
    oldRotation = get_transform()->get_rotation();
}

bool InfluenceablePlatform::FastBall(const Ref<GameObject>& other) const
{
    Ref<OrvexEngine::Rigidbody2D> body = other->GetComponent<OrvexEngine::Rigidbody2D>();
    return other->CompareTag("Ball") && body && body->get_velocity().get_magnitude() > burstThreshold;
}

void InfluenceablePlatform::CollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other)
        return;
    if (!ball && other->CompareTag("Ball"))
    {
        ball = other->GetComponent<BallBase>();
        if (ball)
            ballDirection = ball->yDirectionBallMeth();
    }
    if (FastBall(other))
        HandleCollision(col);
    else if (other->CompareTag("Stone") && !isRotating)
    {
        blockBecauseOfStone(other);
        oldRockposition = other->get_transform()->get_position().y;
        rockObject = other;
        rockOnPlatform = true;
    }
}

void InfluenceablePlatform::CollisionExit2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other)
        return;
    if (FastBall(other))
        HandleCollision(col);
    else if (other->CompareTag("Stone") && !isRotating)
    {
        UnblockParts();
        rockOnPlatform = false;
        oldRockposition = 0.0f;
    }
}

void InfluenceablePlatform::TriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other || other->CompareTag("Ball"))
        return;
    Ref<OrvexEngine::Transform> parent = other->get_transform()->get_parent();
    if (parent && parent->CompareTag("BalancePlatform") && !isRotating)
        CheckForBlockingParts(col);
    if (col->get_name().View() == "Coin" || other->CompareTag("Player") || !isRotating)
        return;
    // Something in the way: the plank swings back for as long as it had been turning.
    tempVar = positionAlphaZ;
    oldRotation = get_transform()->get_rotation();
    if (moveTimer > 0.0f)
        moveTimerCancelFactor = (2.0f / rotationSpeed) / moveTimer;
    moveTimer = 0.0f;
}

void InfluenceablePlatform::TriggerExit2D(const Ref<OrvexEngine::Collider2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other || other->CompareTag("Ball"))
        return;
    Ref<OrvexEngine::Transform> parent = other->get_transform()->get_parent();
    if (parent && parent->CompareTag("BalancePlatform"))
        UnblockParts();
}

void InfluenceablePlatform::UnblockParts()
{
    topLeftBlock = topRightBlock = downLeftBlock = downRightBlock = false;
}

void InfluenceablePlatform::HandleCollision(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other || !middlePart)
        return;
    const Vector3 b = other->get_transform()->get_position();
    const Vector3 m = middlePart->get_transform()->get_position();
    const int32_t angle = ((OrvexEngine::Mathf::RoundToInt(get_transform()->get_rotation().get_eulerAngles().z) % 360) + 360) % 360;
    startRotationZ = float(angle);
    const bool leftOf = b.x < m.x;
    const bool rightOf = b.x > m.x;
    const bool above = b.y > m.y;
    const bool below = b.y < m.y;
    if (angle == 0 || angle == 180 || angle == 360)
    {
        if (((leftOf && above && ballDirection < 0) || (rightOf && below)) && !topRightBlock && !downLeftBlock)
            tempVar = float(angle + 90);
        else if (((leftOf && below) || (rightOf && above && ballDirection < 0)) && !topLeftBlock && !downRightBlock)
            tempVar = float(angle - 90);
    }
    else if (angle == 90 || angle == 270)
    {
        if ((leftOf && above) || (rightOf && below))
            tempVar = float(angle - 90);
        else if ((leftOf && below) || (rightOf && above))
            tempVar = float(angle + 90);
    }
    else
        return;
    positionAlphaZ = float(angle);
    moveTimer = 0.0f;
    isRotating = true;
}

void InfluenceablePlatform::CheckForBlockingParts(const Ref<OrvexEngine::Collider2D>& col)
{
    Ref<OrvexEngine::Transform> neighbour = col->get_transform()->get_parent();
    cleftEnd = Child(neighbour, "Left");
    crightEnd = Child(neighbour, "Right");
    if (!cleftEnd || !crightEnd || !middlePart)
        return;
    const float cy = col->get_transform()->get_position().y;
    const Vector3 m = middlePart->get_transform()->get_position();
    const float leftEdge = cleftEnd->get_transform()->get_position().x - HalfWidth(cleftEnd);
    const float rightEdge = crightEnd->get_transform()->get_position().x + HalfWidth(crightEnd);
    if (cy > m.y)
    {
        if (m.x > rightEdge)
            topLeftBlock = true;
        else if (m.x < leftEdge)
            topRightBlock = true;
    }
    else if (cy < m.y)
    {
        if (m.x > rightEdge)
            downLeftBlock = true;
        else if (m.x < leftEdge)
            downRightBlock = true;
    }
}

void InfluenceablePlatform::blockBecauseOfStone(const Ref<GameObject>& rock)
{
    if (!rock)
        return;
    const Vector3 r = rock->get_transform()->get_position();
    const Vector3 c = get_transform()->get_position();
    if (r.y <= c.y)
        return;
    if (r.x < c.x)
    {
        topLeftBlock = true;
        topRightBlock = false;
    }
    else if (r.x > c.x)
    {
        topRightBlock = true;
        topLeftBlock = false;
    }
}

void InfluenceablePlatform::Update()
{
    if (rockOnPlatform && rockObject)
    {
        const float y = rockObject->get_transform()->get_position().y;
        if (oldRockposition != y)
        {
            blockBecauseOfStone(rockObject);
            oldRockposition = y;
        }
    }
    const Quaternion target = Quaternion::Euler(0.0f, 0.0f, tempVar);
    if (moveTimer != MOVE_TIMER_RESET_VALUE)
    {
        moveTimer += OrvexEngine::Time::get_deltaTime();
        const float duration = 2.0f / rotationSpeed;
        const float progress = moveTimer * moveTimerCancelFactor;
        if (progress < duration)
            get_transform()->set_rotation(Quaternion::Slerp(oldRotation, target, progress / duration));
        else
        {
            get_transform()->set_rotation(target);
            oldRotation = target;
            moveTimer = MOVE_TIMER_RESET_VALUE;
            moveTimerCancelFactor = 1.0f;
            isRotating = false;
        }
    }
    if (ball)
        ballDirection = ball->yDirectionBallMeth();
}

void InflPlatform_Collider::Start()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    platformScript = parent ? parent->GetComponent<InfluenceablePlatform>() : nullptr;
}

void InflPlatform_Collider::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    if (platformScript)
        platformScript->CollisionEnter2D(col);
}

void InflPlatform_Collider::OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& col)
{
    if (platformScript)
        platformScript->CollisionExit2D(col);
}

void InflPlatform_Collider::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (platformScript)
        platformScript->TriggerEnter2D(col);
}

void InflPlatform_Collider::OnTriggerExit2D(const Ref<OrvexEngine::Collider2D>& col)
{
    if (platformScript)
        platformScript->TriggerExit2D(col);
}
} // namespace QRT
} // namespace Game

using Game::QRT::InfluenceablePlatform;
using Game::QRT::InflPlatform_Collider;
ORVEX_SCRIPT_CLASS(InfluenceablePlatform, kGameImageName, "QRT", "InfluenceablePlatform", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(CollisionEnter2D);
    ORVEX_METHOD(CollisionExit2D);
    ORVEX_METHOD(TriggerEnter2D);
    ORVEX_METHOD(TriggerExit2D);
    ORVEX_METHOD(UnblockParts);
    ORVEX_FIELD(rotationSpeed);
    ORVEX_FIELD(burstThreshold);
    ORVEX_FIELD(tempVar);
    ORVEX_FIELD(moveTimer);
    ORVEX_FIELD(isRotating);
    ORVEX_FIELD(topLeftBlock);
    ORVEX_FIELD(topRightBlock);
    ORVEX_FIELD(downLeftBlock);
    ORVEX_FIELD(downRightBlock);
}

ORVEX_SCRIPT_CLASS(InflPlatform_Collider, kGameImageName, "QRT", "InflPlatform_Collider", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnCollisionExit2D);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(OnTriggerExit2D);
    ORVEX_FIELD(platformScript);
}
