#pragma once
// The tab switch of a multi-page panel: a click on its collider switches its pages on, then
// the others off, so a page listed in both ends up off.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class TabScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TabScript)
public:
    void OnMouseUpAsButton();

    ScriptArray<Ref<OrvexEngine::GameObject>> tabsToActivate;
    ScriptArray<Ref<OrvexEngine::GameObject>> tabsToDeactivate;
};
} // namespace Game
