#include "Runtime/Text/TextLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/IMGUI/TextRenderingModule.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Text/TextNatives.h"

void RegisterTextLibrary()
{
    RegisterScriptingLibrary();
    RegisterGraphicsLibrary();
    RecordLibraryClasses<ClassLibrary::Text>();
    RegisterTextRenderingModule();
    RegisterTextNatives();
}
