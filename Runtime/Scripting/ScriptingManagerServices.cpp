#include "Runtime/Scripting/ScriptingManagerServices.h"

namespace
{
ScriptingManagerServices* gServices = nullptr;
}

ScriptingManagerServices* GetScriptingManagerServices()
{
    return gServices;
}

void SetScriptingManagerServices(ScriptingManagerServices* services)
{
    gServices = services;
}
