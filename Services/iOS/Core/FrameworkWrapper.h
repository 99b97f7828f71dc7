#pragma once
// The native device services behind the FrameworkWrapper_ entry points, and the screen,
// thread and store facts native back ends use. Answers that come later (dialog, HTTP,
// gallery, share) go through the message channel to the receiver and callback index the
// caller passed, with an empty module identifier.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HostView;
class OrvexViewControllerBase;

namespace FrameworkWrapper
{
void DisplaySystemDialog(int32_t callbackObject, int32_t callbackMethod, const std::string& title,
                         const std::string& message, const std::string& defaultButtonText,
                         const std::string& cancelButtonText);
std::string FormatTimestampToLocalizedDate(int64_t secondsSinceEpoch);
std::string FormatTimestampToLocalizedDateLong(int64_t secondsSinceEpoch);
// "<first preferred language>_<region>", "en_US" when either is missing.
std::string GetCurrentLocale();
std::string GetDeviceName();
int32_t GetDisplayDensity();
std::string GetExternalStorageDirectory();
// Bytes, saturated at the largest signed 32-bit value; 0 when unknown.
int32_t GetMemorySize();
std::string GetPackageName();
std::string GetRandomUUID();
std::string GetUniqueInstallationID();
std::string GetVersionNumber();
// The link an HTTP GET asks for: one without a scheme gets "https://", never plain http.
std::string CompleteHttpLink(const std::string& url);
// Answers the status (0 on failure) and the body, from the HTTP session's thread.
void HttpGetRequest(int32_t callbackObject, int32_t callbackMethod, const std::string& url);
bool IsVibraSupported();
void OpenRateMe(const std::string& applicationIdentifier);
void OpenURL(const std::string& url);
void RemoveAllSystemNotifications();
void RequestNotificationPermission();
void SaveToGalleryWithData(int32_t callbackObject, int32_t callbackMethod, const uint8_t* imageData, int64_t dataSize);
void SaveToGalleryWithFile(int32_t callbackObject, int32_t callbackMethod, const std::string& imagePath);
// 32 bits per pixel drop every fourth byte first; the picture is saved as JPEG.
void SaveToGalleryWithRawData(int32_t callbackObject, int32_t callbackMethod, const uint8_t* pixels, int32_t width,
                              int32_t height, int32_t bitsPerPixel);
std::vector<uint8_t> RepackRawPixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t& bitsPerPixel);
void SetKeepScreenOn(bool enable);
void Share(int32_t callbackObject, int32_t callbackMethod, const std::string& title, const std::string& message,
           const std::string& imagePath);
void ScheduleSystemNotification(const std::string& message, const std::string& soundName, bool displayBadge,
                                int32_t delayInSeconds);
void Vibrate();

struct ScreenSize
{
    float width = 0.0f;
    float height = 0.0f;
};
// The main screen in points; in a landscape interface the larger side is the width, in
// portrait the size as the screen reports it.
ScreenSize GetScreenSize();
float GetScreenScale();
float GetCanvasScaleFactor();
bool IsRunningOnMainThread();
// "UI Thread" on the main thread, else a description of the current thread.
std::string GetThreadInfo();
// The application window's root view controller as the shell holds it; null before the
// window is set up. Main thread only.
OrvexViewControllerBase* GetViewController();
// Puts the view on top of the root view controller's view; false, with nothing added, when
// there is no root view or no view. Main thread only.
bool AddSubView(const std::shared_ptr<HostView>& view);
// Shows or hides the system status bar. Main thread only.
void ShowStatusBar(bool show);
// The link the rate-me page opens for an application identifier.
std::string MakeRateMeURL(const std::string& applicationIdentifier);
// The store's hosts (settings): the older review page's and the application page's.
void SetStoreHosts(const std::string& reviewHost, const std::string& applicationHost);
} // namespace FrameworkWrapper
