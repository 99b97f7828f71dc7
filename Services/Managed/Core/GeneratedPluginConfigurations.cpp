#include "Services/Managed/Core/GeneratedPluginConfigurations.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/ManagerConfigurations.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/MoreGamesManager/MoreGamesManager.h"
#include "Services/Managed/SocialGamingManager/SocialGamingManager.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace kvinternal
{
namespace
{
// The build setting of that name as a module setting, when the build has it.
template <class Manager> void SetFromBuildSetting(const char* moduleIdentifier, const char* key, const char* setting)
{
    if (std::optional<std::string> value = GetBuildSetting(setting))
        Manager::Instance()->SetBackendData(moduleIdentifier, key, *value);
}

// The rewards server's address and whether plain http may reach it: build settings of the
// same names, for the modules that poll it.
template <class Manager> void SetRewardsServer(const char* moduleIdentifier)
{
    SetFromBuildSetting<Manager>(moduleIdentifier, "supersonic.rewards.server", "supersonic.rewards.server");
    SetFromBuildSetting<Manager>(moduleIdentifier, "supersonic.rewards.allow.http", "supersonic.rewards.allow.http");
}

struct Operation
{
    const char* name;
    ConfigurationOperation operation;
};

// Each manager's configuration reader, by the operation name the configuration asks for.
const Operation kOperations[] = {
    {"readAdManagerConfiguration", &GeneratedPluginConfigurations::readAdManagerConfiguration},
    {"readAnalyticsManagerConfiguration", &GeneratedPluginConfigurations::readAnalyticsManagerConfiguration},
    {"readCoreFrameworkConfiguration", &GeneratedPluginConfigurations::readCoreFrameworkConfiguration},
    {"readDialogManagerConfiguration", &GeneratedPluginConfigurations::readDialogManagerConfiguration},
    {"readExpansionFileManagerConfiguration", &GeneratedPluginConfigurations::readExpansionFileManagerConfiguration},
    {"readInterstitialManagerConfiguration", &GeneratedPluginConfigurations::readInterstitialManagerConfiguration},
    {"readMoreGamesManagerConfiguration", &GeneratedPluginConfigurations::readMoreGamesManagerConfiguration},
    {"readSocialGamingManagerConfiguration", &GeneratedPluginConfigurations::readSocialGamingManagerConfiguration},
    {"readVirtualCurrencyManagerConfiguration",
     &GeneratedPluginConfigurations::readVirtualCurrencyManagerConfiguration},
};
} // namespace

ConfigurationOperation FindConfigurationOperation(const std::string& name)
{
    for (const Operation& entry : kOperations)
        if (name == entry.name)
            return entry.operation;
    return nullptr;
}

void GeneratedPluginConfigurations::readAdManagerConfiguration()
{
}

void GeneratedPluginConfigurations::readAnalyticsManagerConfiguration()
{
    using kvutil::AnalyticsManager;
    AnalyticsManager::Instance()->CreateModule("MyAnalytics", "google");
    SetFromBuildSetting<AnalyticsManager>("MyAnalytics", "google.application.identifier",
                                          "google.application.identifier");
    AnalyticsManager::Instance()->SetBackendData("MyAnalytics", "google.debug.logs", "false");
    // A build that logs what it sends, so a run shows each hit.
    SetFromBuildSetting<AnalyticsManager>("MyAnalytics", "google.debug.logs", "google.debug.logs");
}

void GeneratedPluginConfigurations::readCoreFrameworkConfiguration()
{
}

void GeneratedPluginConfigurations::readDialogManagerConfiguration()
{
    using kvutil::DialogManager;
    DialogManager::Instance()->CreateModule("MyInfoDialog", "info");
    DialogManager::Instance()->SetBackendData("MyInfoDialog", "info.debug.logs", "false");
    DialogManager::Instance()->SetBackendData("MyInfoDialog", "info.use.webview", "false");
    DialogManager::Instance()->CreateModule("MyRateMe", "rateme");
    DialogManager::Instance()->SetBackendData("MyRateMe", "rateme.debug.logs", "false");
}

void GeneratedPluginConfigurations::readExpansionFileManagerConfiguration()
{
}

// The more-games server and whether plain http may reach it are build settings of the same
// names.
void GeneratedPluginConfigurations::readMoreGamesManagerConfiguration()
{
    using kvutil::MoreGamesManager;
    MoreGamesManager::Instance()->CreateModule("MyMoreGames", "moregames");
    MoreGamesManager::Instance()->SetBackendData("MyMoreGames", "moregames.debug.logs", "true");
    SetFromBuildSetting<MoreGamesManager>("MyMoreGames", "moregames.server", "moregames.server");
    SetFromBuildSetting<MoreGamesManager>("MyMoreGames", "moregames.allow.http", "moregames.allow.http");
}

void GeneratedPluginConfigurations::readInterstitialManagerConfiguration()
{
    using kvutil::InterstitialManager;
    InterstitialManager::Instance()->CreateModule("AdColonyRewardedModule", "adcolony");
    SetFromBuildSetting<InterstitialManager>("AdColonyRewardedModule", "adcolony.application.identifier",
                                             "adcolony.application.identifier");
    SetFromBuildSetting<InterstitialManager>("AdColonyRewardedModule", "adcolony.zone.identifier",
                                             "adcolony.zone.identifier");
    InterstitialManager::Instance()->SetBackendData("AdColonyRewardedModule", "adcolony.reward.show.confirm.dialog",
                                                    "false");
    InterstitialManager::Instance()->CreateModule("Admob", "admob");
    SetFromBuildSetting<InterstitialManager>("Admob", "admob.application.identifier", "admob.application.identifier");
    InterstitialManager::Instance()->SetBackendData("Admob", "admob.use.mediation.adcolony", "true");
    InterstitialManager::Instance()->CreateModule("SuperSonicInterstitial", "supersonic");
    SetFromBuildSetting<InterstitialManager>("SuperSonicInterstitial", "supersonic.application.identifier",
                                             "supersonic.application.identifier");
    InterstitialManager::Instance()->SetBackendData("SuperSonicInterstitial", "supersonic.application.name",
                                                    "pitchvane");
    InterstitialManager::Instance()->SetBackendData("SuperSonicInterstitial", "supersonic.debug.logs", "false");
    SetRewardsServer<InterstitialManager>("SuperSonicInterstitial");
}

void GeneratedPluginConfigurations::readVirtualCurrencyManagerConfiguration()
{
    using kvutil::VirtualCurrencyManager;
    VirtualCurrencyManager::Instance()->CreateModule("Sponsorpay", "sponsorpay");
    SetFromBuildSetting<VirtualCurrencyManager>("Sponsorpay", "sponsorpay.application.identifier",
                                                "sponsorpay.application.identifier");
    SetFromBuildSetting<VirtualCurrencyManager>("Sponsorpay", "sponsorpay.security.token",
                                                "sponsorpay.security.token");
    VirtualCurrencyManager::Instance()->SetBackendData("Sponsorpay", "sponsorpay.debug.logs", "true");
    VirtualCurrencyManager::Instance()->CreateModule("SuperSonic", "supersonic");
    SetFromBuildSetting<VirtualCurrencyManager>("SuperSonic", "supersonic.application.identifier",
                                                "supersonic.application.identifier");
    VirtualCurrencyManager::Instance()->SetBackendData("SuperSonic", "supersonic.debug.logs", "true");
    VirtualCurrencyManager::Instance()->SetBackendData("SuperSonic", "supersonic.application.name", "pitchvane");
    SetRewardsServer<VirtualCurrencyManager>("SuperSonic");
    VirtualCurrencyManager::Instance()->CreateModule("DefaultVirtualCurrency", "metaconfig");
    VirtualCurrencyManager::Instance()->SetBackendData("DefaultVirtualCurrency", "backend.0", "Sponsorpay");
    VirtualCurrencyManager::Instance()->SetBackendData("DefaultVirtualCurrency", "Sponsorpay.weight", "1");
    VirtualCurrencyManager::Instance()->SetBackendData("DefaultVirtualCurrency", "backend.1", "SuperSonic");
    VirtualCurrencyManager::Instance()->SetBackendData("DefaultVirtualCurrency", "SuperSonic.weight", "1");
}

void GeneratedPluginConfigurations::readSocialGamingManagerConfiguration()
{
    using kvutil::SocialGamingManager;
    SocialGamingManager::Instance()->CreateModule("SocialGamingModule", "gamecenter");
    SocialGamingManager::Instance()->SetBackendData("SocialGamingModule", "gamecenter.debug.logs", "false");
}
} // namespace kvinternal
