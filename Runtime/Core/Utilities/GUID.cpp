#include "Runtime/Core/Utilities/GUID.h"
#include <cstring>
#include <uuid/uuid.h>

void GenerateGUID(unsigned char* out)
{
    uuid_t uuid;
    uuid_generate(uuid);
    std::memcpy(out, uuid, sizeof(uuid));
}

void FormatGUIDHex(const uint32_t data[4], char* out)
{
    static const char kHexDigits[] = "0123456789abcdef";
    for (int word = 0; word < 4; ++word)
    {
        uint32_t value = data[word];
        for (int digit = 7; digit >= 0; --digit)
        {
            out[word * 8 + digit] = kHexDigits[value & 0xF];
            value >>= 4;
        }
    }
}

std::string GUIDToString(const uint32_t data[4])
{
    char text[32];
    FormatGUIDHex(data, text);
    return std::string(text, sizeof(text));
}
