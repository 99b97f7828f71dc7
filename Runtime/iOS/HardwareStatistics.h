#pragma once
// The hardware statistics report: once per installation, a form-encoded description of the
// device and its graphics hardware posted to the hardware-statistics service. Nothing is
// sent unless the report is enabled and its service is configured; the answer is not read.
#include <cstdint>
#include <string>

class WWW;

// Where and how the report goes. The service must be https unless plain http is allowed
// (loopback tests). The salt is known to the service and comes first in the digest.
struct HardwareStatisticsSettings
{
    bool enabled = false;
    // The service's "/HWStats.cgi" resource; empty: not configured.
    std::string endpoint;
    bool allowPlainHttp = false;
    std::string salt = "fj3Qmz81LpXoV2cW7rTy0HbNeK4s";
};
// The environment variable that holds the service's address; set and not empty, it enables
// the report (https only).
extern const char* const kHardwareStatisticsURLVariable;
HardwareStatisticsSettings HardwareStatisticsSettingsFromEnvironment();
// The player's settings: from the environment on first use.
HardwareStatisticsSettings& GetHardwareStatisticsSettings();

// What the report describes, as gathered from the engine and the device.
struct HardwareStatisticsInputs
{
    bool interactive = false;
    bool submitAnalytics = false;
    std::string operatingSystem;
    std::string processor;
    std::string gfxRenderer;
    std::string gfxVendor;
    std::string gfxVersion;
    std::string gfxDriver;
    int processorCount = 0;
    int memoryMB = 0;
    float videoMemoryMB = 0.0f;
    unsigned screenWidth = 0;
    unsigned screenHeight = 0;
    bool hasBuildSettings = false;
    bool buildFlag2 = false;
    bool buildFlag7 = false;
    std::string buildVersion = "0.0.0";
    bool nativeDepthTexture = false;
    bool nativeShadowMap = false;
    std::string bundleIdentifier;
    std::string deviceIdentifier;
    std::string deviceModel;
};

// The engine's and the device's current answers.
HardwareStatisticsInputs GatherHardwareStatisticsInputs();

// Sends the report of the engine's current state when the conditions hold, storing the
// request in the handle; otherwise the handle is left as it was.
void SendHardwareStatistics(WWW** handle);
// The same over given inputs and settings; true when a request was made.
bool SendHardwareStatisticsReport(const HardwareStatisticsInputs& inputs, const HardwareStatisticsSettings& settings,
                                  WWW** handle);

// The form body; the device identifier goes as a salted digest, never as itself.
std::string BuildHardwareStatisticsBody(const HardwareStatisticsInputs& inputs, const std::string& salt);
// The version text without " <driver>" when the driver text is found at index 2 or later.
std::string GraphicsVersionWithoutDriver(const std::string& version, const std::string& driver);
uint32_t HardwareStatisticsFlags(const HardwareStatisticsInputs& inputs);
// Form encoding of one value: space "+", control, non-ASCII and 16 punctuation bytes "%xx".
std::string UrlEncodeFormValue(const std::string& text);
