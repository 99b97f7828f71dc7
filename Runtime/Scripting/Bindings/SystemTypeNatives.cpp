#include "Runtime/Scripting/Bindings/SystemTypeNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
Ref<ScriptingObject> TypeGetTypeFromHandle(ScriptingClass* klass)
{
    return Ref<ScriptingObject>(ManagedClassGetSystemType(klass));
}

ScriptingClass* TypeGetTypeHandle(const ScriptingObject* type)
{
    return ManagedClassFromSystemType(const_cast<ScriptingObject*>(type));
}
} // namespace

void RegisterSystemTypeNatives()
{
    RegisterInternalCall("System.Type::GetTypeFromHandle", &TypeGetTypeFromHandle);
    RegisterInternalCall("System.Type::get_TypeHandle", &TypeGetTypeHandle);
}
