#include "Runtime/Audio/mixer/AudioMixerMath.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

float FastPow10(float x)
{
    const float y = std::max(x * 3.3229959f, -127.0f);
    const float i = std::floor(y);
    const float f = y - i;
    const uint32_t bits = uint32_t(int32_t(i) + 127) << 23;
    float exponent;
    std::memcpy(&exponent, &bits, sizeof(exponent));
    return (1.0f + 0.6822701f * f + 0.31772992f * f * f) * exponent;
}

float DecibelToGain(float dB)
{
    return dB <= -80.0f ? 0.0f : FastPow10(dB * 0.05f);
}

float DecibelToPower(float dB)
{
    return FastPow10(dB * 0.1f);
}

float SmoothingCoefficient(float a, float n)
{
    if (n <= 0.0f)
        return 1.0f;
    return 1.0f - std::exp2(std::log2(1.0f - a) / n);
}

float TransitionValue(int type, float a, float b, float t)
{
    switch (type)
    {
        case 0: return a + (b - a) * t;
        case 1:
        {
            const float u = std::max(t, 0.0f);
            return a + (b - a) * (3.0f * u * u - 2.0f * u * u * u);
        }
        case 2: return a + (b - a) * t * t;
        case 3: return a + (b - a) * std::sqrt(t);
        case 4: return t > 1e-9f ? b : a;
        case 5: return t >= 1.0f ? b : a;
        default: return 0.0f;
    }
}
