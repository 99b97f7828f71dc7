#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/iOS/iPhoneWWW.h"

void RegisterShellLibrary()
{
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RegisterIPhoneWWW();
}
