#pragma once
// The native virtual-currency manager: its modules, the C entry points the managed connector
// calls, and the two answers: offer wall closed (index 0) and coins earned (index 1: the
// coins in decimal, then the issue stamp when the coins came from the rewards server).
#include <cstdint>
#include <string>
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyEntryPoints.h"

class NativeModuleManager;

NativeModuleManager& GetNativeVirtualCurrencyManager();

namespace VirtualCurrencyEvents
{
void FireOnCurrencyUpdate(const std::string& moduleIdentifier, int32_t coins, const std::string* issued = nullptr);
void FireOnOfferwallClosed(const std::string& moduleIdentifier);
} // namespace VirtualCurrencyEvents
