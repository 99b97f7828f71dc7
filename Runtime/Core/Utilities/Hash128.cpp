#include "Runtime/Core/Utilities/Hash128.h"
#include <cstdio>

std::string Hash128ToString(const Hash128& hash)
{
    char text[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + i * 2, 3, "%02hhx", hash.hashData.u8[i]);
    return std::string(text, 32);
}
