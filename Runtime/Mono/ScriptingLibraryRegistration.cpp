#include "Runtime/Audio/AudioLibraryRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Mono/CoreLibraryPlaceholders.h"
#include "Runtime/Mono/HostScriptClasses.h"
#include "Runtime/Mono/ScriptingHostServices.h"
#include "Runtime/ParticleSystem/ParticleSystemLibraryRegistration.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/Scripting/Bindings/ScriptBindingsRegistration.h"
#include "Runtime/Scripting/ScriptingLibraryRegistration.h"
#include "Runtime/Text/TextLibraryRegistration.h"
#include "ScriptAPI/ScriptAPIRegistration.h"

void RegisterScriptingLibrary()
{
    RegisterPlayerModuleLibrary();
    RegisterAudioLibrary();
    RegisterTextLibrary();
    RegisterParticleSystemLibrary();
    RegisterScriptingBridgeLibrary();
    RecordLibraryClasses<ClassLibrary::Scripting>();
    RegisterScriptAPIClasses();
    DefineCoreLibraryPlaceholders();
    DefineHostScriptClasses();
    RegisterScriptBindings();
    InstallScriptingHostServices();
}
