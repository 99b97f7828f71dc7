#include <gtest/gtest.h>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"

namespace ColorTestsFile
{
using namespace OrvexEngine;

namespace
{
void ExpectColor(const Color& expected, const Color& actual)
{
    EXPECT_TRUE(expected.Equals(ScriptTypeTraits<Color>::ToValue(actual))) << std::string(actual.ToString().View());
}

void ExpectBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a, const Color32& actual)
{
    EXPECT_EQ(r, actual.r);
    EXPECT_EQ(g, actual.g);
    EXPECT_EQ(b, actual.b);
    EXPECT_EQ(a, actual.a);
}

TEST(Colors, ConstructionNamedColoursAndArithmetic)
{
    EXPECT_EQ(1.0f, Color(0.2f, 0.4f, 0.6f).a);
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 1.0f), Color::get_grey());
    ExpectColor(Color::get_gray(), Color::get_grey());
    EXPECT_TRUE(Color::get_yellow() == Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_TRUE(Color::get_yellow() != Color(1.0f, 1.0f, 0.0f, 1.0f));
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::get_white() * 0.5f);
    ExpectColor(Color(0.5f, 0.0f, 0.25f, 0.5f), Color(1.0f, 0.5f, 0.5f, 1.0f) * Color(0.5f, 0.0f, 0.5f, 0.5f));
    ExpectColor(Color::get_white(), Color::Lerp(Color::get_black(), Color::get_white(), 2.0f));
    ExpectColor(Color::get_black(), Color::Lerp(Color::get_black(), Color::get_white(), -1.0f));
    ExpectColor(Color(0.25f, 0.25f, 0.25f, 1.0f), Color::Lerp(Color::get_black(), Color::get_white(), 0.25f));
    const Vector4 asVector = Color(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(0.3f, asVector.z);
    EXPECT_EQ(asVector.GetHashCode(), Color(0.1f, 0.2f, 0.3f, 0.4f).GetHashCode());
}

TEST(Colors, NaNChannelIsUnequalToEverything)
{
    const Color broken(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1);
    EXPECT_TRUE(broken != broken);
    EXPECT_FALSE(broken == broken);
    EXPECT_TRUE(broken.Equals(ScriptTypeTraits<Color>::ToValue(broken)));
    EXPECT_FALSE(broken.Equals(ScriptTypeTraits<Vector4>::ToValue(Vector4(0, 0, 0, 1))));
}

TEST(Colors, ByteConversionTruncatesAndRoundTrips)
{
    ExpectBytes(255, 0, 127, 255, Color32(Color(1.5f, -0.2f, 0.5f, 1.0f)));
    ExpectBytes(254, 0, 0, 0, Color32(Color(0.999f, std::numeric_limits<float>::quiet_NaN(), 0, 0)));
    ExpectColor(Color(1.0f, 0.5019608f, 0.0f, 1.0f), Color32(255, 128, 0, 255));
    for (int n = 0; n < 256; ++n)
    {
        const uint8_t byte = static_cast<uint8_t>(n);
        const Color asFloat = Color32(byte, byte, byte, byte);
        EXPECT_EQ(byte, Color32(asFloat).r) << n;
    }
}

TEST(Colors, Text)
{
    EXPECT_EQ("RGBA(1.000, 0.922, 0.016, 1.000)", std::string(Color::get_yellow().ToString().View()));
    EXPECT_EQ("RGBA(255, 128, 0, 7)", std::string(Color32(255, 128, 0, 7).ToString().View()));
}
} // namespace
} // namespace ColorTestsFile
