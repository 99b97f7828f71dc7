#include "Runtime/Animation/Controller/NameHash.h"
#include <cstring>

namespace
{
uint32_t gTable[256];
bool gTableFilled = false;

uint32_t ReverseBits(uint32_t value, int bitCount)
{
    uint32_t result = 0;
    for (int i = 0; i < bitCount; ++i)
    {
        result = (result << 1) | (value & 1u);
        value >>= 1;
    }
    return result;
}

// Each entry from the non-reflected polynomial, stored bit-reversed at the bit-reversed
// index: the reflected table of the standard.
void FillTable()
{
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
        gTable[ReverseBits(i, 8)] = ReverseBits(r, 32);
    }
    gTableFilled = true;
}

uint32_t Update(uint32_t running, const unsigned char* bytes, size_t length)
{
    if (!gTableFilled)
        FillTable();
    for (size_t i = 0; i < length; ++i)
        running = gTable[(running ^ bytes[i]) & 0xFFu] ^ (running >> 8);
    return running;
}
} // namespace

void InitializeNameHashTable()
{
    if (!gTableFilled)
        FillTable();
}

uint32_t NameHashBytes(const void* bytes, size_t length)
{
    return Update(0xFFFFFFFFu, static_cast<const unsigned char*>(bytes), length) ^ 0xFFFFFFFFu;
}

int32_t StringToHash(const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    return int32_t(NameHashBytes(name, std::strlen(name)));
}

uint32_t AppendPathComponent(uint32_t pathHash, const char* component)
{
    const size_t length = component != nullptr ? std::strlen(component) : 0;
    if (pathHash == 0)
        return length == 0 ? 0u : NameHashBytes(component, length);
    const unsigned char slash = '/';
    uint32_t running = Update(pathHash ^ 0xFFFFFFFFu, &slash, 1);
    running = Update(running, reinterpret_cast<const unsigned char*>(component), length);
    return running ^ 0xFFFFFFFFu;
}
