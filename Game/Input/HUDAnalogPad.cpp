#include "Game/Input/HUDAnalogPad.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Input/NormalCamera.h"
#include "Kits/WidgetKit/UI2DSprite.h"
#include "Kits/WidgetKit/UICamera.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
// The pads are placed in levels; without a level controller a press or release drives no aim.
bool LevelIn(LevelState state)
{
    return LevelControllerLink::current != nullptr && LevelControllerLink::current->get_currentState() == state;
}

Vector2 CurrentTouchPosition()
{
    return UICamera::currentTouch ? UICamera::currentTouch->pos : Vector2();
}
} // namespace

Vector3 HUDAnalogPad::BaseOnScreen() const
{
    Ref<OrvexEngine::Camera> camera = UICamera::get_mainCamera();
    Ref<OrvexEngine::Transform> base = get_transform()->get_parent();
    if (!camera || !base)
        return Vector3();
    return camera->WorldToScreenPoint(base->get_position());
}

Vector3 HUDAnalogPad::TowardsTouch(const Vector2& touch) const
{
    const Vector3 offset(touch.x - centerScreenPos.x, touch.y - centerScreenPos.y, -centerScreenPos.z);
    return Vector3::ClampMagnitude(offset, radius);
}

void HUDAnalogPad::Tint(float alpha)
{
    const OrvexEngine::Color tint(1.0f, 1.0f, 1.0f, alpha);
    if (buttonSprite)
        buttonSprite->set_color(tint);
    if (baseSprite)
        baseSprite->set_color(tint);
}

void HUDAnalogPad::Start()
{
    if (!OrvexEngine::Application::get_isPlaying())
        return;
    const Vector3 base = BaseOnScreen();
    centerScreenPos = Vector3(base.x, base.y, 0.0f);
    if (Ref<OrvexEngine::Camera> main = OrvexEngine::Camera::get_main())
        cameraScript = main->GetComponent<NormalCamera>();
    if (!buttonSprite)
        buttonSprite = GetComponent<UI2DSprite>();
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        if (Ref<OrvexEngine::Transform> holder = parent->Find(ScriptString("HUDPadBase")))
            baseSprite = holder->GetComponent<UI2DSprite>();
    Tint(kRestingAlpha);
}

void HUDAnalogPad::OnPress(bool pressed)
{
    if (!pressed)
    {
        get_transform()->set_localPosition(Vector3());
        targetPos = Vector3();
        Tint(kRestingAlpha);
        if (!isScrollPad && LevelIn(LevelState::DRAG) && LevelAimLink::current != nullptr)
            LevelAimLink::current->ShootByAnalogPad();
        activated = true;
        return;
    }
    if (cameraScript)
        cameraScript->SetCurrentlyScrolling(false);
    // This time the base keeps the depth the camera reports.
    centerScreenPos = BaseOnScreen();
    targetPos = TowardsTouch(CurrentTouchPosition());
    Tint(1.0f);
    if (!isScrollPad && LevelAimLink::current != nullptr)
    {
        if (LevelIn(LevelState::BALLMOVING))
        {
            LevelAimLink::current->PlayBallFX();
            LevelAimLink::current->ResetBall();
            LevelAimLink::current->DragOnCurrentPlayer();
        }
        else if (LevelIn(LevelState::INTRO) || LevelIn(LevelState::IDLE))
            LevelAimLink::current->DragOnCurrentPlayer();
    }
    activated = true;
}

void HUDAnalogPad::OnDrag(Vector2)
{
    const Vector2 touch = CurrentTouchPosition();
    touchPos = Vector3(touch.x, touch.y, 0.0f);
    targetPos = Vector3::ClampMagnitude(
        Vector3(touchPos.x - centerScreenPos.x, touchPos.y - centerScreenPos.y, touchPos.z - centerScreenPos.z), radius);
}

void HUDAnalogPad::OnClick()
{
    if (isScrollPad && cameraScript)
        cameraScript->ResetScrollingTimer();
}

void HUDAnalogPad::OnDoubleClick()
{
    if (isScrollPad && CameraController::instance)
        CameraController::instance->RequestZoom();
}

void HUDAnalogPad::Update()
{
    if (activated)
        get_transform()->set_localPosition(targetPos);
}

void HUDAnalogPad::LateUpdate()
{
    if (OrvexEngine::Input::GetMouseButtonUp(0) && cameraScript)
        cameraScript->SetCurrentlyScrolling(true);
}

float HUDAnalogPad::GetAxisX() const { return get_transform()->get_localPosition().x / radius; }
float HUDAnalogPad::GetAxisY() const { return get_transform()->get_localPosition().y / radius; }

void HUDAnalogPad::ResetPad()
{
    get_transform()->set_localPosition(Vector3());
    targetPos = Vector3();
}

void HUDAnalogPad::SetBallSprite(int32_t ballType)
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    if (!parent || parent->get_gameObject()->get_name().View() != "HUDAnalogPad")
        return;
    switch (ballType)
    {
    case 0:
        SetButtonSprite(0);
        break;
    case 1:
        SetButtonSprite(3);
        break;
    case 2:
        SetButtonSprite(4);
        break;
    default:
        break;
    }
}

void HUDAnalogPad::SetButtonSprite(int32_t index)
{
    buttonSprite->set_sprite2D(buttonSprites.Get(index));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::HUDAnalogPad;
ORVEX_SCRIPT_CLASS(HUDAnalogPad, kGameImageName, "", "HUDAnalogPad", UIDragObject, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnPress);
    ORVEX_METHOD(OnDrag);
    ORVEX_METHOD(OnClick);
    ORVEX_METHOD(OnDoubleClick);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(GetAxisX);
    ORVEX_METHOD(GetAxisY);
    ORVEX_METHOD(ResetPad);
    ORVEX_METHOD(SetBallSprite);
    ORVEX_METHOD(SetButtonSprite);
    ORVEX_FIELD(radius);
    ORVEX_FIELD(isScrollPad);
    ORVEX_FIELD(buttonSprite);
    ORVEX_FIELD(buttonSprites);
}
