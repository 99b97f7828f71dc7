#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/GfxDeviceLibraryRegistration.h"
#include "Runtime/GfxDevice/GraphicsDeviceHookLists.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/LoadOperation.h"
#include "Runtime/Serialize/SerializeLibraryRegistration.h"
#include "Runtime/Shaders/GrabPassTextures.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderAccessRegistration.h"
#include "Runtime/Shaders/VeltraceStatics.h"

namespace
{
bool gCleanupRegistered = false;

void BeginProceduralLoad()
{
    if (ProceduralMaterialSystem* procedural = GetProceduralMaterialSystem())
        procedural->BeginLoad();
}

bool ProceduralQueuesIdle()
{
    ProceduralMaterialSystem* procedural = GetProceduralMaterialSystem();
    return procedural == nullptr || procedural->AreQueuesIdle();
}

// Loading and device resets reach textures, procedural textures and shaders of this library.
void InstallGraphicsServices()
{
    LoadOperationServices& loading = GetLoadOperationServices();
    loading.beginProceduralLoad = &BeginProceduralLoad;
    loading.proceduralQueuesIdle = &ProceduralQueuesIdle;
    loading.uploadQueuedTextures = &UploadQueuedTextures;
    CallbackArray<GlobalCallback>& reloadShaders = GetGraphicsDeviceHookLists().reloadShaders;
    reloadShaders.Unregister(&Shader::ReloadAll);
    reloadShaders.Register(&Shader::ReloadAll);
    InstallGrabPassTextures();
}

void RemoveGraphicsServices()
{
    GetLoadOperationServices() = LoadOperationServices();
    GetGraphicsDeviceHookLists().reloadShaders.Unregister(&Shader::ReloadAll);
    RemoveGrabPassTextures();
}

void CleanupGraphicsLibrary(void*)
{
    Shader::CleanupClass();
    RemoveGraphicsServices();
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
    InstallGraphicsServices();
    if (!gCleanupRegistered)
    {
        gCleanupRegistered = true;
        InitVeltraceStatics();
        RegisterStaticInitCleanup(nullptr, CleanupGraphicsLibrary, 0, nullptr);
    }
}
