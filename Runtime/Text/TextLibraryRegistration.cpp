#include "Runtime/Text/TextLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/IMGUI/IMGUIModule.h"
#include "Runtime/IMGUI/TextRenderingModule.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

void RegisterTextLibrary()
{
    RegisterGraphicsLibrary();
    RecordLibraryClasses<ClassLibrary::Text>();
    RegisterTextRenderingModule();
    IMGUIModule::AddModuleRegistration();
}
