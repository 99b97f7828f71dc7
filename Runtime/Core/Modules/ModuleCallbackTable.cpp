#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include <new>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

namespace
{
ModuleCallbackTable* gTable = nullptr;
constinit CallbackArray<ModuleRegistrationFunction> gRegistrations;

void FreeTable(void*)
{
    if (gTable == nullptr)
        return;
    gTable->~ModuleCallbackTable();
    FreeWithLabel(gTable, kMemManager);
    gTable = nullptr;
}
} // namespace

ModuleCallbackTable& GetModuleCallbackTable()
{
    if (gTable == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(ModuleCallbackTable), kMemManager, 16, __FILE__, __LINE__);
        gTable = new (memory) ModuleCallbackTable();
        RegisterStaticInitCleanup(nullptr, FreeTable, 0, nullptr);
    }
    return *gTable;
}

void AddModuleRegistration(ModuleRegistrationFunction function)
{
    gRegistrations.Register(function);
}

void RemoveModuleRegistration(ModuleRegistrationFunction function)
{
    gRegistrations.Unregister(function);
}

void InitializeModules(ModuleCallbackTable& table)
{
    if (table.initialized)
        return;
    gRegistrations.Invoke(table);
    // Registrations may have added static objects of their own.
    ExecuteStaticInitializations();
    table.registration.Invoke(table);
    table.initialized = true;
}
