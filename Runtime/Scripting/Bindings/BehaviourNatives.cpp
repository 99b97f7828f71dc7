#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/YieldInstructions.h"

namespace
{
// A null or destroyed object raises with an empty message.
Object& LiveNativeOf(const ScriptingObject* self)
{
    Object* native = self != nullptr ? self->GetCachedPtr() : nullptr;
    if (native == nullptr)
        throw NullReferenceException("");
    return *native;
}

// A wrapper whose native is not of the class its API type promises is as good as none.
Orvex::Behaviour& ScriptingObjectToBehaviour(const ScriptingObject* self)
{
    Object& native = LiveNativeOf(self);
    if (!native.IsDerivedFrom(ClassID(Behaviour)))
        throw NullReferenceException("");
    return static_cast<Orvex::Behaviour&>(native);
}

MonoBehaviour& ScriptingObjectToMonoBehaviour(const ScriptingObject* self)
{
    Object& native = LiveNativeOf(self);
    if (!native.IsDerivedFrom(ClassID(MonoBehaviour)))
        throw NullReferenceException("");
    return static_cast<MonoBehaviour&>(native);
}

// Coroutines run on script components only.
MonoBehaviour& CoroutineHost(const ScriptingObject* self)
{
    Object& native = LiveNativeOf(self);
    if (!native.IsDerivedFrom(ClassID(MonoBehaviour)) || self->GetInstanceID() == 0)
        throw ArgumentException("Coroutines can only be started from a MonoBehaviour");
    return static_cast<MonoBehaviour&>(native);
}

Ref<OrvexEngine::Coroutine> AsCoroutineHandle(const ManagedObjectRef& handle)
{
    return Ref<OrvexEngine::Coroutine>(dynamic_cast<OrvexEngine::Coroutine*>(handle.Get()));
}

bool BehaviourGetEnabled(const ScriptingObject* self)
{
    return ScriptingObjectToBehaviour(self).GetEnabled();
}

void BehaviourSetEnabled(ScriptingObject* self, bool enabled)
{
    ScriptingObjectToBehaviour(self).SetEnabled(enabled ? 1 : 0);
}

void InvokeDelayedFromScript(ScriptingObject* self, const ScriptString& methodName, float time, float repeatRate)
{
    MonoBehaviour& behaviour = ScriptingObjectToMonoBehaviour(self);
    if (!ScheduleInvokeByName(behaviour, std::string(methodName.View()), time, repeatRate))
        throw OrvexEngine::OrvexException("Invoke repeat rate has to be larger than 0.00001F)");
}

void MonoBehaviourInvoke(ScriptingObject* self, const ScriptString& methodName, float time)
{
    InvokeDelayedFromScript(self, methodName, time, 0.0f);
}

void MonoBehaviourInvokeRepeating(ScriptingObject* self, const ScriptString& methodName, float time, float repeatRate)
{
    InvokeDelayedFromScript(self, methodName, time, repeatRate);
}

Ref<OrvexEngine::Coroutine> MonoBehaviourStartCoroutineAuto(ScriptingObject* self, ScriptingObject* routine)
{
    if (routine == nullptr)
        throw NullReferenceException("(null)");
    MonoBehaviour& behaviour = CoroutineHost(self);
    return AsCoroutineHandle(StartCoroutineManaged(behaviour, routine));
}

Ref<OrvexEngine::Coroutine> MonoBehaviourStartCoroutine(ScriptingObject* self, const ScriptString& methodName,
                                                        const ScriptValue& value)
{
    if (methodName.IsNull())
        throw NullReferenceException("(null)");
    MonoBehaviour& behaviour = CoroutineHost(self);
    const std::string name(methodName.View());
    return AsCoroutineHandle(StartCoroutineByNameManaged(behaviour, name.c_str(), value));
}

void MonoBehaviourStopAllCoroutines(ScriptingObject* self)
{
    StopAllCoroutines(ScriptingObjectToMonoBehaviour(self));
}

void CoroutineReleaseCoroutine(OrvexEngine::Coroutine* self)
{
    if (self == nullptr)
        return;
    ::Coroutine* record = self->m_Ptr;
    self->m_Ptr = nullptr;
    ReleaseCoroutineFromManaged(record);
}

void AsyncOperationInternalDestroy(OrvexEngine::AsyncOperation* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        throw NullReferenceException("GetRef");
    // Cleared first: a second call must not drop the reference again.
    ::AsyncOperation* operation = self->m_Ptr;
    self->m_Ptr = nullptr;
    operation->Release();
}

void ScriptableObjectInternalCreate(OrvexEngine::ScriptableObject* self)
{
    if (self == nullptr)
        throw NullReferenceException("");
    CreateNativeForScriptableObject(self);
}

Ref<OrvexEngine::ScriptableObject> AsScriptableObject(ManagedObject object)
{
    return Ref<OrvexEngine::ScriptableObject>(dynamic_cast<OrvexEngine::ScriptableObject*>(object));
}

Ref<OrvexEngine::ScriptableObject> ScriptableObjectCreateInstance(const ScriptString& className)
{
    const std::string name(className.View());
    return AsScriptableObject(CreateScriptableObjectByName(name.c_str()));
}

Ref<OrvexEngine::ScriptableObject> ScriptableObjectCreateInstanceFromType(ScriptingObject* type)
{
    return AsScriptableObject(CreateScriptableObjectFromType(type));
}
} // namespace

Ref<OrvexEngine::AsyncOperation> WrapAsyncOperation(AsyncOperation* operation)
{
    if (operation == nullptr)
        return nullptr;
    Ref<OrvexEngine::AsyncOperation> handle = NewScriptObject<OrvexEngine::AsyncOperation>();
    handle->m_Ptr = operation;
    return handle;
}

void RegisterBehaviourNatives()
{
    RegisterInternalCall("OrvexEngine.Behaviour::get_enabled", &BehaviourGetEnabled);
    RegisterInternalCall("OrvexEngine.Behaviour::set_enabled", &BehaviourSetEnabled);
    RegisterInternalCall("OrvexEngine.MonoBehaviour::Invoke", &MonoBehaviourInvoke);
    RegisterInternalCall("OrvexEngine.MonoBehaviour::InvokeRepeating", &MonoBehaviourInvokeRepeating);
    RegisterInternalCall("OrvexEngine.MonoBehaviour::StartCoroutine_Auto", &MonoBehaviourStartCoroutineAuto);
    RegisterInternalCall("OrvexEngine.MonoBehaviour::StartCoroutine", &MonoBehaviourStartCoroutine);
    RegisterInternalCall("OrvexEngine.MonoBehaviour::StopAllCoroutines", &MonoBehaviourStopAllCoroutines);
    RegisterInternalCall("OrvexEngine.Coroutine::ReleaseCoroutine", &CoroutineReleaseCoroutine);
    RegisterInternalCall("OrvexEngine.AsyncOperation::InternalDestroy", &AsyncOperationInternalDestroy);
    RegisterInternalCall("OrvexEngine.ScriptableObject::Internal_CreateScriptableObject",
                         &ScriptableObjectInternalCreate);
    RegisterInternalCall("OrvexEngine.ScriptableObject::CreateInstance", &ScriptableObjectCreateInstance);
    RegisterInternalCall("OrvexEngine.ScriptableObject::CreateInstanceFromType",
                         &ScriptableObjectCreateInstanceFromType);
}
