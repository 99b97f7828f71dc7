#include "Runtime/ParticleSystem/Modules/MinMaxGradient.h"
#include <algorithm>

namespace
{
uint8_t BlendChannel(uint8_t lo, uint8_t hi, uint8_t b)
{
    return uint8_t(int(lo) + ((int(hi) - int(lo)) * int(b) >> 8));
}

ColorRGBA32 Blend(ColorRGBA32 lo, ColorRGBA32 hi, uint8_t b)
{
    return ColorRGBA32(BlendChannel(lo.r, hi.r, b), BlendChannel(lo.g, hi.g, b), BlendChannel(lo.b, hi.b, b),
                       BlendChannel(lo.a, hi.a, b));
}

// Channel c of the key slots blended between keys j and j + 1 of the given times.
template <class Channel>
void LookUpKeys(const Gradient& gradient, const uint16_t* times, int count, uint32_t time, Channel channel)
{
    const uint32_t first = times[0], last = times[count - 1];
    const uint32_t clamped = std::min(std::max(time, first), std::max(first, last));
    int j = 0;
    while (j + 2 < count && uint32_t(times[j + 1]) < clamped)
        ++j;
    const uint32_t t0 = times[j], t1 = times[j + 1];
    const uint32_t span = t1 > t0 ? t1 - t0 : 1;
    const uint32_t into = clamped > t0 ? clamped - t0 : 0;
    const int f = int(((into << 16) / span) >> 8);
    channel(gradient.m_Keys[j], gradient.m_Keys[j + 1], f);
}
} // namespace

ColorRGBA32 EvaluateGradientKeys(const Gradient& gradient, float t)
{
    const float positive = t > 0.0f ? t : 0.0f;
    const uint32_t time = positive > 1.0f ? 65535u : uint32_t(positive * 65535.0f + 0.5f);
    ColorRGBA32 out(255, 255, 255, 255);
    auto mix = [](uint8_t lo, uint8_t hi, int f) { return uint8_t(int(lo) + ((int(hi) - int(lo)) * f >> 8)); };
    const int colorKeys = std::min<int>(gradient.m_NumColorKeys, kGradientMaxNumKeys);
    if (colorKeys >= 2)
        LookUpKeys(gradient, gradient.m_ColorTimes, colorKeys, time,
                   [&](const ColorRGBA32& a, const ColorRGBA32& b, int f) {
                       out.r = mix(a.r, b.r, f);
                       out.g = mix(a.g, b.g, f);
                       out.b = mix(a.b, b.b, f);
                   });
    const int alphaKeys = std::min<int>(gradient.m_NumAlphaKeys, kGradientMaxNumKeys);
    if (alphaKeys >= 2)
        LookUpKeys(gradient, gradient.m_AlphaTimes, alphaKeys, time,
                   [&](const ColorRGBA32& a, const ColorRGBA32& b, int f) { out.a = mix(a.a, b.a, f); });
    return out;
}

MinMaxGradient::MinMaxGradient() : minColor(255, 255, 255, 255), maxColor(255, 255, 255, 255) {}

ColorRGBA32 EvaluateOptimizedGradient(const OptimizedGradient& gradient, float t)
{
    if (gradient.count == 0)
        return ColorRGBA32(255, 255, 255, 255);
    const float clamped = t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
    const uint32_t time = uint32_t(clamped * 65535.0f);
    const uint32_t count = std::min<uint32_t>(gradient.count, kOptimizedGradientMaxNumKeys);
    for (uint32_t i = 1; i < count; ++i)
    {
        if (time <= gradient.times[i])
        {
            const uint32_t into = time > gradient.times[i - 1] ? time - gradient.times[i - 1] : 0;
            // inverseSpans is 2^24 / span; the blend weight lands in 0..255.
            const uint64_t weight = std::min<uint64_t>(255, (uint64_t(into) * gradient.inverseSpans[i]) >> 16);
            return Blend(ColorRGBA32(gradient.colors[i - 1]), ColorRGBA32(gradient.colors[i]), uint8_t(weight));
        }
    }
    return ColorRGBA32(gradient.colors[count - 1]);
}

ColorRGBA32 MinMaxGradient::Evaluate(float t, uint8_t b) const
{
    switch (minMaxState)
    {
    case kMMGGradient:
        return EvaluateGradientKeys(maxGradient, t);
    case kMMGTwoColors:
        return Blend(minColor, maxColor, b);
    case kMMGTwoGradients:
        return Blend(EvaluateGradientKeys(minGradient, t), EvaluateGradientKeys(maxGradient, t), b);
    default:
        return maxColor;
    }
}

void MinMaxGradient::InitializeOptimized(OptimizedGradient tables[2]) const
{
    maxGradient.InitializeOptimized(tables[0]);
    if (minMaxState == kMMGTwoGradients)
        minGradient.InitializeOptimized(tables[1]);
}

ColorRGBA32 MinMaxGradient::EvaluateOptimized(const OptimizedGradient tables[2], float t, uint8_t b) const
{
    switch (minMaxState)
    {
    case kMMGGradient:
        return EvaluateOptimizedGradient(tables[0], t);
    case kMMGTwoColors:
        return Blend(minColor, maxColor, b);
    case kMMGTwoGradients:
        return Blend(EvaluateOptimizedGradient(tables[1], t), EvaluateOptimizedGradient(tables[0], t), b);
    default:
        return maxColor;
    }
}
