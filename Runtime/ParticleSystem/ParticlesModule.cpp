#include "Runtime/ParticleSystem/ParticlesModule.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
void NoOperation() {}

// A loaded scene's systems start at once, before its first frame is drawn.
void UpdateAfterSceneLoad()
{
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
}

void StartParticlesModule(void*)
{
    static ParticlesModule module;
    SetParticlesInterface(&module);
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.ParticlesUpdate = &ParticleSystem::BeginUpdateAll;
    hooks.ParticlesFinishUpdate = &ParticleSystem::EndUpdateAll;
    GetGlobalCallbacks().didLoadLevel.Register(&UpdateAfterSceneLoad);
}

void StopParticlesModule()
{
    SetParticlesInterface(nullptr);
    GetGlobalCallbacks().didLoadLevel.Unregister(&UpdateAfterSceneLoad);
}
} // namespace

void ParticlesModule::SyncJobs()
{
    ParticleSystem::SyncJobs();
}

void RegisterParticlesModule(ModuleCallbackTable& table)
{
    table.initialize.Register(&StartParticlesModule);
    table.noOperation.Register(&NoOperation);
    table.cleanup.Register(&StopParticlesModule);
}
