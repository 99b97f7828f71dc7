#include "Runtime/iOS/DeviceGeneration.h"
#include <cstring>
#include "Runtime/iOS/DeviceInfo.h"

namespace
{
bool BeginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The leading decimal digits after the prefix; 0 when there are none.
int NumberAfter(const char* text, const char* prefix)
{
    int number = 0;
    for (const char* c = text + std::strlen(prefix); *c >= '0' && *c <= '9'; ++c)
    {
        if (number > 100000000)
            break;
        number = number * 10 + (*c - '0');
    }
    return number;
}
} // namespace

int DeviceGenerationForModel(const char* model)
{
    if (model == nullptr)
        return kDeviceGenerationUnknown;
    if (std::strcmp(model, "iPhone2,1") == 0)
        return 3;
    if (BeginsWith(model, "iPhone3,"))
        return 8;
    if (BeginsWith(model, "iPhone4,"))
        return 11;
    if (BeginsWith(model, "iPhone5,"))
        return NumberAfter(model, "iPhone5,") < 3 ? 13 : 17;
    if (BeginsWith(model, "iPhone6,"))
        return 18;
    if (BeginsWith(model, "iPhone7,2"))
        return 21;
    if (BeginsWith(model, "iPhone7,1"))
        return 22;
    if (std::strcmp(model, "iPod4,1") == 0)
        return 9;
    if (BeginsWith(model, "iPod5,"))
        return 14;
    if (BeginsWith(model, "iPad2,"))
        return NumberAfter(model, "iPad2,") < 5 ? 10 : 15;
    if (BeginsWith(model, "iPad3,"))
        return NumberAfter(model, "iPad3,") < 4 ? 12 : 16;
    if (BeginsWith(model, "iPad4,"))
    {
        const int number = NumberAfter(model, "iPad4,");
        return number < 4 ? 19 : number <= 6 ? 20 : 23;
    }
    if (BeginsWith(model, "iPad5,") && NumberAfter(model, "iPad5,") >= 3)
        return 24;
    if (BeginsWith(model, "iPhone"))
        return kDeviceGenerationIPhoneUnknown;
    if (BeginsWith(model, "iPad"))
        return kDeviceGenerationIPadUnknown;
    if (BeginsWith(model, "iPod"))
        return kDeviceGenerationIPodUnknown;
    return kDeviceGenerationUnknown;
}

float ScreenDPIForGeneration(int generation)
{
    switch (generation)
    {
    case 3:
    case 15:
        return 163.0f;
    case 8:
    case 9:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 20:
    case 21:
    case 23:
    case kDeviceGenerationIPhoneUnknown:
    case kDeviceGenerationIPodUnknown:
        return 326.0f;
    case 10:
        return 132.0f;
    case 12:
    case 16:
    case 19:
    case 24:
    case kDeviceGenerationIPadUnknown:
        return 264.0f;
    case 22:
        return 401.0f;
    default:
        return -1.0f;
    }
}

int GetDeviceGeneration()
{
    static int cached = kDeviceGenerationUnknown;
    if (cached == kDeviceGenerationUnknown)
        cached = DeviceGenerationForModel(GetDeviceModel());
    return cached;
}

float GetScreenDPI()
{
    static float cached = -1.0f;
    if (cached < 0.0f)
        cached = ScreenDPIForGeneration(GetDeviceGeneration());
    return cached;
}
