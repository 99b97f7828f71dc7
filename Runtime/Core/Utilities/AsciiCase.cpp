#include "Runtime/Core/Utilities/AsciiCase.h"

std::string ToLowerASCII(std::string_view text)
{
    std::string lowered(text);
    ToLowerASCIIInPlace(lowered);
    return lowered;
}

void ToLowerASCIIInPlace(std::string& text)
{
    for (char& c : text)
        c = ToLowerASCII(c);
}

bool EqualsIgnoringCaseASCII(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ToLowerASCII(a[i]) != ToLowerASCII(b[i]))
            return false;
    return true;
}
