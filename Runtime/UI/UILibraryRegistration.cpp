#include "Runtime/UI/UILibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/UI/CanvasModule.h"

void RegisterUILibrary()
{
    RegisterScriptingLibrary();
    RecordLibraryClasses<ClassLibrary::UI>();
    UI::AddCanvasModuleRegistrations();
}
