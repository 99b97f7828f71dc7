#include "Runtime/Mono/ScriptingHostServices.h"
#include <cstring>
#include <vector>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Player/PlayerScriptingServices.h"
#include "Runtime/Scripting/ManagedBoxing.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptListedCall.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Scripting/ManagedDirectCall.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Scripting/ScriptingRuntimeObjects.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"

namespace
{
ManagedObject AsManaged(ScriptingObjectPtr object)
{
    return object;
}

// Only script components join the camera manager's OnRenderObject list.
void CallScriptOnRenderObject(Orvex::Behaviour& scriptComponent)
{
    static_cast<MonoBehaviour&>(scriptComponent).CallOnRenderObject();
}

// The runtime's answers, plus what only the script host knows of script components.
class HostObjectInterface final : public ScriptingRuntimeObjects
{
public:
    // Without this walk the collector follows nothing a script component's fields hold, and
    // an asset only a script field names (a prefab to instantiate) is unloaded under it.
    void WalkLivenessFromScriptComponent(Object& scriptComponent) override
    {
        if (scriptComponent.GetClassID() != ClassID(MonoBehaviour))
            return;
        const MonoBehaviour& behaviour = static_cast<const MonoBehaviour&>(scriptComponent);
        ReportLive(behaviour.GetScriptInstanceID());
        if (ScriptingObjectPtr instance = behaviour.GetCachedScriptingObject())
            WalkLivenessFrom(instance);
    }
    // Script code keeps references where no registered field names them (members of C++
    // script classes, locals, coroutine frames); the wrapper's count still sees each one.
    void WalkLivenessFromScriptHeldObject(Object& object) override
    {
        ScriptingObjectPtr wrapper = object.GetCachedScriptingObject();
        // One reference is the native object's own.
        if (wrapper == nullptr || wrapper->GetReferenceCount() <= 1)
            return;
        ReportLive(object.GetInstanceID());
        WalkLivenessFrom(wrapper);
    }
    void RunUnloadCallbacks(Object& scriptComponent) override
    {
        if (scriptComponent.GetClassID() == ClassID(MonoBehaviour))
            static_cast<MonoBehaviour&>(scriptComponent).CallDisableForUnload();
    }
    void BindScriptComponentToScript(Object& scriptComponent, InstanceID scriptInstanceID, Object* script) override
    {
        if (scriptComponent.GetClassID() != ClassID(MonoBehaviour))
            return;
        // A reference that names something other than a script asset binds nothing.
        if (script != nullptr && !script->IsDerivedFrom(ClassID(MonoScript)))
            return;
        static_cast<MonoBehaviour&>(scriptComponent).BindScriptForProduce(scriptInstanceID, script);
    }
    void BindClonedScriptComponent(Object& clone, const Object& source) override
    {
        if (clone.GetClassID() == ClassID(MonoBehaviour) && source.GetClassID() == ClassID(MonoBehaviour))
            static_cast<MonoBehaviour&>(clone).CopyScriptFrom(static_cast<const MonoBehaviour&>(source));
    }
};

class HostPlayerServices final : public PlayerScriptingServices
{
    // The player holds what it is handed only for the message it is building: the objects
    // are kept here until the next message send has run.
    ScriptingObjectPtr Keep(ManagedObjectRef object)
    {
        ScriptingObjectPtr raw = object.Get();
        if (raw != nullptr)
            m_Handed.push_back(static_cast<ManagedObjectRef&&>(object));
        return raw;
    }
    std::vector<ManagedObjectRef> m_Handed;

public:
    ScriptingObjectPtr CreateBoxedInt(int32_t value) override
    {
        return Keep(ManagedBoxValue(GetCommonScriptingClasses().int32, &value));
    }
    ScriptingObjectPtr CreateBoxedFloat(float value) override
    {
        return Keep(ManagedBoxValue(GetCommonScriptingClasses().singleClass, &value));
    }
    ScriptingObjectPtr CreateStringFromUTF8(const char* bytes, int32_t length) override
    {
        return Keep(CreateManagedStringFromUTF8(bytes, length > 0 ? size_t(length) : 0));
    }
    ScriptingObjectPtr CreateObjectArray(int32_t length) override
    {
        return Keep(CreateManagedArray(GetCommonScriptingClasses().systemObject, sizeof(ManagedObject), length));
    }
    void SetObjectArrayElement(ScriptingObjectPtr array, int32_t index, ScriptingObjectPtr value) override
    {
        if (array == nullptr || index < 0 || index >= ManagedArrayGetLength(AsManaged(array)))
            return;
        SetManagedArrayObjectElement(AsManaged(array), index, AsManaged(value));
    }
    bool SendScriptMessageToGameObject(Orvex::GameObject& gameObject, const char* methodName,
                                       ScriptingObjectPtr argument) override
    {
        const bool handled = SendMessageToGameObject(gameObject, methodName, UnboxScriptValue(argument));
        std::vector<ManagedObjectRef> handed;
        handed.swap(m_Handed);
        return handled;
    }
    ScriptingClassPtr FindClass(const char* assemblyName, const char* namespaceName, const char* className) override
    {
        return FindManagedClass(assemblyName, namespaceName, className);
    }
    void InvokeStaticMethod(ScriptingClassPtr klass, const char* methodName) override
    {
        ScriptingInvocation invocation(klass, methodName);
        if (invocation.method == nullptr || ManagedMethodIsInstance(invocation.method))
            return;
        invocation.logException = false;
        invocation.InvokeDiscardingException();
    }
    void SendMouseEvents(int32_t mouseUsed) override
    {
        ManagedMethod method = GetCommonScriptingClasses().doSendMouseEvents;
        if (method == nullptr)
            return;
        ScriptingInvocation invocation(method);
        invocation.AddInt(mouseUsed);
        // Render-texture cameras are left out of the frame's hit tests.
        invocation.AddInt(1);
        invocation.InvokeDiscardingException();
    }
};

HostObjectInterface gObjectInterface;
HostPlayerServices gPlayerServices;

// What a listed script call threw: logged for its component, as the component's own call
// would log it. The update lists pass the component's node.
void LogListedCallFailure(void* node, Ref<Exception> exception)
{
    LogManagedException(exception.Get(), static_cast<Orvex::BehaviourListNode*>(node)->owner->GetInstanceID(), "");
}

// An update list's walk: one script frame for all its bound calls, and the thread checked
// once. Unattached, every component makes its own checked call, which refuses it.
void WalkUpdateList(Orvex::BehaviourList& list, Orvex::BaseBehaviourManager::Call call)
{
    if (!ManagedThreadMayCall())
    {
        list.Walk(call);
        return;
    }
    ScriptListedCallScope scope;
    list.Walk(call, [&scope](Orvex::BehaviourListNode& node, const Orvex::BoundCall& bound) {
        scope.Call(bound.function, &node, bound.context, bound.target);
    });
}

// Looked up at each call: the scripts may be reloaded between calls.
void CallScriptReapplyDrivenProperties(RectTransform& rectTransform)
{
    ScriptingInvocation invocation("OrvexEngine.dll", "OrvexEngine", "RectTransform", "SendReapplyDrivenProperties");
    if (invocation.method == nullptr)
        return;
    invocation.AddObject(GetManagedWrapperOfObject(&rectTransform));
    invocation.InvokeDiscardingException();
}

int ScriptExecutionOrder(Object& scriptComponent)
{
    return static_cast<MonoBehaviour&>(scriptComponent).GetExecutionOrder();
}
} // namespace

void InstallScriptingHostServices()
{
    SetScriptingObjectInterface(&gObjectInterface);
    SetPlayerScriptingServices(&gPlayerServices);
    SetScriptExecutionOrderFunction(&ScriptExecutionOrder);
    SetRenderObjectCallFunction(&CallScriptOnRenderObject);
    SetScriptListedCallFailureHandler(&LogListedCallFailure);
    SetReapplyDrivenPropertiesCall(&CallScriptReapplyDrivenProperties);
    Orvex::BaseBehaviourManager::SetBoundCallWalk(&WalkUpdateList);
}

void RemoveScriptingHostServices()
{
    if (GetScriptingObjectInterface() == &gObjectInterface)
        SetScriptingObjectInterface(nullptr);
    if (GetPlayerScriptingServices() == &gPlayerServices)
        SetPlayerScriptingServices(nullptr);
    SetScriptExecutionOrderFunction(nullptr);
    SetRenderObjectCallFunction(nullptr);
    Orvex::BaseBehaviourManager::SetBoundCallWalk(nullptr);
    SetScriptListedCallFailureHandler(nullptr);
    SetReapplyDrivenPropertiesCall(nullptr);
}
