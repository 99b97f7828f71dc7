#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/SphericalHarmonicsL2.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"

using OrvexEngine::Color;
using OrvexEngine::Vector3;
using ScriptSH = OrvexEngine::Rendering::SphericalHarmonicsL2;
using scriptapitest::RaisedMessage;

namespace
{
class SphericalHarmonicsApiTest : public DrawingApiTest
{
};

template <class T> ScriptValue Boxed(const T& value)
{
    return ScriptValue::Struct(ScriptStructClassOf<T>(), &value);
}

ScriptSH Ramp()
{
    ScriptSH sh;
    for (int i = 0; i < ScriptSH::kCoefficientCount; ++i)
        sh.Coefficients()[i] = 0.5f + float(i);
    return sh;
}

TEST_F(SphericalHarmonicsApiTest, AmbientLightOnAClearedValueFillsTheFirstCoefficients)
{
    ScriptSH sh = Ramp();
    sh.Clear();
    sh.AddAmbientLight(Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(1.0f, sh.shr0);
    EXPECT_EQ(0.5f, sh.shg0);
    EXPECT_EQ(0.25f, sh.shb0);
    int zeros = 0;
    for (int i = 0; i < ScriptSH::kCoefficientCount; ++i)
        zeros += sh.Coefficients()[i] == 0.0f;
    EXPECT_EQ(24, zeros);
}

TEST_F(SphericalHarmonicsApiTest, TheIndexerChecksOnlyTheFlattenedIndex)
{
    ScriptSH sh = Ramp();
    EXPECT_EQ(sh.shg0, sh.get_Item(0, 9));
    EXPECT_EQ(sh.shb8, sh.get_Item(2, 8));
    EXPECT_EQ(sh.shr0, sh.get_Item(1, -9));
    sh.set_Item(1, 4, 42.0f);
    EXPECT_EQ(42.0f, sh.shg4);
    for (auto index : {std::pair{0, -1}, std::pair{2, 9}, std::pair{3, 0}, std::pair{-1, 0}})
    {
        EXPECT_EQ("Invalid index!", RaisedMessage<IndexOutOfRangeException>(
                                        [&] { sh.get_Item(index.first, index.second); }));
        EXPECT_EQ("Invalid index!", RaisedMessage<IndexOutOfRangeException>(
                                        [&] { sh.set_Item(index.first, index.second, 1.0f); }));
    }
}

TEST_F(SphericalHarmonicsApiTest, ScalingAndAddingAgree)
{
    const ScriptSH sh = Ramp();
    EXPECT_TRUE(sh * 2.0f == sh + sh);
    EXPECT_TRUE(2.0f * sh == sh * 2.0f);
    EXPECT_FALSE(sh * 2.0f != sh + sh);
    EXPECT_TRUE(sh != sh * 3.0f);
}

TEST_F(SphericalHarmonicsApiTest, EqualityHashAndBoxedEquals)
{
    const ScriptSH a = Ramp();
    const ScriptSH b = Ramp();
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(a.Equals(Boxed(a)));
    EXPECT_FALSE(a.Equals(ScriptValue()));
    EXPECT_FALSE(a.Equals(Boxed(Color(1, 1, 1, 1))));
    ScriptSH withNaN = a;
    withNaN.shb3 = std::nanf("");
    EXPECT_FALSE(withNaN == withNaN);

    // 17 then hash * 23 + each coefficient's bits, wrapping.
    ScriptSH zero;
    uint32_t expected = 17;
    for (int i = 0; i < 27; ++i)
        expected = expected * 23u;
    EXPECT_EQ(int32_t(expected), zero.GetHashCode());
}

TEST_F(SphericalHarmonicsApiTest, DirectionalLightIsScaledByTwiceTheIntensity)
{
    const Vector3 direction{0.0f, 0.6f, 0.8f};
    ScriptSH none;
    none.AddDirectionalLight(direction, Color(1, 1, 1, 1), 0.0f);
    EXPECT_TRUE(none == ScriptSH());

    ScriptSH half;
    half.AddDirectionalLight(direction, Color(0.5f, 0.25f, 1.0f, 1.0f), 0.5f);
    ::SphericalHarmonicsL2 engine;
    engine.Clear();
    engine.AddDirectionalLight(Vector3f(0.0f, 0.6f, 0.8f), ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
    for (int i = 0; i < 27; ++i)
        EXPECT_FLOAT_EQ(engine.sh[i], half.Coefficients()[i]) << i;
    EXPECT_NE(0.0f, half.shr0);
}
} // namespace
