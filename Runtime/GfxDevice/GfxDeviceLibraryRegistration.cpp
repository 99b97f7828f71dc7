#include "Runtime/GfxDevice/GfxDeviceLibraryRegistration.h"
#include "Runtime/Core/CoreLibraryRegistration.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"

namespace
{
bool gCleanupRegistered = false;

void CleanupGfxDeviceLibrary(void*)
{
    CleanupBuiltinShaderParamNames();
    gCleanupRegistered = false;
}
} // namespace

void RegisterGfxDeviceLibrary()
{
    RegisterCoreLibrary();
    InitBuiltinShaderParamNames();
    if (!gCleanupRegistered)
    {
        gCleanupRegistered = true;
        RegisterStaticInitCleanup(nullptr, CleanupGfxDeviceLibrary, 0, nullptr);
    }
}
