#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/metal/MetalShell.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace
{
// This player has no graphics device that renders linear (sRGB) colour.
constexpr bool kDeviceSupportsLinearRendering = false;

int PlayerSettingsEffectiveColorSpace(const Object& playerSettings)
{
    return static_cast<const PlayerSettings&>(playerSettings)
        .GetEffectiveColorSpace(kDeviceSupportsLinearRendering);
}

// Cameras that use the player setting; forward while the settings are not loaded.
int PlayerSettingsRenderingPath()
{
    const Object* settings = OptionalManagerByIndex(kPlayerSettings);
    return settings != nullptr ? static_cast<const PlayerSettings*>(settings)->GetRenderingPath() : 1;
}

int ScreenHeight()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen != nullptr ? screen->GetHeight() : 0;
}

bool BuildSettingsEnableDynamicBatching()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings == nullptr || settings->EnableDynamicBatching();
}
// The Metal present hands the shell the timing of the frame it presents (the device runs
// on the main thread here, inside the frame loop's present step).
static_assert(sizeof(FrameTimingStats) <= kMetalFrameTimingBytes,
              "the timing record outgrew the present's copy");
void CopyFrameTiming(void* out, size_t bytes)
{
    const FrameTimingStats& timing = GetFrameTimingStats();
    std::memset(out, 0, bytes);
    std::memcpy(out, &timing, sizeof(timing) < bytes ? sizeof(timing) : bytes);
}
void SetCameraWindowRect(float x, float y, float width, float height)
{
    if (CameraManager* cameras = GetCameraManagerPtr())
        cameras->SetWindowRect(Rectf(x, y, width, height));
}
} // namespace

void RegisterPlayerModuleLibrary()
{
    // The frame loop and the screenshot drive cameras and textures of the graphics library.
    RegisterGraphicsLibrary();
    RecordLibraryClasses<ClassLibrary::PlayerModule>();
    SetEffectiveColorSpaceFunction(&PlayerSettingsEffectiveColorSpace);
    SetPlayerRenderingPathFunction(&PlayerSettingsRenderingPath);
    SetScreenHeightFunction(&ScreenHeight);
    SetDynamicBatchingSettingFunction(&BuildSettingsEnableDynamicBatching);
    MetalEngineHooks& metal = GetMetalEngineHooks();
    metal.copyFrameTiming = &CopyFrameTiming;
    metal.setWindowRect = &SetCameraWindowRect;
}
