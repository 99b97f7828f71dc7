#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
Physics2DManager* gManager = nullptr;

void FixedStepHook()
{
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->Simulate();
}

void FrameHook()
{
    if (Physics2DManager* manager = GetPhysics2DManagerPtr())
        manager->Interpolate();
}

void ResetWorldIfEmpty()
{
    if (Physics2DWorld* world = GetPhysics2DWorld())
        world->ResetIfEmpty();
}

void InitializeFromTable(void*)
{
    Physics2DModule::CreateManager();
}

void NothingToDo() {}

void RegisterModule(ModuleCallbackTable& table)
{
    table.initialize.Register(&InitializeFromTable);
    table.noOperation.Register(&NothingToDo);
    table.cleanup.Register(&Physics2DModule::DestroyManager);
}
} // namespace

namespace Physics2DModule
{
void CreateManager()
{
    if (gManager != nullptr)
        return;
    gManager = new Physics2DManager();
    SetPhysics2DInterface(gManager);
}

void DestroyManager()
{
    if (gManager == nullptr)
        return;
    if (GetPhysics2DInterface() == gManager)
        SetPhysics2DInterface(nullptr);
    if (Physics2DWorld* world = GetPhysics2DWorld())
        world->SetManager(nullptr);
    delete gManager;
    gManager = nullptr;
}

void Initialize()
{
    CreateManager();
    if (GetPhysics2DWorld() != nullptr)
        return;
    Physics2DWorld* world = new Physics2DWorld();
    world->SetManager(gManager);
    world->CreateWorld(Vector2f(0.0f, -9.81f));
    SetPhysics2DWorld(world);
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.Physics2DFixedUpdate = &FixedStepHook;
    hooks.Physics2DFrameUpdate = &FrameHook;
    GetGlobalCallbacks().afterSceneUnload.Register(&ResetWorldIfEmpty);
}

void Shutdown()
{
    Physics2DWorld* world = GetPhysics2DWorld();
    if (world != nullptr)
    {
        world->DestroyWorld();
        world->SetManager(nullptr);
        SetPhysics2DWorld(nullptr);
        delete world;
    }
    GetGlobalCallbacks().afterSceneUnload.Unregister(&ResetWorldIfEmpty);
}

void AddModuleRegistration()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    ::AddModuleRegistration(&RegisterModule);
}
} // namespace Physics2DModule
