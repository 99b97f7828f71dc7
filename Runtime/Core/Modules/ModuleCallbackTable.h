#pragma once
// How each optional module registers its own initialise and cleanup functions: once per
// run the registration step calls every module's registration, which stores its
// initialise in the first list, a function that does nothing in the second and its
// cleanup in the third; engine start-up runs the first list, shutdown the third.
#include "Runtime/Core/Modules/GlobalCallbacks.h"

struct ModuleCallbackTable;
typedef void (*ModuleInitializeCallback)(void* argument);
typedef void (*ModuleCleanupCallback)();
typedef void (*ModuleRegistrationCallback)(ModuleCallbackTable& table);

struct ModuleCallbackTable
{
    CallbackArray<ModuleInitializeCallback> initialize;
    CallbackArray<ModuleCleanupCallback> noOperation;
    CallbackArray<ModuleCleanupCallback> cleanup;
    CallbackArray<ModuleRegistrationCallback> registration;
    bool initialized = false;
};

// Created on first use; freed at static cleanup.
ModuleCallbackTable& GetModuleCallbackTable();
// Once: the module registrations, the static initialisers they added, then the
// registration list with the table.
void InitializeModules(ModuleCallbackTable& table);

// The registration function of one optional module, called by InitializeModules in the
// order added. Modules add theirs from a static initialiser of their own.
typedef void (*ModuleRegistrationFunction)(ModuleCallbackTable& table);
void AddModuleRegistration(ModuleRegistrationFunction function);
void RemoveModuleRegistration(ModuleRegistrationFunction function);
