#include "Classes/TargetResolution.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Runtime/iOS/ShellSettingsQueries.h"

void GetTargetResolutionSize(int& width, int& height)
{
    width = 0;
    height = 0;
    const DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    if (main == nullptr)
        return;
    const float screenWidth = main->GetScreenWidth();
    const float screenHeight = main->GetScreenHeight();
    // This host is none of the devices whose factors are lower.
    float factor = 1.0f;
    switch (GetTargetResolutionSetting())
    {
    case 3:
        factor = 0.75f;
        break;
    case 5:
        width = 320;
        height = 480;
        return;
    case 6:
        width = 640;
        height = 960;
        return;
    case 7:
        width = 768;
        height = 1024;
        return;
    default:
        break;
    }
    width = int(screenWidth * factor);
    height = int(screenHeight * factor);
}
