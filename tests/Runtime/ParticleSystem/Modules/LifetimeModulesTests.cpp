// Colour, size and rotation by age or speed, evaluated on plain particle arrays.
#include <gtest/gtest.h>
#include "Runtime/ParticleSystem/Modules/LifetimeModules.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"

namespace
{
// Particles at rest with the given speeds along x, all half way through their lives.
ParticleArrays MovingParticles(std::initializer_list<float> speeds)
{
    ParticleArrays p;
    p.Resize(speeds.size());
    size_t i = 0;
    for (float speed : speeds)
    {
        p.velocity[i] = Vector3f(speed, 0, 0);
        p.animatedVelocity[i] = Vector3f(0, 0, 0);
        p.randomSeed[i] = uint32_t(100 + i);
        p.startLifetime[i] = 2.0f;
        p.lifetime[i] = 1.0f;
        ++i;
    }
    return p;
}

bool SameColor(ColorRGBA32 a, ColorRGBA32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace

TEST(ColorModule, ASingleColourModulatesAndWhiteKeepsTheColour)
{
    struct Case
    {
        ColorRGBA32 value, particle, expected;
    };
    const Case cases[] = {
        {ColorRGBA32(128, 128, 128, 255), ColorRGBA32(200, 100, 0, 255), ColorRGBA32(100, 50, 0, 255)},
        {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(7, 130, 254, 1), ColorRGBA32(7, 130, 254, 1)},
        {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 0, 0, 0)},
    };
    ParticleArrays p = MovingParticles({0.0f});
    for (const Case& c : cases)
    {
        ColorModule module;
        module.gradient.minMaxState = kMMGColor;
        module.gradient.maxColor = c.value;
        ColorRGBA32 colors[1] = {c.particle};
        module.Update(p, colors, 0, 1);
        EXPECT_TRUE(SameColor(colors[0], c.expected))
            << int(colors[0].r) << " " << int(colors[0].g) << " " << int(colors[0].b) << " " << int(colors[0].a);
    }
}

TEST(ColorBySpeedModule, TwoColoursBlendByTheParticlesOwnByte)
{
    ColorBySpeedModule module;
    module.gradient.minMaxState = kMMGTwoColors;
    module.gradient.minColor = ColorRGBA32(0, 0, 0, 255);
    module.gradient.maxColor = ColorRGBA32(255, 255, 255, 255);
    ParticleArrays p = MovingParticles({1.0f, 1.0f});
    ColorRGBA32 first[2] = {ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)};
    ColorRGBA32 second[2] = {first[0], first[1]};
    module.Update(p, first, 0, 2);
    module.Update(p, second, 0, 2);
    // The same seed gives the same blend on every draw; different seeds differ.
    EXPECT_TRUE(SameColor(first[0], second[0]));
    EXPECT_FALSE(SameColor(first[0], first[1]));
}

TEST(SizeModule, NegativeValuesGiveZeroAndAConstantScales)
{
    SizeModule module;
    ParticleArrays p = MovingParticles({0.0f, 3.0f});
    float sizes[2] = {1.5f, 2.0f};
    module.curve.scalar = 3.0f;
    module.Update(p, sizes, 0, 2);
    EXPECT_FLOAT_EQ(sizes[0], 4.5f);
    EXPECT_FLOAT_EQ(sizes[1], 6.0f);
    module.curve.scalar = -2.0f;
    module.Update(p, sizes, 0, 2);
    EXPECT_EQ(sizes[0], 0.0f);
    EXPECT_EQ(sizes[1], 0.0f);
}

TEST(SizeBySpeedModule, SpeedIsMappedThroughTheRange)
{
    SizeBySpeedModule module;
    module.range = Vector2f(2.0f, 6.0f);
    // A curve equal to its argument shows where each particle was evaluated.
    module.curve.minMaxState = kMMCCurve;
    const KeyframeTpl<float> rising[2] = {KeyframeTpl<float>(0.0f, 0.0f, 1.0f, 1.0f),
                                          KeyframeTpl<float>(1.0f, 1.0f, 1.0f, 1.0f)};
    module.curve.maxCurve.Assign(rising, rising + 2);
    ParticleArrays p = MovingParticles({4.0f, 10.0f, 0.0f});
    float sizes[3] = {1.0f, 1.0f, 1.0f};
    module.Update(p, sizes, 0, 3);
    EXPECT_NEAR(sizes[0], 0.5f, 1e-4f);
    EXPECT_NEAR(sizes[1], 1.0f, 1e-4f);
    EXPECT_NEAR(sizes[2], 0.0f, 1e-4f);
}

TEST(SpeedModules, RangesAreRepairedInOppositeDirections)
{
    ColorBySpeedModule color;
    SizeBySpeedModule size;
    RotationBySpeedModule rotation;
    color.range = size.range = rotation.range = Vector2f(5.0f, 5.0f);
    color.CheckConsistency();
    size.CheckConsistency();
    rotation.CheckConsistency();
    EXPECT_FLOAT_EQ(color.range.x, 4.999f);
    EXPECT_FLOAT_EQ(color.range.y, 5.0f);
    EXPECT_FLOAT_EQ(size.range.x, 4.999f);
    EXPECT_FLOAT_EQ(rotation.range.x, 5.0f);
    EXPECT_FLOAT_EQ(rotation.range.y, 5.001f);
}

TEST(RotationModules, AddToTheAngularVelocityOnlyWhenTheParticlesCarryIt)
{
    ParticleArrays p = MovingParticles({0.5f});
    RotationModule byAge;
    byAge.Update(p, 0, 1);
    EXPECT_FALSE(p.UsesRotationalSpeed());
    p.SetUsesRotationalSpeed();
    byAge.Update(p, 0, 1);
    EXPECT_FLOAT_EQ(p.rotationalSpeed[0], 1.0f) << "the default turns at 1 radian per second";
    RotationBySpeedModule bySpeed;
    bySpeed.curve.scalar = 2.0f;
    bySpeed.Update(p, 0, 1);
    EXPECT_FLOAT_EQ(p.rotationalSpeed[0], 3.0f);
}

namespace
{
// Black to white in colour over 0..1, alpha from 0 at the start to 255 at the middle.
Gradient BlackToWhite()
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 0);
    g.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 65535;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 32768;
    return g;
}
} // namespace

TEST(MinMaxGradient, ModesReadTheKeysAndBlendTowardsTheLowerValue)
{
    Gradient oneKey;
    oneKey.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    oneKey.m_NumColorKeys = 1;
    struct Case
    {
        int16_t mode;
        Gradient gradient;
        ColorRGBA32 minColor, maxColor;
        float t;
        uint8_t b;
        ColorRGBA32 expected;
    };
    const ColorRGBA32 black(0, 0, 0, 255), white(255, 255, 255, 255);
    const Case cases[] = {
        {kMMGColor, Gradient(), black, white, 0.5f, 0, white},
        // Rising to the upper colour stops one short at b = 255; falling reaches it.
        {kMMGTwoColors, Gradient(), black, white, 0.0f, 255, ColorRGBA32(254, 254, 254, 255)},
        {kMMGTwoColors, Gradient(), white, black, 0.0f, 255, black},
        // One colour key: white in r, g and b; the two alpha keys still blend (40 to 255, f = 76).
        {kMMGGradient, oneKey, black, white, 0.3f, 0, ColorRGBA32(255, 255, 255, 103)},
        // Half way: 0.5 * 65535 + 0.5 is key time 32768, f = 128 of 256.
        {kMMGGradient, BlackToWhite(), black, white, 0.5f, 0, ColorRGBA32(127, 127, 127, 255)},
        {kMMGGradient, BlackToWhite(), black, white, 0.25f, 0, ColorRGBA32(63, 63, 63, 127)},
        {kMMGGradient, BlackToWhite(), black, white, -1.0f, 0, ColorRGBA32(0, 0, 0, 0)},
        {kMMGGradient, BlackToWhite(), black, white, 2.0f, 0, white},
    };
    for (const Case& c : cases)
    {
        MinMaxGradient gradient;
        gradient.minMaxState = c.mode;
        gradient.maxGradient = c.gradient;
        gradient.minColor = c.minColor;
        gradient.maxColor = c.maxColor;
        const ColorRGBA32 got = gradient.Evaluate(c.t, c.b);
        EXPECT_TRUE(SameColor(got, c.expected)) << "mode " << c.mode << " at " << c.t << ": " << int(got.r) << " "
                                                << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

TEST(MinMaxGradient, TwoGradientsBlendTheirLookUpsAndTheFastTablesAgree)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMMGTwoGradients;
    gradient.minGradient = BlackToWhite();
    // The default upper gradient is opaque white.
    const ColorRGBA32 got = gradient.Evaluate(0.0f, 128);
    EXPECT_TRUE(SameColor(got, ColorRGBA32(127, 127, 127, 127)));
    OptimizedGradient tables[2];
    gradient.InitializeOptimized(tables);
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        const ColorRGBA32 fast = gradient.EvaluateOptimized(tables, t, 128);
        const ColorRGBA32 keys = gradient.Evaluate(t, 128);
        EXPECT_NEAR(fast.r, keys.r, 2) << t;
        EXPECT_NEAR(fast.a, keys.a, 2) << t;
    }
}
