#pragma once
// The base of every engine object seen from scripts: a wrapper whose header holds the native
// object and its instance ID.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class Object : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Object)
public:
    int32_t GetInstanceID() const { return ScriptingObject::GetInstanceID(); }
    // Raises NullReferenceException for a destroyed object.
    ScriptString get_name() const;
};

void DefineObjectClasses();
} // namespace OrvexEngine
