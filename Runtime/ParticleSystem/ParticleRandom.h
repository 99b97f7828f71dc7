#pragma once
// The one generator every random choice of a particle system comes from (xorshift128),
// so that a system with a fixed seed repeats itself exactly.
#include <cstdint>

struct ParticleMainSettings;

struct ParticleRandom
{
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;

    void SetSeed(uint32_t seed);
    uint32_t Get();
    // In 0..1; the largest draw rounds to exactly 1.
    float GetFloat();
    // The top eight of the 23 bits a float draw uses.
    static uint8_t ByteOf(uint32_t draw) { return uint8_t((draw >> 15) & 0xFF); }
    static float FloatOf(uint32_t draw);
};

// Offsets added to a particle's seed so each module draws its own stream.
namespace ParticleSeedOffset
{
constexpr uint32_t kStartSpeed = 0x96AA4DE3u;
constexpr uint32_t kColor = 0x591BC05Cu;
constexpr uint32_t kColorBySpeed = 0x40EB95E4u;
constexpr uint32_t kSize = 0x8D2C8431u;
constexpr uint32_t kSizeBySpeed = 0xF3857F6Fu;
constexpr uint32_t kRotation = 0x6AED452Eu;
constexpr uint32_t kRotationBySpeed = 0xDEC4AEA1u;
constexpr uint32_t kVelocity = 0xE0FBD834u;
constexpr uint32_t kForce = 0x12460F3Bu;
constexpr uint32_t kClampVelocity = 0x13371337u;
constexpr uint32_t kUVFrame = 0x13740583u;
constexpr uint32_t kUVRandomRow = 0xAF502044u;
} // namespace ParticleSeedOffset

// The first float of the stream a particle's seed plus offset gives.
float ParticleStreamFloat(uint32_t particleSeed, uint32_t offset);
// The byte of that same first draw.
uint8_t ParticleStreamByte(uint32_t particleSeed, uint32_t offset);

// Process-wide automatic seeds: the first call answers 4920.
uint32_t GetRandomSeed();
// For tests that need the sequence from its start: sets the counter, answers the old value.
uint32_t SetRandomSeedCounter(uint32_t value);
// The system's seed, or a fresh automatic one when it is 0.
void ResetRandomSeed(ParticleRandom& random, const ParticleMainSettings& settings);

// Maps low..high onto 0..1 as value * scale + offset; an empty range gives scale 0 (not
// infinity), so every value maps to -low * 0 = 0.
void CalculateInverseLerpOffsetScale(float low, float high, float& scale, float& offset);
