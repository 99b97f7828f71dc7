#pragma once
// The engine-wide particles module: the particles interface and the two frame-loop hooks.
#include "Runtime/Core/Modules/IParticleSystem.h"

struct ModuleCallbackTable;

class ParticlesModule : public IParticleSystem
{
public:
    void SyncJobs() override;
};

void RegisterParticlesModule(ModuleCallbackTable& table);
