#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Mathf.h"

using OrvexEngine::Mathf;

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();

ScriptArray<float> Floats(std::initializer_list<float> values)
{
    ScriptArray<float> array = ScriptArray<float>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (float value : values)
        array[i++] = value;
    return array;
}

TEST(Mathf, EpsilonIsTheSmallestDenormal)
{
    EXPECT_EQ(std::numeric_limits<float>::denorm_min(), Mathf::Epsilon);
    EXPECT_EQ(std::numeric_limits<float>::min(), OrvexEngineInternal::MathfInternal::FloatMinNormal);
    EXPECT_FALSE(OrvexEngineInternal::MathfInternal::IsFlushToZeroEnabled);
}

TEST(Mathf, RoundingHalvesGoAwayFromZero)
{
    EXPECT_EQ(3.0f, Mathf::Round(2.5f));
    EXPECT_EQ(-3.0f, Mathf::Round(-2.5f));
    EXPECT_EQ(-1, Mathf::FloorToInt(-0.5f));
    EXPECT_EQ(-2.0f, Mathf::Ceil(-2.5f));
    // Out of the int range the conversion saturates, and NaN gives 0, instead of being undefined.
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), Mathf::RoundToInt(1e20f));
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), Mathf::FloorToInt(-1e20f));
    EXPECT_EQ(0, Mathf::RoundToInt(kNaN));
}

TEST(Mathf, SignAbsMinMaxAndClamp)
{
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(1.0f, Mathf::Sign(-0.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(kNaN));
    EXPECT_FALSE(std::signbit(Mathf::Abs(-0.0f)));
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), Mathf::Abs(std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(5, Mathf::Abs(-5));
    EXPECT_EQ(2.0f, Mathf::Min(kNaN, 2.0f));
    EXPECT_EQ(2.0f, Mathf::Max(kNaN, 2.0f));
    EXPECT_EQ(10.0f, Mathf::Clamp(5.0f, 10.0f, 0.0f)) << "the min test comes first";
    EXPECT_EQ(0.0f, Mathf::Clamp(50.0f, 10.0f, 0.0f));
    EXPECT_EQ(10, Mathf::Clamp(5, 10, 0));
    EXPECT_EQ(0.0f, Mathf::Clamp01(-3.0f));
    EXPECT_EQ(1.0f, Mathf::Clamp01(3.0f));
    EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));
}

TEST(Mathf, ArrayMinAndMax)
{
    EXPECT_EQ(0.0f, Mathf::Min(Floats({})));
    EXPECT_EQ(7.0f, Mathf::Max(Floats({3, 7, 5})));
    EXPECT_EQ(-1.0f, Mathf::Min(Floats({3, -1, 5})));
    EXPECT_THROW(Mathf::Min(ScriptArray<float>()), NullReferenceException);
    EXPECT_THROW(Mathf::Max(ScriptArray<float>()), NullReferenceException);
}

TEST(Mathf, Interpolation)
{
    EXPECT_EQ(0.0f, Mathf::InverseLerp(10, 10, 5));
    EXPECT_EQ(0.75f, Mathf::InverseLerp(10, 0, 2.5f));
    EXPECT_EQ(0.0f, Mathf::InverseLerp(0, 10, -1));
    EXPECT_EQ(1.0f, Mathf::InverseLerp(0, 10, 11));
    EXPECT_EQ(0.25f, Mathf::InverseLerp(0, 10, 2.5f));
    EXPECT_EQ(0.0f, Mathf::InverseLerp(kNaN, 10, 5));
    EXPECT_EQ(3.0f, Mathf::MoveTowards(0, 10, 3));
    EXPECT_EQ(10.0f, Mathf::MoveTowards(0, 10, 20));
    EXPECT_EQ(-3.0f, Mathf::MoveTowards(0, -10, 3));
    EXPECT_EQ(7.5f, Mathf::Lerp(5, 10, 0.5f));
    EXPECT_EQ(10.0f, Mathf::Lerp(5, 10, 7.0f));
    EXPECT_EQ(5.0f, Mathf::SmoothStep(0, 10, 0.5f));
    EXPECT_FLOAT_EQ(10.0f * 0.104f, Mathf::SmoothStep(0, 10, 0.2f));
    EXPECT_EQ(10.0f, Mathf::SmoothStep(0, 10, 3.0f));
}

TEST(Mathf, ApproximatelyIsRelativeWithATinyFloor)
{
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000005f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 2.0f * std::numeric_limits<float>::denorm_min()));
}

TEST(Mathf, TrigonometryGoesThroughDouble)
{
    EXPECT_EQ(static_cast<float>(std::sin(1.0)), Mathf::Sin(1.0f));
    EXPECT_EQ(static_cast<float>(std::atan2(1.0, -1.0)), Mathf::Atan2(1.0f, -1.0f));
    EXPECT_EQ(8.0f, Mathf::Pow(2.0f, 3.0f));
    EXPECT_EQ(3.0f, Mathf::Sqrt(9.0f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::Log(std::exp(1.0f)));
    EXPECT_FLOAT_EQ(3.1415927f, Mathf::Acos(-1.0f));
}
} // namespace
