#pragma once
// The interstitial back-end types as the plug-in registry knows them: module type, plug-in
// name and the connector each makes. The weighted type registers itself
// (InterstitialBackendMetaConfig).
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector;

#define ORVEX_INTERSTITIAL_DESCRIPTOR(Name)                                                                        \
    class Name                                                                                                     \
    {                                                                                                              \
    public:                                                                                                        \
        static void RegisterPlugin();                                                                              \
        static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,        \
                                                                       const std::string& moduleType);             \
    };
ORVEX_INTERSTITIAL_DESCRIPTOR(InterstitialBackendAdColony)
ORVEX_INTERSTITIAL_DESCRIPTOR(InterstitialBackendAdmob)
ORVEX_INTERSTITIAL_DESCRIPTOR(InterstitialBackendSupersonic)
#undef ORVEX_INTERSTITIAL_DESCRIPTOR
} // namespace kvinternal
