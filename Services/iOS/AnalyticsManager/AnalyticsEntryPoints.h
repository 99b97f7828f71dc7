#pragma once
// The native analytics manager's C entry points: the one declaration both halves use.
#include <cstdint>

extern "C" {
bool AnalyticsManager_configure(int32_t callbackObject);
bool AnalyticsManager_createModule(const char* moduleId, const char* moduleType);
void AnalyticsManager_initModule(const char* moduleId);
void AnalyticsManager_disposeModule(const char* moduleId);
void AnalyticsManager_logEvent(const char* moduleId, const char* eventName);
void AnalyticsManager_logEventWithValue(const char* moduleId, const char* eventName, int32_t eventValue);
void AnalyticsManager_logEventWithParameters(const char* moduleId, const char* eventCategory, const char* eventAction,
                                             const char* eventLabel);
void AnalyticsManager_logEventWithParametersAndValue(const char* moduleId, const char* eventCategory,
                                                     const char* eventAction, const char* eventLabel,
                                                     int32_t eventValue);
void AnalyticsManager_logTimedEvent(const char* moduleId, const char* eventName);
void AnalyticsManager_logTimedEventWithParameters(const char* moduleId, const char* eventCategory,
                                                  const char* eventAction, const char* eventLabel);
void AnalyticsManager_endTimedEvent(const char* moduleId, const char* eventName);
void AnalyticsManager_enterView(const char* moduleId, const char* viewName);
}
