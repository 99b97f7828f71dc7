#pragma once
// The native more-games manager: its modules, the C entry points the managed connector
// calls, and the one answer, that the player left the page (or there was none to show).
#include <string>
#include "Services/iOS/MoreGamesManager/MoreGamesEntryPoints.h"

class NativeModuleManager;

NativeModuleManager& GetNativeMoreGamesManager();

// Callback index 0 with the module identifier, to the configured receiver.
void FireOnPlayButtonClicked(const std::string& moduleIdentifier);
