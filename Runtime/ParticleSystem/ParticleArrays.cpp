#include "Runtime/ParticleSystem/ParticleArrays.h"
#include <algorithm>
#include <utility>

ParticleArrays::ParticleArrays()
    : position(kMemDynamicArray), velocity(kMemDynamicArray), animatedVelocity(kMemDynamicArray),
      axisOfRotation(kMemDynamicArray), rotation(kMemDynamicArray), rotationalSpeed(kMemDynamicArray),
      size(kMemDynamicArray), color(kMemDynamicArray), randomSeed(kMemDynamicArray), lifetime(kMemDynamicArray),
      startLifetime(kMemDynamicArray), emitAccumulator{dynamic_array<float>(kMemDynamicArray), dynamic_array<float>(kMemDynamicArray)}
{
}

namespace
{
// Visits every present array with the same operation.
template <class Visitor> void ForEachArray(ParticleArrays& p, bool axis, bool speed, int accumulators, Visitor&& visit)
{
    visit(p.position);
    visit(p.velocity);
    visit(p.animatedVelocity);
    if (axis)
        visit(p.axisOfRotation);
    visit(p.rotation);
    if (speed)
        visit(p.rotationalSpeed);
    visit(p.size);
    visit(p.color);
    visit(p.randomSeed);
    visit(p.lifetime);
    visit(p.startLifetime);
    for (int i = 0; i < accumulators; ++i)
        visit(p.emitAccumulator[i]);
}

template <class T> void GrowTo(dynamic_array<T>& a, size_t n)
{
    if (n > a.capacity())
        a.reserve(std::max(n, a.capacity() * 2));
    a.resize_uninitialized(n);
}

template <class T> void AppendArray(dynamic_array<T>& to, const dynamic_array<T>& from, size_t at)
{
    for (size_t i = 0; i < from.size() && at + i < to.size(); ++i)
        to[at + i] = from[i];
}
} // namespace

void ParticleArrays::Resize(size_t n)
{
    ForEachArray(*this, usesAxisOfRotation, usesRotationalSpeed, numEmitAccumulators, [n](auto& a) { GrowTo(a, n); });
}

void ParticleArrays::CopyParticle(size_t dst, size_t src)
{
    ForEachArray(*this, usesAxisOfRotation, usesRotationalSpeed, numEmitAccumulators,
                 [dst, src](auto& a) { a[dst] = a[src]; });
}

void ParticleArrays::SwapParticles(size_t a, size_t b)
{
    ForEachArray(*this, usesAxisOfRotation, usesRotationalSpeed, numEmitAccumulators,
                 [a, b](auto& array) { std::swap(array[a], array[b]); });
}

void ParticleArrays::AppendFrom(const ParticleArrays& source, size_t at, bool withAxis, bool withAccumulators)
{
    AppendArray(position, source.position, at);
    AppendArray(velocity, source.velocity, at);
    AppendArray(animatedVelocity, source.animatedVelocity, at);
    if (withAxis && usesAxisOfRotation && source.usesAxisOfRotation)
        AppendArray(axisOfRotation, source.axisOfRotation, at);
    AppendArray(rotation, source.rotation, at);
    if (usesRotationalSpeed && source.usesRotationalSpeed)
        AppendArray(rotationalSpeed, source.rotationalSpeed, at);
    AppendArray(size, source.size, at);
    AppendArray(color, source.color, at);
    AppendArray(randomSeed, source.randomSeed, at);
    AppendArray(lifetime, source.lifetime, at);
    AppendArray(startLifetime, source.startLifetime, at);
    if (withAccumulators)
    {
        for (int i = 0; i < numEmitAccumulators && i < source.numEmitAccumulators; ++i)
            AppendArray(emitAccumulator[i], source.emitAccumulator[i], at);
    }
}

void ParticleArrays::SetUsesAxisOfRotation()
{
    usesAxisOfRotation = true;
    axisOfRotation.resize_uninitialized(GetCount());
    for (Vector3f& axis : axisOfRotation)
        axis = Vector3f(0, 0, 1);
}

void ParticleArrays::SetUsesRotationalSpeed()
{
    usesRotationalSpeed = true;
    rotationalSpeed.resize_uninitialized(GetCount());
    for (float& speed : rotationalSpeed)
        speed = 0.0f;
}

void ParticleArrays::SetNumEmitAccumulators(int n)
{
    n = n < 0 ? 0 : (n > 2 ? 2 : n);
    for (int i = numEmitAccumulators; i < n; ++i)
    {
        emitAccumulator[i].resize_uninitialized(GetCount());
        for (float& value : emitAccumulator[i])
            value = 0.0f;
    }
    numEmitAccumulators = n;
}
