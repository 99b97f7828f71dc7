#pragma once
// How many particles a system emits: a rate per second of cycle time (or per unit the
// emitter moves) plus up to four bursts at fixed cycle times.
#include <cstdint>
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ParticleSystem/Modules/MinMaxCurve.h"
#include "Runtime/ParticleSystem/Modules/ParticleSystemModule.h"

struct EmissionRunState;

class EmissionModule : public ParticleSystemModule
{
public:
    enum
    {
        kEmissionTypeTime = 0,
        kEmissionTypeDistance = 1,
    };
    static constexpr int kMaxNumBursts = 4;

    EmissionModule();

    // Turns the interval t0..t1 of cycle time into whole particles; the fractional rest is
    // carried in state. total includes the bursts; rateCount only the rate's particles.
    void ComputeEmissionCount(EmissionRunState& state, uint32_t& total, uint32_t& rateCount,
                              const Vector3f& emitterVelocity, float t0, float t1, float dt, float length) const;
    void CheckConsistency();

    int GetEmissionType() const { return m_Type; }
    void SetEmissionType(int type) { m_Type = type; }
    MinMaxCurve& GetRate() { return rate; }
    const MinMaxCurve& GetRate() const { return rate; }
    int GetBurstCount() const { return m_BurstCount; }
    void SetBurstCount(int count) { m_BurstCount = uint8_t(count < 0 ? 0 : (count > 255 ? 255 : count)); }
    void SetBurst(int index, float time, uint16_t count);
    float GetBurstTime(int index) const { return m_BurstTimes[index]; }
    uint16_t GetBurstParticleCount(int index) const { return m_BurstCounts[index]; }

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // Bursts in use, never more than the four slots whatever the stored count says.
    int UsedBurstCount() const { return m_BurstCount < kMaxNumBursts ? m_BurstCount : kMaxNumBursts; }

    int m_Type = kEmissionTypeTime;
    MinMaxCurve rate;
    float m_BurstTimes[kMaxNumBursts] = {0, 0, 0, 0};
    uint16_t m_BurstCounts[kMaxNumBursts] = {30, 30, 30, 30};
    uint8_t m_BurstCount = 0;
};

template <class TransferFunction> void EmissionModule::Transfer(TransferFunction& transfer)
{
    TransferBase(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(rate, "rate");
    transfer.Transfer(m_BurstCounts[0], "cnt0");
    transfer.Transfer(m_BurstCounts[1], "cnt1");
    transfer.Transfer(m_BurstCounts[2], "cnt2");
    transfer.Transfer(m_BurstCounts[3], "cnt3");
    transfer.Transfer(m_BurstTimes[0], "time0");
    transfer.Transfer(m_BurstTimes[1], "time1");
    transfer.Transfer(m_BurstTimes[2], "time2");
    transfer.Transfer(m_BurstTimes[3], "time3");
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
}
