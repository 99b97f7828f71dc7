#include "tests/Services/Managed/ServiceGlobals.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Platform/Vendors/VideoAds/VideoAdsLibrary.h"
#include "Services/Managed/AdManager/AdManager.h"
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
#include "Services/Managed/Core/WeightedRotation.h"
#include "Services/Managed/DialogManager/DialogDecorators.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "Services/iOS/AnalyticsManager/AnalyticsManager.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/NativeMessageChannel.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/DialogManager/DialogManager.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdColony.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/iOS/MoreGamesManager/MoreGamesManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesThread.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace servicestest
{
void ResetServiceGlobals()
{
    kvutil::PluginRegistry::Reset();
    kvinternal::NativeMessageHandler::Reset();
    kvinternal::LambdaReceiver::Reset();
    kvutil::Language::Reset();
    kvutil::Locale::ResetDefault();
    kvinternal::InfoDialog::ResetDefaults();
    kvinternal::RateMeDialog::ResetDefaults();
    kvinternal::SetPluginListOverride(nullptr, 0);
    kvinternal::AnalyticsConnectorObjC::sConnectorCount = 0;
    kvinternal::DialogConnectorObjC::sConnectorCount = 0;
    kvinternal::ExpansionFileConnectorObjC::sConnectorCount = 0;
    kvinternal::AdConnectorObjC::sConnectorCount = 0;
    kvinternal::InterstitialConnectorObjC::sConnectorCount = 0;
    kvinternal::VirtualCurrencyConnectorObjC::sConnectorCount = 0;
    kvinternal::SocialGamingConnectorObjC::sConnectorCount = 0;
    kvinternal::MoreGamesConnectorObjC::sConnectorCount = 0;
    kvinternal::SetWeightedRotationSeed(std::nullopt);
    GetNativeAdManager().Reset();
    GetNativeInterstitialManager().Reset();
    GetNativeVirtualCurrencyManager().Reset();
    GetNativeSocialGamingManager().Reset();
    InterstitialBackendAdColony::ResetSharedState();
    SupersonicManager::sharedInstance().Reset();
    VideoAdsLibrary::SharedInstance().Reset();
    InterstitialAd::Reset();
    RewardedVideoAgent::SharedInstance().Reset();
    OfferWallNetwork::SharedInstance().Reset();
    GetNativeAnalyticsManager().Reset();
    GetNativeDialogManager().Reset();
    GetNativeExpansionFileManager().Reset();
    MoreGamesThread::WaitUntilIdle();
    MoreGamesBackendRichMoreGames::Reset();
    GetNativeMoreGamesManager().Reset();
    TakeConfigurationDictionary();
    NativeMessageHandler::ResetNativeMessageChannel();
    AnalyticsLibrary::SharedInstance().Reset();
}

void DestroyServiceManagers()
{
    if (kvutil::AnalyticsManager::HasInstance())
        kvutil::AnalyticsManager::DestroyInstance();
    if (kvutil::DialogManager::HasInstance())
        kvutil::DialogManager::DestroyInstance();
    if (kvutil::ExpansionFileManager::HasInstance())
        kvutil::ExpansionFileManager::DestroyInstance();
    if (kvutil::AdManager::HasInstance())
        kvutil::AdManager::DestroyInstance();
    if (kvutil::InterstitialManager::HasInstance())
        kvutil::InterstitialManager::DestroyInstance();
    if (kvutil::VirtualCurrencyManager::HasInstance())
        kvutil::VirtualCurrencyManager::DestroyInstance();
    if (kvutil::SocialGamingManager::HasInstance())
        kvutil::SocialGamingManager::DestroyInstance();
    if (kvutil::MoreGamesManager::HasInstance())
        kvutil::MoreGamesManager::DestroyInstance();
}
} // namespace servicestest
