#pragma once
// The script-side helpers the host calls by name, in the engine's script assembly
// (SetupCoroutine, AttributeHelperEngine).
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

class SetupCoroutine final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SetupCoroutine)
public:
    // The named one-parameter method of the target, its argument converted by the runtime.
    static ScriptValue InvokeMember(const Ref<ScriptingObject>& target, const ScriptString& name,
                                    const ScriptValue& argument);
    static ScriptValue InvokeStatic(const Ref<ScriptingObject>& type, const ScriptString& name,
                                    const ScriptValue& argument);
};

class AttributeHelperEngine final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(AttributeHelperEngine)
public:
    static bool CheckIsEditorScript(const Ref<ScriptingObject>& type);
    // The types a class's requirement attributes name; null when none.
    static Ref<ScriptingObject> GetRequiredComponents(const Ref<ScriptingObject>& type);
    static Ref<ScriptingObject> GetParentTypeDisallowingMultipleInclusion(const Ref<ScriptingObject>& type);
};

// Makes the classes findable by name.
void DefineHostScriptClasses();
