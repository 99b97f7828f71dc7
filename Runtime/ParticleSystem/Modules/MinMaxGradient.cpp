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

ColorRGBA32 EvaluateGradient(const Gradient& gradient, float t)
{
    OptimizedGradient optimized;
    gradient.InitializeOptimized(optimized);
    return EvaluateOptimizedGradient(optimized, t);
}
} // namespace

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
        return EvaluateGradient(maxGradient, t);
    case kMMGTwoColors:
        return Blend(minColor, maxColor, b);
    case kMMGTwoGradients:
        return Blend(EvaluateGradient(minGradient, t), EvaluateGradient(maxGradient, t), b);
    default:
        return maxColor;
    }
}
