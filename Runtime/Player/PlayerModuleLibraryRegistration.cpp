#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Player/BuildSettings.h"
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
}
