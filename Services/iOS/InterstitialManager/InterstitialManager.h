#pragma once
// The native interstitial manager: its modules, the C entry points the managed connector
// calls, and the events a back end reports with its module identifier (the callback
// indices of the managed manager, the integers in decimal).
#include <cstdint>
#include <string>
#include "Services/iOS/InterstitialManager/InterstitialEntryPoints.h"

class NativeModuleManager;

NativeModuleManager& GetNativeInterstitialManager();

namespace InterstitialEvents
{
void FireOnInterstitialReceived(const std::string& moduleIdentifier);
void FireOnRewardedInterstitialReceived(const std::string& moduleIdentifier, int32_t reward);
void FireOnRewardedInterstitialFinished(const std::string& moduleIdentifier, int32_t reward);
void FireOnFailedToReceiveInterstitial(const std::string& moduleIdentifier, int32_t errorCode);
void FireOnPresentInterstitial(const std::string& moduleIdentifier);
void FireOnInterstitialDismissed(const std::string& moduleIdentifier);
void FireOnLeaveApplication(const std::string& moduleIdentifier);

// The error codes of the managed manager.
enum ErrorCode : int32_t
{
    kErrorNetwork = 0,
    kErrorNoFill = 1,
    kErrorInvalidRequest = 2,
    kErrorUnknown = 3,
};
} // namespace InterstitialEvents
