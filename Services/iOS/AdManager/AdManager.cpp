#include "Services/iOS/AdManager/AdManager.h"
#include <memory>
#include "Services/iOS/AdManager/AdBackend.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeAdManager()
{
    static NativeModuleManager manager("AdManager");
    return manager;
}

namespace AdEvents
{
void FireOnRequestAdSuccess(const std::string& moduleIdentifier)
{
    GetNativeAdManager().Fire(0, moduleIdentifier);
}
void FireOnRequestAdFailure(const std::string& moduleIdentifier, int32_t errorCode)
{
    GetNativeAdManager().Fire(1, moduleIdentifier, {std::to_string(errorCode)});
}
void FireOnPresentAd(const std::string& moduleIdentifier)
{
    GetNativeAdManager().Fire(2, moduleIdentifier);
}
void FireOnDismissAd(const std::string& moduleIdentifier)
{
    GetNativeAdManager().Fire(3, moduleIdentifier);
}
void FireOnLeaveApplication(const std::string& moduleIdentifier)
{
    GetNativeAdManager().Fire(4, moduleIdentifier);
}
} // namespace AdEvents

namespace
{
std::shared_ptr<AdBackend> FindAd(const char* moduleId)
{
    return std::dynamic_pointer_cast<AdBackend>(GetNativeAdManager().Find(GenerateStringFromCString(moduleId)));
}
} // namespace

extern "C" {
void AdManager_configure(int32_t callbackObject)
{
    GetNativeAdManager().Configure(callbackObject);
}

bool AdManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeAdManager().CreateModule(GenerateStringFromCString(moduleId), GenerateStringFromCString(moduleType),
                                             data.get());
}

void AdManager_initModule(const char* moduleId)
{
    GetNativeAdManager().InitModule(GenerateStringFromCString(moduleId));
}

void AdManager_disposeModule(const char* moduleId)
{
    GetNativeAdManager().DisposeModule(GenerateStringFromCString(moduleId));
}

void AdManager_requestAd(const char* moduleId)
{
    GetNativeAdManager().ScheduleIfPresent(GenerateStringFromCString(moduleId), [](NativeBackend* backend) {
        if (auto* ad = dynamic_cast<AdBackend*>(backend))
            ad->RequestAd();
    });
}

void AdManager_setAdVisiblity(const char* moduleId, bool visibility)
{
    GetNativeAdManager().ScheduleIfPresent(GenerateStringFromCString(moduleId), [visibility](NativeBackend* backend) {
        if (auto* ad = dynamic_cast<AdBackend*>(backend))
            ad->SetAdVisibility(visibility);
    });
}

int32_t AdManager_getAdWidth(const char* moduleId)
{
    std::shared_ptr<AdBackend> ad = FindAd(moduleId);
    return ad != nullptr ? ad->GetAdWidth() : 0;
}

int32_t AdManager_getAdHeight(const char* moduleId)
{
    std::shared_ptr<AdBackend> ad = FindAd(moduleId);
    return ad != nullptr ? ad->GetAdHeight() : 0;
}
}
