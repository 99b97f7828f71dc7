#pragma once
// Float to 16-bit half conversion by table: a base and a shift per float exponent. Values are
// truncated, not rounded; too large values become infinity.
#include <cstdint>

struct FloatToHalfTables
{
    uint16_t baseTable[256];
    uint8_t shiftTable[256];
    uint8_t initialized;
};

void InitFloatToHalfTables(FloatToHalfTables& tables);

// Fills the tables on first use.
uint16_t FloatToHalfByTables(FloatToHalfTables& tables, float value);
