#pragma once
// Switches a list of the kit's tweens on or off in one call (enabling lets a tween run on
// from its factor, disabling freezes it where it stands), and can switch its own object off.
// Scenes wire both to kit event delegates.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "ScriptAPI/Behaviour.h"

class UITweener;

namespace Game
{
class TweenControlSystem : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TweenControlSystem)
public:
    // Every listed tween's enabled state = activate, in list order.
    void Trigger();
    void DisableThisGameobject();

    ScriptList<Ref<UITweener>> tweens;
    bool activate = true;
};
} // namespace Game
