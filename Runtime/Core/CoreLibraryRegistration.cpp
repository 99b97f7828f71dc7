#include "Runtime/Core/CoreLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"

void RegisterCoreLibrary()
{
    RecordLibraryClasses<ClassLibrary::Core>();
}
