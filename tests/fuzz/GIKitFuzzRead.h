#pragma once
// Reads fuzz bytes as one kit container through a memory stream; the first byte is the block
// selection. What reads is released again.
#include <cstddef>
#include <cstdint>
#include <string>
#include "Tools/GIDataWriter/GIMemoryStream.h"

template <class Object>
void FuzzReadContainer(const uint8_t* data, size_t size, Object* (*read)(Geo::IGeoStream&, uint32_t),
                       void (*release)(Object*))
{
    if (size < 1)
        return;
    GIMemoryStream stream(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    release(read(stream, data[0]));
}
