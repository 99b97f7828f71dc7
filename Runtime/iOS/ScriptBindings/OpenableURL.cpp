#include "Runtime/iOS/ScriptBindings/OpenableURL.h"
#include <cctype>

namespace
{
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The scheme as the URL syntax has it: a letter, then letters, digits, "+", "-" or ".",
// ended by ":". Empty when the text has none.
std::string SchemeOf(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::string();
    for (size_t i = 1; i < colon; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return std::string();
    }
    return Lower(url.substr(0, colon));
}
} // namespace

bool IsOpenableURL(const std::string& url, const std::vector<std::string>& ownSchemes)
{
    const std::string scheme = SchemeOf(url);
    if (scheme.empty())
        return false;
    if (scheme == "http" || scheme == "https")
        return true;
    for (const std::string& own : ownSchemes)
    {
        if (!own.empty() && Lower(own) == scheme)
            return true;
    }
    return false;
}
