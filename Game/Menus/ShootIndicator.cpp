#include "Game/Menus/ShootIndicator.h"
#include <cmath>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
constexpr float kRadiansToDegrees = 57.2958f;
const OrvexEngine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const OrvexEngine::Color kClear(1.0f, 1.0f, 1.0f, 0.0f);
} // namespace

void ShootIndicator::Start()
{
    if (LevelPlayLink::current != nullptr)
        ball = LevelPlayLink::current->get_ball();
    if (ball)
    {
        get_transform()->set_position(ball->get_transform()->get_position());
        get_transform()->set_parent(ball->get_transform());
    }
    const OrvexEngine::Bounds bounds = arrowPrefab->GetComponent<OrvexEngine::Renderer>()->get_bounds();
    elementOffset = bounds.get_extents().x * 2.0f * 0.7f;
    elementCount = 9;
    arrowSprites.assign(size_t(elementCount), Ref<OrvexEngine::SpriteRenderer>());
    arrowSpritesOutline.assign(size_t(elementCount), Ref<OrvexEngine::SpriteRenderer>());
    arrowColors.assign(size_t(elementCount), OrvexEngine::Color());
    scale = OrvexEngine::Vector3(0.9f, 0.65f, 0.65f);
    arrowStartSprite = arrowStartPrefab->GetComponent<OrvexEngine::SpriteRenderer>();
    GenerateArrow();
}

void ShootIndicator::GenerateArrow()
{
    OrvexEngine::Vector3 offset(2.0f, 0.0f, 0.0f);
    arrowInstances.assign(size_t(elementCount), Ref<OrvexEngine::GameObject>());
    const Ref<OrvexEngine::Transform> self = get_transform();
    for (int32_t i = 0; i < elementCount; ++i)
    {
        Ref<OrvexEngine::GameObject> segment = RefAs<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
            RefAs<OrvexEngine::Object>(arrowPrefab), self->get_position() + offset, OrvexEngine::Quaternion::get_identity()));
        arrowInstances[size_t(i)] = segment;
        segment->get_transform()->set_parent(self);
        segment->get_transform()->set_localScale(scale);
        Ref<OrvexEngine::SpriteRenderer> look = segment->GetComponent<OrvexEngine::SpriteRenderer>();
        look->set_enabled(false);
        arrowSprites[size_t(i)] = look;
        Ref<OrvexEngine::SpriteRenderer> outline =
            segment->get_transform()->GetChild(0)->get_gameObject()->GetComponent<OrvexEngine::SpriteRenderer>();
        outline->set_enabled(false);
        arrowSpritesOutline[size_t(i)] = outline;
        // Yellow at the ball turning to red at the tip.
        arrowColors[size_t(i)] = OrvexEngine::Color(1.0f, 1.0f - float(i) / float(elementCount), 0.0f, 1.0f);
        offset.x += elementOffset * scale.x;
        scale = scale + OrvexEngine::Vector3(0.15f, 0.1f, 0.1f) * scaleFactor;
    }
}

void ShootIndicator::set_IsVisible(bool value)
{
    isVisible = value;
    if (value)
        return;
    for (size_t i = 0; i < arrowSprites.size(); ++i)
    {
        arrowSprites[i]->set_enabled(false);
        arrowSpritesOutline[i]->set_enabled(false);
    }
    arrowStartSprite->set_color(kClear);
}

OrvexEngine::Vector3 ShootIndicator::AimingPosition(const OrvexEngine::Vector3& ballPosition) const
{
    const ControlState control = InputController::get_currentControlState();
    if (control == ControlState::PAD_ONSCREEN || control == ControlState::MOUSE_RELATIVE ||
        InputController::get_useGamepad())
        return InputController::get_IngamePadPosition();
    if (!InputController::Touching(0))
        return ballPosition;
    const OrvexEngine::Vector2 touch =
        SoccerUtilities::ScreenToWorldPoint2D(OrvexEngine::Camera::get_main(), InputController::TouchPosition(0));
    return OrvexEngine::Vector3(touch.x, touch.y, 0.0f);
}

void ShootIndicator::UpdateShootIndicatorPosition()
{
    const Ref<OrvexEngine::Transform> self = get_transform();
    const OrvexEngine::Vector3 at = self->get_position();
    const OrvexEngine::Vector3 aim = AimingPosition(at);
    const float angle = std::atan2(aim.y - at.y, aim.x - at.x) * kRadiansToDegrees;
    self->set_rotation(OrvexEngine::Quaternion::Euler(0.0f, 0.0f, angle));

    const float reach = OrvexEngine::Vector3::Distance(at, aim);
    int32_t i = 0;
    for (; i < elementCount; ++i)
    {
        const float segmentDistance = OrvexEngine::Vector3::Distance(at, arrowInstances[size_t(i)]->get_transform()->get_position());
        if (reach - segmentDistance < 0.0f)
            break;
        arrowSprites[size_t(i)]->set_enabled(true);
        arrowSpritesOutline[size_t(i)]->set_enabled(true);
        arrowSprites[size_t(i)]->set_sprite(normalSprite);
        arrowSprites[size_t(i)]->set_color(arrowColors[size_t(i)]);
    }
    activeArrowCount = i;
    // A gamepad steering the on-screen pad keeps the segments beyond the aim as empty ones.
    const bool keepEmpty = InputController::get_useGamepad() && InputController::get_useAnalogPad();
    for (; i < elementCount; ++i)
    {
        if (keepEmpty)
        {
            arrowSprites[size_t(i)]->set_color(kWhite);
            arrowSprites[size_t(i)]->set_sprite(gamePadEmptySprite);
        }
        else
        {
            arrowSprites[size_t(i)]->set_enabled(false);
            arrowSpritesOutline[size_t(i)]->set_enabled(false);
        }
    }
    arrowStartSprite->set_color(activeArrowCount >= 1 ? kWhite : kClear);
}
} // namespace Game

using Game::ShootIndicator;
ORVEX_SCRIPT_CLASS(ShootIndicator, kGameImageName, "", "ShootIndicator", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(get_IsVisible);
    ORVEX_METHOD(set_IsVisible);
    ORVEX_METHOD(UpdateShootIndicatorPosition);
    ORVEX_METHOD(GetIndicatorMoreThanOne);
    ORVEX_METHOD(GetIndicatorStrength);
    ORVEX_FIELD(arrowPrefab);
    ORVEX_FIELD(arrowStartPrefab);
    ORVEX_FIELD(normalSprite);
    ORVEX_FIELD(gamePadEmptySprite);
    ORVEX_FIELD(scaleFactor);
}
