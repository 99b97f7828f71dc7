#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include <atomic>
#include <unordered_map>
#include <vector>
#include "Runtime/Core/Threads/Mutex.h"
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

struct Registry
{
    // Loading threads defer, the main thread may settle at after-load.
    Mutex lock;
    std::unordered_multimap<InstanceID, Waiting> waiting;
    // Read without the lock: every script component binding asks, almost always of nothing.
    std::atomic<size_t> count{0};
};

// Never destroyed: script components may still be destroyed during exit.
Registry& GetRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

std::vector<Waiting> Take(InstanceID target)
{
    std::vector<Waiting> taken;
    Registry& registry = GetRegistry();
    if (registry.count.load(std::memory_order_acquire) == 0)
        return taken;
    Mutex::AutoLock lock(registry.lock);
    auto range = registry.waiting.equal_range(target);
    for (auto it = range.first; it != range.second; ++it)
        taken.push_back(static_cast<Waiting&&>(it->second));
    registry.waiting.erase(range.first, range.second);
    registry.count.store(registry.waiting.size(), std::memory_order_release);
    return taken;
}
} // namespace

void DeferScriptReference(InstanceID target, const DeferredScriptReferenceSlot& where, ManagedClass fieldClass)
{
    if (target == 0 || where.container == nullptr)
        return;
    Registry& registry = GetRegistry();
    Mutex::AutoLock lock(registry.lock);
    registry.waiting.emplace(target, Waiting{ManagedObjectRef(where.container), where.slot, where.index, fieldClass});
    registry.count.store(registry.waiting.size(), std::memory_order_release);
}

void ResolveDeferredScriptReferences(InstanceID target, ManagedObject instance)
{
    if (instance == nullptr)
        return;
    for (Waiting& entry : Take(target))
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
}

void DropDeferredScriptReferences(InstanceID target)
{
    Take(target);
}

size_t CountDeferredScriptReferences()
{
    return GetRegistry().count.load(std::memory_order_acquire);
}
