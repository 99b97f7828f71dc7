#include "Runtime/Scripting/Bindings/NativeObjectOfClass.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Core/BaseClasses/Object.h"

Object& NativeObjectOfClass(const ScriptingObject* self, int classID)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr || !native->IsDerivedFrom(classID))
        throw NullReferenceException("");
    return *native;
}
