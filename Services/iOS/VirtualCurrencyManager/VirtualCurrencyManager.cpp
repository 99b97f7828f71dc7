#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include <memory>
#include "Platform/Host/HostMainQueue.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/RewardsServer/SupersonicManager.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyBackend.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeVirtualCurrencyManager()
{
    static NativeModuleManager manager("VirtualCurrencyManager");
    return manager;
}

namespace VirtualCurrencyEvents
{
void FireOnCurrencyUpdate(const std::string& moduleIdentifier, int32_t coins, const std::string* issued)
{
    std::vector<std::string> arguments{std::to_string(coins)};
    if (issued != nullptr)
        arguments.push_back(*issued);
    GetNativeVirtualCurrencyManager().Fire(1, moduleIdentifier, arguments);
}

void FireOnOfferwallClosed(const std::string& moduleIdentifier)
{
    GetNativeVirtualCurrencyManager().Fire(0, moduleIdentifier);
}
} // namespace VirtualCurrencyEvents

namespace
{
// Unknown modules send nothing at all.
void ScheduleOnBackend(const char* moduleId, void (VirtualCurrencyBackend::*call)())
{
    GetNativeVirtualCurrencyManager().ScheduleIfPresent(GenerateStringFromCString(moduleId), [call](NativeBackend* backend) {
        if (auto* currency = dynamic_cast<VirtualCurrencyBackend*>(backend))
            (currency->*call)();
    });
}
} // namespace

extern "C" {
void VirtualCurrencyManager_configure(int32_t callbackObject)
{
    GetNativeVirtualCurrencyManager().Configure(callbackObject);
}

bool VirtualCurrencyManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeVirtualCurrencyManager().CreateModule(GenerateStringFromCString(moduleId),
                                                          GenerateStringFromCString(moduleType), data.get());
}

void VirtualCurrencyManager_initModule(const char* moduleId)
{
    GetNativeVirtualCurrencyManager().InitModule(GenerateStringFromCString(moduleId));
}

void VirtualCurrencyManager_disposeModule(const char* moduleId)
{
    GetNativeVirtualCurrencyManager().DisposeModule(GenerateStringFromCString(moduleId));
}

bool VirtualCurrencyManager_requestOffers(const char* moduleId)
{
    ScheduleOnBackend(moduleId, &VirtualCurrencyBackend::RequestOffers);
    return true;
}

bool VirtualCurrencyManager_requestCurrencyUpdate(const char* moduleId)
{
    ScheduleOnBackend(moduleId, &VirtualCurrencyBackend::RequestCurrencyUpdate);
    return true;
}

void VirtualCurrencyManager_confirmCurrencyUpdate(const char* issued)
{
    const std::string stamp = GenerateStringFromCString(issued);
    PostToHostMainQueue([stamp] { SupersonicManager::sharedInstance().ConfirmCurrency(stamp); });
}
}
