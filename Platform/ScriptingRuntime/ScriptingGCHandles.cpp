#include "Platform/ScriptingRuntime/ScriptingGCHandles.h"
#include <mutex>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingObject.h"

namespace
{
struct HandleTable
{
    std::mutex mutex;
    std::vector<ScriptingObject*> targets; // handle - 1
    std::vector<bool> inUse;
    std::vector<uint32_t> freeHandles;
    size_t live = 0;
};

HandleTable& Table()
{
    static HandleTable table;
    return table;
}
} // namespace

uint32_t NewScriptingGCHandle(ScriptingObject* object)
{
    HandleTable& table = Table();
    if (object != nullptr)
        AddScriptObjectReference(object);
    std::lock_guard<std::mutex> lock(table.mutex);
    uint32_t handle;
    if (!table.freeHandles.empty())
    {
        handle = table.freeHandles.back();
        table.freeHandles.pop_back();
        table.targets[handle - 1] = object;
        table.inUse[handle - 1] = true;
    }
    else
    {
        table.targets.push_back(object);
        table.inUse.push_back(true);
        handle = static_cast<uint32_t>(table.targets.size());
    }
    ++table.live;
    return handle;
}

ScriptingObject* GetScriptingGCHandleTarget(uint32_t handle)
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (handle == 0 || handle > table.targets.size())
        return nullptr;
    return table.targets[handle - 1];
}

void FreeScriptingGCHandle(uint32_t handle)
{
    HandleTable& table = Table();
    ScriptingObject* target = nullptr;
    {
        std::lock_guard<std::mutex> lock(table.mutex);
        if (handle == 0 || handle > table.targets.size() || !table.inUse[handle - 1])
            return;
        table.inUse[handle - 1] = false;
        target = table.targets[handle - 1];
        table.targets[handle - 1] = nullptr;
        table.freeHandles.push_back(handle);
        --table.live;
    }
    // Outside the lock: the object's destructor may free handles of its own.
    if (target != nullptr)
        ReleaseScriptObjectReference(target);
}

size_t GetScriptingGCHandleCount()
{
    HandleTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.live;
}
