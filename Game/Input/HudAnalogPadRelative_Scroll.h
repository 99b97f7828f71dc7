#pragma once
// The level's scroll pad: rests at its own spot; dragged past its dead zone its knob follows
// the thumb, and a tap that never left the dead zone asks the camera to zoom.
#include <cstdint>
#include "Game/Flow/Utilities/Singleton.h"
#include "ScriptAPI/Math/Vector2.h"

class TweenPosition;

namespace OrvexEngine
{
class MonoBehaviour;
class SpriteRenderer;
class Transform;
}

namespace Game
{
class HudAnalogPadRelative_Scroll : public Singleton<HudAnalogPadRelative_Scroll>
{
    ORVEX_SCRIPT_CLASS_BODY(HudAnalogPadRelative_Scroll)
public:
    bool get_visible() const { return g_visible; }
    // Only hiding changes the look.
    void set_visible(bool visible);
    OrvexEngine::Vector2 get_defaultPosition() const;
    void ResetPad();
    void OnClick();
    void OnOutOfDeadZone();
    bool TouchHitPad(const OrvexEngine::Vector2& screenPoint);
    void ChangeAlpha(float alpha);
    void ChangeAlphaActive() { ChangeAlpha(1.0f); }
    void ChangeAlphaNotActive() { ChangeAlpha(0.55f); }

    void Start();
    void Update();

    bool g_visible = false;
    Ref<OrvexEngine::Transform> myTransform;
    Ref<OrvexEngine::SpriteRenderer> rendererBackground;
    Ref<OrvexEngine::SpriteRenderer> rendererBallKnob;
    Ref<OrvexEngine::Transform> spriteTransform;
    Ref<OrvexEngine::Transform> parentTransform;
    Ref<TweenPosition> myPositioningTween;
    Ref<OrvexEngine::MonoBehaviour> myParentPositioning;
    OrvexEngine::Vector2 offsetFromSide;
    float deadZone = 0.25f;
    float maxDistance = 2.0f;
    int32_t touchID = -1;
    bool outOfDeadZone = false;
    OrvexEngine::Vector2 relativePosition;

private:
    OrvexEngine::Vector2 Position() const;
    void SetPosition(const OrvexEngine::Vector2& position);
    void SetKnobPosition(const OrvexEngine::Vector2& position);
};
} // namespace Game
