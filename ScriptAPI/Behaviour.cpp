#include "ScriptAPI/Behaviour.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/TrackedReference.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<bool(const Behaviour*)> gGetEnabled("OrvexEngine.Behaviour::get_enabled()");
InternalCallBinding<void(Behaviour*, bool)> gSetEnabled("OrvexEngine.Behaviour::set_enabled(System.Boolean)");

InternalCallBinding<void(MonoBehaviour*, const ScriptString&, float)>
    gInvoke("OrvexEngine.MonoBehaviour::Invoke(System.String,System.Single)");
InternalCallBinding<void(MonoBehaviour*, const ScriptString&, float, float)>
    gInvokeRepeating("OrvexEngine.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)");
InternalCallBinding<Ref<Coroutine>(MonoBehaviour*, ScriptingObject*)>
    gStartCoroutineAuto("OrvexEngine.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
InternalCallBinding<Ref<Coroutine>(MonoBehaviour*, const ScriptString&, const ScriptValue&)>
    gStartCoroutineByName("OrvexEngine.MonoBehaviour::StartCoroutine(System.String,System.Object)");
InternalCallBinding<void(MonoBehaviour*)> gStopAllCoroutines("OrvexEngine.MonoBehaviour::StopAllCoroutines()");

InternalCallBinding<void(ScriptableObject*)> gCreateScriptableObject(
    "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject(OrvexEngine.ScriptableObject)");
InternalCallBinding<Ref<ScriptableObject>(const ScriptString&)>
    gCreateInstance("OrvexEngine.ScriptableObject::CreateInstance(System.String)");
InternalCallBinding<Ref<ScriptableObject>(ScriptingObject*)>
    gCreateInstanceFromType("OrvexEngine.ScriptableObject::CreateInstanceFromType(System.Type)");
} // namespace

bool Behaviour::get_enabled() const
{
    return gGetEnabled(this);
}

void Behaviour::set_enabled(bool enabled)
{
    gSetEnabled(this, enabled);
}

void MonoBehaviour::Invoke(const ScriptString& methodName, float time)
{
    gInvoke(this, methodName, time);
}

void MonoBehaviour::InvokeRepeating(const ScriptString& methodName, float time, float repeatRate)
{
    gInvokeRepeating(this, methodName, time, repeatRate);
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(const ScriptCoroutine& routine)
{
    return gStartCoroutineAuto(this, routine.GetEnumerator().Get());
}

Ref<Coroutine> MonoBehaviour::StartCoroutine_Auto(const ScriptCoroutine& routine)
{
    return gStartCoroutineAuto(this, routine.GetEnumerator().Get());
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(const ScriptString& methodName, const ScriptValue& value)
{
    return gStartCoroutineByName(this, methodName, value);
}

Ref<Coroutine> MonoBehaviour::StartCoroutine(const ScriptString& methodName)
{
    return gStartCoroutineByName(this, methodName, ScriptValue());
}

void MonoBehaviour::StopAllCoroutines()
{
    gStopAllCoroutines(this);
}

void ScriptableObject::ctor()
{
    Internal_CreateScriptableObject(Ref<ScriptableObject>(this));
}

void ScriptableObject::Internal_CreateScriptableObject(const Ref<ScriptableObject>& self)
{
    gCreateScriptableObject(self.Get());
}

Ref<ScriptableObject> ScriptableObject::CreateInstance(const ScriptString& className)
{
    return gCreateInstance(className);
}

Ref<ScriptableObject> ScriptableObject::CreateInstance(const Ref<ScriptingObject>& type)
{
    return CreateInstanceFromType(type);
}

Ref<ScriptableObject> ScriptableObject::CreateInstanceFromType(const Ref<ScriptingObject>& type)
{
    return gCreateInstanceFromType(type.Get());
}

ORVEX_SCRIPT_CLASS(Behaviour, "OrvexEngine.dll", "OrvexEngine", "Behaviour", Component, kTypeAttributePublic)
{
    ORVEX_METHOD(get_enabled);
    ORVEX_METHOD(set_enabled);
}

ORVEX_SCRIPT_CLASS(MonoBehaviour, "OrvexEngine.dll", "OrvexEngine", "MonoBehaviour", Behaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Invoke);
    ORVEX_METHOD(InvokeRepeating);
    ORVEX_METHOD_OVERLOAD(StartCoroutine, Ref<Coroutine> (MonoBehaviour::*)(const ScriptCoroutine&));
    ORVEX_METHOD(StartCoroutine_Auto);
    ORVEX_METHOD_OVERLOAD(StartCoroutine, Ref<Coroutine> (MonoBehaviour::*)(const ScriptString&, const ScriptValue&));
    ORVEX_METHOD_OVERLOAD(StartCoroutine, Ref<Coroutine> (MonoBehaviour::*)(const ScriptString&));
    ORVEX_METHOD(StopAllCoroutines);
}

ORVEX_SCRIPT_CLASS(ScriptableObject, "OrvexEngine.dll", "OrvexEngine", "ScriptableObject", Object,
                   kTypeAttributePublic)
{
    builder.Method(".ctor", &ScriptableObject::ctor);
    ORVEX_METHOD(Internal_CreateScriptableObject);
    ORVEX_METHOD_OVERLOAD(CreateInstance, Ref<ScriptableObject> (*)(const ScriptString&));
    ORVEX_METHOD_OVERLOAD(CreateInstance, Ref<ScriptableObject> (*)(const Ref<ScriptingObject>&));
    ORVEX_METHOD(CreateInstanceFromType);
}

void DefineBehaviourClasses()
{
    Behaviour::StaticClass();
    MonoBehaviour::StaticClass();
    ScriptableObject::StaticClass();
    DefineYieldInstructionClasses();
    DefineTrackedReferenceClasses();
}
} // namespace OrvexEngine
