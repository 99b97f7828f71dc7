#include "Runtime/Scripting/ManagedBoxing.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"

ManagedObjectRef ManagedBoxValue(ManagedClass valueClass, const void* value)
{
    if (valueClass == nullptr || !valueClass->IsValueType())
        return nullptr;
    return ScriptingBox::Create(valueClass, value);
}

void* ManagedObjectUnbox(ManagedObject object)
{
    ScriptingBox* box = dynamic_cast<ScriptingBox*>(object);
    return box != nullptr ? box->GetData() : nullptr;
}
