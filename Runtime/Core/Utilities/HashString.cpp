#include "Runtime/Core/Utilities/HashString.h"

uint32_t HashString32(const char* text)
{
    uint32_t hash = 0x811C9DC5u;
    if (text != nullptr)
    {
        // Bytes are taken as signed and sign-extended: stored hashes of non-ASCII names rely on it.
        for (const signed char* c = reinterpret_cast<const signed char*>(text); *c != 0; ++c)
            hash = (hash ^ static_cast<uint32_t>(static_cast<int32_t>(*c))) * 16777619u;
    }
    hash += hash << 13;
    hash ^= hash >> 7;
    hash += hash << 3;
    hash ^= hash >> 17;
    hash += hash << 5;
    return hash;
}
