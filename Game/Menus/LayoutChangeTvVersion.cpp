#include "Game/Menus/LayoutChangeTvVersion.h"
#include <string>
#include "Game/Input/GamepadDependentWidgets.h"
#include "Game/Menus/Positioning.h"
#include "Game/Menus/TweenPositioningScript.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenPosition.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
// The component a layout change works on, from its own object; it must be there.
template <class T> Ref<T> Required(OrvexEngine::MonoBehaviour& self, const char* what)
{
    Ref<T> found = self.GetComponent<T>();
    if (!found)
        throw NullReferenceException((std::string("This layout change needs ") + what + " on its object.").c_str());
    return found;
}
} // namespace

void LayoutChange_Animator::ChangeLayout()
{
    if (!anim)
        throw NullReferenceException("LayoutChange_Animator needs its animator (anim).");
    anim->set_runtimeAnimatorController(newController);
}

void LayoutChange_Disable::ChangeLayout()
{
    get_gameObject()->SetActive(false);
}

void LayoutChange_DisableScript::ChangeLayout()
{
    for (int32_t i = 0; !disableList.IsNull() && i < disableList.Length(); ++i)
    {
        Ref<OrvexEngine::MonoBehaviour> script = disableList.Get(i);
        if (!script)
            throw NullReferenceException("A script of the disable list is missing.");
        script->set_enabled(false);
    }
}

void LayoutChange_Positioning::ChangeLayout()
{
    positioningScript = Required<Positioning>(*this, "a Positioning");
    positioningScript->OnlySetFactor(newPositioning);
}

void LayoutChange_Transform::ChangeLayout()
{
    if (changeScale)
    {
        trans = get_transform();
        trans->set_localScale(newScale);
    }
    if (changePosition)
    {
        if (!trans)
            trans = get_transform();
        trans->set_localPosition(newPosition);
    }
}

void LayoutChange_TweenPosition::ChangeLayout()
{
    tween = Required<TweenPosition>(*this, "a position tween");
    tween->from = newFrom;
    tween->to = newTo;
}

void LayoutChange_TweenPositioning::ChangeLayout()
{
    tween = Required<TweenPositioningScript>(*this, "a positioning tween");
    tween->from = newFrom;
    tween->to = newTo;
}

void LayoutChange_EnableChildrenGamepadUse::ChangeLayout()
{
    Ref<EnableChildrenIfGamepadUse> list = Required<EnableChildrenIfGamepadUse>(*this, "a gamepad-dependent list");
    for (int32_t i = 0; !removeFromList.IsNull() && i < removeFromList.Length(); ++i)
        list->RemoveElementFromList(removeFromList.Get(i));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using namespace Game;
ORVEX_SCRIPT_CLASS(LayoutChangeTvVersion, kGameImageName, "", "LayoutChangeTvVersion", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(ChangeLayout);
}
ORVEX_SCRIPT_CLASS(LayoutChange_Animator, kGameImageName, "", "LayoutChange_Animator", LayoutChangeTvVersion,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(anim);
    ORVEX_FIELD(newController);
}
ORVEX_SCRIPT_CLASS(LayoutChange_Disable, kGameImageName, "", "LayoutChange_Disable", LayoutChangeTvVersion,
                   kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(LayoutChange_DisableScript, kGameImageName, "", "LayoutChange_DisableScript", LayoutChangeTvVersion,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(disableList);
}
ORVEX_SCRIPT_CLASS(LayoutChange_Positioning, kGameImageName, "", "LayoutChange_Positioning", LayoutChangeTvVersion,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(newPositioning);
}
ORVEX_SCRIPT_CLASS(LayoutChange_Transform, kGameImageName, "", "LayoutChange_Transform", LayoutChangeTvVersion,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(trans);
    ORVEX_FIELD(changePosition);
    ORVEX_FIELD(newPosition);
    ORVEX_FIELD(changeScale);
    ORVEX_FIELD(newScale);
}
ORVEX_SCRIPT_CLASS(LayoutChange_TweenPosition, kGameImageName, "", "LayoutChange_TweenPosition", LayoutChangeTvVersion,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(newFrom);
    ORVEX_FIELD(newTo);
}
ORVEX_SCRIPT_CLASS(LayoutChange_TweenPositioning, kGameImageName, "", "LayoutChange_TweenPositioning",
                   LayoutChangeTvVersion, kTypeAttributePublic)
{
    ORVEX_FIELD(newFrom);
    ORVEX_FIELD(newTo);
}
ORVEX_SCRIPT_CLASS(LayoutChange_EnableChildrenGamepadUse, kGameImageName, "", "LayoutChange_EnableChildrenGamepadUse",
                   LayoutChangeTvVersion, kTypeAttributePublic)
{
    ORVEX_FIELD(removeFromList);
}
