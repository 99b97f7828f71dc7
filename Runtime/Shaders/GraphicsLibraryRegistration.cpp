#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/GfxDeviceLibraryRegistration.h"
#include "Runtime/Serialize/SerializeLibraryRegistration.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderAccessRegistration.h"
#include "Runtime/Shaders/VeltraceStatics.h"

namespace
{
bool gCleanupRegistered = false;

void CleanupGraphicsLibrary(void*)
{
    Shader::CleanupClass();
    UnregisterShaderAccess();
    CleanupVeltraceStatics();
    gCleanupRegistered = false;
}
} // namespace

void RegisterGraphicsLibrary()
{
    RegisterSerializeLibrary();
    RegisterGfxDeviceLibrary();
    RecordLibraryClasses<ClassLibrary::Graphics>();
    RegisterShaderAccess();
    InstallCameraRenderTextureAccess();
    if (!gCleanupRegistered)
    {
        gCleanupRegistered = true;
        InitVeltraceStatics();
        RegisterStaticInitCleanup(nullptr, CleanupGraphicsLibrary, 0, nullptr);
    }
}
