#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include <memory>
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/InterstitialManager/InterstitialBackend.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeInterstitialManager()
{
    static NativeModuleManager manager("InterstitialManager");
    return manager;
}

namespace InterstitialEvents
{
void FireOnInterstitialReceived(const std::string& moduleIdentifier)
{
    GetNativeInterstitialManager().Fire(0, moduleIdentifier);
}
void FireOnRewardedInterstitialReceived(const std::string& moduleIdentifier, int32_t reward)
{
    GetNativeInterstitialManager().Fire(1, moduleIdentifier, {std::to_string(reward)});
}
void FireOnRewardedInterstitialFinished(const std::string& moduleIdentifier, int32_t reward)
{
    GetNativeInterstitialManager().Fire(2, moduleIdentifier, {std::to_string(reward)});
}
void FireOnFailedToReceiveInterstitial(const std::string& moduleIdentifier, int32_t errorCode)
{
    GetNativeInterstitialManager().Fire(3, moduleIdentifier, {std::to_string(errorCode)});
}
void FireOnPresentInterstitial(const std::string& moduleIdentifier)
{
    GetNativeInterstitialManager().Fire(4, moduleIdentifier);
}
void FireOnInterstitialDismissed(const std::string& moduleIdentifier)
{
    GetNativeInterstitialManager().Fire(5, moduleIdentifier);
}
void FireOnLeaveApplication(const std::string& moduleIdentifier)
{
    GetNativeInterstitialManager().Fire(6, moduleIdentifier);
}
} // namespace InterstitialEvents

namespace
{
// Unknown modules send nothing at all.
void ScheduleOnBackend(const char* moduleId, void (InterstitialBackend::*call)())
{
    GetNativeInterstitialManager().ScheduleIfPresent(GenerateStringFromCString(moduleId), [call](NativeBackend* backend) {
        if (auto* interstitial = dynamic_cast<InterstitialBackend*>(backend))
            (interstitial->*call)();
    });
}
} // namespace

extern "C" {
void InterstitialManager_configure(int32_t callbackObject)
{
    GetNativeInterstitialManager().Configure(callbackObject);
}

bool InterstitialManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeInterstitialManager().CreateModule(GenerateStringFromCString(moduleId),
                                                       GenerateStringFromCString(moduleType), data.get());
}

void InterstitialManager_initModule(const char* moduleId)
{
    GetNativeInterstitialManager().InitModule(GenerateStringFromCString(moduleId));
}

void InterstitialManager_disposeModule(const char* moduleId)
{
    GetNativeInterstitialManager().DisposeModule(GenerateStringFromCString(moduleId));
}

void InterstitialManager_requestInterstitial(const char* moduleId)
{
    ScheduleOnBackend(moduleId, &InterstitialBackend::RequestInterstitial);
}

bool InterstitialManager_isInterstitialReady(const char* moduleId)
{
    std::shared_ptr<InterstitialBackend> backend = std::dynamic_pointer_cast<InterstitialBackend>(
        GetNativeInterstitialManager().Find(GenerateStringFromCString(moduleId)));
    return backend != nullptr && backend->IsInterstitialReady();
}

void InterstitialManager_showInterstitial(const char* moduleId)
{
    ScheduleOnBackend(moduleId, &InterstitialBackend::ShowInterstitial);
}
}
