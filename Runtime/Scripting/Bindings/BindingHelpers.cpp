#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Core/BaseClasses/Object.h"

Object& NativeOf(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr)
        ThrowScriptNullReference();
    return *native;
}
