#pragma once
// A kit tween of a Positioning component's viewport fractions instead of a transform, so an
// element slides between two places given as fractions of the screen (x and y; z is not
// read). Enabling it snaps the element to `from` first.
#include "Kits/WidgetKit/UITweener.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

class UIRect;

namespace Game
{
class Positioning;

class TweenPositioningScript : public UITweener
{
    ORVEX_SCRIPT_CLASS_BODY(TweenPositioningScript)
public:
    // The Positioning of this object, looked up once; NullReferenceException without one.
    Ref<Positioning> get_cachedPositioning();
    OrvexEngine::Vector3 get_value();
    void set_value(const OrvexEngine::Vector3& value);
    OrvexEngine::Vector3 get_position() { return get_value(); }
    void set_position(const OrvexEngine::Vector3& value) { set_value(value); }

    void Awake();
    void OnEnable();
    void SetInitValues() override;
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = get_value(); }
    void SetEndToCurrentValue() override { to = get_value(); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }
    void SetFromToValue(OrvexEngine::Vector2 v) { from = OrvexEngine::Vector3(v.x, v.y, 0.0f); }
    void SetToToValue(OrvexEngine::Vector2 v) { to = OrvexEngine::Vector3(v.x, v.y, 0.0f); }

    OrvexEngine::Vector3 from;
    OrvexEngine::Vector3 to;
    bool worldSpace = false;
    Ref<Positioning> mPositioning;
    Ref<UIRect> mRect;
};
} // namespace Game
