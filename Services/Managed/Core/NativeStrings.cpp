#include "Services/Managed/Core/NativeStrings.h"
#include <cstdlib>

namespace kvinternal
{
std::optional<std::string> TakeNativeString(char* block)
{
    if (block == nullptr)
        return std::nullopt;
    std::string text(block);
    std::free(block);
    return text;
}
} // namespace kvinternal
