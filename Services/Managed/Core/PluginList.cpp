#include "Services/Managed/Core/PluginList.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/AnalyticsManager/AnalyticsBackendGoogle.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/DialogManager/DialogBackendInfo.h"
#include "Services/Managed/DialogManager/DialogBackendMetaconfig.h"
#include "Services/Managed/DialogManager/DialogBackendRateMe.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/Managed/ExternalLibraries/ExternalLibraries.h"
#include "Services/Managed/InterstitialManager/InterstitialBackendDescriptors.h"
#include "Services/Managed/InterstitialManager/InterstitialBackendMetaConfig.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/MoreGamesManager/MoreGamesBackendRichMoreGames.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Services/Managed/SocialGamingManager/SocialGamingConnector.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyBackendDescriptors.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyBackendMetaConfig.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace kvinternal
{
namespace
{
// The order in which the game's code lists its plug-in types.
const PluginClass kPlugins[] = {
    {"kvutil.AdManager", &kvutil::AdManager::RegisterPlugin},
    {"kvinternal.AnalyticsBackendGoogle", &AnalyticsBackendGoogle::RegisterPlugin},
    {"kvutil.AnalyticsManager", &kvutil::AnalyticsManager::RegisterPlugin},
    {"kvinternal.DialogBackendInfo", &DialogBackendInfo::RegisterPlugin},
    {"kvinternal.DialogBackendRateMe", &DialogBackendRateMe::RegisterPlugin},
    {"kvutil.DialogManager", &kvutil::DialogManager::RegisterPlugin},
    {"kvinternal.DialogBackendMetaconfig", &DialogBackendMetaconfig::RegisterPlugin},
    {"kvutil.ExpansionFileManager", &kvutil::ExpansionFileManager::RegisterPlugin},
    {"kvinternal.ExternalLibraryAdColony", &ExternalLibraryAdColony::RegisterPlugin},
    {"kvinternal.ExternalLibraryAdmob", &ExternalLibraryAdmob::RegisterPlugin},
    {"kvinternal.ExternalLibraryGoogleAnalytics", &ExternalLibraryGoogleAnalytics::RegisterPlugin},
    {"kvinternal.ExternalLibrarySponsorpay", &ExternalLibrarySponsorpay::RegisterPlugin},
    {"kvinternal.ExternalLibrarySupersonic", &ExternalLibrarySupersonic::RegisterPlugin},
    {"kvinternal.InterstitialBackendAdColony", &InterstitialBackendAdColony::RegisterPlugin},
    {"kvinternal.InterstitialBackendAdmob", &InterstitialBackendAdmob::RegisterPlugin},
    {"kvinternal.InterstitialBackendSupersonic", &InterstitialBackendSupersonic::RegisterPlugin},
    {"kvutil.InterstitialManager", &kvutil::InterstitialManager::RegisterPlugin},
    {"kvinternal.InterstitialBackendMetaConfig", &InterstitialBackendMetaConfig::RegisterPlugin},
    {"kvinternal.MoreGamesBackendRichMoreGames", &MoreGamesBackendRichMoreGames::RegisterPlugin},
    {"kvutil.MoreGamesManager", &kvutil::MoreGamesManager::RegisterPlugin},
    {"kvinternal.SocialGamingBackendGamecenter", &SocialGamingBackendGamecenter::RegisterPlugin},
    {"kvutil.SocialGamingManager", &kvutil::SocialGamingManager::RegisterPlugin},
    {"kvinternal.VirtualCurrencyBackendSponsorpay", &VirtualCurrencyBackendSponsorpay::RegisterPlugin},
    {"kvinternal.VirtualCurrencyBackendSupersonic", &VirtualCurrencyBackendSupersonic::RegisterPlugin},
    {"kvutil.VirtualCurrencyManager", &kvutil::VirtualCurrencyManager::RegisterPlugin},
    {"kvinternal.VirtualCurrencyBackendMetaConfig", &VirtualCurrencyBackendMetaConfig::RegisterPlugin},
};

const PluginClass* gOverride = nullptr;
size_t gOverrideCount = 0;
} // namespace

const PluginClass* GetPluginList(size_t& count)
{
    if (gOverride != nullptr)
    {
        count = gOverrideCount;
        return gOverride;
    }
    count = sizeof(kPlugins) / sizeof(kPlugins[0]);
    return kPlugins;
}

void SetPluginListOverride(const PluginClass* list, size_t count)
{
    gOverride = list;
    gOverrideCount = list != nullptr ? count : 0;
}
} // namespace kvinternal
