#include "Game/Input/HudAnalogPadRelative_Scroll.h"
#include <cmath>
#include "Game/Input/CameraController.h"
#include "Game/Input/GUICamera.h"
#include "Game/Input/InputController.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/PadMath.h"
#include "Game/Input/PadSlideIn.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

void HudAnalogPadRelative_Scroll::set_visible(bool visible)
{
    g_visible = visible;
    if (!visible)
        ChangeAlphaNotActive();
}

Vector2 HudAnalogPadRelative_Scroll::get_defaultPosition() const
{
    return PadMath::RestingSpot(parentTransform, offsetFromSide);
}

void HudAnalogPadRelative_Scroll::ChangeAlpha(float alpha)
{
    PadMath::SetPadAlpha(rendererBackground, rendererBallKnob, alpha);
}

void HudAnalogPadRelative_Scroll::ResetPad()
{
    SetPosition(get_defaultPosition());
    SetKnobPosition(Position());
    relativePosition = Vector2();
    outOfDeadZone = false;
    touchID = -1;
    if (g_visible)
    {
        g_visible = false;
        ChangeAlphaNotActive();
    }
}

void HudAnalogPadRelative_Scroll::OnClick()
{
    if (CameraController::instance)
        CameraController::instance->RequestZoom();
}

void HudAnalogPadRelative_Scroll::OnOutOfDeadZone()
{
    outOfDeadZone = true;
    ChangeAlphaActive();
}

bool HudAnalogPadRelative_Scroll::TouchHitPad(const Vector2& screenPoint)
{
    const Vector2 world(GUICamera::ScreenToWorldPoint2D(Vector3(screenPoint.x, screenPoint.y, 0.0f)));
    return PadMath::Distance(Position(), world) <= maxDistance;
}

void HudAnalogPadRelative_Scroll::Start()
{
    myTransform = get_transform();
    PadSlideIn::PlaceAnchor(myParentPositioning);
    SetPosition(PadSlideIn::Prepare(myPositioningTween, get_defaultPosition()));
    SetKnobPosition(Position());
    ChangeAlphaNotActive();
}

Vector2 HudAnalogPadRelative_Scroll::Position() const
{
    return PadMath::PlanePosition(myTransform ? myTransform : get_transform());
}

void HudAnalogPadRelative_Scroll::SetPosition(const Vector2& position)
{
    PadMath::PlaceAt(myTransform ? myTransform : get_transform(), position);
}

void HudAnalogPadRelative_Scroll::SetKnobPosition(const Vector2& position)
{
    PadMath::PlaceAt(spriteTransform, position);
}

void HudAnalogPadRelative_Scroll::Update()
{
    if (!g_visible)
    {
        if (!NormalCamera::get_canScrollInCurrentState())
            return;
        int32_t picked = -1;
        if (InputController::TouchDown(0) && !InputController::TouchOverlapsWithGuiButton(0))
            picked = 0;
        else if (InputController::TouchDown(1) && !InputController::TouchOverlapsWithGuiButton(1))
            picked = 1;
        if (picked < 0)
            return;
        // The release reads the picked index.
        touchID = picked;
        if (!TouchHitPad(Vector2(InputController::TouchPosition(picked))))
        {
            touchID = -1;
            return;
        }
        g_visible = true;
    }
    if (InputController::TouchUp(touchID))
    {
        if (!outOfDeadZone)
            OnClick();
        ResetPad();
        return;
    }
    const Vector2 c = Position();
    const Vector2 p(GUICamera::ScreenToWorldPoint2D(InputController::TouchPosition(touchID)));
    const Vector2 knob = PadMath::ClampedAround(c, p, maxDistance);
    relativePosition = Vector2((c.x - knob.x) / maxDistance, (c.y - knob.y) / maxDistance);
    if (!outOfDeadZone)
    {
        if (std::fabs(relativePosition.x) < deadZone)
            relativePosition.x = 0.0f;
        else
            OnOutOfDeadZone();
        if (std::fabs(relativePosition.y) < deadZone)
            relativePosition.y = 0.0f;
        else
            OnOutOfDeadZone();
        if (!outOfDeadZone)
            return;
    }
    SetKnobPosition(knob);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::HudAnalogPadRelative_Scroll;
ORVEX_SCRIPT_CLASS(HudAnalogPadRelative_Scroll, kGameImageName, "", "HudAnalogPadRelative_Scroll",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(ResetPad);
    ORVEX_METHOD(OnClick);
    ORVEX_FIELD(rendererBackground);
    ORVEX_FIELD(rendererBallKnob);
    ORVEX_FIELD(spriteTransform);
    ORVEX_FIELD(parentTransform);
    ORVEX_FIELD(myPositioningTween);
    ORVEX_FIELD(myParentPositioning);
    ORVEX_FIELD(offsetFromSide);
    ORVEX_FIELD(deadZone);
    ORVEX_FIELD(maxDistance);
}
