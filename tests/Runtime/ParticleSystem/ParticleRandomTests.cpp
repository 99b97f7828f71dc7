#include <gtest/gtest.h>
#include "Runtime/ParticleSystem/ParticleRandom.h"
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

TEST(ParticleRandom, SeedingOfZeroAndFreshGenerator)
{
    ParticleRandom fresh;
    ParticleRandom seeded;
    seeded.x = 7;
    seeded.SetSeed(0);
    for (const ParticleRandom* r : {&fresh, &seeded})
    {
        EXPECT_EQ(0u, r->x);
        EXPECT_EQ(1u, r->y);
        EXPECT_EQ(1812433254u, r->z);
        EXPECT_EQ(1900727103u, r->w);
    }
}

TEST(ParticleRandom, DrawIsXorshiftOfTheFourWords)
{
    ParticleRandom r;
    r.SetSeed(1234);
    const uint32_t x = r.x, y = r.y, z = r.z, w = r.w;
    uint32_t t = x ^ (x << 11);
    t ^= t >> 8;
    const uint32_t expected = w ^ (w >> 19) ^ t;
    EXPECT_EQ(expected, r.Get());
    EXPECT_EQ(y, r.x);
    EXPECT_EQ(z, r.y);
    EXPECT_EQ(w, r.z);
}

TEST(ParticleRandom, FloatAndByteShareTheDraw)
{
    EXPECT_EQ(0.0f, ParticleRandom::FloatOf(0));
    EXPECT_EQ(1.0f, ParticleRandom::FloatOf(0x7FFFFFu)) << "the largest draw rounds to exactly 1";
    EXPECT_EQ(0xFF, ParticleRandom::ByteOf(0x7F8000u));
    EXPECT_EQ(0x00, ParticleRandom::ByteOf(0x7FFFu));
}

TEST(ParticleRandom, AutomaticSeedsCountUpFrom4920)
{
    const uint32_t saved = SetRandomSeedCounter(4919);
    EXPECT_EQ(4920u, GetRandomSeed());
    EXPECT_EQ(4921u, GetRandomSeed());
    ParticleMainSettings settings;
    ParticleRandom fromSetting, expected;
    settings.randomSeed = 99;
    ResetRandomSeed(fromSetting, settings);
    expected.SetSeed(99);
    EXPECT_EQ(expected.w, fromSetting.w);
    settings.randomSeed = 0;
    ResetRandomSeed(fromSetting, settings);
    expected.SetSeed(4922);
    EXPECT_EQ(expected.w, fromSetting.w) << "seed 0 takes the next automatic seed";
    SetRandomSeedCounter(saved);
}

TEST(ParticleRandom, InverseLerpOfAnEmptyRangeIsZeroScale)
{
    float scale, offset;
    CalculateInverseLerpOffsetScale(2.0f, 6.0f, scale, offset);
    EXPECT_FLOAT_EQ(0.25f, scale);
    EXPECT_FLOAT_EQ(-0.5f, offset);
    CalculateInverseLerpOffsetScale(3.0f, 3.0f, scale, offset);
    EXPECT_EQ(0.0f, scale);
    EXPECT_EQ(0.0f, offset);
}
