// When and in which order a script component calls into its script.
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/BehaviourMethodCalls.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviourGUI.h"
#include "Runtime/Mono/MonoBehaviourImageFilter.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ManagedBoxing.h"
#include "Runtime/Scripting/ManagedDirectCall.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace
{
constexpr uint32_t kDelayedStartMode = 7;
constexpr float kDelayedStartDelay = -10.0f;
constexpr int kAfterLoadAnimationMode = 0x10;

// Keeps the script instance while a sequence of calls may destroy the component.
class InstanceHold
{
public:
    explicit InstanceHold(ManagedObject instance)
        : m_Instance(instance), m_Handle(instance != nullptr ? ManagedGCHandleNewPinned(instance) : 0)
    {
    }
    ~InstanceHold()
    {
        if (m_Instance != nullptr)
            ManagedGCHandleFree(m_Handle);
    }
    InstanceHold(const InstanceHold&) = delete;
    InstanceHold& operator=(const InstanceHold&) = delete;
    bool Alive() const { return MonoBehaviour::IsInstanceAlive(m_Instance); }

private:
    ManagedObject m_Instance;
    ManagedGCHandle m_Handle;
};

bool IsOnActiveGameObject(const MonoBehaviour& component)
{
    Orvex::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

DelayedCallManager* DelayedCalls()
{
    return IsManagerPresent(kDelayedCallManager) ? &GetDelayedCallManager() : nullptr;
}
} // namespace

bool MonoBehaviour::IsInstanceAlive(ManagedObject instance)
{
    return instance != nullptr && ManagedObjectGetCachedPtr(instance) != nullptr;
}

bool MonoBehaviour::CallSlot(int slot)
{
    ManagedMethod method = GetMethod(slot);
    if (method == nullptr)
        return false;
    return CallBehaviourMethod(*this, method);
}

void MonoBehaviour::DelayedStartCall(Object* object, void*)
{
    if (object != nullptr && object->GetClassID() == ClassID(MonoBehaviour))
        static_cast<MonoBehaviour*>(object)->EnsureStart();
}

void MonoBehaviour::EnsureStart()
{
    if (m_DidStart)
        return;
    m_DidStart = true;
    ManagedObject instance = GetInstance();
    InstanceHold hold(instance);
    if (ManagedMethod main = GetMethod(kSlotMain))
        InvokeMethodOrStartCoroutine(*this, main, nullptr);
    if (!hold.Alive())
        return;
    if (ManagedMethod start = GetMethod(kSlotStart))
        InvokeMethodOrStartCoroutine(*this, start, nullptr);
}

void MonoBehaviour::CallAwake()
{
    m_DidAwake = true;
    ManagedMethod awake = GetMethod(kSlotAwake);
    if (awake == nullptr)
        return;
    if (!CallBehaviourMethod(*this, awake) && IsInstanceAlive(GetInstance()))
        SetEnabled(false);
}

void MonoBehaviour::AddToBehaviourLists()
{
    // New slots hold no binding yet.
    m_BoundUpdateSlots = 0;
    const int order = GetExecutionOrder();
    if (GetMethod(kSlotUpdate) != nullptr)
        Orvex::GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kSlotFixedUpdate) != nullptr)
        Orvex::GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kSlotLateUpdate) != nullptr)
        Orvex::GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(kSlotOnRenderObject) != nullptr && !m_RenderObjectNode.IsLinked())
        if (CameraManager* cameras = GetCameraManagerPtr())
            cameras->AddRenderObjectNode(m_RenderObjectNode);
    if (GetMethod(kSlotOnGUI) != nullptr)
        if (GUIBehaviourManager* gui = GetGUIBehaviourManagerPtr())
        {
            if (m_GUIScript == nullptr)
                m_GUIScript = new MonoBehaviourGUIScript(*this);
            gui->AddGUIScript(*m_GUIScript);
        }
}

void MonoBehaviour::AddToManager()
{
    ManagedObject instance = GetInstance();
    if (instance == nullptr || IsTemplate())
        return;
    if (GetMethod(kSlotStart) != nullptr || GetMethod(kSlotMain) != nullptr)
    {
        if (DelayedCallManager* calls = DelayedCalls())
            calls->ScheduleCall(&MonoBehaviour::DelayedStartCall, GetInstanceID(), kDelayedStartDelay, nullptr, 0.0f,
                                nullptr, kDelayedStartMode);
    }
    AddToBehaviourLists();
    InstanceHold hold(instance);
    if (!m_DidAwake)
    {
        CallAwake();
        if (!hold.Alive() || !GetEnabled())
            return;
    }
    if (GetMethod(kSlotOnEnable) != nullptr && IsOnActiveGameObject(*this))
    {
        CallSlot(kSlotOnEnable);
        if (!hold.Alive() || !GetEnabled())
            return;
    }
    AddScriptImageFilter(*this);
    SetAudioFilterBypass(false);
}

void MonoBehaviour::RemoveFromManager()
{
    UnlinkNodes();
    RemoveScriptImageFilter(*this);
    if (IsTemplate())
        return;
    ManagedObject instance = GetInstance();
    InstanceHold hold(instance);
    if (hold.Alive() && m_DidAwake)
    {
        CallSlot(kSlotOnDisable);
        if (hold.Alive() && m_DidAwake)
            CallSlot(kSlotOnDisableInternal);
    }
    if (hold.Alive() && (GetMethod(kSlotStart) != nullptr || GetMethod(kSlotMain) != nullptr))
    {
        if (DelayedCallManager* calls = DelayedCalls())
            calls->CancelCalls(GetInstanceID(), &MonoBehaviour::DelayedStartCall, nullptr, nullptr);
    }
    if (hold.Alive())
        SetAudioFilterBypass(true);
}

void MonoBehaviour::Deactivate(Orvex::DeactivateOperation operation)
{
    StopAllCoroutines(*this);
    Super::Deactivate(operation);
}

void MonoBehaviour::AfterLoad(AfterLoadMode mode)
{
    // A component read from a file binds here, once its script asset knows its class.
    if (GetInstance() == nullptr && m_ScriptCache == nullptr && m_Script != 0)
    {
        MonoScript* script = GetScript();
        RebindScript(script != nullptr ? script->GetManagedClass() : nullptr, nullptr);
    }
    // References still waiting for an instance this component did not bind stay null.
    DropDeferredScriptReferences(GetInstanceID());
    Orvex::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        gameObject->UpdateMessageMask();
    ManagedObject instance = GetInstance();
    if (instance == nullptr)
    {
        Super::AfterLoad(mode);
        return;
    }
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    const bool isTemplate = IsTemplate();
    if ((int(mode) & kAfterLoadAnimationMode) != 0 && active && !isTemplate &&
        GetMethod(kSlotOnDidApplyAnimationProperties) != nullptr)
        CallSlot(kSlotOnDidApplyAnimationProperties);
    if (!isTemplate && GetEnabled() && active)
    {
        Super::AfterLoad(mode);
        return;
    }
    InstanceHold hold(instance);
    const bool needAwake = !isTemplate && !m_DidAwake && active;
    bool needEnable = false;
    if (!m_DidAwake && m_ScriptCache != nullptr)
    {
        if (m_ScriptCache->IsStateMachineBehaviour())
            needEnable = m_ScriptCache->IsSharedBetweenAnimators() || !IsPersistent();
        else
            needEnable = GetScriptKind() == kScriptKindScriptableObject || GetScriptKind() == kScriptKindOther;
    }
    if (needAwake || needEnable)
    {
        CallAwake();
        if (!hold.Alive())
            return;
        if (needEnable && GetMethod(kSlotOnEnable) != nullptr)
        {
            CallSlot(kSlotOnEnable);
            if (!hold.Alive())
                return;
        }
    }
    Super::AfterLoad(mode);
}

bool MonoBehaviour::StartBeforeFirstCall(ManagedObject instance)
{
    InstanceHold hold(instance);
    EnsureStart();
    return hold.Alive();
}

void MonoBehaviour::CallUpdateMethod(int slot)
{
    // Every behaviour list calls this once per component and frame: what it reads sits on
    // the component's first cache line, and the rest waits for the calls that need it.
    ManagedObject instance = GetInstance();
    if (instance == nullptr || IsTemplate())
        return;
    if (!m_DidStart && !StartBeforeFirstCall(instance))
        return;
    // The update slots are callback slots, which every bound table holds.
    ManagedMethod method = m_Methods != nullptr ? m_Methods[slot] : nullptr;
    if (method == nullptr || !IsOnActiveGameObject(*this))
        return;
    ManagedObjectRef exception;
    if (ManagedMethodHasDirectCall(method))
    {
        if ((m_BoundUpdateSlots & (1u << slot)) == 0)
            BindUpdateCall(slot, method, instance);
        exception = InvokeManagedMethodDirect(method, instance);
    }
    else
        InvokeManagedMethod(method, instance, nullptr, &exception);
    if (exception.Get() != nullptr)
        LogManagedException(exception.Get(), GetInstanceID(), "");
}

Orvex::BehaviourListNode* MonoBehaviour::UpdateNodeOfSlot(int slot)
{
    switch (slot)
    {
    case kSlotUpdate:
        return &m_UpdateNode;
    case kSlotFixedUpdate:
        return &m_FixedUpdateNode;
    case kSlotLateUpdate:
        return &m_LateUpdateNode;
    default:
        return nullptr;
    }
}

void MonoBehaviour::BindUpdateCall(int slot, ManagedMethod method, ManagedObject instance)
{
    // Past Start, a listed node stands for an enabled component on an active game object
    // (leaving either state unlinks it), so the list can call the method on the instance
    // itself until the instance or the methods change, which drops the binding. A script
    // that makes templates is left out: a change of persistence alone makes it one.
    // The walk checks the thread; the target is checked here, once.
    Orvex::BehaviourListNode* node = UpdateNodeOfSlot(slot);
    if (node == nullptr || !node->IsLinked() || !m_DidStart || m_TemplateScript || !GetEnabled() ||
        !IsAddedToManager() || method->GetListedCall() == nullptr || !ManagedMethodTakesTarget(method, instance))
        return;
    Orvex::BoundCall call;
    call.function = method->GetListedCallFor(*instance);
    call.context = method;
    call.target = instance;
    node->BindCall(call);
    m_BoundUpdateSlots |= uint8_t(1u << slot);
}

bool MonoBehaviour::IsUpdateCallBound(int slot) const
{
    Orvex::BehaviourListNode* node = const_cast<MonoBehaviour*>(this)->UpdateNodeOfSlot(slot);
    return node != nullptr && node->GetBoundCall().function != nullptr;
}

void MonoBehaviour::DropBoundUpdateCalls()
{
    m_BoundUpdateSlots = 0;
    m_UpdateNode.DropCall();
    m_FixedUpdateNode.DropCall();
    m_LateUpdateNode.DropCall();
}

void MonoBehaviour::Update()
{
    CallUpdateMethod(kSlotUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kSlotFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kSlotLateUpdate);
}

void MonoBehaviour::CallOnRenderObject()
{
    ManagedObject instance = GetInstance();
    if (instance == nullptr)
        return;
    InstanceHold hold(instance);
    EnsureStart();
    if (hold.Alive() && GetMethod(kSlotOnRenderObject) != nullptr && IsOnActiveGameObject(*this))
        CallSlot(kSlotOnRenderObject);
}

bool MonoBehaviour::DoGUI(int layoutType, int skin)
{
    ManagedObject instance = GetInstance();
    ManagedMethod onGUI = GetMethod(kSlotOnGUI);
    ImmediateGUIState* state = GetImmediateGUIStatePtr();
    if (instance == nullptr || onGUI == nullptr || state == nullptr || GetGameObjectPtr() == nullptr)
        return false;
    InstanceHold hold(instance);
    EnsureStart();
    if (!hold.Alive())
        return false;
    if (m_GUIScript == nullptr)
        m_GUIScript = new MonoBehaviourGUIScript(*this);
    GUIClipState& clip = state->m_CanvasGUIState;
    clip.BeginOnGUI(state->GetCurrentEvent());
    BeginOnGUI(*state, m_GUIScript->GetObjectGUIState());
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (common.beginGUI != nullptr)
    {
        ScriptingInvocation begin(common.beginGUI);
        begin.AddInt(skin);
        begin.AddInt(GetInstanceID());
        begin.AddInt(layoutType);
        begin.InvokeDiscardingException();
    }
    ScriptingInvocation call(onGUI);
    call.target = instance;
    call.objectInstanceID = GetInstanceID();
    call.logException = false;
    ManagedObject exception = nullptr;
    call.Invoke(&exception);
    // The end call's exception outlives its invocation: the exception path below reads it.
    ManagedObjectRef endException;
    if (exception == nullptr && common.endGUI != nullptr)
    {
        ScriptingInvocation end(common.endGUI);
        end.AddInt(layoutType);
        end.logException = false;
        end.Invoke(&exception);
        endException = ManagedObjectRef(exception);
    }
    if (exception != nullptr)
    {
        bool handled = false;
        if (common.endGUIFromException != nullptr)
        {
            ScriptingInvocation fromException(common.endGUIFromException);
            fromException.AddObject(exception);
            const ScriptValue answer = UnboxScriptValue(fromException.InvokeDiscardingException().Get());
            handled = answer.GetKind() == ScriptValue::kBool && answer.AsBool();
        }
        clip.Clear();
        EndOnGUI(*state);
        if (!handled)
        {
            LogManagedException(exception, GetInstanceID(), "");
            return false;
        }
        return state->GetCurrentEvent().type == GUIEvent::Used;
    }
    EndOnGUI(*state);
    clip.EndOnGUI(state->GetCurrentEvent());
    return state->GetCurrentEvent().type == GUIEvent::Used;
}

void MonoBehaviour::WillDestroyComponent()
{
    if (m_BeingDestroyed)
    {
        DebugLogMessage("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
                        0, "", 0, kLogModeError, this);
        return;
    }
    m_BeingDestroyed = true;
    ManagedObject instance = GetInstance();
    if (instance == nullptr || !m_DidAwake)
        return;
    InstanceHold hold(instance);
    const int kind = GetScriptKind();
    if (kind == kScriptKindScriptableObject || kind == kScriptKindOther)
    {
        CallSlot(kSlotOnDisable);
        if (hold.Alive())
            CallSlot(kSlotOnDisableInternal);
    }
    if (hold.Alive())
        CallSlot(kSlotOnDestroy);
}

bool MonoBehaviour::CallDisableForUnload()
{
    ManagedObject instance = GetInstance();
    if (GetScript() == nullptr || instance == nullptr)
        return true;
    bool getsDisable;
    if (m_ScriptCache->IsStateMachineBehaviour())
        getsDisable = m_ScriptCache->IsSharedBetweenAnimators() || !IsPersistent();
    else
        getsDisable = GetScriptKind() == kScriptKindScriptableObject || GetScriptKind() == kScriptKindOther;
    InstanceHold hold(instance);
    if (getsDisable)
    {
        CallSlot(kSlotOnDisable);
        if (hold.Alive())
            CallSlot(kSlotOnDisableInternal);
    }
    return hold.Alive();
}

uint32_t MonoBehaviour::GetMessageMask()
{
    if (GetInstance() == nullptr)
        return 0;
    const MessageHandlers* messages = GetMessageHandlers();
    if (messages == nullptr)
        return 0;
    struct Bit
    {
        const char* name;
        uint32_t bit;
    };
    static const Bit kBits[] = {
        {"OnCollisionStay", 0x1},     {"OnCollisionEnter", 0x2},   {"OnCollisionExit", 0x2},
        {"OnWillRenderObject", 0x10}, {"OnAnimatorMove", 0x40},    {"OnAnimatorIK", 0x80},
        {"OnCollisionEnter2D", 0x100}, {"OnCollisionExit2D", 0x100}, {"OnCollisionStay2D", 0x100},
        {"OnTriggerStay", 0x200},
    };
    uint32_t mask = 0;
    for (const Bit& entry : kBits)
    {
        const int id = messages->FindMessageID(entry.name);
        if (id >= 0 && GetMethod(kMessageSlotBase + id) != nullptr)
            mask |= entry.bit;
    }
    return mask;
}

namespace
{
void HandleScriptMessage(Object* receiver, int messageID, MessageData* data)
{
    if (receiver == nullptr || data == nullptr)
        return;
    MonoBehaviour& component = *static_cast<MonoBehaviour*>(receiver);
    ManagedObject instance = component.GetInstance();
    if (instance == nullptr || component.IsTemplate())
        return;
    ManagedMethod method = component.GetMethod(kMessageSlotBase + messageID);
    if (method == nullptr)
        return;
    const MessageHandlers* messages = GetMessageHandlers();
    const MessageIdentifier message = messages->GetMessageIdentifier(messageID);
    if (!component.GetEnabled() && (message.options & kMessageEnabledOnly) != 0)
        return;
    ScriptingInvocation invocation(method);
    invocation.target = instance;
    invocation.objectInstanceID = component.GetInstanceID();
    ManagedObjectRef collision2D;
    ManagedObjectRef collision;
    switch (data->type)
    {
    case 0:
        break;
    case kMessageParamInt:
        invocation.AddInt(int32_t(data->value));
        break;
    case kMessageParamBool:
        invocation.AddBoolean(data->value != 0);
        break;
    case kMessageParamFloat:
    {
        const uint32_t bits = uint32_t(data->value);
        float value;
        static_assert(sizeof(value) == sizeof(bits));
        __builtin_memcpy(&value, &bits, sizeof(value));
        invocation.AddFloat(value);
        break;
    }
    case kMessageParamControllerHit:
    {
        ManagedObject object = reinterpret_cast<ManagedObject>(data->scriptObject);
        ManagedType parameterType = ManagedMethodGetParamCount(method) > 0 ? ManagedMethodGetParamType(method, 0) : nullptr;
        ManagedClass expected = parameterType != nullptr ? ManagedTypeGetClass(parameterType) : nullptr;
        if (object != nullptr && expected != nullptr && !ManagedClassIsSubclassOf(ManagedObjectGetClass(object), expected))
        {
            std::string text;
            FormatString(text, "%s couldn't be called because the expected parameter %s doesn't match %s.",
                         ManagedMethodGetName(method), ManagedClassGetName(expected),
                         ManagedClassGetName(ManagedObjectGetClass(object)));
            DebugLogMessage(text.c_str(), 0, "", 0, kLogModeError, &component);
            return;
        }
        invocation.AddObject(object);
        break;
    }
    case kMessageParamCollision:
        // One new Collision for every receiving script, made by the 3D physics from the
        // contact report; kept until the call returns.
        if (IPhysics* physics = GetPhysicsInterface(); physics != nullptr && data->GetPointer() != nullptr)
            physics->ConvertCollision(*static_cast<const ContactReport*>(data->GetPointer()), collision);
        invocation.AddObject(collision.Get());
        break;
    case kMessageParamCollision2D:
        // One new Collision2D for every receiving script, from the contact record; kept
        // until the call returns.
        if (IPhysics2D* physics = GetPhysics2DInterface())
            physics->CreateCollision2D(data->GetPointer(), collision2D);
        invocation.AddObject(collision2D.Get());
        break;
    default:
        invocation.AddObject(GetManagedWrapperOfObject(reinterpret_cast<Object*>(data->value)));
        break;
    }
    invocation.DropExtraArguments();
    ManagedObject exception = nullptr;
    ManagedObjectRef result = invocation.Invoke(&exception);
    if (exception == nullptr && result.Get() != nullptr && ManagedObjectUnbox(result.Get()) == nullptr)
        StartCoroutineIfEnumerator(component, method, result.Get());
}

bool CanHandleScriptMessage(Object* receiver, int messageID)
{
    const MonoBehaviour& component = *static_cast<MonoBehaviour*>(receiver);
    return component.GetInstance() != nullptr && component.GetMethod(kMessageSlotBase + messageID) != nullptr;
}
} // namespace

void RegisterMonoBehaviourHandlers()
{
    RegisterGenericMessageHandler(ClassID(MonoBehaviour), &HandleScriptMessage, &CanHandleScriptMessage);
    RegisterMonoBehaviourPropertyBinding();
}

void CleanupMonoBehaviourClass()
{
    UnregisterMonoBehaviourPropertyBinding();
}
