#pragma once
// Components that can be switched on and off, the base of script components with their
// delayed calls and coroutines, and script objects that live outside game objects.
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/YieldInstructions.h"

namespace OrvexEngine
{
class Behaviour : public Component
{
    ORVEX_SCRIPT_CLASS_BODY(Behaviour)
public:
    bool get_enabled() const;
    void set_enabled(bool enabled);
};

// Script components derive from it; the engine makes them (AddComponent, scene loads).
class MonoBehaviour : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MonoBehaviour)
public:
    void Invoke(const ScriptString& methodName, float time);
    // A repeat rate of 0 calls once; otherwise it must be above 0.00001.
    void InvokeRepeating(const ScriptString& methodName, float time, float repeatRate);
    // Runs the routine's first step at once; null when it already finished there.
    Ref<Coroutine> StartCoroutine(const ScriptCoroutine& routine);
    Ref<Coroutine> StartCoroutine_Auto(const ScriptCoroutine& routine);
    // Calls the named method with value and runs the enumerator it returns as a coroutine.
    Ref<Coroutine> StartCoroutine(const ScriptString& methodName, const ScriptValue& value);
    Ref<Coroutine> StartCoroutine(const ScriptString& methodName);
    void StopAllCoroutines();
};

class ScriptableObject : public Object
{
    ORVEX_SCRIPT_CLASS_BODY(ScriptableObject)
public:
    // What a script's "new" runs after construction: a native object for a handle the engine
    // did not make (logged, as CreateInstance is the way to make one).
    void ctor();
    // Null after a logged error.
    static Ref<ScriptableObject> CreateInstance(const ScriptString& className);
    static Ref<ScriptableObject> CreateInstance(const Ref<ScriptingObject>& type);

private:
    static void Internal_CreateScriptableObject(const Ref<ScriptableObject>& self);
    static Ref<ScriptableObject> CreateInstanceFromType(const Ref<ScriptingObject>& type);
};

void DefineBehaviourClasses();
} // namespace OrvexEngine
