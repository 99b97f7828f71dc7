#include "Classes/Orvex/ShellLibraryRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Physics/PhysicsLibraryRegistration.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/iOS/ScriptBindings/ShellScriptBindings.h"
#include "Runtime/iOS/iPhoneWWW.h"

void RegisterShellLibrary()
{
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RegisterPhysicsLibrary();
    RegisterIPhoneWWW();
    RegisterShellScriptBindings();
}
