#pragma once
// The particle module's services to lighting.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IParticleSystem
{
public:
    virtual ~IParticleSystem() = 0;
    // Waits for the frame's particle update jobs and finishes each system's update.
    virtual void SyncJobs() = 0;
};

inline IParticleSystem::~IParticleSystem() {}
