#include <gtest/gtest.h>
#include "Classes/UI/OrientationSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
AffineTransform Rotation(float degrees)
{
    return AffineTransformRotation(degrees * 3.14159265f / 180.0f);
}
} // namespace

TEST(OrientationSupportTest, ConversionsKeepZeroToFourAndMapTheRestToPortrait)
{
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {-1, 1}, {99, 1}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c[1], InterfaceOrientationToScreenOrientation(c[0])) << c[0];
        EXPECT_EQ(c[1], ScreenOrientationToInterfaceOrientation(c[0])) << c[0];
    }
}

TEST(OrientationSupportTest, OrientationAfterATransform)
{
    const struct
    {
        int orientation;
        float degrees;
        int expected;
    } cases[] = {
        {1, 90, 3}, {1, -90, 4}, {1, 180, 2}, {1, -180, 2}, {1, 0, 1},
        {2, 90, 4}, {2, -90, 3}, {2, 180, 1},
        {3, 90, 2}, {3, -90, 1}, {3, 180, 4},
        {4, 90, 1}, {4, -90, 2}, {4, -180, 3},
        // Rounded to whole degrees.
        {1, 89.6f, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, OrientationAfterTransform(c.orientation, Rotation(c.degrees)))
            << c.orientation << " after " << c.degrees;
}

TEST(OrientationSupportTest, UnknownOrientationAndOddAnglesAreLeftAlone)
{
    LogCapture log;
    EXPECT_EQ(0, OrientationAfterTransform(0, Rotation(90)));
    EXPECT_NE(std::string::npos, log.console.find("rotation unhandled: 90\n"));
    EXPECT_EQ(2, OrientationAfterTransform(2, Rotation(45)));
    EXPECT_TRUE(log.Contains(
        "Assertion failed: rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180"));
}

TEST(OrientationSupportTest, TransformsTurnBetweenOrientations)
{
    // Landscape right is a quarter turn; between the two landscapes, a half turn.
    const AffineTransform right = TransformForOrientation(3);
    EXPECT_NEAR(0.0f, right.a, 1e-6f);
    EXPECT_NEAR(1.0f, right.b, 1e-6f);
    EXPECT_EQ(3, OrientationAfterTransform(1, right));
    EXPECT_EQ(4, OrientationAfterTransform(3, TransformBetweenOrientations(3, 4)));
    const AffineTransform none = TransformBetweenOrientations(2, 2);
    EXPECT_NEAR(1.0f, none.a, 1e-6f);
    EXPECT_NEAR(0.0f, none.b, 1e-6f);
    const AffineTransform identity = TransformForOrientation(7);
    EXPECT_EQ(1.0f, identity.a);
    EXPECT_EQ(0.0f, identity.b);
}
