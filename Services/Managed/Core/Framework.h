#pragma once
// The device and platform services that need no module: system dialogs, dates, locale and
// device facts, a web GET, links, notifications, the photo album, sharing, the screen's idle
// timer, vibration and the info text. Answers that come later reach their completions in a
// drain of the native message queue, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Services/Managed/Core/ServicePlatform.h"

namespace OrvexEngine
{
class Texture2D;
}

namespace kvutil
{
class Locale;

class Framework
{
public:
    typedef std::function<void()> Action;
    typedef std::function<void(int32_t statusCode, const std::optional<std::vector<uint8_t>>& body)> HttpCompletion;
    typedef std::function<void(bool success, const std::string& assetLink)> GalleryCompletion;
    // Encodes a texture as JPEG (quality 1 to 100, or 0 for the encoder's default); empty
    // when it cannot.
    typedef std::function<std::vector<uint8_t>(const OrvexEngine::Texture2D& texture, int quality)> TextureEncoder;

    static void Startup();
    static bool IsStarted();
    static Platform GetPlatform() { return Platform::IOS; }

    static void DisplaySystemDialog(const std::string& title, const std::string& message);
    static void DisplaySystemDialog(const std::string& title, const std::string& message,
                                    const std::string& buttonText, Action buttonAction);
    static void DisplaySystemDialog(const std::string& title, const std::string& message,
                                    const std::string& defaultButtonText, Action defaultButtonAction,
                                    const std::string& cancelButtonText, Action cancelButtonAction);

    // Seconds since 1970 in universal time, cut toward zero.
    static std::optional<std::string> FormatTimestampToLocalizedDate(double pointInTimeUtc);
    static std::optional<std::string> FormatTimestampToLocalizedDateLong(double pointInTimeUtc);
    static int64_t TimestampSeconds(double pointInTimeUtc);

    static std::shared_ptr<Locale> GetCurrentLocale();
    // The locale of a native locale text (see Locale::FromText).
    static std::shared_ptr<Locale> LocaleFromText(const std::optional<std::string>& text);
    static std::optional<std::string> GetDeviceName();
    static int32_t GetDisplayDensity();
    static std::optional<std::string> GetExternalStorageDirectory();
    static int64_t GetMemorySize();
    static std::optional<std::string> GetPackageName();
    static std::optional<std::string> GetRandomUUID();
    static int32_t GetSDKVersion();
    static std::optional<std::string> GetUniqueInstallationID();
    static std::optional<std::string> GetVendorName();
    static std::optional<std::string> GetVersionNumber();
    static ViewState GetViewState();

    static void HttpGetRequest(const std::string& url, HttpCompletion completionCallback);
    static bool IsVibraSupported();
    static void OpenRateMe(const std::string& param);
    static void OpenURL(const std::string& url);
    static void RemoveAllNotifications();
    static void RequestNotificationPermission();
    // A null or destroyed texture, or one that cannot be encoded, answers (false, "") a drain
    // later without a native call.
    static void SaveToGallery(const Ref<OrvexEngine::Texture2D>& texture, const std::string& galleryName,
                              const std::string& fileName, GalleryCompletion callback);
    static void SaveToGalleryFromFile(const std::string& inputFilePath, const std::string& galleryName,
                                      const std::string& outputFileName, GalleryCompletion callback);
    static void Share(const std::string& title, const std::string& message, const std::string& imagePath);
    // The picture goes through a temporary file, deleted when the sheet closes; a texture
    // that cannot be encoded shares nothing.
    static void Share(const std::string& title, const std::string& message,
                      const Ref<OrvexEngine::Texture2D>& texture);
    static void SetKeepScreenOn(bool enable);
    static void ScheduleNotification(const std::string& title, const std::string& message, int32_t delayInSeconds);
    static void ScheduleNotification(const std::string& title, const std::string& message,
                                     const std::string& soundName, const std::string& iconName, bool displayBadge,
                                     int32_t delayInSeconds);
    static void Vibrate(float timeInSeconds);
    static std::string GetDefaultInfoText(const std::optional<std::string>& customText);

    // ".jpg" appended unless the name ends ".jpg" or ".jpeg" in any letter case.
    static std::string GalleryFileName(const std::string& fileName);
    // The engine's JPEG coder serves unless another encoder is set; null restores it.
    static void SetTextureEncoder(TextureEncoder encoder);
    // The folder of temporary share pictures.
    static std::string GetSharedPictureFolder();
};
} // namespace kvutil
