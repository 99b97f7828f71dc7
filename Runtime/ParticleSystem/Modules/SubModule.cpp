#include "Runtime/ParticleSystem/Modules/SubModule.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"

int SubModule::GetEmitters(int kind, ParticleSystem* out[kPerKind]) const
{
    if (kind < 0 || kind >= kKindCount)
        return 0;
    int count = 0;
    for (const PPtr<ParticleSystem>& reference : emitters[kind])
        if (ParticleSystem* system = reference.Get())
            out[count++] = system;
    return count;
}

int SubModule::GetSubEmitterCount(int kind) const
{
    ParticleSystem* systems[kPerKind];
    return GetEmitters(kind, systems);
}
