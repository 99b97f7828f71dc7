#pragma once
// Sub-emitters: other particle systems that this system's particles emit while they live
// (birth), when they collide and when they die. Two references per kind.
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

class ParticleSystem;

class SubModule : public ParticleSystemModule
{
public:
    enum Kind
    {
        kBirth = 0,
        kCollision = 1,
        kDeath = 2,
        kKindCount = 3,
    };
    enum
    {
        kPerKind = 2,
    };

    SubModule() : ParticleSystemModule(false) {}

    // The kind's resolved systems, empty references skipped; answers their count.
    int GetEmitters(int kind, ParticleSystem* out[kPerKind]) const;
    int GetSubEmitterCount(int kind) const;

    // [kind][index] as stored: birth, birth 1, collision, collision 1, death, death 1.
    PPtr<ParticleSystem> emitters[kKindCount][kPerKind];

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(emitters[kBirth][0], "subEmitterBirth");
        transfer.Transfer(emitters[kBirth][1], "subEmitterBirth1");
        transfer.Transfer(emitters[kCollision][0], "subEmitterCollision");
        transfer.Transfer(emitters[kCollision][1], "subEmitterCollision1");
        transfer.Transfer(emitters[kDeath][0], "subEmitterDeath");
        transfer.Transfer(emitters[kDeath][1], "subEmitterDeath1");
    }
};
