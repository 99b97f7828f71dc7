#pragma once
// Marks the online area as connected once the platform's local user is authenticated;
// nothing here switches the mark off again.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class OnlineIndicatorScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(OnlineIndicatorScript)
public:
    void Start() { ShowWhenAuthenticated(); }
    void OnEnable() { ShowWhenAuthenticated(); }

    // Not used on this platform.
    Ref<OrvexEngine::GameObject> androidIndicator;
    Ref<OrvexEngine::GameObject> iOSIndicator;

private:
    void ShowWhenAuthenticated();
};
} // namespace Game
