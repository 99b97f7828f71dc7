#pragma once
// The module configurations of this game, one operation per manager; each fetches its
// manager through Instance for every call. Account identifiers come from the build settings
// (BuildSettings.h); a missing one is left out, so its back end reports it.
namespace kvinternal
{
class GeneratedPluginConfigurations
{
public:
    static void readAdManagerConfiguration();
    static void readAnalyticsManagerConfiguration();
    static void readCoreFrameworkConfiguration();
    static void readDialogManagerConfiguration();
    static void readExpansionFileManagerConfiguration();
    static void readInterstitialManagerConfiguration();
    static void readMoreGamesManagerConfiguration();
    static void readSocialGamingManagerConfiguration();
    static void readVirtualCurrencyManagerConfiguration();
};
} // namespace kvinternal
