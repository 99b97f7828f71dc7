#include "Runtime/Graphics/BuiltinTextureContent.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTwoPi = 6.28318530717958647692f;
// The single-precision neighbour the fade starts at.
constexpr float kAttenuationFadeStart = 0.64000005f;
constexpr int kDitherThresholds[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};

uint8_t ToByte(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float LinearToSRGB(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return std::pow(value, 1.0f / 2.2f);
}
} // namespace

float LightAttenuateNormalized(float d)
{
    if (d > 1.0f)
        return 0.0f;
    float a = 1.0f / (1.0f + 25.0f * d);
    if (d >= kAttenuationFadeStart)
        a *= 1.0f - (d - 0.64f) / 0.36f;
    return a;
}

BuiltinTextureRandom BuiltinTextureRandom::FromSeed(uint32_t seed)
{
    BuiltinTextureRandom r;
    r.x = seed;
    r.y = r.x * 1812433253u + 1u;
    r.z = r.y * 1812433253u + 1u;
    r.w = r.z * 1812433253u + 1u;
    return r;
}

uint32_t BuiltinTextureRandom::Next()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

void BuiltinRandomRotationPixel(BuiltinTextureRandom& random, uint8_t rgba[4])
{
    const float angle = float(random.Next() & 0x7FFFFFu) * 1.1920930e-7f * kTwoPi;
    const float c = std::cos(angle), s = std::sin(angle);
    rgba[0] = ToByte((c + 1.0f) * 0.5f);
    rgba[1] = ToByte((1.0f - s) * 0.5f);
    rgba[2] = ToByte((s + 1.0f) * 0.5f);
    rgba[3] = rgba[0];
}

uint8_t BuiltinHaloValue(int x, int y)
{
    const float u = float(x - 32) / 32.0f, v = float(y - 32) / 32.0f;
    const float d = u * u + v * v;
    return d > 1.0f ? 0 : uint8_t((1.0f - d) * 255.0f + 0.5f);
}

uint16_t BuiltinAttenuationValue16(int x)
{
    return uint16_t(LightAttenuateNormalized(float(x) / 1024.0f) * 65535.0f + 0.5f);
}

uint8_t BuiltinAttenuationValue8(int x)
{
    return uint8_t(LightAttenuateNormalized(float(x) / 1024.0f) * 255.0f + 0.5f);
}

uint8_t BuiltinDitherMaskValue(int x, int y)
{
    const int level = y / 4;
    const int threshold = kDitherThresholds[(y % 4) * 4 + x];
    if (level < 8)
        return threshold < level ? 255 : 0;
    return threshold < 15 - level ? 0 : 255;
}

float BuiltinNHxRoughnessValue(int x, int y, int width, int height)
{
    const float n = float(x) / float(width - 1);
    const float r = float(y) / (float(height) - 0.5f);
    const float exponentBase = 10.0f / std::log2((1.0f - r) * 0.968f + 0.03f);
    const float e = exponentBase * exponentBase / 4.0f;
    float value = (e + 2.0f) / kTwoPi * std::pow(std::pow(n, 0.25f), e) / 445.72195f;
    value = LinearToSRGB(std::clamp(value, 0.0f, 1.0f));
    if (x == width - 1 && r <= 0.05f)
        value *= r / 0.05f;
    return value;
}
