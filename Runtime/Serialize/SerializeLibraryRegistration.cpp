#include "Runtime/Serialize/SerializeLibraryRegistration.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/CoreLibraryRegistration.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Serialize/BuiltinFieldRenames.h"
#include "Runtime/Serialize/CoreClassTransfers.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TolerantObjectRead.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/ValueConverters.h"

namespace
{
bool gCleanupRegistered = false;

void CleanupSerializedObjectFormat(void*)
{
    ClearConverters();
    ClearFieldRenames();
    gCleanupRegistered = false;
}
} // namespace

void RegisterSerializeLibrary()
{
    RegisterCoreLibrary();
    RecordLibraryClasses<ClassLibrary::Serialize>();
    RegisterCoreClassTransfers();
    RegisterValueConverters();
    RegisterBuiltinFieldRenames();
    SerializedFile::SetTolerantObjectReadFunction(&ReadObjectLayoutTolerant);
    if (!gCleanupRegistered)
    {
        gCleanupRegistered = true;
        RegisterStaticInitCleanup(nullptr, CleanupSerializedObjectFormat, 0, nullptr);
    }
}
