#pragma once
// The level's aiming pad: rests half transparent at its spot; a thumb put down on the level
// while it waits for an aim brings the pad under the thumb (or uses it where it rests when
// the thumb lands close), and the knob follows within a circle. Its output points from the
// knob back to the centre; lifting the thumb fires the shot.
#include <cstdint>
#include "Game/Flow/Utilities/Singleton.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "ScriptAPI/Math/Vector2.h"

class TweenPosition;

namespace OrvexEngine
{
class MonoBehaviour;
class SpriteRenderer;
class Sprite;
class Transform;
}

namespace Game
{
class HudAnalogPadRelative : public Singleton<HudAnalogPadRelative>
{
    ORVEX_SCRIPT_CLASS_BODY(HudAnalogPadRelative)
public:
    static constexpr float kAlphaActive = 1.0f;
    static constexpr float kAlphaResting = 0.55f;

    OrvexEngine::Vector2 get_relativePosition() const { return relativePosition; }
    void set_relativePosition(const OrvexEngine::Vector2& value) { relativePosition = value; }
    bool get_visible() const { return g_visible; }
    void set_visible(bool visible);
    OrvexEngine::Vector2 get_defaultPosition() const;
    void ChangeSprite(int32_t index);
    void ResetPad();
    void DisablePad();
    void InitPad();
    void ChangeAlpha(float alpha);
    void ChangeAlphaActive() { ChangeAlpha(kAlphaActive); }
    void ChangeAlphaNotActive() { ChangeAlpha(kAlphaResting); }

    void Start();
    void Update();
    ScriptCoroutine InitAtEndOfFirstFrame();

    bool g_visible = false;
    Ref<OrvexEngine::Transform> myTransform;
    OrvexEngine::Vector2 center;
    Ref<OrvexEngine::SpriteRenderer> rendererBackground;
    Ref<OrvexEngine::SpriteRenderer> rendererBallKnob;
    Ref<OrvexEngine::Transform> spriteTransform;
    Ref<OrvexEngine::Transform> parentTransform;
    Ref<TweenPosition> myPositioningTween;
    // The anchor's screen positioning (a component of the menus' library).
    Ref<OrvexEngine::MonoBehaviour> myParentPositioning;
    OrvexEngine::Vector2 offsetFromSide;
    float maxDistance = 2.0f;
    OrvexEngine::Vector2 centerInWorld;
    ScriptArray<Ref<OrvexEngine::Sprite>> spritesHudBall;
    int32_t touchID = -1;
    OrvexEngine::Vector2 relativePosition;

private:
    OrvexEngine::Vector2 Position() const;
    void SetPosition(const OrvexEngine::Vector2& position);
    void SetKnobPosition(const OrvexEngine::Vector2& position);
};
} // namespace Game
