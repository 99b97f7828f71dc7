#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/iOS/iPhoneWWW.h"

void RegisterShellLibrary()
{
    RegisterPlayerModuleLibrary();
    RegisterIPhoneWWW();
}
