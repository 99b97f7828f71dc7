#include "Runtime/Scripting/Bindings/SystemTypeNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
Ref<ScriptingObject> TypeGetTypeFromHandle(ScriptingClass* klass)
{
    return Ref<ScriptingObject>(ManagedClassGetSystemType(klass));
}
} // namespace

void RegisterSystemTypeNatives()
{
    RegisterInternalCall("System.Type::GetTypeFromHandle", &TypeGetTypeFromHandle);
}
