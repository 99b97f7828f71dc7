#include "Runtime/ParticleSystem/ParticlesModule.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"

namespace
{
void NoOperation() {}

void StartParticlesModule(void*)
{
    static ParticlesModule module;
    SetParticlesInterface(&module);
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.ParticlesUpdate = &ParticleSystem::BeginUpdateAll;
    hooks.ParticlesFinishUpdate = &ParticleSystem::EndUpdateAll;
}

void StopParticlesModule()
{
    SetParticlesInterface(nullptr);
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
