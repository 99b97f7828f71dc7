#include "Runtime/Physics/PhysicsLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/PhysicsScriptBindings.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

void RegisterPhysicsLibrary()
{
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RecordLibraryClasses<ClassLibrary::Physics>();
    RegisterPhysicsModule();
    RegisterPhysicsScriptBindings();
}
