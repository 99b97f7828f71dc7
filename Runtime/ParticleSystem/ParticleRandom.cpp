#include "Runtime/ParticleSystem/ParticleRandom.h"
#include <atomic>
#include <cstring>
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
std::atomic<uint32_t> s_SeedCounter{4919};

float FloatFromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
} // namespace

void ParticleRandom::SetSeed(uint32_t seed)
{
    x = seed;
    y = 1812433253u * x + 1u;
    z = 1812433253u * y + 1u;
    w = 1812433253u * z + 1u;
}

uint32_t ParticleRandom::Get()
{
    uint32_t t = x ^ (x << 11);
    t ^= t >> 8;
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t;
    return w;
}

float ParticleRandom::FloatOf(uint32_t draw)
{
    // A hair above 2^-23, so the largest 23-bit value lands on exactly 1.
    static const float kScale = FloatFromBits(0x34000001u);
    return float(draw & 0x7FFFFFu) * kScale;
}

float ParticleRandom::GetFloat()
{
    return FloatOf(Get());
}

float ParticleStreamFloat(uint32_t particleSeed, uint32_t offset)
{
    ParticleRandom random;
    random.SetSeed(particleSeed + offset);
    return random.GetFloat();
}

uint8_t ParticleStreamByte(uint32_t particleSeed, uint32_t offset)
{
    ParticleRandom random;
    random.SetSeed(particleSeed + offset);
    return ParticleRandom::ByteOf(random.Get());
}

uint32_t GetRandomSeed()
{
    return ++s_SeedCounter;
}

uint32_t SetRandomSeedCounter(uint32_t value)
{
    return s_SeedCounter.exchange(value);
}

void ResetRandomSeed(ParticleRandom& random, const ParticleMainSettings& settings)
{
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : GetRandomSeed());
}

void CalculateInverseLerpOffsetScale(float low, float high, float& scale, float& offset)
{
    const float span = high - low;
    scale = span != 0.0f ? 1.0f / span : 0.0f;
    offset = -low * scale;
}
