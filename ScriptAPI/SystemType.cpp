#include "ScriptAPI/SystemType.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"

namespace OrvexEngine
{
namespace
{
// The type objects belong to the runtime bridge, which makes one per class.
InternalCallBinding<Ref<ScriptingObject>(ScriptingClass*)> gGetTypeFromHandle(
    "System.Type::GetTypeFromHandle(System.RuntimeTypeHandle)");
InternalCallBinding<ScriptingClass*(const ScriptingObject*)> gGetTypeHandle("System.Type::get_TypeHandle()");
} // namespace

ScriptingClass* ClassOfType(const ScriptingObject* type)
{
    if (type == nullptr)
        return nullptr;
    return gGetTypeHandle(type);
}

Ref<ScriptingObject> TypeOf(ScriptingClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    return gGetTypeFromHandle(klass);
}
} // namespace OrvexEngine
