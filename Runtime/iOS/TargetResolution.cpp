#include "Runtime/iOS/TargetResolution.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Runtime/iOS/DeviceGeneration.h"
#include "Runtime/iOS/ShellSettingsQueries.h"

void TargetResolutionForSetting(int setting, int generation, float screenWidth, float screenHeight, int* width,
                                int* height)
{
    float factor = 1.0f;
    switch (setting)
    {
    case 3:
        factor = generation == 8 ? 0.6f : 0.75f;
        break;
    case 4:
        factor = generation == 8 ? 0.8f : 1.0f;
        break;
    case 5:
        *width = 320;
        *height = 480;
        return;
    case 6:
        *width = 640;
        *height = 960;
        return;
    case 7:
        *width = 768;
        *height = 1024;
        return;
    default:
        break;
    }
    *width = int(screenWidth * factor);
    *height = int(screenHeight * factor);
}

void GetTargetResolutionSize(int* width, int* height)
{
    const DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    if (main == nullptr)
    {
        *width = 0;
        *height = 0;
        return;
    }
    TargetResolutionForSetting(GetTargetResolutionSetting(), GetDeviceGeneration(), main->GetScreenWidth(),
                               main->GetScreenHeight(), width, height);
}
