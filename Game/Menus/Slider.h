#pragma once
// The base of the menus' sliders: the knob (this object) moves along world x between two
// limits, dragged by finger or mouse or stepped by the gamepad and keyboard, and its place
// is reported to the subclass as a value from -1 to 1. The gamepad navigation selects it
// like a button; left and right step the knob and keep the focus here.
#include "Game/Menus/ISelectableButton.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
enum class SliderDirection : int32_t
{
    Horizontal = 0,
    Vertical = 1
};

class Slider : public OrvexEngine::MonoBehaviour, public ISelectableButton
{
    ORVEX_SCRIPT_CLASS_BODY(Slider)
public:
    void OnMouseDown() { dragInited = true; }
    void Update();
    // The value of a knob place, limited to -1 to 1.
    float ValueAt(float x) const;

    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelRight() override;
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelLeft() override;
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelUp() override { return nullptr; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelDown() override { return nullptr; }
    bool get_selectabelButton_Selected() override { return gamepad_selected; }
    void set_selectabelButton_Selected(bool value) override { gamepad_selected = value; }
    void SelectabelButton_OnButtonGamepadOrKeyboardDeselect() override {}
    void SelectabelButton_OnButtonGamepadOrKeyboardSelect() override {}
    void SelectabelButton_OnEnterDown() override {}
    void SelectabelButton_OnEnterUp() override {}
    virtual void OnSliderChange(float newValue) = 0;

    SliderDirection sliderDirection = SliderDirection::Horizontal;
    float minPosition = 0.0f;
    float maxPosition = 0.0f;
    bool dragInited = false;
    bool gamepad_selected = false;

private:
    void Step(float delta);
    void MoveKnobTo(float x);
};
} // namespace Game
