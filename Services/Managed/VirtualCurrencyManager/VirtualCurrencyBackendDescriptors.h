#pragma once
// The two native offer-wall back-end types as the plug-in registry knows them. The weighted
// type registers itself (VirtualCurrencyBackendMetaConfig).
#include <memory>
#include <string>

namespace kvinternal
{
class AbstractBackendConnector;

class VirtualCurrencyBackendSponsorpay
{
public:
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);
};

class VirtualCurrencyBackendSupersonic
{
public:
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);
};
} // namespace kvinternal
