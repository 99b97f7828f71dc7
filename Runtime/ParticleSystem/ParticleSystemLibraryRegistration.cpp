#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/ParticleSystem/ParticlesModule.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"

void RegisterParticleSystemLibrary()
{
    RegisterPlayerModuleLibrary();
    RecordLibraryClasses<ClassLibrary::ParticleSystem>();
    static const bool added = [] {
        AddModuleRegistration(&RegisterParticlesModule);
        return true;
    }();
    (void)added;
}
