#pragma once
// The widget pad: a drag widget whose knob follows the touch within a circle around the pad's
// base. As an aiming pad a press starts the drag on the footballer and a release in a drag
// fires the shot; as a scroll pad a click holds the view and a double click zooms.
#include <cstdint>
#include "Kits/WidgetKit/UIDragObject.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

class UI2DSprite;

namespace OrvexEngine
{
class Sprite;
}

namespace Game
{
class NormalCamera;

class HUDAnalogPad : public UIDragObject
{
    ORVEX_SCRIPT_CLASS_BODY(HUDAnalogPad)
public:
    static constexpr float kRestingAlpha = 0.6f;

    void Start();
    void OnPress(bool pressed) override;
    void OnDrag(OrvexEngine::Vector2 delta) override;
    void OnClick();
    void OnDoubleClick();
    void Update();
    void LateUpdate();

    float GetAxisX() const;
    float GetAxisY() const;
    void ResetPad();
    void SetBallSprite(int32_t ballType);
    // An index outside `buttonSprites` raises.
    void SetButtonSprite(int32_t index);

    float radius = 60.0f;
    bool isScrollPad = false;
    OrvexEngine::Vector3 centerScreenPos;
    OrvexEngine::Vector3 touchPos;
    OrvexEngine::Vector3 targetPos;
    bool activated = false;
    Ref<NormalCamera> cameraScript;
    Ref<UI2DSprite> buttonSprite;
    Ref<UI2DSprite> baseSprite;
    ScriptArray<Ref<OrvexEngine::Sprite>> buttonSprites;

private:
    // The screen position of the pad's base through the kit's event camera.
    OrvexEngine::Vector3 BaseOnScreen() const;
    OrvexEngine::Vector3 TowardsTouch(const OrvexEngine::Vector2& touch) const;
    void Tint(float alpha);
};
} // namespace Game
