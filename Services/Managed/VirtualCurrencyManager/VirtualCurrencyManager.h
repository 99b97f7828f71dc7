#pragma once
// The virtual-currency manager: offer walls and the coins the player earns with them. Coins
// from a source that repeats them until told they are kept (the rewards server) come with
// their issue stamp; the purse confirms the stamp once the coins are saved.
#include <cstdint>
#include <string>
#include "Services/Managed/Core/AbstractManager.h"

namespace kvutil
{
class VirtualCurrencyManagerDelegate
{
public:
    virtual ~VirtualCurrencyManagerDelegate() {}
    virtual void OnCurrencyUpdate(const std::string& moduleIdentifier, int32_t deltaCoins) = 0;
    virtual void OnOfferwallClosed(const std::string& moduleIdentifier) = 0;
    // Coins under an issue stamp. The same stamp comes again until it is confirmed
    // (VirtualCurrencyManager::ConfirmCurrencyUpdate); a purse keeps stamps it took so that
    // it credits each once. By default an ordinary update.
    virtual void OnStampedCurrencyUpdate(const std::string& moduleIdentifier, int32_t deltaCoins,
                                         const std::string& issued)
    {
        (void)issued;
        OnCurrencyUpdate(moduleIdentifier, deltaCoins);
    }
};
} // namespace kvutil

namespace kvinternal
{
class VirtualCurrencyConnector : public AbstractBackendConnector
{
public:
    using AbstractBackendConnector::AbstractBackendConnector;
    virtual void RequestOffers() = 0;
    virtual void RequestCurrencyUpdate() = 0;
};

class VirtualCurrencyConnectorObjC : public VirtualCurrencyConnector
{
public:
    VirtualCurrencyConnectorObjC(const std::string& moduleIdentifier, const std::string& moduleType,
                                 const std::string& moduleClass);
    bool Create() override;
    void Init() override;
    void Dispose() override;
    void RequestOffers() override;
    void RequestCurrencyUpdate() override;

    static int32_t sConnectorCount;
};

class VirtualCurrencyBackendDummy : public VirtualCurrencyConnector
{
public:
    explicit VirtualCurrencyBackendDummy(const std::string& moduleIdentifier)
        : VirtualCurrencyConnector(moduleIdentifier, "dummy", "")
    {
    }
    bool Create() override { return true; }
    void Init() override {}
    void Dispose() override {}
    // The wall reads as closed at the next drain; no coins ever.
    void RequestOffers() override;
    void RequestCurrencyUpdate() override {}
};
} // namespace kvinternal

namespace kvutil
{
class VirtualCurrencyManager
    : public kvinternal::AbstractManager<VirtualCurrencyManager, kvinternal::VirtualCurrencyConnector,
                                         VirtualCurrencyManagerDelegate>
{
    ORVEX_SCRIPT_CLASS_BODY(VirtualCurrencyManager)
public:
    typedef VirtualCurrencyManagerDelegate Delegate;
    enum CallbackMethods
    {
        CALLBACK_OFFERWALL_CLOSED = 0,
        CALLBACK_CURRENCY_UPDATE = 1,
    };
    static constexpr const char* kNamespace = "kvutil";
    static constexpr const char* kClassName = "VirtualCurrencyManager";

    static void RegisterPlugin();
    std::shared_ptr<kvinternal::VirtualCurrencyConnector> CreateDummyConnector(const std::string& moduleIdentifier);
    void OnNativeMessageReceived(int32_t messageIdentifier, const std::string& moduleIdentifier,
                                 const kvinternal::MessageArguments& messageArguments,
                                 const kvinternal::MessageData& binaryData) override;

    void RequestOffers(const std::string& moduleIdentifier = std::string());
    void RequestCurrencyUpdate(const std::string& moduleIdentifier = std::string());
    // The coins of that stamp are saved: the source may stop sending them.
    static void ConfirmCurrencyUpdate(const std::string& issued);
};
} // namespace kvutil
