#include "Services/iOS/Core/FrameworkWrapperInterop.h"
#include <cstdlib>
#include <cstring>

namespace FrameworkWrapperInterop
{
std::string GenerateStringFromCString(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

char* GenerateReturnString(const std::string* text)
{
    if (text == nullptr)
        return nullptr;
    char* block = static_cast<char*>(std::calloc(text->size() + 1, 1));
    if (block != nullptr)
        std::memcpy(block, text->data(), text->size());
    return block;
}
} // namespace FrameworkWrapperInterop
