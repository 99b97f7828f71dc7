#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

namespace
{
struct Waiting
{
    ManagedObjectRef container;
    void* slot;
    int32_t index;
    ManagedClass fieldClass;
};

// An after-deserialize call held back until the references it waits for are settled.
struct PostponedCall
{
    ManagedObjectRef instance;
    ManagedMethod method;
    std::vector<InstanceID> waitingFor;
};

struct Registry
{
    // Loading threads defer, the main thread may settle at after-load.
    Mutex lock;
    std::unordered_multimap<InstanceID, Waiting> waiting;
    // Each waits only for targets that have waiting places, so it is settled with them.
    std::vector<PostponedCall> postponed;
    // Read without the lock: every script component binding asks, almost always of nothing.
    std::atomic<size_t> count{0};
};

// Never destroyed: script components may still be destroyed during exit.
Registry& GetRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// What the read of the current object (and of the objects it holds) deferred on this thread.
thread_local std::vector<InstanceID> tScopeTargets;
thread_local size_t tScopeStart = 0;
thread_local int tScopeDepth = 0;

struct Taken
{
    std::vector<Waiting> places;
    std::vector<PostponedCall> ready;
};

Taken Take(InstanceID target)
{
    Taken taken;
    Registry& registry = GetRegistry();
    if (registry.count.load(std::memory_order_acquire) == 0)
        return taken;
    Mutex::AutoLock lock(registry.lock);
    auto range = registry.waiting.equal_range(target);
    for (auto it = range.first; it != range.second; ++it)
        taken.places.push_back(static_cast<Waiting&&>(it->second));
    registry.waiting.erase(range.first, range.second);
    for (size_t i = 0; i < registry.postponed.size();)
    {
        std::vector<InstanceID>& targets = registry.postponed[i].waitingFor;
        targets.erase(std::remove(targets.begin(), targets.end(), target), targets.end());
        if (targets.empty())
        {
            taken.ready.push_back(static_cast<PostponedCall&&>(registry.postponed[i]));
            registry.postponed.erase(registry.postponed.begin() + std::ptrdiff_t(i));
        }
        else
            ++i;
    }
    registry.count.store(registry.waiting.size(), std::memory_order_release);
    return taken;
}

// Outside the registry's lock: the callback may read or defer references itself.
void RunReadyCalls(std::vector<PostponedCall>& ready)
{
    for (PostponedCall& call : ready)
    {
        ScriptingInvocationNoArgs invocation(call.method);
        invocation.target = call.instance.Get();
        invocation.logException = true;
        invocation.Invoke(nullptr);
    }
}
} // namespace

DeferredScriptReferenceScope::DeferredScriptReferenceScope() : m_PreviousStart(tScopeStart)
{
    tScopeStart = tScopeTargets.size();
    ++tScopeDepth;
}

DeferredScriptReferenceScope::~DeferredScriptReferenceScope()
{
    tScopeStart = m_PreviousStart;
    if (--tScopeDepth == 0)
        tScopeTargets.clear();
}

bool PostponeAfterDeserialize(ManagedObject instance, ManagedMethod method)
{
    if (instance == nullptr || tScopeDepth == 0 || tScopeStart >= tScopeTargets.size())
        return false;
    PostponedCall call{ManagedObjectRef(instance), method, {}};
    Registry& registry = GetRegistry();
    Mutex::AutoLock lock(registry.lock);
    for (size_t i = tScopeStart; i < tScopeTargets.size(); ++i)
    {
        const InstanceID target = tScopeTargets[i];
        // A target bound meanwhile has settled its places already.
        if (registry.waiting.count(target) != 0 &&
            std::find(call.waitingFor.begin(), call.waitingFor.end(), target) == call.waitingFor.end())
            call.waitingFor.push_back(target);
    }
    if (call.waitingFor.empty())
        return false;
    registry.postponed.push_back(static_cast<PostponedCall&&>(call));
    return true;
}

size_t CountPostponedAfterDeserializeCalls()
{
    Registry& registry = GetRegistry();
    Mutex::AutoLock lock(registry.lock);
    return registry.postponed.size();
}

void DeferScriptReference(InstanceID target, const DeferredScriptReferenceSlot& where, ManagedClass fieldClass)
{
    if (target == 0 || where.container == nullptr)
        return;
    Registry& registry = GetRegistry();
    Mutex::AutoLock lock(registry.lock);
    registry.waiting.emplace(target, Waiting{ManagedObjectRef(where.container), where.slot, where.index, fieldClass});
    registry.count.store(registry.waiting.size(), std::memory_order_release);
    if (tScopeDepth > 0)
        tScopeTargets.push_back(target);
}

void ResolveDeferredScriptReferences(InstanceID target, ManagedObject instance)
{
    if (instance == nullptr)
        return;
    Taken taken = Take(target);
    for (Waiting& entry : taken.places)
    {
        if (entry.fieldClass != nullptr && !ManagedClassIsSubclassOf(ManagedObjectGetClass(instance), entry.fieldClass))
            continue;
        // A place something else has filled meanwhile keeps what it holds.
        if (entry.index >= 0)
        {
            ManagedObject array = entry.container.Get();
            if (entry.index < ManagedArrayGetLength(array) && GetManagedArrayElement4(array, entry.index) == nullptr)
                SetManagedArrayObjectElement(array, entry.index, instance);
        }
        else
        {
            ManagedObjectRef& slot = *static_cast<ManagedObjectRef*>(entry.slot);
            if (slot.Get() == nullptr)
                slot = ManagedObjectRef(instance);
        }
    }
    RunReadyCalls(taken.ready);
}

void DropDeferredScriptReferences(InstanceID target)
{
    Taken taken = Take(target);
    RunReadyCalls(taken.ready);
}

size_t CountDeferredScriptReferences()
{
    return GetRegistry().count.load(std::memory_order_acquire);
}
