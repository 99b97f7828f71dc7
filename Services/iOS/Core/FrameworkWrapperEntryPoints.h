#pragma once
// The C entry points of the shared configuration dictionary and the device services. Strings
// arrive as UTF-8 valid for the call (null reads as empty); string results are C-heap blocks
// the caller frees.
#include <cstdint>

extern "C" {
void FrameworkWrapper_initDictionary();
void FrameworkWrapper_insertInDictionary(const char* key, const char* value);

void FrameworkWrapper_displaySystemDialog(int32_t callbackObject, int32_t callbackMethod, const char* title,
                                          const char* MessageQueue, const char* defaultButtonText,
                                          const char* cancelButtonText);
char* FrameworkWrapper_formatTimestampToLocalizedDate(int64_t secondsSinceEpoch);
char* FrameworkWrapper_formatTimestampToLocalizedDateLong(int64_t secondsSinceEpoch);
char* FrameworkWrapper_getCurrentLocale();
char* FrameworkWrapper_getDeviceName();
int32_t FrameworkWrapper_getDisplayDensity();
char* FrameworkWrapper_getExternalStorageDirectory();
int32_t FrameworkWrapper_getMemorySize();
char* FrameworkWrapper_getPackageName();
char* FrameworkWrapper_getRandomUUID();
int32_t FrameworkWrapper_getSDKVersion();
char* FrameworkWrapper_getUniqueInstallationID();
char* FrameworkWrapper_getVendorName();
char* FrameworkWrapper_getVersionNumber();
int32_t FrameworkWrapper_getViewState();
void FrameworkWrapper_httpGetRequest(int32_t callbackObject, int32_t callbackMethod, const char* url);
bool FrameworkWrapper_isVibraSupported();
void FrameworkWrapper_openRateMe(const char* param);
void FrameworkWrapper_openURL(const char* url);
void FrameworkWrapper_removeAllSystemNotifications();
void FrameworkWrapper_requestNotificationPermission();
void FrameworkWrapper_saveToGalleryWithData(int32_t callbackObject, int32_t callbackMethod, const uint8_t* imageData,
                                            int64_t dataSize, const char* galleryName, const char* imageName);
void FrameworkWrapper_saveToGalleryWithFile(int32_t calbackObject, int32_t callbackMethod, const char* imagePath,
                                            const char* galleryName, const char* imageName);
void FrameworkWrapper_setKeepScreenOn(bool enable);
void FrameworkWrapper_share(int32_t callbackObject, int32_t callbackMethod, const char* title, const char* message,
                            const char* imagePath);
void FrameworkWrapper_scheduleSystemNotification(const char* title, const char* message, const char* soundName,
                                                 const char* iconName, bool displayBadge, int32_t delayInSeconds);
void FrameworkWrapper_vibrate(float timeInSeconds);
}
