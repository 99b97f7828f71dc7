#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"

namespace
{
ScriptingObjectInterface* gScriptingObjects = nullptr;
}

ScriptingObjectInterface* GetScriptingObjectInterface()
{
    return gScriptingObjects;
}

void SetScriptingObjectInterface(ScriptingObjectInterface* scripting)
{
    gScriptingObjects = scripting;
}
