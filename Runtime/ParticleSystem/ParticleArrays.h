#pragma once
// The particles of one system as parallel arrays: modules stream over one or two arrays at
// a time, and removal is swap-with-last. Optional arrays exist only while a module needs them.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"

class ParticleArrays
{
public:
    ParticleArrays();

    size_t GetCount() const { return position.size(); }
    // Every present array gets length n; capacity never shrinks.
    void Resize(size_t n);
    void CopyParticle(size_t dst, size_t src);
    void SwapParticles(size_t a, size_t b);
    // Copies all of source to index at onward; the caller has resized.
    void AppendFrom(const ParticleArrays& source, size_t at, bool withAxis, bool withAccumulators);

    void SetUsesAxisOfRotation();
    void SetUsesRotationalSpeed();
    void SetNumEmitAccumulators(int n);
    bool UsesAxisOfRotation() const { return usesAxisOfRotation; }
    bool UsesRotationalSpeed() const { return usesRotationalSpeed; }
    int GetNumEmitAccumulators() const { return numEmitAccumulators; }

    // At most this many bytes per particle when every optional array is present.
    static constexpr size_t GetMaxBytesPerParticle() { return 84; }

    dynamic_array<Vector3f> position;
    dynamic_array<Vector3f> velocity;
    dynamic_array<Vector3f> animatedVelocity;
    dynamic_array<Vector3f> axisOfRotation;
    dynamic_array<float> rotation;
    dynamic_array<float> rotationalSpeed;
    dynamic_array<float> size;
    dynamic_array<ColorRGBA32> color;
    dynamic_array<uint32_t> randomSeed;
    dynamic_array<float> lifetime;
    dynamic_array<float> startLifetime;
    dynamic_array<float> emitAccumulator[2];

private:
    bool usesAxisOfRotation = false;
    bool usesRotationalSpeed = false;
    int numEmitAccumulators = 0;
};

// Age over start lifetime, 0 at birth and 1 at death.
inline float NormalisedAge(const ParticleArrays& p, size_t i)
{
    return p.startLifetime[i] > 0.0f ? (p.startLifetime[i] - p.lifetime[i]) / p.startLifetime[i] : 0.0f;
}
