#include "Runtime/iOS/HardwareStatistics.h"
#include <cstdlib>
#include "Platform/Http/HttpURL.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Serialize/WWW.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Runtime/iOS/PlayerPrefs.h"
#include "ScriptAPI/WWWTranscoder.h"

namespace
{
const char kStatsDoneKey[] = "StatsDone";
const char kEngineVersion[] = "5.1.0p1";
// The runtime platform code of the phone player.
const int kPlatformCode = 8;

std::string Md5Hex(const std::string& text)
{
    uint8_t digest[16];
    ComputeMD5(text.data(), text.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest)
    {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

bool EndpointIsAllowed(const HardwareStatisticsSettings& settings)
{
    HttpURL url;
    if (settings.endpoint.empty() || !url.Parse(settings.endpoint))
        return false;
    return url.GetScheme() == "https" || (settings.allowPlainHttp && url.GetScheme() == "http");
}
} // namespace

const char* const kHardwareStatisticsURLVariable = "ORVEX_HARDWARE_STATISTICS_URL";

HardwareStatisticsSettings HardwareStatisticsSettingsFromEnvironment()
{
    HardwareStatisticsSettings settings;
    const char* url = std::getenv(kHardwareStatisticsURLVariable);
    if (url != nullptr && *url != '\0')
    {
        settings.enabled = true;
        settings.endpoint = url;
    }
    return settings;
}

HardwareStatisticsSettings& GetHardwareStatisticsSettings()
{
    static HardwareStatisticsSettings settings = HardwareStatisticsSettingsFromEnvironment();
    return settings;
}

std::string UrlEncodeFormValue(const std::string& text)
{
    // Narrower than the scripting API's form set: "$,{}|^[]`" stay as they are.
    static constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+";
    return OrvexEngine::WWWTranscoder::Encode(text, '%', '+', kEscaped, false);
}

std::string GraphicsVersionWithoutDriver(const std::string& version, const std::string& driver)
{
    if (driver.empty())
        return version;
    const size_t found = version.find(driver);
    if (found == std::string::npos || found < 2)
        return version;
    std::string trimmed = version;
    trimmed.erase(found - 1, driver.size() + 1);
    return trimmed;
}

uint32_t HardwareStatisticsFlags(const HardwareStatisticsInputs& inputs)
{
    uint32_t flags = 0;
    if (inputs.hasBuildSettings)
    {
        flags |= inputs.buildFlag2 ? 2u : 1u;
        if (!inputs.buildFlag7)
            flags |= 8u;
    }
    flags |= 64u | 2048u | (1u << 30);
    if (inputs.nativeDepthTexture)
        flags |= 1u << 24;
    if (inputs.nativeShadowMap)
        flags |= 1u << 25;
    return flags;
}

std::string BuildHardwareStatisticsBody(const HardwareStatisticsInputs& inputs, const std::string& salt)
{
    const std::string gfxVersion = GraphicsVersionWithoutDriver(inputs.gfxVersion, inputs.gfxDriver);
    const std::string digest = Md5Hex(salt + inputs.deviceIdentifier + inputs.operatingSystem + inputs.processor +
                                      inputs.gfxRenderer + inputs.gfxVendor + gfxVersion);
    const std::string screen = std::to_string(inputs.screenWidth) + " x " + std::to_string(inputs.screenHeight);

    std::string body;
    body += "os=" + UrlEncodeFormValue(inputs.operatingSystem);
    body += "&cpu=" + UrlEncodeFormValue(inputs.processor);
    body += "&gfxname=" + UrlEncodeFormValue(inputs.gfxRenderer);
    body += "&gfxvendor=" + UrlEncodeFormValue(inputs.gfxVendor);
    body += "&gfxversion=" + UrlEncodeFormValue(gfxVersion);
    body += "&gfxdriver=" + UrlEncodeFormValue(inputs.gfxDriver);
    body += "&cpucount=" + std::to_string(inputs.processorCount);
    body += "&ram=" + std::to_string(inputs.memoryMB);
    body += "&vram=" + std::to_string(int(inputs.videoMemoryMB));
    body += "&screen=" + UrlEncodeFormValue(screen);
    body += "&platform=" + std::to_string(kPlatformCode);
    body += "&flags=" + std::to_string(int32_t(HardwareStatisticsFlags(inputs)));
    body += "&hash=" + digest;
    body += "&appId=" + UrlEncodeFormValue(inputs.bundleIdentifier);
    // The service needs only to tell devices apart: the identifier goes salted and digested.
    body += "&uuid=" + Md5Hex(salt + inputs.deviceIdentifier);
    body += "&model=" + inputs.deviceModel;
    body += std::string("&orvex=") + kEngineVersion;
    body += "&build=" + inputs.buildVersion;
    return body;
}

HardwareStatisticsInputs GatherHardwareStatisticsInputs()
{
    HardwareStatisticsInputs inputs;
    inputs.interactive = IsInteractiveSession();
    if (const PlayerSettings* player = GetPlayerSettingsPtr())
    {
        inputs.submitAnalytics = player->GetSubmitAnalytics();
        inputs.bundleIdentifier = player->GetBundleIdentifier();
    }
    inputs.operatingSystem = GetOperatingSystemDescription();
    inputs.processor = GetProcessorArchitectureName();
    const GraphicsCaps& caps = GetGraphicsCaps();
    inputs.gfxRenderer = caps.rendererString;
    inputs.gfxVendor = caps.vendorString;
    inputs.gfxVersion = caps.versionString;
    inputs.gfxDriver = caps.driverString;
    inputs.videoMemoryMB = caps.videoMemoryMB;
    inputs.nativeDepthTexture = caps.hasNativeDepthTexture;
    inputs.nativeShadowMap = caps.hasNativeShadowMap;
    inputs.processorCount = QueryProcessorCount();
    inputs.memoryMB = GetPhysicalMemoryMB();
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        inputs.screenWidth = unsigned(screen->GetWidth());
        inputs.screenHeight = unsigned(screen->GetHeight());
    }
    if (const BuildSettings* build = GetBuildSettingsPtr())
    {
        inputs.hasBuildSettings = true;
        inputs.buildFlag2 = build->GetFlag(2);
        inputs.buildFlag7 = build->GetFlag(7);
        inputs.buildVersion = build->GetVersion();
    }
    const char* identifier = GetDeviceUniqueIdentifier();
    inputs.deviceIdentifier = identifier != nullptr ? identifier : "";
    const char* model = GetDeviceModel();
    inputs.deviceModel = model != nullptr ? model : "";
    return inputs;
}

bool SendHardwareStatisticsReport(const HardwareStatisticsInputs& inputs, const HardwareStatisticsSettings& settings,
                                  WWW** handle)
{
    if (!settings.enabled || !EndpointIsAllowed(settings))
        return false;
    if (!inputs.interactive || !inputs.submitAnalytics)
        return false;
    if (PlayerPrefs::GetString(kStatsDoneKey, "") == "yes")
        return false;
    // Marked before anything is sent: one report per installation, even when it fails.
    PlayerPrefs::SetString(kStatsDoneKey, "yes");

    const std::string body = BuildHardwareStatisticsBody(inputs, settings.salt);
    WWWHeaders headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    WWW* request = WWW::Create(settings.endpoint.c_str(), body.data(), int(body.size()), headers);
    if (request == nullptr)
        return false;
    *handle = request;
    return true;
}

void SendHardwareStatistics(WWW** handle)
{
    const HardwareStatisticsSettings& settings = GetHardwareStatisticsSettings();
    // Gathering reads the device identifier (a file): not before the report may go at all.
    if (!settings.enabled || !EndpointIsAllowed(settings))
        return;
    SendHardwareStatisticsReport(GatherHardwareStatisticsInputs(), settings, handle);
}
