#include "Runtime/Animation/AnimationEvent.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "Runtime/Core/GameObjects/Component.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/BehaviourMethodCalls.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "ScriptAPI/AnimationEvent.h"

namespace
{
// Restores the previous setting however the call ends.
struct ImmediateDestructionForbidden
{
    bool previous = GetDisableImmediateDestruction();
    ImmediateDestructionForbidden() { SetDisableImmediateDestruction(true); }
    ~ImmediateDestructionForbidden() { SetDisableImmediateDestruction(previous); }
};

void ReportBadSignature(const AnimationEvent& event, MonoBehaviour& component)
{
    ManagedClass klass = component.GetManagedClass();
    char message[512];
    std::snprintf(message, sizeof(message),
                  "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters "
                  "and the parameter can only be: string, float, int, enum, Object and AnimationEvent.",
                  event.functionName.c_str(), klass != nullptr ? ManagedClassGetName(klass) : "");
    ErrorStringObject(message, &component);
}

bool IsScriptEventClass(ManagedClass klass)
{
    const char* space = ManagedClassGetNamespace(klass);
    return space != nullptr && std::strcmp(space, "OrvexEngine") == 0 &&
           std::strcmp(ManagedClassGetName(klass), "AnimationEvent") == 0;
}

ManagedObjectRef MakeScriptEvent(const AnimationEvent& event, const Orvex::Component& player)
{
    Ref<OrvexEngine::AnimationEvent> out = NewScriptObject<OrvexEngine::AnimationEvent>();
    out->m_Time = event.time;
    out->m_FunctionName = ScriptString(event.functionName);
    out->m_StringParameter = ScriptString(event.data);
    Ref<ScriptingObject> reference = WrapperOf(Object::IDToPointer(event.objectReferenceParameter.GetInstanceID()));
    out->m_ObjectReferenceParameter = Ref<OrvexEngine::Object>(dynamic_cast<OrvexEngine::Object*>(reference.Get()));
    out->m_FloatParameter = event.floatParameter;
    out->m_IntParameter = event.intParameter;
    out->m_MessageOptions = event.messageOptions;
    if (event.stateSender != nullptr)
    {
        out->m_Source = OrvexEngine::AnimationEventSource::Legacy;
        // The handle names the component too, as the script API's state handles do.
        Ref<OrvexEngine::AnimationState> state = NewScriptObject<OrvexEngine::AnimationState>();
        state->m_Ptr = event.stateSender;
        state->m_AnimationID = int32_t(player.GetInstanceID());
        out->m_StateSender = state;
    }
    else if (event.animatorClipInfo != nullptr)
        out->m_Source = OrvexEngine::AnimationEventSource::Animator;
    static_assert(sizeof(OrvexEngine::AnimatorStateInfo) == 28, "the script record is the native one");
    if (event.animatorStateInfo != nullptr)
        std::memcpy(static_cast<void*>(&out->m_AnimatorStateInfo), event.animatorStateInfo,
                    sizeof(out->m_AnimatorStateInfo));
    if (event.animatorClipInfo != nullptr)
    {
        const AnimatorEventClipInfo& clip = *static_cast<const AnimatorEventClipInfo*>(event.animatorClipInfo);
        out->m_AnimatorClipInfo.m_ClipInstanceID = clip.clipInstanceID;
        out->m_AnimatorClipInfo.m_Weight = clip.weight;
    }
    return ManagedObjectRef(out.Get());
}

// False when the method's parameters are none the event can fill.
bool AddEventArgument(ScriptingInvocation& invocation, ManagedMethod method, const AnimationEvent& event,
                      const Orvex::Component& player, ManagedObjectRef& keep)
{
    const int count = ManagedMethodGetParamCount(method);
    if (count == 0)
        return true;
    if (count != 1)
        return false;
    ManagedType type = ManagedMethodGetParamType(method, 0);
    const int code = ManagedTypeGetTypeCode(type);
    ManagedClass klass = ManagedTypeGetClass(type);
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    switch (code)
    {
    case kScriptTypeR4:
        invocation.AddFloat(event.floatParameter);
        return true;
    case kScriptTypeI4:
        invocation.AddInt(event.intParameter);
        return true;
    case kScriptTypeString:
        invocation.AddStdString(event.data);
        return true;
    default:
        break;
    }
    if (klass != nullptr && ManagedClassIsEnum(klass))
    {
        invocation.AddInt(event.intParameter);
        return true;
    }
    if (klass != nullptr && IsScriptEventClass(klass))
    {
        keep = MakeScriptEvent(event, player);
        invocation.AddObject(keep.Get());
        return true;
    }
    if (klass != nullptr && common.engineObject != nullptr &&
        (klass == common.engineObject || ManagedClassIsSubclassOf(klass, common.engineObject)))
    {
        invocation.AddObject(ObjectToManagedWrapperByPPtr(event.objectReferenceParameter.GetInstanceID()));
        return true;
    }
    return false;
}
} // namespace

bool FireAnimationEvent(AnimationEvent& event, Orvex::Component& player, AnimationState* stateSender,
                        const void* animatorStateInfo, const void* animatorClipInfo)
{
    Orvex::GameObject* gameObject = player.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    const InstanceID gameObjectID = gameObject->GetInstanceID();
    // The count is read again after every call: handlers may add or remove components.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != ClassID(MonoBehaviour))
            continue;
        MonoBehaviour& component = static_cast<MonoBehaviour&>(gameObject->GetComponentAtIndex(i));
        if (component.GetInstance() == nullptr)
            continue;
        ManagedMethod method = FindBehaviourMethod(component, event.functionName.c_str());
        if (method == nullptr)
            continue;
        event.stateSender = stateSender;
        event.animatorStateInfo = animatorStateInfo;
        event.animatorClipInfo = animatorClipInfo;

        ScriptingInvocation invocation(method);
        invocation.target = component.GetInstance();
        invocation.objectInstanceID = component.GetInstanceID();
        invocation.klass = component.GetManagedClass();
        invocation.logException = false;
        ManagedObjectRef keep;
        if (!AddEventArgument(invocation, method, event, player, keep))
        {
            ReportBadSignature(event, component);
            event.stateSender = nullptr;
            event.animatorStateInfo = event.animatorClipInfo = nullptr;
            continue;
        }
        const InstanceID componentID = component.GetInstanceID();
        ManagedObject thrown = nullptr;
        ManagedObjectRef result;
        {
            ImmediateDestructionForbidden forbidden;
            result = invocation.Invoke(&thrown);
        }
        if (thrown != nullptr)
            LogManagedException(thrown, componentID, "");
        else if (result.Get() != nullptr && Object::IDToPointer(componentID) != nullptr)
            StartCoroutineIfEnumerator(component, method, result.Get());
        event.stateSender = nullptr;
        event.animatorStateInfo = event.animatorClipInfo = nullptr;
        if (Object::IDToPointer(gameObjectID) == nullptr)
            break;
    }
    return true;
}
