#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapper.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"

using FrameworkWrapperInterop::GenerateReturnString;
using FrameworkWrapperInterop::GenerateStringFromCString;

extern "C" {
void FrameworkWrapper_initDictionary()
{
    InitConfigurationDictionary();
}

void FrameworkWrapper_insertInDictionary(const char* key, const char* value)
{
    if (key != nullptr && value != nullptr)
        InsertInConfigurationDictionary(key, value);
}

void FrameworkWrapper_displaySystemDialog(int32_t callbackObject, int32_t callbackMethod, const char* title,
                                          const char* MessageQueue, const char* defaultButtonText,
                                          const char* cancelButtonText)
{
    FrameworkWrapper::DisplaySystemDialog(callbackObject, callbackMethod, GenerateStringFromCString(title),
                                          GenerateStringFromCString(MessageQueue),
                                          GenerateStringFromCString(defaultButtonText),
                                          GenerateStringFromCString(cancelButtonText));
}

char* FrameworkWrapper_formatTimestampToLocalizedDate(int64_t secondsSinceEpoch)
{
    return GenerateReturnString(FrameworkWrapper::FormatTimestampToLocalizedDate(secondsSinceEpoch));
}

char* FrameworkWrapper_formatTimestampToLocalizedDateLong(int64_t secondsSinceEpoch)
{
    return GenerateReturnString(FrameworkWrapper::FormatTimestampToLocalizedDateLong(secondsSinceEpoch));
}

char* FrameworkWrapper_getCurrentLocale()
{
    return GenerateReturnString(FrameworkWrapper::GetCurrentLocale());
}

char* FrameworkWrapper_getDeviceName()
{
    return GenerateReturnString(FrameworkWrapper::GetDeviceName());
}

int32_t FrameworkWrapper_getDisplayDensity()
{
    return FrameworkWrapper::GetDisplayDensity();
}

char* FrameworkWrapper_getExternalStorageDirectory()
{
    const std::string folder = FrameworkWrapper::GetExternalStorageDirectory();
    return GenerateReturnString(folder.empty() ? nullptr : &folder);
}

int32_t FrameworkWrapper_getMemorySize()
{
    return FrameworkWrapper::GetMemorySize();
}

char* FrameworkWrapper_getPackageName()
{
    return GenerateReturnString(FrameworkWrapper::GetPackageName());
}

char* FrameworkWrapper_getRandomUUID()
{
    return GenerateReturnString(FrameworkWrapper::GetRandomUUID());
}

int32_t FrameworkWrapper_getSDKVersion()
{
    return 0;
}

char* FrameworkWrapper_getUniqueInstallationID()
{
    return GenerateReturnString(FrameworkWrapper::GetUniqueInstallationID());
}

char* FrameworkWrapper_getVendorName()
{
    return GenerateReturnString(std::string("Apple"));
}

char* FrameworkWrapper_getVersionNumber()
{
    return GenerateReturnString(FrameworkWrapper::GetVersionNumber());
}

int32_t FrameworkWrapper_getViewState()
{
    return 0;
}

void FrameworkWrapper_httpGetRequest(int32_t callbackObject, int32_t callbackMethod, const char* url)
{
    FrameworkWrapper::HttpGetRequest(callbackObject, callbackMethod, GenerateStringFromCString(url));
}

bool FrameworkWrapper_isVibraSupported()
{
    return FrameworkWrapper::IsVibraSupported();
}

void FrameworkWrapper_openRateMe(const char* param)
{
    FrameworkWrapper::OpenRateMe(GenerateStringFromCString(param));
}

void FrameworkWrapper_openURL(const char* url)
{
    FrameworkWrapper::OpenURL(GenerateStringFromCString(url));
}

void FrameworkWrapper_removeAllSystemNotifications()
{
    FrameworkWrapper::RemoveAllSystemNotifications();
}

void FrameworkWrapper_requestNotificationPermission()
{
    FrameworkWrapper::RequestNotificationPermission();
}

void FrameworkWrapper_saveToGalleryWithData(int32_t callbackObject, int32_t callbackMethod, const uint8_t* imageData,
                                            int64_t dataSize, const char*, const char*)
{
    FrameworkWrapper::SaveToGalleryWithData(callbackObject, callbackMethod, imageData, dataSize);
}

void FrameworkWrapper_saveToGalleryWithFile(int32_t calbackObject, int32_t callbackMethod, const char* imagePath,
                                            const char*, const char*)
{
    FrameworkWrapper::SaveToGalleryWithFile(calbackObject, callbackMethod, GenerateStringFromCString(imagePath));
}

void FrameworkWrapper_setKeepScreenOn(bool enable)
{
    FrameworkWrapper::SetKeepScreenOn(enable);
}

void FrameworkWrapper_share(int32_t callbackObject, int32_t callbackMethod, const char* title, const char* message,
                            const char* imagePath)
{
    FrameworkWrapper::Share(callbackObject, callbackMethod, GenerateStringFromCString(title),
                            GenerateStringFromCString(message), GenerateStringFromCString(imagePath));
}

void FrameworkWrapper_scheduleSystemNotification(const char*, const char* message, const char* soundName,
                                                 const char*, bool displayBadge, int32_t delayInSeconds)
{
    FrameworkWrapper::ScheduleSystemNotification(GenerateStringFromCString(message),
                                                 GenerateStringFromCString(soundName), displayBadge, delayInSeconds);
}

void FrameworkWrapper_vibrate(float)
{
    FrameworkWrapper::Vibrate();
}
}
