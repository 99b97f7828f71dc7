#include "Game/Flow/Utilities/DebugSoccer.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

using Game::DebugSoccer;
ORVEX_SCRIPT_CLASS(DebugSoccer, kGameImageName, "", "DebugSoccer", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
}
