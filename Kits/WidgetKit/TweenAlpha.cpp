#include "Kits/WidgetKit/TweenAlpha.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenMath.h"
#include "Kits/WidgetKit/UIRect.h"

Ref<UIRect> TweenAlpha::get_cachedRect()
{
    if (!mRect)
        mRect = GetComponent<UIRect>();
    if (!mRect)
        throw NullReferenceException("A widget alpha tween needs a kit widget on its object.");
    return mRect;
}

float TweenAlpha::get_value()
{
    return get_cachedRect()->get_alpha();
}

void TweenAlpha::set_value(float value)
{
    get_cachedRect()->set_alpha(value);
}

void TweenAlpha::OnUpdate(float factor, bool)
{
    set_value(widgetkit::LerpUnclamped(from, to, factor));
}

Ref<TweenAlpha> TweenAlpha::Begin(const Ref<OrvexEngine::GameObject>& go, float duration, float alpha)
{
    Ref<TweenAlpha> tween = go->GetComponent<TweenAlpha>();
    if (!tween)
        tween = go->AddComponent<TweenAlpha>();
    BeginOn(*tween, duration);
    tween->from = tween->get_value();
    tween->to = alpha;
    EndBeginIfInstant(*tween);
    return tween;
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(TweenAlpha, kGameImageName, "", "TweenAlpha", UITweener, kTypeAttributePublic)
{
    ORVEX_METHOD(get_cachedRect);
    ORVEX_METHOD(get_value);
    ORVEX_METHOD(set_value);
    ORVEX_METHOD(Begin);
    ORVEX_FIELD(from);
    ORVEX_FIELD(to);
}
