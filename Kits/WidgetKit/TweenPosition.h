#pragma once
// Moves its object's transform from `from` to `to`, in world space or in its parent's space.
// The factor is not clamped, so overshooting curves overshoot the ends.
#include "Kits/WidgetKit/UITweener.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Transform;
}

class TweenPosition : public UITweener
{
    ORVEX_SCRIPT_CLASS_BODY(TweenPosition)
public:
    Ref<OrvexEngine::Transform> get_cachedTransform();
    OrvexEngine::Vector3 get_value();
    void set_value(const OrvexEngine::Vector3& value);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }

    OrvexEngine::Vector3 from;
    OrvexEngine::Vector3 to;
    bool worldSpace = false;

private:
    OrvexEngine::Transform& CachedTransform();
    Ref<OrvexEngine::Transform> mTrans;
};
