#pragma once
// What the menu focus requires of a focusable object, in the game's own spelling.
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class ISelectableButton
{
public:
    virtual ~ISelectableButton() = default;
    virtual Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelRight() = 0;
    virtual Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelLeft() = 0;
    virtual Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelUp() = 0;
    virtual Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelDown() = 0;
    virtual bool get_selectabelButton_Selected() = 0;
    virtual void set_selectabelButton_Selected(bool value) = 0;
    virtual void SelectabelButton_OnButtonGamepadOrKeyboardDeselect() = 0;
    virtual void SelectabelButton_OnButtonGamepadOrKeyboardSelect() = 0;
    virtual void SelectabelButton_OnEnterDown() = 0;
    virtual void SelectabelButton_OnEnterUp() = 0;
};
} // namespace Game
