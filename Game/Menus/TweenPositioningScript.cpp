#include "Game/Menus/TweenPositioningScript.h"
#include "Game/Menus/Positioning.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenMath.h"
#include "Kits/WidgetKit/UIRect.h"

namespace Game
{
Ref<Positioning> TweenPositioningScript::get_cachedPositioning()
{
    if (!mPositioning)
        mPositioning = GetComponent<Positioning>();
    if (!mPositioning)
        throw NullReferenceException("A positioning tween needs a Positioning on its object.");
    return mPositioning;
}

OrvexEngine::Vector3 TweenPositioningScript::get_value()
{
    const OrvexEngine::Vector2 factors = get_cachedPositioning()->GetPositionFactors();
    return OrvexEngine::Vector3(factors.x, factors.y, 0.0f);
}

void TweenPositioningScript::set_value(const OrvexEngine::Vector3& value)
{
    get_cachedPositioning()->SetPositionFactors(value.x, value.y);
}

void TweenPositioningScript::Awake()
{
    mRect = GetComponent<UIRect>();
}

void TweenPositioningScript::OnEnable()
{
    SetInitValues();
}

void TweenPositioningScript::SetInitValues()
{
    set_value(from);
    get_cachedPositioning()->SetPostitionInstantly();
}

void TweenPositioningScript::OnUpdate(float factor, bool)
{
    set_value(widgetkit::LerpUnclamped(from, to, factor));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::TweenPositioningScript;
ORVEX_SCRIPT_CLASS(TweenPositioningScript, kGameImageName, "", "TweenPositioningScript", UITweener,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(get_cachedPositioning);
    ORVEX_METHOD(get_value);
    ORVEX_METHOD(set_value);
    ORVEX_METHOD(get_position);
    ORVEX_METHOD(set_position);
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(SetCurrentValueToStart);
    ORVEX_METHOD(SetCurrentValueToEnd);
    ORVEX_METHOD(SetFromToValue);
    ORVEX_METHOD(SetToToValue);
    ORVEX_FIELD(from);
    ORVEX_FIELD(to);
    ORVEX_FIELD(worldSpace);
}
