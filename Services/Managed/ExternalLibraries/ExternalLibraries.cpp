#include "Services/Managed/ExternalLibraries/ExternalLibraries.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace kvinternal
{
namespace
{
void Register(const char* name, const char* version)
{
    kvutil::PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor(name, version, ""));
}
} // namespace

void ExternalLibraryAdColony::RegisterPlugin()
{
    Register("ExternalLibrary-AdColony", "2.5.1");
}

void ExternalLibraryAdmob::RegisterPlugin()
{
    Register("ExternalLibrary-Admob", "7.3.1");
}

void ExternalLibraryGoogleAnalytics::RegisterPlugin()
{
    Register("ExternalLibrary-GoogleAnalytics", "3.12");
}

void ExternalLibrarySponsorpay::RegisterPlugin()
{
    Register("ExternalLibrary-Sponsorpay", "7.2.2");
}

void ExternalLibrarySupersonic::RegisterPlugin()
{
    Register("ExternalLibrary-Supersonic", "6.1.1");
}
} // namespace kvinternal
