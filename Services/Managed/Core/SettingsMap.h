#pragma once
// A module's settings: setting key to value, in the order they were set.
#include <string>
#include "Services/Managed/Core/OrderedMap.h"

namespace kvinternal
{
typedef OrderedMap<std::string, std::string> SettingsMap;
}
