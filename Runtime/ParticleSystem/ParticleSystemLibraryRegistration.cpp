#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/ParticleSystem/ParticlesModule.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"

void RegisterParticleSystemLibrary()
{
    RegisterPlayerModuleLibrary();
    // The class's row still names no library; record it here until the row names this one.
    OrvexRecordClass_ParticleSystem();
    static const bool added = [] {
        AddModuleRegistration(&RegisterParticlesModule);
        return true;
    }();
    (void)added;
}
