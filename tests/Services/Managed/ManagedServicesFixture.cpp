#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "tests/Services/Managed/ServiceGlobals.h"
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
#include "ScriptAPI/GameObject.h"
#include "Services/iOS/AnalyticsManager/AnalyticsManager.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/DialogManager/DialogManager.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/CoreFrameworkObject.h"
#include "Services/Managed/Core/Framework.h"
#include "Services/Managed/Core/LambdaReceiver.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginList.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/ServiceScriptClasses.h"
#include "Services/Managed/DialogManager/DialogDecorators.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/Core/WeightedRotation.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdColony.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace servicestest
{
double ManagedServicesTest::clockNow = 0.0;

struct ManagedServicesTest::Capture
{
    LogCapture log;
    size_t taken = 0;
};

namespace
{
double Clock()
{
    return ManagedServicesTest::clockNow;
}

} // namespace

void ManagedServicesTest::SetUp()
{
    kvinternal::DefineServiceScriptClasses();
    scripttest::ScriptHostTest::SetUp();
    folder = TestTempFolder("services-managed");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Share pictures live in the persistent data folder, which outlives the run.
    std::error_code error;
    std::filesystem::remove_all(kvutil::Framework::GetSharedPictureFolder(), error);
    clockNow = 1700000000.0;
    SetHostWallClock(&Clock);
    SetHostTimerClock(&Clock);
    ClearHostMainQueue();
    ResetHostDeviceEffects();
    SetHostPhotoAlbumFolder(folder + "/album");
    SetHostLocale({"en"}, "US");
    m_SavedDefaultsPath = GetStandardUserDefaults().GetFilePath();
    GetStandardUserDefaults().Clear();
    GetStandardUserDefaults().SetFilePath(folder + "/UserDefaults.txt");
    SetSystemLogSink([](const std::string&) {});
    const std::map<std::string, std::string> settings{{"google.application.identifier", "UA-00000000-0"},
                                                      {"privacy.policy.url", "https://policy.test/"}};
    kvinternal::SetBuildSettings(&settings);
    ResetServiceGlobals();
    m_Capture = new Capture();
}

void ManagedServicesTest::TearDown()
{
    DestroyServiceManagers();
    const ScriptArray<Ref<kvutil::CoreFrameworkObject>> cores =
        OrvexEngine::Object::FindObjectsOfType<kvutil::CoreFrameworkObject>();
    for (int32_t i = 0; i < cores.Length(); ++i)
        OrvexEngine::Object::DestroyImmediate(cores.Get(i)->get_gameObject());
    RunFrame();
    DrainMainQueue();
    ResetServiceGlobals();
    delete m_Capture;
    m_Capture = nullptr;
    kvinternal::SetBuildSettings(nullptr);
    SetSystemLogSink(nullptr);
    ClearHostMainQueue();
    SetHostWallClock(nullptr);
    SetHostTimerClock(nullptr);
    ResetHostDeviceEffects();
    SetHostPhotoAlbumFolder(std::string());
    ResetHostLocale();
    GetStandardUserDefaults().Clear();
    GetStandardUserDefaults().SetFilePath(m_SavedDefaultsPath);
    scripttest::ScriptHostTest::TearDown();
}

std::vector<std::string> ManagedServicesTest::TakeEngineLog()
{
    std::vector<std::string> taken(m_Capture->log.messages.begin() + static_cast<long>(m_Capture->taken),
                                   m_Capture->log.messages.end());
    m_Capture->taken = m_Capture->log.messages.size();
    return taken;
}

void ManagedServicesTest::DrainMainQueue()
{
    for (int round = 0; round < 100 && DrainHostMainQueue() > 0; ++round)
    {
    }
}
} // namespace servicestest
