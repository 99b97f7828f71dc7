#pragma once
// The script-side classes of the host's own records, in the engine's script assembly: the
// Coroutine a script holds for a running coroutine, the yield classes, and the helpers the
// host calls by name (SetupCoroutine, AttributeHelperEngine).
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

struct Coroutine;

// OrvexEngine.Coroutine: keeps the native record until the script lets it go.
class CoroutineObject final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(CoroutineObject)
public:
    ~CoroutineObject() override;
    Coroutine* record = nullptr;
};

class WaitForSecondsObject final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(WaitForSecondsObject)
public:
    float seconds = 0.0f;
};

class WaitForFixedUpdateObject final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(WaitForFixedUpdateObject)
};

class WaitForEndOfFrameObject final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(WaitForEndOfFrameObject)
};

// OrvexEngine.AsyncOperation: a script's hold of a native operation.
class AsyncOperationObject : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(AsyncOperationObject)
public:
    ~AsyncOperationObject() override;
    class AsyncOperation* operation = nullptr;
};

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
