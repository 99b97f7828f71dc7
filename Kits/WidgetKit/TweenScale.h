#pragma once
// Scales its object's transform (local scale) from `from` to `to`; unclamped like the
// position tween.
#include "Kits/WidgetKit/UITweener.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Transform;
}

class TweenScale : public UITweener
{
    ORVEX_SCRIPT_CLASS_BODY(TweenScale)
public:
    Ref<OrvexEngine::Transform> get_cachedTransform();
    OrvexEngine::Vector3 get_value();
    void set_value(const OrvexEngine::Vector3& value);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    OrvexEngine::Vector3 from = OrvexEngine::Vector3(1.0f, 1.0f, 1.0f);
    OrvexEngine::Vector3 to = OrvexEngine::Vector3(1.0f, 1.0f, 1.0f);

private:
    OrvexEngine::Transform& CachedTransform();
    Ref<OrvexEngine::Transform> mTrans;
};
