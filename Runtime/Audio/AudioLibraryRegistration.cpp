#include "Runtime/Audio/AudioLibraryRegistration.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"

void RegisterAudioLibrary()
{
    RegisterPlayerModuleLibrary();
    RecordLibraryClasses<ClassLibrary::Audio>();
    static const bool added = [] {
        AddModuleRegistration(&RegisterAudioModule);
        return true;
    }();
    (void)added;
}
