#include "ScriptAPI/SocialPlatforms/Impl/SocialText.h"
#include <charconv>

namespace OrvexEngine::SocialPlatforms::Impl
{
std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

std::string DoubleText(double value)
{
    char buffer[64];
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text)
    {
        if (c == 'e')
            c = 'E';
    }
    return text;
}
} // namespace OrvexEngine::SocialPlatforms::Impl
