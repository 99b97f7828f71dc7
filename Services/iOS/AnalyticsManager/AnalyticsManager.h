#pragma once
// The native analytics manager: its modules and the C entry points the managed connector
// calls. Every back-end call runs on the main queue; analytics never answers.
#include <cstdint>
#include "Services/iOS/AnalyticsManager/AnalyticsEntryPoints.h"

class NativeModuleManager;

NativeModuleManager& GetNativeAnalyticsManager();
