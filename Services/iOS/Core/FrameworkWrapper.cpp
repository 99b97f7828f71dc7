#include "Services/iOS/Core/FrameworkWrapper.h"
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sys/syscall.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <uuid/uuid.h>
#include <sstream>
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostLocale.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/HostMemoryStatistics.h"
#include "Platform/Host/HostPhotoAlbum.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostStatusBar.h"
#include "Platform/Host/InfoDictionary.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/SystemVersion.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Posix/AppFolders.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/OrvexViewController.h"
#include "Classes/UI/OrvexViewHandling.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Services/iOS/Core/HttpGetSession.h"
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "Services/iOS/Core/PictureFiles.h"

namespace FrameworkWrapper
{
namespace
{
struct StoreHosts
{
    std::string review = "store.localhost";
    std::string application = "store.localhost";
};

StoreHosts& Hosts()
{
    static StoreHosts hosts;
    return hosts;
}

std::string FormatTime(int64_t secondsSinceEpoch, const char* format)
{
    const time_t seconds = static_cast<time_t>(secondsSinceEpoch);
    struct tm local = {};
    if (localtime_r(&seconds, &local) == nullptr)
        return std::string();
    char text[128];
    const size_t length = std::strftime(text, sizeof(text), format, &local);
    return std::string(text, length);
}

// Answers a gallery save to the caller.
void AnswerGallery(int32_t callbackObject, int32_t callbackMethod, const HostPhotoAlbumResult& result)
{
    if (callbackObject == 0)
        return;
    if (!result.success)
        SystemLog("Error saving image to gallery: %s", result.error.c_str());
    NativeMessageHandler::FireNativeCallback(callbackObject, callbackMethod, std::string(),
                                             {result.success ? "1" : "0",
                                              result.assetLink.empty() ? "(null)" : result.assetLink});
}

// The screen the application loop installed; outside the loop, the device's facts.
ScreenSize MainScreenSize()
{
    if (const HostScreen* screen = GetMainHostScreen())
        return ScreenSize{screen->GetWidth(), screen->GetHeight()};
    const HostDevice& device = GetHostDevice();
    return ScreenSize{device.screenWidth, device.screenHeight};
}

float MainScreenScale()
{
    const HostScreen* screen = GetMainHostScreen();
    return screen != nullptr ? screen->GetScale() : GetHostDevice().screenScale;
}

void SavePicture(int32_t callbackObject, int32_t callbackMethod, const std::vector<uint8_t>& encoded)
{
    const char* extension = PictureFileExtension(encoded);
    if (extension == nullptr || !CanDecodePicture(encoded))
        return;
    SaveToHostPhotoAlbum(encoded, extension, [callbackObject, callbackMethod](const HostPhotoAlbumResult& result) {
        AnswerGallery(callbackObject, callbackMethod, result);
    });
}
} // namespace

void DisplaySystemDialog(int32_t callbackObject, int32_t callbackMethod, const std::string& title,
                         const std::string& message, const std::string& defaultButtonText,
                         const std::string& cancelButtonText)
{
    PostToHostMainQueue([=] {
        const bool hasDefault = !defaultButtonText.empty();
        const bool hasCancel = !cancelButtonText.empty();
        if (!hasDefault && !hasCancel)
            return;
        HostAlert alert;
        alert.title = title;
        alert.message = message;
        if (hasCancel)
            alert.buttons.push_back(cancelButtonText);
        if (hasDefault)
            alert.buttons.push_back(defaultButtonText);
        // The delegate: with both buttons the index is the answer, else the one button's.
        if (callbackObject != 0)
            alert.onButton = [=](int index) {
                const char* answer = hasDefault && hasCancel ? (index == 0 ? "0" : "1") : (hasDefault ? "1" : "0");
                NativeMessageHandler::FireNativeCallback(callbackObject, callbackMethod, std::string(), {answer});
            };
        SystemLog("Delegate: %p", callbackObject != 0 ? static_cast<const void*>(&alert) : nullptr);
        ShowHostAlert(std::move(alert));
    });
}

std::string FormatTimestampToLocalizedDate(int64_t secondsSinceEpoch)
{
    return FormatTime(secondsSinceEpoch, "%x");
}

std::string FormatTimestampToLocalizedDateLong(int64_t secondsSinceEpoch)
{
    return FormatTime(secondsSinceEpoch, "%B %e, %Y, %X");
}

std::string GetCurrentLocale()
{
    const std::vector<std::string> languages = GetHostPreferredLanguages();
    const std::string region = GetHostRegionCode();
    if (languages.empty() || languages.front().empty() || region.empty())
        return "en_US";
    return languages.front() + "_" + region;
}

std::string GetDeviceName()
{
    const char* model = GetDeviceModel();
    return model != nullptr && *model != '\0' ? std::string(model) : std::string("unknown");
}

int32_t GetDisplayDensity()
{
    const HostDevice& device = GetHostDevice();
    const float reported = MainScreenScale();
    const float scale = reported > 0.0f ? reported : 1.0f;
    int perInch = 163;
    if (device.answersIdiom && device.idiom == kHostIdiomTablet)
        perInch = 132;
    else if (device.answersIdiom && device.idiom != kHostIdiomPhone)
        perInch = 160;
    return static_cast<int32_t>(scale * perInch);
}

std::string GetExternalStorageDirectory()
{
    const char* documents = GetDocumentsPath();
    return documents != nullptr ? std::string(documents) : std::string();
}

int32_t GetMemorySize()
{
    HostMemoryStatistics statistics;
    if (!ReadHostMemoryStatistics(statistics))
        return 0;
    // Counted wide and saturated: the 32-bit product wrapped on large memories.
    const unsigned __int128 pages = static_cast<unsigned __int128>(statistics.freeCount) + statistics.activeCount +
                                    statistics.inactiveCount + statistics.wireCount;
    const unsigned __int128 bytes = pages * statistics.pageSize;
    const unsigned __int128 maximum = static_cast<unsigned __int128>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(bytes > maximum ? maximum : bytes);
}

std::string GetPackageName()
{
    std::string identifier;
    GetMainBundleInfo().GetString("CFBundleIdentifier", identifier);
    return identifier;
}

std::string GetRandomUUID()
{
    uuid_t fresh;
    uuid_generate_random(fresh);
    char text[37];
    uuid_unparse_upper(fresh, text);
    return text;
}

std::string GetUniqueInstallationID()
{
    UserDefaults& defaults = GetStandardUserDefaults();
    std::string identifier;
    if (defaults.GetString("userIdentifier", &identifier))
        return identifier;
    identifier = GetRandomUUID();
    defaults.SetString("userIdentifier", identifier);
    std::string error;
    if (!defaults.Synchronize(&error))
        SystemLog("FrameworkWrapper: the installation id could not be stored: %s", error.c_str());
    return identifier;
}

std::string GetVersionNumber()
{
    std::string version;
    GetMainBundleInfo().GetString("CFBundleVersion", version);
    return version;
}

std::string CompleteHttpLink(const std::string& url)
{
    return url.find("://") == std::string::npos ? "https://" + url : url;
}

void HttpGetRequest(int32_t callbackObject, int32_t callbackMethod, const std::string& url)
{
    StartHttpGet(CompleteHttpLink(url),
                 [callbackObject, callbackMethod](int status, const std::vector<uint8_t>* body) {
                     const std::vector<std::string> arguments{std::to_string(status)};
                     NativeMessageHandler::FireNativeCallback(callbackObject, callbackMethod, std::string(),
                                                              &arguments, body);
                 });
}

bool IsVibraSupported()
{
    return GetDeviceName().rfind("iPhone", 0) == 0;
}

std::string MakeRateMeURL(const std::string& applicationIdentifier)
{
    if (!IsSystemVersionAtLeast(GetHostSystemVersion(), "7.0"))
        return "itms-apps://" + Hosts().review +
               "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=" + applicationIdentifier;
    const std::vector<std::string> languages = GetHostPreferredLanguages();
    const std::string language = languages.empty() ? std::string("en") : languages.front();
    return "itms-apps://" + Hosts().application + "/" + language + "/app/id" + applicationIdentifier;
}

void SetStoreHosts(const std::string& reviewHost, const std::string& applicationHost)
{
    Hosts() = StoreHosts{reviewHost, applicationHost};
}

void OpenRateMe(const std::string& applicationIdentifier)
{
    HostOpenURL(MakeRateMeURL(applicationIdentifier));
}

void OpenURL(const std::string& url)
{
    HostOpenURL(url);
}

void RemoveAllSystemNotifications()
{
    CancelAllHostLocalNotifications();
    if (GetHostNotificationSettings().badge)
        SetHostApplicationBadgeNumber(0);
}

void RequestNotificationPermission()
{
    RequestHostNotificationPermission();
}

void SaveToGalleryWithData(int32_t callbackObject, int32_t callbackMethod, const uint8_t* imageData, int64_t dataSize)
{
    if (imageData == nullptr || dataSize <= 0)
        return;
    // The bytes live only for the call: copied before anything else.
    SavePicture(callbackObject, callbackMethod,
                std::vector<uint8_t>(imageData, imageData + static_cast<size_t>(dataSize)));
}

void SaveToGalleryWithFile(int32_t callbackObject, int32_t callbackMethod, const std::string& imagePath)
{
    std::ifstream file(imagePath, std::ios::binary);
    if (!file)
        return;
    SavePicture(callbackObject, callbackMethod,
                std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

std::vector<uint8_t> RepackRawPixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t& bitsPerPixel)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return {};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (bitsPerPixel == 32)
    {
        std::vector<uint8_t> packed(count * 3);
        for (size_t i = 0; i < count; ++i)
            std::memcpy(&packed[i * 3], pixels + i * 4, 3);
        bitsPerPixel = 24;
        return packed;
    }
    return std::vector<uint8_t>(pixels, pixels + count * static_cast<size_t>(bitsPerPixel > 0 ? bitsPerPixel / 8 : 0));
}

void SaveToGalleryWithRawData(int32_t callbackObject, int32_t callbackMethod, const uint8_t* pixels, int32_t width,
                              int32_t height, int32_t bitsPerPixel)
{
    std::vector<uint8_t> packed = RepackRawPixels(pixels, width, height, bitsPerPixel);
    if (packed.empty() || bitsPerPixel != 24)
        return;
    std::vector<uint8_t> encoded;
    if (!EncodeRGBPictureAsJPEG(packed.data(), width, height, 100, encoded))
        return;
    SavePicture(callbackObject, callbackMethod, encoded);
}

void SetKeepScreenOn(bool enable)
{
    SetHostIdleTimerDisabled(enable);
}

void Share(int32_t callbackObject, int32_t callbackMethod, const std::string& title, const std::string& message,
           const std::string& imagePath)
{
    HostShareSheet sheet;
    sheet.subject = title;
    sheet.body = message;
    sheet.hasBody = !message.empty();
    if (!imagePath.empty() && IsPictureFile(imagePath))
        sheet.imagePath = imagePath;
    sheet.popover = GetHostDevice().idiom == kHostIdiomTablet;
    sheet.completion = [callbackObject, callbackMethod](bool) {
        NativeMessageHandler::FireNativeCallback(callbackObject, callbackMethod, std::string());
    };
    PresentHostShareSheet(std::move(sheet));
}

void ScheduleSystemNotification(const std::string& message, const std::string& soundName, bool displayBadge,
                                int32_t delayInSeconds)
{
    const HostNotificationSettings allowed = GetHostNotificationSettings();
    HostLocalNotification notification;
    if (allowed.alert)
        notification.alertBody = message;
    if (allowed.sound && !soundName.empty())
        notification.soundName = soundName.find('.') == std::string::npos ? soundName + ".aiff" : soundName;
    if (displayBadge && allowed.badge)
    {
        int badge = GetHostApplicationBadgeNumber();
        for (const HostLocalNotification& scheduled : GetScheduledHostLocalNotifications())
            if (scheduled.badgeNumber > 0)
                ++badge;
        notification.badgeNumber = badge + 1;
    }
    notification.fireTime = GetHostTimerClockNow() + delayInSeconds;
    ScheduleHostLocalNotification(notification);
}

void Vibrate()
{
    HostVibrate();
}

ScreenSize GetScreenSize()
{
    ScreenSize size = MainScreenSize();
    const int orientation = GetHostStatusBar().orientation;
    const bool landscape =
        orientation == kInterfaceOrientationLandscapeLeft || orientation == kInterfaceOrientationLandscapeRight;
    // The system may report the portrait size while the interface is in landscape.
    if (landscape && size.height > size.width)
        std::swap(size.width, size.height);
    return size;
}

float GetScreenScale()
{
    return MainScreenScale();
}

OrvexViewControllerBase* GetViewController()
{
    const OrvexViewHandling* handling = GetOrvexViewHandling();
    return handling != nullptr ? handling->GetRootController() : nullptr;
}

bool AddSubView(const std::shared_ptr<HostView>& view)
{
    OrvexViewControllerBase* controller = GetViewController();
    if (view == nullptr || controller == nullptr || controller->GetView() == nullptr)
        return false;
    controller->GetView()->AddSubview(view);
    return true;
}

void ShowStatusBar(bool show)
{
    GetHostStatusBar().hidden = !show;
}

float GetCanvasScaleFactor()
{
    return 1.0f;
}

bool IsRunningOnMainThread()
{
    return static_cast<pid_t>(syscall(SYS_gettid)) == getpid();
}

std::string GetThreadInfo()
{
    if (IsRunningOnMainThread())
        return "UI Thread";
    std::ostringstream text;
    text << "Thread " << static_cast<long>(syscall(SYS_gettid));
    return text.str();
}
} // namespace FrameworkWrapper
