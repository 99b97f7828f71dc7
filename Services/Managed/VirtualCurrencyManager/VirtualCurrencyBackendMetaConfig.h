#pragma once
// The weighted virtual-currency module: offer-wall requests walk a shuffled rotation of the
// modules it names, each as often as its weight; currency requests go to every entry; the
// answers of the named modules are raised again under its own identifier.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace kvinternal
{
class VirtualCurrencyBackendMetaConfig : public VirtualCurrencyConnector, public kvutil::VirtualCurrencyManagerDelegate
{
public:
    VirtualCurrencyBackendMetaConfig(const std::string& moduleIdentifier, const std::string& moduleType)
        : VirtualCurrencyConnector(moduleIdentifier, moduleType, "")
    {
    }
    static void RegisterPlugin();
    static std::shared_ptr<AbstractBackendConnector> CreateBackend(const std::string& moduleIdentifier,
                                                                   const std::string& moduleType);

    bool Create() override;
    void Init() override {}
    void Dispose() override {}
    // An entry naming no module still reports the wall closed, so the caller never waits.
    void RequestOffers() override;
    void RequestCurrencyUpdate() override;

    void OnCurrencyUpdate(const std::string& moduleIdentifier, int32_t deltaCoins) override;
    void OnOfferwallClosed(const std::string& moduleIdentifier) override;
    void OnStampedCurrencyUpdate(const std::string& moduleIdentifier, int32_t deltaCoins,
                                 const std::string& issued) override;

    const std::vector<std::string>& GetBackendList() const { return mBackendList; }

private:
    std::vector<std::string> mBackendList;
    int32_t mBackendIndex = 0;
};
} // namespace kvinternal
