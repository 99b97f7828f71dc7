#include "Runtime/Core/BaseClasses/PersistentManagerInterface.h"
#include <atomic>

namespace
{
// Read by loading threads, written at start-up and shutdown.
std::atomic<PersistentManagerInterface*> gPersistentManager{nullptr};
} // namespace

PersistentManagerInterface* GetPersistentManagerInterface()
{
    return gPersistentManager.load(std::memory_order_acquire);
}

void SetPersistentManagerInterface(PersistentManagerInterface* manager)
{
    gPersistentManager.store(manager, std::memory_order_release);
}
