#include "tests/Services/iOS/NativeServicesTestSupport.h"
#include <filesystem>
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Host/HostLocale.h"
#include "Platform/Host/HostMainQueue.h"
#include "Platform/Host/HostPhotoAlbum.h"
#include "Platform/Host/HostWallClock.h"
#include "Platform/Host/StandardUserDefaults.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Host/UserDefaults.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/iOS/AnalyticsManager/AnalyticsManager.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/DialogManager/DialogManager.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdColony.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace servicestest
{
NativeServicesTest* NativeServicesTest::sCurrent = nullptr;

namespace
{
void Record(int32_t callbackObject, int32_t callbackMethod, const char* cModuleIdentifier,
            int32_t cModuleIdentifierSize, const char* cMessageArguments, int32_t cArgumentSize, int32_t cArgumentCount,
            const uint8_t* cBinaryData, int32_t cBinaryDataSize)
{
    ReceivedMessage message;
    message.receiver = callbackObject;
    message.method = callbackMethod;
    message.module.assign(cModuleIdentifier, static_cast<size_t>(cModuleIdentifierSize));
    message.argumentBytes.assign(cMessageArguments, static_cast<size_t>(cArgumentSize));
    message.argumentSize = cArgumentSize;
    message.argumentCount = cArgumentCount;
    message.hasData = cBinaryData != nullptr;
    if (cBinaryData != nullptr)
        message.data.assign(reinterpret_cast<const char*>(cBinaryData), static_cast<size_t>(cBinaryDataSize));
    NativeServicesTest* test = NativeServicesTest::sCurrent;
    std::lock_guard<std::mutex> guard(test->lock);
    test->messages.push_back(message);
}

// The ad, video and offer-wall services and their vendor stand-ins, as at start.
void ResetAdServices()
{
    GetNativeAdManager().Reset();
    GetNativeInterstitialManager().Reset();
    GetNativeVirtualCurrencyManager().Reset();
    InterstitialBackendAdColony::ResetSharedState();
    SupersonicManager::sharedInstance().Reset();
    VideoAdsLibrary::SharedInstance().Reset();
    InterstitialAd::Reset();
    RewardedVideoAgent::SharedInstance().Reset();
    OfferWallNetwork::SharedInstance().Reset();
}

double Clock()
{
    return NativeServicesTest::sCurrent->clockNow;
}
} // namespace

std::vector<std::string> ReceivedMessage::Arguments() const
{
    std::vector<std::string> arguments;
    size_t start = 0;
    for (size_t i = 0; i < argumentBytes.size(); ++i)
        if (argumentBytes[i] == '\0')
        {
            arguments.push_back(argumentBytes.substr(start, i - start));
            start = i + 1;
        }
    return arguments;
}

void NativeServicesTest::SetUp()
{
    sCurrent = this;
    folder = TestTempFolder("services-native");
    // Fresh for every run of the test (the suite runs twice over).
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    nativeMessageHandler_RegisterCallbackObject(&Record, 32768);
    SetSystemLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> guard(lock);
        systemLog.push_back(line);
    });
    SetHostWallClock(&Clock);
    SetHostTimerClock(&Clock);
    ClearHostMainQueue();
    ResetHostDeviceEffects();
    SetHostPhotoAlbumFolder(folder + "/album");
    savedDefaultsPath = GetStandardUserDefaults().GetFilePath();
    GetStandardUserDefaults().Clear();
    GetStandardUserDefaults().SetFilePath(folder + "/UserDefaults.txt");
    SetHostLocale({"en"}, "US");
    AnalyticsLibrary::SharedInstance().Reset();
    ResetAdServices();
}

void NativeServicesTest::TearDown()
{
    DrainMainQueue();
    ClearHostMainQueue();
    GetNativeAnalyticsManager().Reset();
    GetNativeDialogManager().Reset();
    GetNativeExpansionFileManager().Reset();
    ResetAdServices();
    TakeConfigurationDictionary();
    NativeMessageHandler::ResetNativeMessageChannel();
    SetSystemLogSink(nullptr);
    SetHostWallClock(nullptr);
    SetHostTimerClock(nullptr);
    ResetHostDeviceEffects();
    SetHostPhotoAlbumFolder(std::string());
    GetStandardUserDefaults().Clear();
    GetStandardUserDefaults().SetFilePath(savedDefaultsPath);
    ResetHostLocale();
    AnalyticsLibrary::SharedInstance().Reset();
    sCurrent = nullptr;
}

std::vector<ReceivedMessage> NativeServicesTest::TakeMessages()
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<ReceivedMessage> taken;
    taken.swap(messages);
    return taken;
}

std::vector<std::string> NativeServicesTest::TakeSystemLog()
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> taken;
    taken.swap(systemLog);
    return taken;
}

void NativeServicesTest::DrainMainQueue()
{
    for (int round = 0; round < 100 && DrainHostMainQueue() > 0; ++round)
    {
    }
}

void NativeServicesTest::SetClock(double seconds)
{
    clockNow = seconds;
}
} // namespace servicestest
