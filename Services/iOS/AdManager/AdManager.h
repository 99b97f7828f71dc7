#pragma once
// The native banner manager: its modules, the C entry points the managed connector calls,
// and the answers a banner back end reports with its module identifier.
#include <cstdint>
#include <string>
#include "Services/iOS/AdManager/AdEntryPoints.h"

class NativeModuleManager;

NativeModuleManager& GetNativeAdManager();

namespace AdEvents
{
void FireOnRequestAdSuccess(const std::string& moduleIdentifier);
// The error code in decimal (the managed manager's Error values).
void FireOnRequestAdFailure(const std::string& moduleIdentifier, int32_t errorCode);
void FireOnPresentAd(const std::string& moduleIdentifier);
void FireOnDismissAd(const std::string& moduleIdentifier);
void FireOnLeaveApplication(const std::string& moduleIdentifier);
} // namespace AdEvents
