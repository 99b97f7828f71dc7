#include "Services/Managed/Core/Framework.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <random>
#include <system_error>
#include "Platform/Posix/DurableFile.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Texture2D.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/LambdaReceiver.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Core/NativeEntryPoints.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/NativeStrings.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/TextureJPEGEncoding.h"
#include "Services/Managed/Core/Utility.h"

namespace kvutil
{
namespace
{
bool gStarted = false;

Framework::TextureEncoder& Encoder()
{
    static Framework::TextureEncoder encoder = &kvinternal::EncodeTextureAsJPEG;
    return encoder;
}

// Empty, with the reason logged, when the texture cannot be encoded.
std::vector<uint8_t> EncodeTexture(const OrvexEngine::Texture2D& texture, int quality, const char* operation)
{
    std::vector<uint8_t> bytes = Encoder()(texture, quality);
    if (bytes.empty())
        OrvexEngine::Debug::LogError(ScriptValue(
            ScriptString(std::string("Framework.") + operation + ": the texture could not be encoded as JPEG")));
    return bytes;
}

const char* Text(const std::string& text)
{
    return text.c_str();
}

// The first argument as a decimal number; a missing one or other text raises, as the
// class library's parse does.
int32_t FirstArgumentAsInteger(const kvinternal::MessageArguments& arguments)
{
    if (!arguments)
        throw NullReferenceException("Object reference not set to an instance of an object");
    const std::string* first = kvinternal::ArgumentAt(arguments, 0);
    if (first == nullptr)
    {
        if (arguments->empty())
            throw IndexOutOfRangeException("Index was outside the bounds of the array.");
        throw ArgumentNullException("String reference not set to an instance of a String.");
    }
    int32_t value = 0;
    if (!Utility::TryParseInt32(*first, value))
        throw FormatException("Input string was not in a correct format.");
    return value;
}

struct Answer
{
    int32_t receiver = 0;
    int32_t handler = 0;
};

Answer AskForAnswer(kvinternal::LambdaHandler handler)
{
    Answer answer;
    answer.receiver = kvinternal::LambdaReceiver::Instance().GetReceiverId();
    answer.handler = kvinternal::LambdaReceiver::CreateReceiver(std::move(handler), true);
    return answer;
}

std::string RandomPictureName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kLetters)) - 2);
    std::string name;
    for (int i = 0; i < 12; ++i)
        name += i == 8 ? '.' : kLetters[pick(device)];
    return name;
}
} // namespace

void Framework::Startup()
{
    gStarted = true;
}

bool Framework::IsStarted()
{
    return gStarted;
}

void Framework::DisplaySystemDialog(const std::string& title, const std::string& message)
{
    DisplaySystemDialog(title, message, kvutil::Language::Get("T_INFO_OK"), nullptr, std::string(), nullptr);
}

void Framework::DisplaySystemDialog(const std::string& title, const std::string& message,
                                    const std::string& buttonText, Action buttonAction)
{
    DisplaySystemDialog(title, message, buttonText, std::move(buttonAction), std::string(), nullptr);
}

void Framework::DisplaySystemDialog(const std::string& title, const std::string& message,
                                    const std::string& defaultButtonText, Action defaultButtonAction,
                                    const std::string& cancelButtonText, Action cancelButtonAction)
{
    Answer answer;
    if (defaultButtonAction || cancelButtonAction)
        answer = AskForAnswer([defaultButtonAction, cancelButtonAction](const kvinternal::MessageArguments& arguments,
                                                                        const kvinternal::MessageData&) {
            const int32_t button = FirstArgumentAsInteger(arguments);
            if (button == 1 && defaultButtonAction)
                defaultButtonAction();
            else if (button == 0 && cancelButtonAction)
                cancelButtonAction();
        });
    FrameworkWrapper_displaySystemDialog(answer.receiver, answer.handler, Text(title), Text(message),
                                         Text(defaultButtonText), Text(cancelButtonText));
}

int64_t Framework::TimestampSeconds(double pointInTimeUtc)
{
    return static_cast<int64_t>(pointInTimeUtc);
}

std::optional<std::string> Framework::FormatTimestampToLocalizedDate(double pointInTimeUtc)
{
    return kvinternal::TakeNativeString(FrameworkWrapper_formatTimestampToLocalizedDate(TimestampSeconds(pointInTimeUtc)));
}

std::optional<std::string> Framework::FormatTimestampToLocalizedDateLong(double pointInTimeUtc)
{
    return kvinternal::TakeNativeString(
        FrameworkWrapper_formatTimestampToLocalizedDateLong(TimestampSeconds(pointInTimeUtc)));
}

std::shared_ptr<Locale> Framework::LocaleFromText(const std::optional<std::string>& text)
{
    return Locale::FromText(text);
}

std::shared_ptr<Locale> Framework::GetCurrentLocale()
{
    return LocaleFromText(kvinternal::TakeNativeString(FrameworkWrapper_getCurrentLocale()));
}

std::optional<std::string> Framework::GetDeviceName()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getDeviceName());
}

int32_t Framework::GetDisplayDensity()
{
    return FrameworkWrapper_getDisplayDensity();
}

std::optional<std::string> Framework::GetExternalStorageDirectory()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getExternalStorageDirectory());
}

int64_t Framework::GetMemorySize()
{
    return static_cast<int64_t>(FrameworkWrapper_getMemorySize());
}

std::optional<std::string> Framework::GetPackageName()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getPackageName());
}

std::optional<std::string> Framework::GetRandomUUID()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getRandomUUID());
}

int32_t Framework::GetSDKVersion()
{
    return FrameworkWrapper_getSDKVersion();
}

std::optional<std::string> Framework::GetUniqueInstallationID()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getUniqueInstallationID());
}

std::optional<std::string> Framework::GetVendorName()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getVendorName());
}

std::optional<std::string> Framework::GetVersionNumber()
{
    return kvinternal::TakeNativeString(FrameworkWrapper_getVersionNumber());
}

ViewState Framework::GetViewState()
{
    return static_cast<ViewState>(FrameworkWrapper_getViewState());
}

void Framework::HttpGetRequest(const std::string& url, HttpCompletion completionCallback)
{
    Answer answer;
    if (completionCallback)
        answer = AskForAnswer([completionCallback](const kvinternal::MessageArguments& arguments,
                                                   const kvinternal::MessageData& data) {
            completionCallback(FirstArgumentAsInteger(arguments), data);
        });
    FrameworkWrapper_httpGetRequest(answer.receiver, answer.handler, Text(url));
}

bool Framework::IsVibraSupported()
{
    return FrameworkWrapper_isVibraSupported();
}

void Framework::OpenRateMe(const std::string& param)
{
    FrameworkWrapper_openRateMe(Text(param));
}

void Framework::OpenURL(const std::string& url)
{
    FrameworkWrapper_openURL(Text(url));
}

void Framework::RemoveAllNotifications()
{
    FrameworkWrapper_removeAllSystemNotifications();
}

void Framework::RequestNotificationPermission()
{
    FrameworkWrapper_requestNotificationPermission();
}

std::string Framework::GalleryFileName(const std::string& fileName)
{
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto endsWith = [&lower](const std::string& ending) {
        return lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
    };
    return endsWith(".jpg") || endsWith(".jpeg") ? fileName : fileName + ".jpg";
}

namespace
{
kvinternal::LambdaHandler GalleryHandler(Framework::GalleryCompletion callback)
{
    return [callback](const kvinternal::MessageArguments& arguments, const kvinternal::MessageData&) {
        if (!arguments)
            throw NullReferenceException("Object reference not set to an instance of an object");
        if (arguments->size() < 2)
            throw IndexOutOfRangeException("Index was outside the bounds of the array.");
        const std::string* success = kvinternal::ArgumentAt(arguments, 0);
        const std::string* link = kvinternal::ArgumentAt(arguments, 1);
        callback(success != nullptr && *success == "1", link != nullptr ? *link : std::string());
    };
}
} // namespace

void Framework::SaveToGallery(const Ref<OrvexEngine::Texture2D>& texture, const std::string& galleryName,
                              const std::string& fileName, GalleryCompletion callback)
{
    Answer answer;
    if (callback)
        answer = AskForAnswer(GalleryHandler(callback));
    // Nothing to save answers as a failed save would, one drain later, without a native call.
    const auto answerFailure = [&answer, &callback] {
        if (callback)
            kvinternal::NativeMessageHandler::FireNativeCallback(answer.receiver, answer.handler, std::string(),
                                                                 kvinternal::MakeArguments({"0", ""}));
    };
    if (!texture)
        return answerFailure();
    const std::string name = GalleryFileName(fileName);
    const std::vector<uint8_t> bytes = EncodeTexture(*texture, 0, "SaveToGallery");
    if (bytes.empty())
        return answerFailure();
    FrameworkWrapper_saveToGalleryWithData(answer.receiver, answer.handler, bytes.data(),
                                           static_cast<int64_t>(bytes.size()), Text(galleryName), Text(name));
}

void Framework::SaveToGalleryFromFile(const std::string& inputFilePath, const std::string& galleryName,
                                      const std::string& outputFileName, GalleryCompletion callback)
{
    Answer answer;
    if (callback)
        answer = AskForAnswer(GalleryHandler(callback));
    FrameworkWrapper_saveToGalleryWithFile(answer.receiver, answer.handler, Text(inputFilePath), Text(galleryName),
                                           Text(outputFileName));
}

void Framework::Share(const std::string& title, const std::string& message, const std::string& imagePath)
{
    FrameworkWrapper_share(0, 0, Text(title), Text(message), Text(imagePath));
}

std::string Framework::GetSharedPictureFolder()
{
    return std::string(OrvexEngine::Application::get_persistentDataPath().View()) + "/kvutil_shared/";
}

void Framework::Share(const std::string& title, const std::string& message, const Ref<OrvexEngine::Texture2D>& texture)
{
    if (!texture)
        return;
    const std::vector<uint8_t> bytes = EncodeTexture(*texture, 100, "Share");
    if (bytes.empty())
        return;
    const std::string folder = GetSharedPictureFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string path;
    do
        path = folder + "Framework-" + RandomPictureName() + ".jpg";
    while (std::filesystem::exists(path, error));
    // Whole or not at all: the share sheet never reads a half-written picture.
    if (!WriteFileDurably(path, bytes.data(), bytes.size()))
        throw IOException(ScriptString("Could not write " + path));
    Answer answer = AskForAnswer([path](const kvinternal::MessageArguments&, const kvinternal::MessageData&) {
        std::error_code removeError;
        std::filesystem::remove(path, removeError);
    });
    FrameworkWrapper_share(answer.receiver, answer.handler, Text(title), Text(message), Text(path));
}

void Framework::SetKeepScreenOn(bool enable)
{
    FrameworkWrapper_setKeepScreenOn(enable);
}

void Framework::ScheduleNotification(const std::string& title, const std::string& message, int32_t delayInSeconds)
{
    ScheduleNotification(title, message, std::string(), std::string(), false, delayInSeconds);
}

void Framework::ScheduleNotification(const std::string& title, const std::string& message,
                                     const std::string& soundName, const std::string& iconName, bool displayBadge,
                                     int32_t delayInSeconds)
{
    FrameworkWrapper_scheduleSystemNotification(Text(title), Text(message), Text(soundName), Text(iconName),
                                                displayBadge, delayInSeconds);
}

void Framework::Vibrate(float timeInSeconds)
{
    FrameworkWrapper_vibrate(timeInSeconds);
}

std::string Framework::GetDefaultInfoText(const std::optional<std::string>& customText)
{
    std::string text;
    for (const char* key : {"T_INFO_COPYRIGHT", "T_INFO_VENDOR", "T_APPNAME", "T_INFO_SUPPORT_EMAIL"})
        text += Language::Get(key) + "\n";
    text += "v." + GetVersionNumber().value_or(std::string()) + "\n\n";
    if (customText && !customText->empty())
        text += *customText + "\n\n";
    std::vector<std::string> keys;
    for (const PluginDescriptor& plugin : PluginRegistry::GetRegisteredPlugins())
        if (!plugin.DisclaimerMacro.empty() &&
            std::find(keys.begin(), keys.end(), plugin.DisclaimerMacro) == keys.end())
            keys.push_back(plugin.DisclaimerMacro);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        if (i > 0)
            text += "\n\n";
        text += Language::Get(keys[i]);
    }
    return text;
}

void Framework::SetTextureEncoder(TextureEncoder encoder)
{
    Encoder() = encoder ? std::move(encoder) : TextureEncoder(&kvinternal::EncodeTextureAsJPEG);
}
} // namespace kvutil
