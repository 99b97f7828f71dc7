#include "Runtime/Text/TextUTF16.h"
#include "Runtime/Core/Utilities/UTF8.h"

std::vector<uint16_t> TextToUTF16(const std::string& text)
{
    std::vector<uint16_t> units(text.size() + 1);
    size_t count = 0;
    if (!UTF8ToUTF16(text.data(), text.size(), units.data(), &count))
        return std::vector<uint16_t>(text.begin(), text.end());
    units.resize(count);
    return units;
}
