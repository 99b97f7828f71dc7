#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyBackendMetaConfig.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/Utility.h"
#include "Services/Managed/Core/WeightedRotation.h"

namespace kvinternal
{
bool VirtualCurrencyBackendMetaConfig::Create()
{
    kvutil::VirtualCurrencyManager& manager = *kvutil::VirtualCurrencyManager::Instance();
    const SettingsMap data = manager.GetBackendData(ModuleIdentifier);
    std::vector<std::string> names;
    std::vector<int32_t> weights;
    for (int n = 0;; ++n)
    {
        const std::string* name = data.Find("backend." + std::to_string(n));
        if (name == nullptr || name->empty())
            break;
        if (manager.GetModuleType(*name) != "dummy")
        {
            names.push_back(*name);
            weights.push_back(kvutil::Utility::GetIntegerProperty(*name + ".weight", data, 0));
        }
        manager.AddDelegate(std::dynamic_pointer_cast<kvutil::VirtualCurrencyManagerDelegate>(shared_from_this()),
                            *name);
    }
    mBackendIndex = 0;
    mBackendList = BuildWeightedRotation(names, weights);
    return !mBackendList.empty();
}

void VirtualCurrencyBackendMetaConfig::RequestOffers()
{
    if (mBackendList.empty())
        return;
    const std::string chosen = mBackendList[static_cast<size_t>(mBackendIndex)];
    mBackendIndex = (mBackendIndex + 1) % static_cast<int32_t>(mBackendList.size());
    kvutil::VirtualCurrencyManager& manager = *kvutil::VirtualCurrencyManager::Instance();
    if (manager.GetModule(chosen) == nullptr)
    {
        OnOfferwallClosed(chosen);
        return;
    }
    manager.RequestOffers(chosen);
}

void VirtualCurrencyBackendMetaConfig::RequestCurrencyUpdate()
{
    for (const std::string& entry : mBackendList)
        kvutil::VirtualCurrencyManager::Instance()->RequestCurrencyUpdate(entry);
}

void VirtualCurrencyBackendMetaConfig::OnCurrencyUpdate(const std::string&, int32_t deltaCoins)
{
    NativeMessageHandler::FireNativeCallback(kvutil::VirtualCurrencyManager::Instance()->GetReceiverId(),
                                             kvutil::VirtualCurrencyManager::CALLBACK_CURRENCY_UPDATE,
                                             ModuleIdentifier, MakeArguments({std::to_string(deltaCoins)}));
}

void VirtualCurrencyBackendMetaConfig::OnStampedCurrencyUpdate(const std::string&, int32_t deltaCoins,
                                                               const std::string& issued)
{
    NativeMessageHandler::FireNativeCallback(kvutil::VirtualCurrencyManager::Instance()->GetReceiverId(),
                                             kvutil::VirtualCurrencyManager::CALLBACK_CURRENCY_UPDATE,
                                             ModuleIdentifier, MakeArguments({std::to_string(deltaCoins), issued}));
}

void VirtualCurrencyBackendMetaConfig::OnOfferwallClosed(const std::string&)
{
    NativeMessageHandler::FireNativeCallback(kvutil::VirtualCurrencyManager::Instance()->GetReceiverId(),
                                             kvutil::VirtualCurrencyManager::CALLBACK_OFFERWALL_CLOSED,
                                             ModuleIdentifier);
}
} // namespace kvinternal
