#pragma once
// A native string result taken over: copied, then its C-heap block freed. Null stays null.
#include <optional>
#include <string>

namespace kvinternal
{
std::optional<std::string> TakeNativeString(char* block);
} // namespace kvinternal
