#include "Runtime/Filters/Mesh/CompressedAnimationCurve.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
bool SameSlope(const Quaternionf& a, const Quaternionf& b)
{
    // NaN components compare unequal, so such slopes are always kept apart.
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The slopes' floats; none for a curve without keys (its array has no storage).
float* SlopeFloats(dynamic_array<Quaternionf>& slopes)
{
    return slopes.empty() ? nullptr : &slopes[0].x;
}
} // namespace

void CompressedAnimationCurve::CompressRotationCurve(CompressedAnimationCurve& output, const QuaternionCurve& input)
{
    const AnimationCurveQuat& curve = input.curve;
    const uint32_t keyCount = uint32_t(curve.GetKeyCount());

    float offset = 0.0f;
    for (uint32_t i = 0; i < keyCount; ++i)
        offset = std::min(offset, curve.GetKey(int(i)).time);
    dynamic_array<uint32_t> deltas(kMemAnimation);
    deltas.resize(keyCount);
    uint32_t previous = 0;
    for (uint32_t i = 0; i < keyCount; ++i)
    {
        const uint32_t tick = uint32_t((curve.GetKey(int(i)).time - offset) * 100.0f);
        deltas[i] = tick - previous;
        previous = tick;
    }
    PackedBitVector::PackInts(output.m_Times, deltas.data(), keyCount);

    dynamic_array<Quaternionf> values(kMemAnimation);
    values.resize(keyCount);
    // Out-slopes are stored only when some key's differ from its in-slope; a reader then
    // takes the second half, otherwise it repeats the in-slopes.
    bool outSlopesDiffer = false;
    for (uint32_t i = 0; i < keyCount; ++i)
    {
        values[i] = curve.GetKey(int(i)).value;
        outSlopesDiffer = outSlopesDiffer || !SameSlope(curve.GetKey(int(i)).inSlope, curve.GetKey(int(i)).outSlope);
    }
    PackedBitVector::PackQuaternions(output.m_Values, values.data(), keyCount);

    const uint32_t slopeSets = outSlopesDiffer ? 2 : 1;
    dynamic_array<Quaternionf> slopes(kMemAnimation);
    slopes.resize(keyCount * slopeSets);
    for (uint32_t i = 0; i < keyCount; ++i)
    {
        slopes[i] = curve.GetKey(int(i)).inSlope;
        if (outSlopesDiffer)
            slopes[keyCount + i] = curve.GetKey(int(i)).outSlope;
    }
    PackedBitVector::PackFloats(output.m_Slopes, SlopeFloats(slopes), 4, sizeof(Quaternionf), keyCount * slopeSets, 6,
                                false);

    output.m_PreInfinity = curve.GetPreInfinity();
    output.m_PostInfinity = curve.GetPostInfinity();
    output.m_Path = input.path;
}

bool CompressedAnimationCurve::DecompressRotationCurve(const CompressedAnimationCurve& input, QuaternionCurve& output)
{
    output.path = input.m_Path;
    output.curve.SetPreInfinity(input.m_PreInfinity);
    output.curve.SetPostInfinity(input.m_PostInfinity);
    output.curve.Assign(nullptr, nullptr);

    const uint32_t keyCount = input.m_Values.m_NumItems;
    const uint64_t slopeValues = input.m_Slopes.m_NumItems;
    const bool bothSlopes = slopeValues == uint64_t(keyCount) * 8;
    if (uint64_t(input.m_Values.m_Data.size()) < uint64_t(keyCount) * 4 || input.m_Times.m_NumItems != keyCount ||
        !input.m_Times.HasDataForItems() || !input.m_Slopes.HasDataForItems() ||
        (!bothSlopes && slopeValues != uint64_t(keyCount) * 4))
        return false;

    dynamic_array<uint32_t> deltas(kMemAnimation);
    deltas.resize(keyCount);
    PackedBitVector::UnpackInts(input.m_Times, deltas.data());
    dynamic_array<Quaternionf> values(kMemAnimation);
    values.resize(keyCount);
    PackedBitVector::UnpackQuaternions(input.m_Values, values.data());
    dynamic_array<Quaternionf> slopes(kMemAnimation);
    slopes.resize(keyCount * (bothSlopes ? 2 : 1));
    PackedBitVector::UnpackFloats(input.m_Slopes, SlopeFloats(slopes), 4, sizeof(Quaternionf), 0, -1);

    dynamic_array<AnimationCurveQuat::KeyframeType> keys(kMemAnimation);
    keys.resize(keyCount);
    uint32_t ticks = 0;
    for (uint32_t i = 0; i < keyCount; ++i)
    {
        ticks += deltas[i];
        const Quaternionf& in = slopes[i];
        keys[i] = AnimationCurveQuat::KeyframeType(float(double(ticks) * 0.01), values[i], in,
                                                   bothSlopes ? slopes[keyCount + i] : in);
    }
    output.curve.Assign(keys.begin(), keys.end());
    return true;
}
