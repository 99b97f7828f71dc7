#include "Runtime/iOS/ShellSettingsQueries.h"
#include <algorithm>
#include "Classes/RenderingAPISelection.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"

bool GetDisableDepthAndStencil()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->GetDisableDepthAndStencilBuffers();
}

bool GetUseOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->GetUseOSAutorotation();
}

int GetTargetResolutionSetting()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetTargetResolution() : 0;
}

int GetAccelerometerFrequency()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetAccelerometerFrequency() : 0;
}

int GetAppInBackgroundBehavior()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetIOSAppInBackgroundBehavior() : 0;
}

int GetQualityAntiAliasing(int defaultValue)
{
    // The quality settings come with the lighting module, not built: the default serves.
    return std::clamp(defaultValue, 0, 4);
}

bool IsColorSpaceLinear()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->GetEffectiveColorSpace(true) == 1;
}

int GetDisplayLinkFrameRate()
{
    return DisplayLinkFrameRateFromTarget(GetTargetFrameRate());
}
