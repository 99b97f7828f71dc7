#pragma once
// The script-side helper the host calls by name, in the engine's script assembly
// (SetupCoroutine); AttributeHelperEngine is the scripting API's.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

class SetupCoroutine final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SetupCoroutine)
public:
    // The named method of the target with the argument, converted by the runtime; a null
    // argument calls the method without parameters.
    static ScriptValue InvokeMember(const Ref<ScriptingObject>& target, const ScriptString& name,
                                    const ScriptValue& argument);
    static ScriptValue InvokeStatic(const Ref<ScriptingObject>& type, const ScriptString& name,
                                    const ScriptValue& argument);
};

// Makes the classes findable by name.
void DefineHostScriptClasses();
