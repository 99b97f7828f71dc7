#pragma once
// typeof for script code: the System.Type object of a script class, which the API's
// generic members pass to natives that take a type.
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"

namespace OrvexEngine
{
// The one System.Type object of the class; null for null.
Ref<ScriptingObject> TypeOf(ScriptingClass* klass);
// The class a System.Type object describes; null for null and for objects that are no type.
ScriptingClass* ClassOfType(const ScriptingObject* type);
template <class T> Ref<ScriptingObject> TypeOf()
{
    return TypeOf(ScriptClassOf<T>());
}
} // namespace OrvexEngine
