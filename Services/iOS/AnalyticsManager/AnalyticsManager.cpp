#include "Services/iOS/AnalyticsManager/AnalyticsManager.h"
#include <functional>
#include <string>
#include "Services/iOS/AnalyticsManager/AnalyticsBackend.h"
#include "Services/iOS/Core/ConfigurationDictionary.h"
#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include "Services/iOS/Core/NativeModuleManager.h"

using FrameworkWrapperInterop::GenerateStringFromCString;

NativeModuleManager& GetNativeAnalyticsManager()
{
    static NativeModuleManager manager("AnalyticsManager");
    return manager;
}

namespace
{
// The call runs later on the main queue with the back end looked up now.
void Schedule(const char* moduleId, std::function<void(AnalyticsBackend&)> call)
{
    GetNativeAnalyticsManager().Schedule(GenerateStringFromCString(moduleId),
                                         [call = std::move(call)](NativeBackend* backend) {
                                             if (auto* analytics = dynamic_cast<AnalyticsBackend*>(backend))
                                                 call(*analytics);
                                         });
}
} // namespace

extern "C" {
bool AnalyticsManager_configure(int32_t)
{
    // Analytics answers nobody: no receiver is kept.
    GetNativeAnalyticsManager().Configure(0);
    return true;
}

bool AnalyticsManager_createModule(const char* moduleId, const char* moduleType)
{
    std::unique_ptr<BackendData> data = TakeConfigurationDictionary();
    return GetNativeAnalyticsManager().CreateModule(GenerateStringFromCString(moduleId),
                                                    GenerateStringFromCString(moduleType), data.get());
}

void AnalyticsManager_initModule(const char* moduleId)
{
    GetNativeAnalyticsManager().InitModule(GenerateStringFromCString(moduleId));
}

void AnalyticsManager_disposeModule(const char* moduleId)
{
    GetNativeAnalyticsManager().DisposeModule(GenerateStringFromCString(moduleId));
}

void AnalyticsManager_logEvent(const char* moduleId, const char* eventName)
{
    Schedule(moduleId, [name = GenerateStringFromCString(eventName)](AnalyticsBackend& b) { b.LogEvent(name); });
}

void AnalyticsManager_logEventWithValue(const char* moduleId, const char* eventName, int32_t eventValue)
{
    Schedule(moduleId, [name = GenerateStringFromCString(eventName), eventValue](AnalyticsBackend& b) {
        b.LogEvent(name, eventValue);
    });
}

void AnalyticsManager_logEventWithParameters(const char* moduleId, const char* eventCategory, const char* eventAction,
                                             const char* eventLabel)
{
    Schedule(moduleId, [c = GenerateStringFromCString(eventCategory), a = GenerateStringFromCString(eventAction),
                        l = GenerateStringFromCString(eventLabel)](AnalyticsBackend& b) {
        b.LogEventWithParameters(c, a, l);
    });
}

void AnalyticsManager_logEventWithParametersAndValue(const char* moduleId, const char* eventCategory,
                                                     const char* eventAction, const char* eventLabel,
                                                     int32_t eventValue)
{
    Schedule(moduleId, [c = GenerateStringFromCString(eventCategory), a = GenerateStringFromCString(eventAction),
                        l = GenerateStringFromCString(eventLabel), eventValue](AnalyticsBackend& b) {
        b.LogEventWithParameters(c, a, l, eventValue);
    });
}

void AnalyticsManager_logTimedEvent(const char* moduleId, const char* eventName)
{
    Schedule(moduleId, [name = GenerateStringFromCString(eventName)](AnalyticsBackend& b) { b.LogTimedEvent(name); });
}

void AnalyticsManager_logTimedEventWithParameters(const char* moduleId, const char* eventCategory,
                                                  const char* eventAction, const char* eventLabel)
{
    Schedule(moduleId, [c = GenerateStringFromCString(eventCategory), a = GenerateStringFromCString(eventAction),
                        l = GenerateStringFromCString(eventLabel)](AnalyticsBackend& b) {
        b.LogTimedEventWithParameters(c, a, l);
    });
}

void AnalyticsManager_endTimedEvent(const char* moduleId, const char* eventName)
{
    Schedule(moduleId, [name = GenerateStringFromCString(eventName)](AnalyticsBackend& b) { b.EndTimedEvent(name); });
}

void AnalyticsManager_enterView(const char* moduleId, const char* viewName)
{
    Schedule(moduleId, [name = GenerateStringFromCString(viewName)](AnalyticsBackend& b) { b.EnterView(name); });
}
}
