#include "Game/Input/HudAnalogPadRelative.h"
#include <cmath>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/GUICamera.h"
#include "Game/Input/InputController.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/PadMath.h"
#include "Game/Input/PadSlideIn.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "Game/Input/RefereeCamera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
bool RefereeCameraEnabled()
{
    if (!CameraController::instance)
        return false;
    Ref<RefereeCamera> referee = CameraController::instance->GetCameraBehaviour<RefereeCamera>();
    return referee && referee->get_enabled();
}
} // namespace

void HudAnalogPadRelative::set_visible(bool visible)
{
    if (visible == g_visible)
        return;
    g_visible = visible;
    ChangeAlpha(visible ? kAlphaActive : kAlphaResting);
}

Vector2 HudAnalogPadRelative::get_defaultPosition() const
{
    return PadMath::RestingSpot(parentTransform, offsetFromSide);
}

void HudAnalogPadRelative::ChangeSprite(int32_t index)
{
    rendererBallKnob->set_sprite(spritesHudBall.Get(index));
}

void HudAnalogPadRelative::ChangeAlpha(float alpha)
{
    PadMath::SetPadAlpha(rendererBackground, rendererBallKnob, alpha);
}

void HudAnalogPadRelative::ResetPad()
{
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    DisablePad();
    relativePosition = Vector2();
}

void HudAnalogPadRelative::DisablePad()
{
    if (g_visible)
    {
        g_visible = false;
        ChangeAlpha(kAlphaResting);
    }
    SetPosition(get_defaultPosition());
    SetKnobPosition(Position());
    touchID = -1;
}

void HudAnalogPadRelative::Start()
{
    rendererBackground->set_enabled(false);
    rendererBallKnob->set_enabled(false);
    StartCoroutine(InitAtEndOfFirstFrame());
}

ScriptCoroutine HudAnalogPadRelative::InitAtEndOfFirstFrame()
{
    co_yield WaitForEndOfFrame{};
    InitPad();
}

void HudAnalogPadRelative::InitPad()
{
    rendererBackground->set_enabled(true);
    rendererBallKnob->set_enabled(true);
    myTransform = get_transform();
    PadSlideIn::PlaceAnchor(myParentPositioning);
    SetPosition(PadSlideIn::Prepare(myPositioningTween, get_defaultPosition()));
    SetKnobPosition(Position());
    ChangeAlpha(kAlphaResting);
}

Vector2 HudAnalogPadRelative::Position() const
{
    return PadMath::PlanePosition(myTransform ? myTransform : get_transform());
}

void HudAnalogPadRelative::SetPosition(const Vector2& position)
{
    PadMath::PlaceAt(myTransform ? myTransform : get_transform(), position);
}

void HudAnalogPadRelative::SetKnobPosition(const Vector2& position)
{
    PadMath::PlaceAt(spriteTransform, position);
}

void HudAnalogPadRelative::Update()
{
    LevelControllerLink* level = LevelControllerLink::current;
    if (level == nullptr)
        return;
    // Several fingers, or the referee's view: the pad freezes.
    if (OrvexEngine::Input::get_touchCount() > 1 || RefereeCameraEnabled())
        return;
    const bool zooming = NormalCamera::instance && NormalCamera::instance->get_zoomingInited();
    const bool firstDown = InputController::TouchDown(0) && !InputController::TouchOverlapsWithGuiButton(0);
    if (firstDown && !zooming)
    {
        if (!g_visible && level->get_currentState() == LevelState::DRAG)
            level->SetState(LevelState::IDLE);
        if (level->get_currentState() == LevelState::BALLMOVING && LevelAimLink::current != nullptr)
            LevelAimLink::current->ResetBall();
    }
    if (!g_visible && level->get_currentState() == LevelState::IDLE)
    {
        int32_t picked = -1;
        if (firstDown && !zooming)
            picked = 0;
        else if (InputController::TouchDown(1) && !InputController::TouchOverlapsWithGuiButton(1))
            picked = 1;
        if (picked >= 0)
        {
            PadSlideIn::Finish(myPositioningTween);
            touchID = picked;
            center = Vector2(InputController::TouchPosition(picked));
            centerInWorld = Vector2(GUICamera::ScreenToWorldPoint2D(InputController::TouchPosition(picked)));
            if (PadMath::Distance(Position(), centerInWorld) > maxDistance)
                SetPosition(centerInWorld);
            else
                centerInWorld = get_defaultPosition();
            if (!g_visible)
            {
                g_visible = true;
                ChangeAlpha(kAlphaActive);
            }
            level->SetState(LevelState::WAITFORDRAG);
        }
        else if (!g_visible)
            return;
    }
    if (!g_visible)
        return;
    if (InputController::TouchUp(touchID))
    {
        if (LevelAimLink::current != nullptr)
            LevelAimLink::current->ShootByAnalogPad();
        DisablePad();
        return;
    }
    const Vector2 touch(GUICamera::ScreenToWorldPoint2D(InputController::TouchPosition(touchID)));
    const Vector2 knob = PadMath::ClampedAround(centerInWorld, touch, maxDistance);
    SetKnobPosition(knob);
    relativePosition = Vector2((centerInWorld.x - knob.x) / maxDistance, (centerInWorld.y - knob.y) / maxDistance);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::HudAnalogPadRelative;
ORVEX_SCRIPT_CLASS(HudAnalogPadRelative, kGameImageName, "", "HudAnalogPadRelative", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(ResetPad);
    ORVEX_METHOD(DisablePad);
    ORVEX_METHOD(InitPad);
    ORVEX_METHOD(ChangeSprite);
    ORVEX_METHOD(InitAtEndOfFirstFrame);
    ORVEX_FIELD(rendererBackground);
    ORVEX_FIELD(rendererBallKnob);
    ORVEX_FIELD(spriteTransform);
    ORVEX_FIELD(parentTransform);
    ORVEX_FIELD(myPositioningTween);
    ORVEX_FIELD(myParentPositioning);
    ORVEX_FIELD(offsetFromSide);
    ORVEX_FIELD(maxDistance);
    ORVEX_FIELD(spritesHudBall);
}
