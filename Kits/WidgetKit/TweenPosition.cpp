#include "Kits/WidgetKit/TweenPosition.h"
#include "Kits/WidgetKit/TweenMath.h"
#include "Kits/WidgetKit/TransformCache.h"

Ref<OrvexEngine::Transform> TweenPosition::get_cachedTransform()
{
    return Ref<OrvexEngine::Transform>(&CachedTransform());
}

OrvexEngine::Transform& TweenPosition::CachedTransform()
{
    return widgetkit::CachedTransformOf(*this, mTrans);
}

OrvexEngine::Vector3 TweenPosition::get_value()
{
    return worldSpace ? CachedTransform().get_position() : CachedTransform().get_localPosition();
}

void TweenPosition::set_value(const OrvexEngine::Vector3& value)
{
    if (worldSpace)
        CachedTransform().set_position(value);
    else
        CachedTransform().set_localPosition(value);
}

void TweenPosition::OnUpdate(float factor, bool)
{
    set_value(widgetkit::LerpUnclamped(from, to, factor));
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(TweenPosition, kGameImageName, "", "TweenPosition", UITweener, kTypeAttributePublic)
{
    ORVEX_METHOD(get_cachedTransform);
    ORVEX_METHOD(get_value);
    ORVEX_METHOD(set_value);
    ORVEX_FIELD(from);
    ORVEX_FIELD(to);
    ORVEX_FIELD(worldSpace);
}
