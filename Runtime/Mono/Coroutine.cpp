#include "Runtime/Mono/Coroutine.h"
#include <string>
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/BehaviourMethodCalls.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ManagedExceptions.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Serialize/WWW.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/YieldInstructions.h"

namespace
{
constexpr uint32_t kNextFrameMode = 10;
constexpr uint32_t kFixedUpdateMode = 1;
constexpr uint32_t kEndOfFrameMode = 32;

void Link(MonoBehaviour& component, Coroutine& coroutine)
{
    Coroutine*& head = component.CoroutineListHead();
    if (head == nullptr)
    {
        head = &coroutine;
        coroutine.isHead = true;
        return;
    }
    Coroutine* last = head;
    while (last->next != nullptr)
        last = last->next;
    last->next = &coroutine;
    coroutine.previous = last;
}

void Unlink(Coroutine& coroutine)
{
    if (coroutine.previous != nullptr)
        coroutine.previous->next = coroutine.next;
    if (coroutine.next != nullptr)
        coroutine.next->previous = coroutine.previous;
    if (coroutine.isHead && coroutine.component != nullptr)
    {
        Coroutine*& head = coroutine.component->CoroutineListHead();
        head = coroutine.next;
        if (head != nullptr)
        {
            head->isHead = true;
            head->previous = nullptr;
        }
    }
    coroutine.previous = nullptr;
    coroutine.next = nullptr;
    coroutine.isHead = false;
}

void DeleteRecord(Coroutine* coroutine)
{
    delete coroutine;
}

void Schedule(Coroutine& coroutine, float delay, uint32_t mode)
{
    ++coroutine.referenceCount;
    if (!IsManagerPresent(kDelayedCallManager))
    {
        ReleaseCoroutine(&coroutine);
        return;
    }
    const InstanceID owner = coroutine.component != nullptr ? coroutine.component->GetInstanceID() : 0;
    GetDelayedCallManager().ScheduleCall(&ContinueCoroutineCallback, owner, delay, &coroutine, 0.0f, &ReleaseCoroutine,
                                         mode);
}

void RunCoroutine(Coroutine& coroutine);

void WaitForCoroutine(Coroutine& coroutine, Coroutine* other)
{
    if (other == nullptr || other->done)
    {
        ++coroutine.referenceCount;
        ContinueCoroutineCallback(coroutine.component, &coroutine);
        ReleaseCoroutine(&coroutine);
        return;
    }
    if (other->waiter != nullptr)
    {
        DebugLogMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                        "wait for another coroutine!",
                        0, "", 0, kLogModeLog, coroutine.component);
        return;
    }
    ++coroutine.referenceCount;
    other->waiter = &coroutine;
    coroutine.waitingFor = other;
}

void WaitForOperation(Coroutine& coroutine, AsyncOperation* operation)
{
    if (operation != nullptr)
    {
        if (operation->IsDone())
        {
            Schedule(coroutine, 0.0f, kNextFrameMode);
            return;
        }
        if (!operation->HasCoroutineCallback())
        {
            ++coroutine.referenceCount;
            operation->SetCoroutineCallback(&ContinueCoroutineCallback, coroutine.component, &coroutine,
                                            &ReleaseCoroutine);
            coroutine.waitingForOperation = operation;
            operation->Retain();
            return;
        }
        DebugLogMessage("This asynchronous operation is already being yielded from another coroutine. An "
                        "asynchronous operation can only be yielded once.",
                        0, "", 0, kLogModeError, nullptr);
    }
    Schedule(coroutine, 0.0f, kNextFrameMode);
}

// The download polls from the delayed calls each frame and resumes the first frame after it is
// done; a request already disposed has nothing to wait for, so the coroutine ends here.
void WaitForDownload(Coroutine& coroutine, ::WWW* download)
{
    if (download == nullptr)
        return;
    ++coroutine.referenceCount;
    if (!IsManagerPresent(kDelayedCallManager))
    {
        ReleaseCoroutine(&coroutine);
        return;
    }
    ::WWW::CallWhenDone(download, &ContinueCoroutineCallback, coroutine.component, &coroutine, &ReleaseCoroutine);
}

// The delayed call of a timed wait; any other kind resumes on the next frame.
void ScheduleWait(Coroutine& coroutine, YieldInstruction::Kind kind, float seconds = 0.0f)
{
    switch (kind)
    {
    case YieldInstruction::kWaitForSeconds:
        Schedule(coroutine, seconds, kNextFrameMode);
        return;
    case YieldInstruction::kWaitForFixedUpdate:
        Schedule(coroutine, 0.0f, kFixedUpdateMode);
        return;
    case YieldInstruction::kWaitForEndOfFrame:
        Schedule(coroutine, -1.0f, kEndOfFrameMode);
        return;
    default:
        Schedule(coroutine, 0.0f, kNextFrameMode);
        return;
    }
}

// A yielded object: a yield class, a running coroutine, an enumerator to run first, or an
// asynchronous operation; anything else waits one frame.
void WaitForObject(Coroutine& coroutine, ManagedObject value)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ManagedClass klass = ManagedObjectGetClass(value);
    if (klass == OrvexEngine::WaitForSeconds::StaticClass())
        ScheduleWait(coroutine, YieldInstruction::kWaitForSeconds,
                     static_cast<OrvexEngine::WaitForSeconds*>(value)->m_Seconds);
    else if (klass == OrvexEngine::WaitForFixedUpdate::StaticClass())
        ScheduleWait(coroutine, YieldInstruction::kWaitForFixedUpdate);
    else if (klass == OrvexEngine::WaitForEndOfFrame::StaticClass())
        ScheduleWait(coroutine, YieldInstruction::kWaitForEndOfFrame);
    else if (klass == OrvexEngine::WWW::StaticClass())
        WaitForDownload(coroutine, static_cast<OrvexEngine::WWW*>(value)->m_Ptr);
    else if (klass == OrvexEngine::Coroutine::StaticClass())
        WaitForCoroutine(coroutine, static_cast<OrvexEngine::Coroutine*>(value)->m_Ptr);
    else if (klass != nullptr && common.iEnumerator != nullptr && ManagedClassIsSubclassOf(klass, common.iEnumerator))
    {
        // A nested enumerator runs as a coroutine of the same component; this one resumes
        // when it ends.
        if (coroutine.component != nullptr)
            WaitForCoroutine(coroutine, CreateCoroutine(*coroutine.component, value, nullptr));
    }
    else if (ManagedClassIsSubclassOf(klass, OrvexEngine::AsyncOperation::StaticClass()))
        WaitForOperation(coroutine, static_cast<OrvexEngine::AsyncOperation*>(value)->m_Ptr);
    else
        ScheduleWait(coroutine, YieldInstruction::kNextFrame);
}

void HandleCoroutineYield(Coroutine& coroutine, const ScriptValue& value)
{
    if (value.GetKind() == ScriptValue::kStruct && value.GetStructClass() == ScriptStructClassOf<YieldInstruction>())
    {
        const YieldInstruction& instruction = *static_cast<const YieldInstruction*>(value.GetStructData());
        switch (instruction.kind)
        {
        case YieldInstruction::kNestedCoroutine:
        case YieldInstruction::kAsyncOperation:
        case YieldInstruction::kWebRequest:
        {
            // The instruction lives in the enumerator, which the nested start may step.
            ManagedObjectRef object = instruction.object;
            WaitForObject(coroutine, object.Get());
            return;
        }
        default:
            ScheduleWait(coroutine, instruction.kind, instruction.seconds);
            return;
        }
    }
    if (value.GetKind() == ScriptValue::kObject)
        WaitForObject(coroutine, value.AsObject());
    else
        ScheduleWait(coroutine, YieldInstruction::kNextFrame);
}

// One call of the iterator's MoveNext or Current; an exception is logged against the component.
ManagedObjectRef InvokeOnIterator(const Coroutine& coroutine, ManagedMethod method, ManagedObject* exception)
{
    ScriptingInvocation invocation(method);
    invocation.target = coroutine.iterator;
    invocation.objectInstanceID = coroutine.component != nullptr ? coroutine.component->GetInstanceID() : 0;
    return invocation.Invoke(exception);
}

void ProcessCoroutineCurrent(Coroutine& coroutine)
{
    ManagedObject exception = nullptr;
    ManagedObjectRef yielded = InvokeOnIterator(coroutine, coroutine.current, &exception);
    if (exception != nullptr)
        return;
    HandleCoroutineYield(coroutine, UnboxScriptValue(yielded.Get()));
}

void RunCoroutine(Coroutine& coroutine)
{
    ++coroutine.referenceCount;
    ManagedObject exception = nullptr;
    const ScriptValue result = UnboxScriptValue(InvokeOnIterator(coroutine, coroutine.moveNext, &exception).Get());
    const bool more = exception == nullptr && result.GetKind() == ScriptValue::kBool && result.AsBool();
    const int count = coroutine.referenceCount;
    // The record may go with this release: nothing of it is read afterwards unless it lives.
    ReleaseCoroutine(&coroutine);
    if (count == 1 || exception != nullptr)
        return;
    if (!more)
    {
        if (Coroutine* waiter = coroutine.waiter)
        {
            waiter->waitingFor = nullptr;
            coroutine.waiter = nullptr;
            if (waiter->component != nullptr)
                RunCoroutine(*waiter);
            ReleaseCoroutine(waiter);
        }
        return;
    }
    if (coroutine.component != nullptr)
        ProcessCoroutineCurrent(coroutine);
}
} // namespace

void ReleaseCoroutine(void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (coroutine == nullptr)
        return;
    if (--coroutine->referenceCount > 0)
        return;
    coroutine->done = true;
    if (Coroutine* waiter = coroutine->waiter)
    {
        coroutine->waiter = nullptr;
        waiter->waitingFor = nullptr;
        ReleaseCoroutine(waiter);
    }
    if (coroutine->waitingFor != nullptr)
    {
        coroutine->waitingFor->waiter = nullptr;
        coroutine->waitingFor = nullptr;
    }
    Unlink(*coroutine);
    if (AsyncOperation* operation = coroutine->waitingForOperation)
    {
        coroutine->waitingForOperation = nullptr;
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    if (coroutine->iteratorHandle != 0)
    {
        ManagedGCHandleFree(coroutine->iteratorHandle);
        coroutine->iteratorHandle = 0;
    }
    if (!coroutine->referencedByManagedObject)
        DeleteRecord(coroutine);
}

void ContinueCoroutineCallback(Object* object, void* userData)
{
    Coroutine* coroutine = static_cast<Coroutine*>(userData);
    if (coroutine != nullptr && object != nullptr && object == coroutine->component)
    {
        RunCoroutine(*coroutine);
        return;
    }
    DebugLogMessage("Coroutine continue failure", 0, "", 0, kLogModeError, object);
}

Coroutine* CreateCoroutine(MonoBehaviour& component, ManagedObject iterator, ManagedMethod method)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ManagedMethod moveNext = common.moveNext != nullptr ? ManagedObjectGetVirtualMethod(iterator, common.moveNext) : nullptr;
    ManagedMethod current = common.getCurrent != nullptr ? ManagedObjectGetVirtualMethod(iterator, common.getCurrent) : nullptr;
    if (moveNext == nullptr || current == nullptr)
    {
        std::string message;
        if (method != nullptr)
            FormatString(message, "Coroutine '%s' couldn't be started!", ManagedMethodGetName(method));
        else
            message = "Coroutine couldn't be started!";
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeLog, &component);
        return nullptr;
    }
    Coroutine* coroutine = new Coroutine();
    coroutine->iterator = iterator;
    coroutine->iteratorHandle = ManagedGCHandleNewPinned(iterator);
    coroutine->method = method;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->component = &component;
    coroutine->referenceCount = 1;
    Link(component, *coroutine);
    RunCoroutine(*coroutine);
    const int count = coroutine->referenceCount;
    ReleaseCoroutine(coroutine);
    return count < 2 ? nullptr : coroutine;
}

ManagedObjectRef MakeManagedCoroutine(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return nullptr;
    Ref<OrvexEngine::Coroutine> object = NewScriptObject<OrvexEngine::Coroutine>();
    object->m_Ptr = coroutine;
    coroutine->referencedByManagedObject = true;
    return ManagedObjectRef(object);
}

void ReleaseCoroutineFromManaged(Coroutine* coroutine)
{
    if (coroutine == nullptr || !coroutine->referencedByManagedObject)
        return;
    if (coroutine->referenceCount != 0)
    {
        coroutine->referencedByManagedObject = false;
        return;
    }
    if (coroutine->IsInList())
    {
        // A finished record still linked is not freed: its list would point at freed memory.
        ErrorString("coroutine->IsInList()");
        coroutine->referencedByManagedObject = false;
        return;
    }
    DeleteRecord(coroutine);
}

namespace
{
bool IsComponentActive(MonoBehaviour& component)
{
    Orvex::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}
} // namespace

ManagedObjectRef StartCoroutineManaged(MonoBehaviour& component, ManagedObject iterator)
{
    if (!IsComponentActive(component))
    {
        std::string message;
        FormatString(message, "Coroutine couldn't be started because the the game object '%s' is inactive!",
                     component.GetName());
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, &component);
        return nullptr;
    }
    return MakeManagedCoroutine(CreateCoroutine(component, iterator, nullptr));
}

Coroutine* StartCoroutineByName(MonoBehaviour& component, const char* methodName, const ScriptValue& argument)
{
    if (!IsComponentActive(component))
    {
        std::string message;
        FormatString(message, "Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                     methodName, component.GetName());
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, &component);
        return nullptr;
    }
    ManagedMethod method = FindBehaviourMethod(component, methodName);
    if (method == nullptr)
    {
        std::string message;
        FormatString(message, "Coroutine '%s' couldn't be started!", methodName);
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError, &component);
        return nullptr;
    }
    return InvokeMethodOrStartCoroutine(component, method, argument);
}

ManagedObjectRef StartCoroutineByNameManaged(MonoBehaviour& component, const char* methodName, const ScriptValue& argument)
{
    return MakeManagedCoroutine(StartCoroutineByName(component, methodName, argument));
}

Coroutine* InvokeMethodOrStartCoroutine(MonoBehaviour& component, ManagedMethod method, const ScriptValue& argument)
{
    ManagedObjectRef exception;
    ScriptValue result = InvokeMethodWithOptionalArgument(component, method, argument, &exception);
    if (exception.Get() != nullptr)
    {
        LogManagedException(exception.Get(), component.GetInstanceID(), "");
        return nullptr;
    }
    return result.GetKind() == ScriptValue::kObject ? StartCoroutineIfEnumerator(component, method, result.AsObject())
                                                    : nullptr;
}

bool MethodReturnsEnumerator(ManagedMethod method)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    ManagedType type = ManagedMethodGetReturnType(method);
    return type != nullptr && common.iEnumerator != nullptr && ManagedTypeGetClass(type) == common.iEnumerator;
}

Coroutine* StartCoroutineIfEnumerator(MonoBehaviour& component, ManagedMethod method, ManagedObject result)
{
    return MethodReturnsEnumerator(method) ? CreateCoroutine(component, result, method) : nullptr;
}

void StopAllCoroutines(MonoBehaviour& component)
{
    if (component.CoroutineListHead() == nullptr)
        return;
    if (IsManagerPresent(kDelayedCallManager))
        GetDelayedCallManager().CancelCallsOfEither(component.GetInstanceID(), &ContinueCoroutineCallback,
                                                    ::WWW::CallWhenDonePoller());
    while (Coroutine* coroutine = component.CoroutineListHead())
    {
        Unlink(*coroutine);
        coroutine->component = nullptr;
        if (Coroutine* other = coroutine->waitingFor)
        {
            other->waiter = nullptr;
            coroutine->waitingFor = nullptr;
            ReleaseCoroutine(coroutine);
        }
        else if (AsyncOperation* operation = coroutine->waitingForOperation)
        {
            // The operation's hook holds the same reference: cleared first, so it is released once.
            coroutine->waitingForOperation = nullptr;
            operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
            operation->Release();
            ReleaseCoroutine(coroutine);
        }
    }
}
