#include "Runtime/Physics2D/Physics2DLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DNatives.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "ScriptAPI/Physics2D.h"

void RegisterPhysics2DLibrary()
{
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RecordLibraryClasses<ClassLibrary::Physics2D>();
    Physics2DModule::AddModuleRegistration();
    OrvexEngine::DefinePhysics2DClasses();
    RegisterPhysics2DNatives();
}
