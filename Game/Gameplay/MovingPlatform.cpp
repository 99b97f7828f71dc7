#include "Game/Gameplay/MovingPlatform.h"
#include "Game/Gameplay/PlatformBodies.h"
#include "Game/Gameplay/PlatformPieces.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void MovingPlatform::Start()
{
    myTransform = get_transform();
    moveDistance /= kDistanceDivisor;
    isUpsideDown = myTransform->get_localRotation() == OrvexEngine::Quaternion::Euler(0.0f, 0.0f, 180.0f);
    const Vector3 own = myTransform->get_position();
    startPosition = Vector2(own.x, own.y);

    const PlatformPieceSpan span =
        LayOutPlatformPieces(size, own.x, own.y, leftEnd, middlePart, rightEnd, nullptr, isUpsideDown);
    Ref<OrvexEngine::BoxCollider2D> box = get_gameObject()->AddComponent<OrvexEngine::BoxCollider2D>();
    box->set_size(Vector2(span.middleSpan + (span.leftWidth + span.rightWidth) * 0.8f, span.middleHeight * 0.63f));
    const Vector2 offset = box->get_offset();
    box->set_offset(Vector2(offset.x, offset.y - 0.15f));

    if (Ref<OrvexEngine::SpriteRenderer> first = get_gameObject()->GetComponentInChildren<OrvexEngine::SpriteRenderer>())
        if (Ref<OrvexEngine::Sprite> sprite = first->get_sprite())
            platformSpriteHeight = sprite->get_bounds().get_size().y;
    fixedValue = currentMovePattern == movePattern::UpDown ? own.x : own.y;
}

float MovingPlatform::Along() const
{
    const Vector3 own = myTransform->get_position();
    return currentMovePattern == movePattern::UpDown ? own.y : own.x;
}

void MovingPlatform::Step(float direction)
{
    const float step = moveSpeed * OrvexEngine::Time::get_deltaTime() * direction;
    if (currentMovePattern == movePattern::UpDown)
        myTransform->Translate(Vector3(0.0f, isUpsideDown ? -step : step, 0.0f));
    else
        myTransform->Translate(Vector3(step, 0.0f, 0.0f));
}

void MovingPlatform::Arrive(int32_t stateBefore, float nextTarget)
{
    if (currentMovePattern == movePattern::UpDown)
        myTransform->set_position(Vector3(fixedValue, targetPosition, 0.0f));
    else
        myTransform->set_position(Vector3(targetPosition, fixedValue, 0.0f));
    targetPosition = nextTarget;
    mStateBefore = stateBefore;
    moveState = 3;
}

void MovingPlatform::Update()
{
    if (!visible || !isTriggered || isFinished || currentMovePattern == movePattern::None)
        return;
    const float start = currentMovePattern == movePattern::UpDown ? startPosition.y : startPosition.x;
    switch (moveState)
    {
    case 0:
    {
        const float d = startMoveFromMiddle ? moveDistance * 0.5f : moveDistance;
        targetPosition = invertMovePattern ? start - d : start + d;
        moveState = invertMovePattern ? 2 : 1;
        break;
    }
    case 1:
        if (targetPosition > Along())
            Step(1.0f);
        else
            Arrive(1, targetPosition - moveDistance);
        break;
    case 2:
        if (targetPosition < Along())
            Step(-1.0f);
        else
            Arrive(2, targetPosition + moveDistance);
        break;
    case 3:
        timeNow += OrvexEngine::Time::get_deltaTime();
        if (timeNow >= waitTimer)
        {
            moveState = mStateBefore == 1 ? 2 : 1;
            timeNow = 0.0f;
        }
        break;
    default:
        break;
    }
}

void MovingPlatform::RegisterGameObjectOnPlatform(const Ref<OrvexEngine::GameObject>& gameObject)
{
    if (!gameObject)
        return;
    Ref<OrvexEngine::Transform> objectTransform = gameObject->get_transform();
    if (objectTransform->get_parent() != myTransform)
        objectTransform->set_parent(myTransform);
    if (gameObject->CompareTag("PlayerHolder") && objectTransform->get_childCount() > 0)
        if (Ref<PlayerController> player = objectTransform->GetChild(0)->GetComponent<PlayerController>())
            player->set_isOnPlatform(true);
}

void MovingPlatform::UnregisterGameObjectOnPlatform(const Ref<OrvexEngine::GameObject>& gameObject)
{
    if (gameObject)
        gameObject->get_transform()->set_parent(nullptr);
}

void MovingPlatform::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<OrvexEngine::GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other)
        return;
    if (other->CompareTag("PlayerHolder"))
        RegisterGameObjectOnPlatform(other);
    else if (other->CompareTag("Stone") && other->get_transform()->get_position().y > myTransform->get_position().y)
    {
        RegisterGameObjectOnPlatform(other);
        PlatformBodies::Forget(shouldBeUnregisteredList, other);
    }
}

void MovingPlatform::OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<OrvexEngine::GameObject> other = col ? col->get_gameObject() : nullptr;
    if (other && other->CompareTag("Stone"))
        PlatformBodies::Remember(shouldBeUnregisteredList, other);
}

void MovingPlatform::LateUpdate()
{
    Ref<OrvexEngine::Collider2D> collider = GetComponent<OrvexEngine::Collider2D>();
    const float half = collider ? collider->get_bounds().get_extents().x : 0.0f;
    const float x = myTransform->get_position().x;
    PlatformBodies::ReleaseOneBeside(shouldBeUnregisteredList, x - half, x + half,
                                     [this](const Ref<OrvexEngine::GameObject>& stone) { UnregisterGameObjectOnPlatform(stone); });
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::movePattern, kGameImageName, "", "movePattern")

using Game::MovingPlatform;
ORVEX_SCRIPT_CLASS(MovingPlatform, kGameImageName, "", "MovingPlatform", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnCollisionExit2D);
    ORVEX_METHOD(RegisterGameObjectOnPlatform);
    ORVEX_METHOD(UnregisterGameObjectOnPlatform);
    ORVEX_FIELD(size);
    ORVEX_FIELD(leftEnd);
    ORVEX_FIELD(middlePart);
    ORVEX_FIELD(rightEnd);
    ORVEX_FIELD(isTriggered);
    ORVEX_FIELD(isFinished);
    ORVEX_FIELD(visible);
    ORVEX_FIELD(currentMovePattern);
    ORVEX_FIELD(moveDistance);
    ORVEX_FIELD(moveSpeed);
    ORVEX_FIELD(waitTimer);
    ORVEX_FIELD(startMoveFromMiddle);
    ORVEX_FIELD(invertMovePattern);
    ORVEX_FIELD(moveState);
}
