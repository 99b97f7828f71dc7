#include "Runtime/Physics/PhysicsLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/PhysicsScriptBindings.h"

void RegisterPhysicsLibrary()
{
    RegisterScriptingLibrary();
    RecordLibraryClasses<ClassLibrary::Physics>();
    RegisterPhysicsModule();
    RegisterPhysicsScriptBindings();
}
