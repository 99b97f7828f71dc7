#include "Platform/Host/SystemVersion.h"
#include <cstdlib>

namespace
{
const char kDefaultVersion[] = "9.3";
std::string gVersion = kDefaultVersion;

// Next dot-separated number, 0 past the end; runs of digits compare by value.
unsigned long NextNumber(const std::string& text, size_t& at)
{
    unsigned long value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + unsigned(text[at++] - '0');
    while (at < text.size() && !(text[at] >= '0' && text[at] <= '9'))
        ++at;
    return value;
}
} // namespace

std::string GetHostSystemVersion()
{
    return gVersion;
}

void SetHostSystemVersion(const std::string& version)
{
    gVersion = version.empty() ? std::string(kDefaultVersion) : version;
}

bool IsSystemVersionAtLeast(const std::string& version, const std::string& minimum)
{
    size_t a = 0, b = 0;
    while (a < version.size() || b < minimum.size())
    {
        const unsigned long left = NextNumber(version, a);
        const unsigned long right = NextNumber(minimum, b);
        if (left != right)
            return left > right;
    }
    return true;
}
