#pragma once
// The one darkening overlay behind the menu popups: a renderer switched on and off. The
// controller registers itself when it wakes; before that the first switch finds it on the
// game controller's object.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class OverlayController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(OverlayController)
public:
    void Awake();
    // Shows or hides the renderer on the registered controller's object. Without a game
    // controller, or without the component or renderer, raises NullReferenceException.
    static void SetOverlayEnabled(bool enabled);
    // The scene that held the controller is going away.
    static void Destroy();

    static Ref<OverlayController> instance;
};
} // namespace Game
