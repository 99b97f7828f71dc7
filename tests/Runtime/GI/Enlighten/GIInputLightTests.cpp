#include <gtest/gtest.h>
#include <cmath>
#include "Platform/GIKit/Systems.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/GI/Enlighten/GIInputLight.h"
#include "Runtime/GI/Light.h"
#include "tests/Runtime/GI/LightTestSupport.h"

typedef LightTest GIInputLightTest;

TEST_F(GIInputLightTest, ColourArrivesLinearWithEachSegmentOfTheCurve)
{
    const struct
    {
        float channel;
        float expected;
    } cases[] = {
        {2.0f, std::pow(2.0f, 2.2f)},
        {0.04045f, 0.04045f / 12.92f},
        {0.5f, std::pow((0.5f + 0.055f) / 1.055f, 2.4f)},
        {1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        Light& light = NewLight(kLightKindPoint);
        light.SetColor(ColorRGBAf(c.channel, 0.0f, 0.0f, 0.5f));
        light.SetIntensity(1.0f);
        light.SetBounceIntensity(1.0f);
        Enlighten::InputLight record = {};
        ASSERT_TRUE(ConvertLightToInputLight(light, record));
        EXPECT_NEAR(record.color[0], c.expected, 1e-5f) << c.channel;
        EXPECT_FLOAT_EQ(record.color[3], 0.5f) << "alpha is never converted";
        EXPECT_EQ(record.type, 1);
    }
}

TEST_F(GIInputLightTest, SpotConeAnglesAndKitTypes)
{
    Light& spot = NewLight(kLightKindSpot);
    spot.SetSpotAngle(90.0f);
    spot.SetBounceIntensity(1.0f);
    Enlighten::InputLight record = {};
    ASSERT_TRUE(ConvertLightToInputLight(spot, record));
    EXPECT_EQ(record.type, 0);
    EXPECT_NEAR(record.outerAngle, 3.14159265f / 2.0f, 1e-6f);
    EXPECT_NEAR(record.innerAngle, 2.0 * std::atan(0.71875), 1e-6);
    EXPECT_NEAR(record.innerAngle, 1.2458f, 1e-3f);

    Light& directional = NewLight(kLightKindDirectional);
    directional.SetBounceIntensity(1.0f);
    ASSERT_TRUE(ConvertLightToInputLight(directional, record));
    EXPECT_EQ(record.type, 2);
    EXPECT_EQ(record.outerAngle, 0.0f);
}

TEST_F(GIInputLightTest, PointDirectionIsZeroWhateverItsRotation)
{
    Light& point = NewLight(kLightKindPoint);
    point.SetBounceIntensity(1.0f);
    point.GetGameObjectPtr()->GetTransformPtr()->SetRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    Enlighten::InputLight record = {};
    ASSERT_TRUE(ConvertLightToInputLight(point, record));
    for (float d : record.direction)
        EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(record.position[3], 1.0f);
}

TEST_F(GIInputLightTest, NoBounceAndAreaLightsAreNotConvertedButTyped)
{
    Light& light = NewLight(kLightKindSpot);
    light.SetBounceIntensity(0.0f);
    Enlighten::InputLight record = {};
    record.type = 9;
    EXPECT_FALSE(ConvertLightToInputLight(light, record));
    EXPECT_EQ(record.type, 0);
    Light& area = NewLight(kLightKindArea);
    EXPECT_FALSE(ConvertLightToInputLight(area, record));
    EXPECT_EQ(record.type, -1);
}

TEST(GIInputLightFalloff, OneTableRisingFromZeroToOne)
{
    const Enlighten::LightFalloffTable* table = GetGILightFalloffTable();
    EXPECT_EQ(table, GetGILightFalloffTable());
    EXPECT_EQ(table->values[0], 0.0f);
    EXPECT_EQ(table->values[1], 0.0f);
    EXPECT_EQ(table->values[15], 1.0f);
    // d = 0.25: x = 0.0625, 1 / (1 + 25x).
    EXPECT_NEAR(table->values[8], 1.0f / (1.0f + 25.0f * 0.0625f), 1e-6f);
    for (int i = 2; i < 16; ++i)
        EXPECT_GE(table->values[i], table->values[i - 1]) << i;
}
