#include "Kits/WidgetKit/TweenScale.h"
#include "Kits/WidgetKit/TweenMath.h"
#include "Kits/WidgetKit/TransformCache.h"

Ref<OrvexEngine::Transform> TweenScale::get_cachedTransform()
{
    return Ref<OrvexEngine::Transform>(&CachedTransform());
}

OrvexEngine::Transform& TweenScale::CachedTransform()
{
    return widgetkit::CachedTransformOf(*this, mTrans);
}

OrvexEngine::Vector3 TweenScale::get_value()
{
    return CachedTransform().get_localScale();
}

void TweenScale::set_value(const OrvexEngine::Vector3& value)
{
    CachedTransform().set_localScale(value);
}

void TweenScale::OnUpdate(float factor, bool)
{
    set_value(widgetkit::LerpUnclamped(from, to, factor));
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(TweenScale, kGameImageName, "", "TweenScale", UITweener, kTypeAttributePublic)
{
    ORVEX_METHOD(get_cachedTransform);
    ORVEX_METHOD(get_value);
    ORVEX_METHOD(set_value);
    ORVEX_FIELD(from);
    ORVEX_FIELD(to);
}
