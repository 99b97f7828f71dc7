#include "Runtime/Core/Math/FloatToHalf.h"
#include <cstring>

void InitFloatToHalfTables(FloatToHalfTables& tables)
{
    for (int e = 0; e < 256; ++e)
    {
        uint16_t base;
        uint8_t shift;
        if (e < 103)
        {
            // Below the smallest half denormal.
            base = 0;
            shift = 24;
        }
        else if (e < 113)
        {
            // Half denormals.
            base = uint16_t(0x0400 >> (113 - e));
            shift = uint8_t(126 - e);
        }
        else if (e <= 142)
        {
            base = uint16_t((e - 112) << 10);
            shift = 13;
        }
        else if (e <= 254)
        {
            // Too large: infinity.
            base = 0x7C00;
            shift = 24;
        }
        else
        {
            // Infinity and NaN keep the top mantissa bits.
            base = 0x7C00;
            shift = 13;
        }
        tables.baseTable[e] = base;
        tables.shiftTable[e] = shift;
    }
    tables.initialized = 1;
}

uint16_t FloatToHalfByTables(FloatToHalfTables& tables, float value)
{
    if (tables.initialized == 0)
        InitFloatToHalfTables(tables);

    uint32_t u;
    std::memcpy(&u, &value, sizeof(u));
    const uint32_t e = (u >> 23) & 0xFF;
    const uint32_t mantissa = u & 0x7FFFFF;
    const uint8_t shift = tables.shiftTable[e];
    uint32_t half = ((u >> 16) & 0x8000) | tables.baseTable[e] | (shift < 32 ? mantissa >> shift : 0);
    // A NaN whose payload lies only in the low bits would come out as infinity: keep it a (quiet) NaN.
    if (e == 0xFF && mantissa != 0 && (half & 0x03FF) == 0)
        half |= 0x0200;
    return uint16_t(half);
}
