#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/Camera/RenderLoops/RenderObjectBatcher.h"
#include "Runtime/Core/BaseClasses/LibraryClassRegistration.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Serialize/SerializeLibraryRegistration.h"

namespace
{
// This player has no graphics device that renders linear (sRGB) colour.
constexpr bool kDeviceSupportsLinearRendering = false;

int PlayerSettingsEffectiveColorSpace(const Object& playerSettings)
{
    return static_cast<const PlayerSettings&>(playerSettings)
        .GetEffectiveColorSpace(kDeviceSupportsLinearRendering);
}

bool BuildSettingsEnableDynamicBatching()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings == nullptr || settings->EnableDynamicBatching();
}
} // namespace

void RegisterPlayerModuleLibrary()
{
    RegisterSerializeLibrary();
    RecordLibraryClasses<ClassLibrary::PlayerModule>();
    SetEffectiveColorSpaceFunction(&PlayerSettingsEffectiveColorSpace);
    SetDynamicBatchingSettingFunction(&BuildSettingsEnableDynamicBatching);
}
