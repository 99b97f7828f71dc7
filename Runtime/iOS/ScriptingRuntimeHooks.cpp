#include "Runtime/iOS/ScriptingRuntimeHooks.h"

namespace
{
ScriptingRuntimeHooks gHooks;
}

void SetScriptingRuntimeHooks(const ScriptingRuntimeHooks& hooks)
{
    gHooks = hooks;
}

const ScriptingRuntimeHooks& GetScriptingRuntimeHooks()
{
    return gHooks;
}
