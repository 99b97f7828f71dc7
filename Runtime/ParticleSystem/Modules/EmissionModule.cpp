#include "Runtime/ParticleSystem/Modules/EmissionModule.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "Runtime/ParticleSystem/ParticleSystemSettings.h"

namespace
{
// Adds without wrapping: a huge scripted rate saturates instead of overflowing.
uint32_t SaturatingAdd(uint32_t a, uint32_t b)
{
    return a > UINT32_MAX - b ? UINT32_MAX : a + b;
}

// Whole particles of a non-negative amount, saturated at the counter's range.
uint32_t WholeParticles(float sum)
{
    if (!(sum > 0.0f))
        return 0;
    if (sum >= 4294967040.0f)
        return UINT32_MAX;
    return uint32_t(sum);
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true)
{
}

void EmissionModule::SetBurst(int index, float time, uint16_t count)
{
    if (index < 0 || index >= kMaxNumBursts)
        return;
    m_BurstTimes[index] = time;
    m_BurstCounts[index] = count;
}

void EmissionModule::ComputeEmissionCount(EmissionRunState& state, uint32_t& total, uint32_t& rateCount,
                                          const Vector3f& emitterVelocity, float t0, float t1, float dt,
                                          float length) const
{
    float amount = 0.0f;
    const float a = std::max(0.0f, t0);
    const float b = std::max(0.0f, t1);
    const bool wrapped = b < a;
    if (m_Type == kEmissionTypeTime)
    {
        float end = b;
        if (wrapped)
        {
            amount = b * std::max(0.0f, rate.Evaluate(b / length, 1.0f));
            end = length;
        }
        amount += (end - a) * std::max(0.0f, rate.Evaluate(end / length, 1.0f));
    }
    else
    {
        amount = Magnitude(emitterVelocity) * std::max(0.0f, rate.Evaluate(t1 / length, 1.0f)) * dt;
    }
    if (!std::isfinite(amount))
        amount = amount > 0.0f ? std::numeric_limits<float>::max() : 0.0f;

    state.emissionSpacing = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    const float sum = amount + state.toEmitAccumulator;
    const uint32_t n = WholeParticles(sum);
    // Past float's exact integers the rest means nothing; keep it in 0..1.
    const float rest = sum - float(n);
    state.toEmitAccumulator = rest >= 0.0f && rest < 1.0f ? rest : 0.0f;
    total = n;
    rateCount = n;

    if (m_Type != kEmissionTypeTime)
        return;
    float upper = b;
    const int bursts = UsedBurstCount();
    if (wrapped)
    {
        for (int i = 0; i < bursts; ++i)
        {
            if (m_BurstTimes[i] >= 0.0f && m_BurstTimes[i] < b)
                total = SaturatingAdd(total, m_BurstCounts[i]);
        }
        upper = length + 0.0001f;
    }
    for (int i = 0; i < bursts; ++i)
    {
        if (m_BurstTimes[i] >= a && m_BurstTimes[i] < upper)
            total = SaturatingAdd(total, m_BurstCounts[i]);
    }
}

void EmissionModule::CheckConsistency()
{
    rate.scalar = std::max(0.0f, rate.scalar);
    rate.BuildFastCurves();
    for (int i = 0; i < UsedBurstCount(); ++i)
        m_BurstTimes[i] = std::max(0.0f, m_BurstTimes[i]);
}
