#include "Runtime/iOS/ShellSettingsQueries.h"
#include <algorithm>
#include "Classes/RenderingAPISelection.h"
#include "Runtime/GI/QualitySettings.h"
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
    const QualitySettings* quality = GetQualitySettingsPtr();
    const int samples = quality != nullptr ? quality->GetCurrent().antiAliasing : defaultValue;
    return std::clamp(samples, 0, 4);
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
