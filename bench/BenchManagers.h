#pragma once
// Managers the benchmarks install by hand, as start-up would.
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"

namespace bench
{
inline void InstallManager(int index, int classID)
{
    SetManagerByIndex(index, Object::Produce(classID, 0, kMemManager, ObjectCreationMode::Default));
}

inline void RemoveManager(int index)
{
    Object* manager = ManagerByIndex(index);
    SetManagerByIndex(index, nullptr);
    DestroySingleObject(manager);
}
} // namespace bench
