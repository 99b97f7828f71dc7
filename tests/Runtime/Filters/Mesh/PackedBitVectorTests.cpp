#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Filters/Mesh/PackedBitVector.h"

namespace
{
TEST(PackedBitVector, ThreeFloatsInTwoBitsUnpackOnTheirGrid)
{
    const float values[3] = {1.0f, 2.0f, 3.0f};
    PackedBitVector vector;
    PackedBitVector::PackFloats(vector, values, 1, 4, 3, 2, false);
    EXPECT_EQ(vector.m_BitSize, 2);
    EXPECT_EQ(vector.ReadBits(0, 2), 0u);
    EXPECT_EQ(vector.ReadBits(2, 2), 2u);
    EXPECT_EQ(vector.ReadBits(4, 2), 3u);
    float out[3] = {};
    PackedBitVector::UnpackFloats(vector, out, 1, 4, 0, -1);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_NEAR(out[1], 2.3333333f, 1e-6);
    EXPECT_FLOAT_EQ(out[2], 3.0f);
}

TEST(PackedBitVector, EqualValuesNeedNoBits)
{
    const float values[4] = {5, 5, 5, 5};
    PackedBitVector vector;
    PackedBitVector::PackFloats(vector, values, 2, 8, 2, 8, true);
    EXPECT_EQ(vector.m_BitSize, 0);
    EXPECT_TRUE(vector.m_Data.empty());
    float out[4] = {};
    PackedBitVector::UnpackFloats(vector, out, 2, 8, 0, -1);
    EXPECT_EQ(out[3], 5.0f);
}

TEST(PackedBitVector, ThirtyTwoBitsKeepTheTopOfTheRange)
{
    // At t = 1 the quantised value is 2^32 - 1; computed in single precision it wraps to 0.
    const float values[2] = {-1.0f, 1.0f};
    PackedBitVector vector;
    PackedBitVector::PackFloats(vector, values, 1, 4, 2, 32, false);
    EXPECT_EQ(vector.m_BitSize, 32);
    EXPECT_EQ(vector.ReadBits(32, 32), 0xFFFFFFFFu);
    float out[2] = {};
    PackedBitVector::UnpackFloats(vector, out, 1, 4, 0, -1);
    EXPECT_FLOAT_EQ(out[0], -1.0f);
    EXPECT_FLOAT_EQ(out[1], 1.0f);
}

TEST(PackedBitVector, IntegersUseTheBitsOfTheLargest)
{
    const uint32_t values[3] = {0, 5, 3};
    PackedBitVector vector;
    PackedBitVector::PackInts(vector, values, 3);
    EXPECT_EQ(vector.m_BitSize, 3);
    EXPECT_EQ(vector.m_Data.size(), 2u);
    uint16_t out[3] = {};
    PackedBitVector::UnpackInts(vector, out);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 3);
}

TEST(PackedBitVector, QuaternionsKeepTheirLargestComponentExactly)
{
    const Quaternionf values[2] = {{0, 0, 0, 1}, {0.5f, -0.5f, 0.5f, -0.5f}};
    PackedBitVector vector;
    PackedBitVector::PackQuaternions(vector, values, 2);
    EXPECT_EQ(vector.m_Data.size(), 8u);
    EXPECT_EQ(vector.ReadBits(0, 3), 3u);
    Quaternionf out[2];
    PackedBitVector::UnpackQuaternions(vector, out);
    EXPECT_NEAR(out[0].w, 1.0f, 1e-5);
    EXPECT_NEAR(out[0].x, 0.0f, 4.0f / 511);
    EXPECT_NEAR(out[1].x, 0.5f, 4.0f / 511);
    EXPECT_NEAR(out[1].y, -0.5f, 4.0f / 511);
    EXPECT_NEAR(out[1].w, -0.5f, 4.0f / 511);
}

TEST(PackedBitVector, ReadingPastTheDataGivesZeroAndTheItemCheckSeesIt)
{
    PackedBitVector vector;
    vector.m_NumItems = 10;
    vector.m_BitSize = 8;
    vector.m_Data.resize(4, 0xFF);
    EXPECT_FALSE(vector.HasDataForItems());
    EXPECT_EQ(vector.ReadBits(24, 16), 0xFFu);
    vector.m_BitSize = 40;
    EXPECT_FALSE(vector.HasDataForItems());
}
} // namespace
