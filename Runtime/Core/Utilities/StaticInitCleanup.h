#pragma once
// Orders the creation and destruction of process-wide objects: init in ascending
// order at runtime start, cleanup in reverse at runtime stop.

typedef void (*StaticInitFunction)(void* userData);
typedef void (*StaticCleanupFunction)(void* userData);

int RegisterStaticInitCleanup(StaticInitFunction init, StaticCleanupFunction cleanup, int order, void* userData);
void ExecuteStaticInitializations();
void ExecuteStaticCleanups();

struct StaticInitCleanupRegistration
{
    StaticInitCleanupRegistration(StaticInitFunction init, StaticCleanupFunction cleanup, int order,
                                  void* userData = nullptr)
    {
        RegisterStaticInitCleanup(init, cleanup, order, userData);
    }
};
