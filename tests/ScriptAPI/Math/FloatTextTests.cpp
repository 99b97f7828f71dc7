#include <gtest/gtest.h>
#include <limits>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/FloatText.h"

using OrvexEngine::FormatFloat;

namespace
{
struct FormatCase
{
    float value;
    const char* format;
    const char* expected;
};

TEST(FloatText, StandardFormatsInTheInvariantCulture)
{
    const FormatCase cases[] = {
        {1.0f, "F1", "1.0"},
        {2.25f, "F1", "2.3"},          // halves at the last digit round away from zero
        {-2.25f, "F1", "-2.3"},
        {0.05f, "F1", "0.1"},
        {9.96f, "F1", "10.0"},         // the carry adds a digit
        {-0.04f, "F1", "0.0"},         // no sign on a value that shows as zero
        {-0.0f, "F1", "0.0"},
        {123456.789f, "F2", "123456.80"}, // seven significant digits first
        {0.000123f, "F5", "0.00012"},
        {2.5f, "F0", "3"},
        {1.0f, "F", "1.00"},
        {1234567.0f, "N1", "1,234,567.0"},
        {1.0f, "", "1"},
        {1.5f, "G", "1.5"},
        {0.1f, "G", "0.1"},
        {1.0f / 3.0f, "G", "0.3333333"},
        {1e7f, "G", "1E+07"},
        {1.5e-5f, "G", "1.5E-05"},
        {0.0001f, "G", "0.0001"},
        {0.00001f, "G", "1E-05"},
        {123.456f, "G4", "123.5"},
        {1234.5f, "E2", "1.23E+003"},
        {1234.5f, "e3", "1.235e+003"},
        {0.1f, "R", "0.1"},
        {16777216.0f, "R", "16777216"},
        {std::numeric_limits<float>::quiet_NaN(), "F1", "NaN"},
        {std::numeric_limits<float>::infinity(), "F1", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "G", "-Infinity"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.expected, FormatFloat(c.value, c.format)) << c.value << " as \"" << c.format << "\"";
}

TEST(FloatText, UnknownFormatsRaiseFormatException)
{
    for (const char* format : {"X", "F1x", "0.00", "F1000"})
        EXPECT_THROW(FormatFloat(1.0f, format), FormatException) << format;
}
} // namespace
