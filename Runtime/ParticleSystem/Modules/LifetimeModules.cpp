#include "Runtime/ParticleSystem/Modules/LifetimeModules.h"
#include <algorithm>
#include <cmath>
#include "Runtime/ParticleSystem/Modules/PiecewiseCubic.h"
#include "Runtime/ParticleSystem/ParticleArrays.h"
#include "Runtime/ParticleSystem/ParticleRandom.h"

namespace
{
uint8_t ModulateChannel(uint8_t c, uint8_t v)
{
    return uint8_t(((uint32_t(v) + 1) * uint32_t(c)) >> 8);
}

template <class Argument>
void UpdateColors(const MinMaxGradient& gradient, const ParticleArrays& p, ColorRGBA32* colors, size_t from, size_t to,
                  uint32_t offset, Argument argument)
{
    // The gradients' fast tables once for the whole range.
    OptimizedGradient tables[2];
    if (gradient.minMaxState == kMMGGradient || gradient.minMaxState == kMMGTwoGradients)
        gradient.InitializeOptimized(tables);
    for (size_t i = from; i < to; ++i)
    {
        const uint8_t b = ParticleStreamByte(p.randomSeed[i], offset);
        colors[i] = ModulateParticleColor(colors[i], gradient.EvaluateOptimized(tables, argument(i), b));
    }
}

// The curve's value per particle; a constant touches no random stream.
template <class Argument, class Combine>
void ForEachCurveValue(const MinMaxCurve& curve, const ParticleArrays& p, size_t from, size_t to, uint32_t offset,
                       Argument argument, Combine combine)
{
    if (curve.minMaxState == kMMCScalar)
    {
        for (size_t i = from; i < to; ++i)
            combine(i, curve.scalar);
        return;
    }
    for (size_t i = from; i < to; ++i)
        combine(i, curve.Evaluate(argument(i), ParticleStreamFloat(p.randomSeed[i], offset)));
}

struct SpeedMap
{
    const ParticleArrays& particles;
    float scale, offset;
    SpeedMap(const ParticleArrays& p, const Vector2f& range) : particles(p)
    {
        CalculateInverseLerpOffsetScale(range.x, range.y, scale, offset);
    }
    float operator()(size_t i) const { return SpeedArgument(particles, i, scale, offset); }
};

struct AgeMap
{
    const ParticleArrays& particles;
    float operator()(size_t i) const { return NormalisedAge(particles, i); }
};
} // namespace

ColorRGBA32 ModulateParticleColor(ColorRGBA32 c, ColorRGBA32 v)
{
    return ColorRGBA32(ModulateChannel(c.r, v.r), ModulateChannel(c.g, v.g), ModulateChannel(c.b, v.b),
                       ModulateChannel(c.a, v.a));
}

float SpeedArgument(const ParticleArrays& p, size_t i, float scale, float offset)
{
    const float u = Magnitude(p.velocity[i] + p.animatedVelocity[i]) * scale + offset;
    // A NaN speed maps to the low end like a negative one.
    return u > 0.0f ? std::min(1.0f, u) : 0.0f;
}

void ColorModule::Update(const ParticleArrays& p, ColorRGBA32* colors, size_t from, size_t to) const
{
    UpdateColors(gradient, p, colors, from, to, ParticleSeedOffset::kColor, AgeMap{p});
}

void ColorBySpeedModule::Update(const ParticleArrays& p, ColorRGBA32* colors, size_t from, size_t to) const
{
    UpdateColors(gradient, p, colors, from, to, ParticleSeedOffset::kColorBySpeed, SpeedMap(p, range));
}

void ColorBySpeedModule::CheckConsistency()
{
    range.x = std::min(range.x, range.y - 0.001f);
}

void SizeModule::Update(const ParticleArrays& p, float* sizes, size_t from, size_t to) const
{
    ForEachCurveValue(curve, p, from, to, ParticleSeedOffset::kSize, AgeMap{p},
                      [sizes](size_t i, float v) { sizes[i] *= std::max(v, 0.0f); });
}

void SizeBySpeedModule::Update(const ParticleArrays& p, float* sizes, size_t from, size_t to) const
{
    ForEachCurveValue(curve, p, from, to, ParticleSeedOffset::kSizeBySpeed, SpeedMap(p, range),
                      [sizes](size_t i, float v) { sizes[i] *= std::max(v, 0.0f); });
}

void SizeBySpeedModule::CheckConsistency()
{
    range.x = std::min(range.x, range.y - 0.001f);
}

void RotationModule::Update(ParticleArrays& p, size_t from, size_t to) const
{
    if (!p.UsesRotationalSpeed())
        return;
    float* speeds = p.rotationalSpeed.data();
    ForEachCurveValue(curve, p, from, to, ParticleSeedOffset::kRotation, AgeMap{p},
                      [speeds](size_t i, float v) { speeds[i] += v; });
}

void RotationModule::UpdateProcedural(ParticleArrays& p) const
{
    auto rotate = [&](auto form) {
        decltype(form) pair[2];
        curve.GetIntegrablePair(pair);
        pair[0].Integrate();
        pair[1].Integrate();
        for (size_t i = 0; i < p.GetCount(); ++i)
        {
            const float r = ParticleStreamFloat(p.randomSeed[i], ParticleSeedOffset::kRotation);
            const float t = NormalisedAge(p, i);
            p.rotation[i] += p.startLifetime[i] * ((1.0f - r) * pair[1].EvaluateIntegrated(t) +
                                                    r * pair[0].EvaluateIntegrated(t));
        }
    };
    curve.isOptimized ? rotate(TwoPieceCubic()) : rotate(PiecewiseCubic());
}

void RotationBySpeedModule::Update(ParticleArrays& p, size_t from, size_t to) const
{
    if (!p.UsesRotationalSpeed())
        return;
    float* speeds = p.rotationalSpeed.data();
    ForEachCurveValue(curve, p, from, to, ParticleSeedOffset::kRotationBySpeed, SpeedMap(p, range),
                      [speeds](size_t i, float v) { speeds[i] += v; });
}

void RotationBySpeedModule::CheckConsistency()
{
    range.y = std::max(range.y, range.x + 0.001f);
}
