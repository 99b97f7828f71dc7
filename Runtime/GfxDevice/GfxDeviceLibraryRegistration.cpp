#include "Runtime/GfxDevice/GfxDeviceLibraryRegistration.h"
#include "Runtime/Core/CoreLibraryRegistration.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/threaded/ClientGfxDeviceCreation.h"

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
    // Device creation makes the threaded client through this when the selection asks for it.
    if (GetClientGfxDeviceFactory() == nullptr)
        SetClientGfxDeviceFactory(CreateThreadedClientGfxDevice);
    if (!gCleanupRegistered)
    {
        gCleanupRegistered = true;
        RegisterStaticInitCleanup(nullptr, CleanupGfxDeviceLibrary, 0, nullptr);
    }
}
