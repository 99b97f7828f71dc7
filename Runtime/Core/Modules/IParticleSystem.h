#pragma once
// The particle module's services to lighting.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class IParticleSystem
{
public:
    virtual ~IParticleSystem() = 0;
};

inline IParticleSystem::~IParticleSystem() {}
