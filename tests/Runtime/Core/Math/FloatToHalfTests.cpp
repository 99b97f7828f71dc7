#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Math/FloatToHalf.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace FloatToHalfTestsFile
{
using namespace MathTest;

namespace
{
float Pow2(int e)
{
    return std::ldexp(1.0f, e);
}

bool IsHalfNaN(uint16_t h)
{
    return (h & 0x7C00) == 0x7C00 && (h & 0x03FF) != 0;
}
} // namespace

TEST(FloatToHalf, TablesByExponent)
{
    FloatToHalfTables tables;
    std::memset(&tables, 0xEE, sizeof(tables));
    InitFloatToHalfTables(tables);
    EXPECT_EQ(tables.initialized, 1);

    struct Case
    {
        int exponent;
        uint16_t base;
        uint8_t shift;
    };
    const std::vector<Case> cases = {
        {0, 0, 24},        {102, 0, 24},      {103, 0x0001, 23}, {104, 0x0002, 22},
        {112, 0x0200, 14}, {113, 0x0400, 13}, {127, 0x3C00, 13}, {142, 0x7800, 13},
        {143, 0x7C00, 24}, {254, 0x7C00, 24}, {255, 0x7C00, 13},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.exponent);
        EXPECT_EQ(tables.baseTable[test.exponent], test.base);
        EXPECT_EQ(tables.shiftTable[test.exponent], test.shift);
    }
}

TEST(FloatToHalf, ConversionTruncates)
{
    struct Case
    {
        std::string name;
        float value;
        uint16_t half;
    };
    const std::vector<Case> cases = {
        {"zero", 0.0f, 0x0000},
        {"negative zero", -0.0f, 0x8000},
        {"one", 1.0f, 0x3C00},
        {"minus one", -1.0f, 0xBC00},
        {"half", 0.5f, 0x3800},
        {"minus two", -2.0f, 0xC000},
        {"one and a half mantissa step", 1.0f + Pow2(-11), 0x3C00},
        {"one mantissa step", 1.0f + Pow2(-10), 0x3C01},
        {"just under two", 1.9999999f, 0x3FFF},
        {"largest half", 65504.0f, 0x7BFF},
        {"65519", 65519.0f, 0x7BFF},
        {"65520 truncated", 65520.0f, 0x7BFF},
        {"just under 65536", 65535.996f, 0x7BFF},
        {"65536 overflows", 65536.0f, 0x7C00},
        {"minus 65536", -65536.0f, 0xFC00},
        {"huge", 3.0e38f, 0x7C00},
        {"infinity", std::numeric_limits<float>::infinity(), 0x7C00},
        {"minus infinity", -std::numeric_limits<float>::infinity(), 0xFC00},
        {"smallest normal", Pow2(-14), 0x0400},
        {"largest denormal", Pow2(-14) - Pow2(-24), 0x03FF},
        {"denormal 2^-15", Pow2(-15), 0x0200},
        {"denormal 3 * 2^-24", 3.0f * Pow2(-24), 0x0003},
        {"smallest denormal", Pow2(-24), 0x0001},
        {"negative denormal", -Pow2(-16), 0x8100},
        {"below the smallest denormal", Pow2(-25), 0x0000},
        {"1e-8", 1e-8f, 0x0000},
        {"minus 1e-8", -1e-8f, 0x8000},
        {"float denormal", BitsFloat(0x00000001u), 0x0000},
    };
    FloatToHalfTables tables;
    InitFloatToHalfTables(tables);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(FloatToHalfByTables(tables, test.value), test.half);
    }
}

TEST(FloatToHalf, NaNStaysNaN)
{
    FloatToHalfTables tables;
    InitFloatToHalfTables(tables);
    struct Case
    {
        uint32_t bits;
        uint16_t half;
    };
    const std::vector<Case> cases = {
        {0x7FC00000u, 0x7E00}, // quiet NaN
        {0xFFC00000u, 0xFE00}, // negative quiet NaN
        {0x7F802000u, 0x7C01}, // payload in the lowest kept bit
        {0x7FAAA000u, 0x7D55}, // payload bits carried
        {0x7FFFFFFFu, 0x7FFF},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.bits);
        EXPECT_EQ(FloatToHalfByTables(tables, BitsFloat(test.bits)), test.half);
    }
    // A payload only in the dropped low bits must not turn into infinity.
    for (uint32_t bits : {0x7F800001u, 0x7F801FFFu, 0xFF800400u})
    {
        SCOPED_TRACE(bits);
        const uint16_t h = FloatToHalfByTables(tables, BitsFloat(bits));
        EXPECT_TRUE(IsHalfNaN(h));
        EXPECT_EQ(h & 0x8000, (bits >> 16) & 0x8000);
    }
}

TEST(FloatToHalf, TablesAreFilledOnFirstUse)
{
    FloatToHalfTables tables;
    std::memset(&tables, 0, sizeof(tables));
    EXPECT_EQ(FloatToHalfByTables(tables, 65504.0f), 0x7BFF);
    EXPECT_EQ(tables.initialized, 1);
    EXPECT_EQ(tables.baseTable[127], 0x3C00);
}

TEST(FloatToHalf, AgreesWithAWideningReferenceOnNormalRange)
{
    // Truncation: the half, widened back, is the largest half not above |v|.
    FloatToHalfTables tables;
    InitFloatToHalfTables(tables);
    std::mt19937 rng(41);
    std::uniform_real_distribution<float> exponent(-14.0f, 15.9f);
    for (int i = 0; i < 2000; ++i)
    {
        const float v = std::exp2(exponent(rng)) * (i % 2 ? -1.0f : 1.0f);
        const uint16_t h = FloatToHalfByTables(tables, v);
        const int e = (h >> 10) & 0x1F;
        const int m = h & 0x3FF;
        const float widened = std::ldexp(1.0f + float(m) / 1024.0f, e - 15) * ((h & 0x8000) ? -1.0f : 1.0f);
        const float step = std::ldexp(1.0f, e - 25);
        EXPECT_LE(std::fabs(widened), std::fabs(v));
        EXPECT_GT(std::fabs(widened) + step, std::fabs(v));
    }
}
} // namespace FloatToHalfTestsFile
