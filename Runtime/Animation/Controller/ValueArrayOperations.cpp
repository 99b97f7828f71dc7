#include "Runtime/Animation/Controller/ValueArrayOperations.h"
#include <cstring>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ValueArray.h"

namespace strovan
{
namespace animation
{
using namespace math;

namespace
{
inline uint32_t Min(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}

// Calls f(destination flags, source flags) for those of the five masked types the
// destination has flags of: most sets animate one or two types, and every operation below
// leaves an empty destination part as it is.
template <class F> void ForEachMaskPart(ValueArrayMask& d, const ValueArrayMask& s, F f)
{
    if (d.m_IntValues.count != 0)
        f(d.m_IntValues, s.m_IntValues);
    if (d.m_FloatValues.count != 0)
        f(d.m_FloatValues, s.m_FloatValues);
    if (d.m_PositionValues.count != 0)
        f(d.m_PositionValues, s.m_PositionValues);
    if (d.m_QuaternionValues.count != 0)
        f(d.m_QuaternionValues, s.m_QuaternionValues);
    if (d.m_ScaleValues.count != 0)
        f(d.m_ScaleValues, s.m_ScaleValues);
}

// A flag is one byte holding 0 or 1, so eight flags combine at once as the bytes of a word
// (to and from may be the same flags).
constexpr uint64_t kEveryFlagByte = 0x0101010101010101ull;

// Masks are short: for up to 16 flags two overlapping word stores beat a call to memset.
void FillFlags(bool* to, uint32_t n, bool value)
{
    const uint64_t word = value ? kEveryFlagByte : 0;
    const uint32_t half = uint32_t(word);
    if (n > 16)
        std::memset(to, value ? 1 : 0, n);
    else if (n >= 8)
    {
        std::memcpy(to, &word, 8);
        std::memcpy(to + n - 8, &word, 8);
    }
    else if (n >= 4)
    {
        std::memcpy(to, &half, 4);
        std::memcpy(to + n - 4, &half, 4);
    }
    else
    {
        if (n > 0)
            to[0] = value;
        if (n > 1)
            to[1] = value;
        if (n > 2)
            to[2] = value;
    }
}

template <class Op> void CombineFlags(bool* to, const bool* from, uint32_t n, Op op)
{
    uint32_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        uint64_t a, b;
        std::memcpy(&a, to + i, 8);
        std::memcpy(&b, from + i, 8);
        a = op(a, b);
        std::memcpy(to + i, &a, 8);
    }
    for (; i < n; ++i)
    {
        const uint8_t a = uint8_t(op(uint64_t(to[i]), uint64_t(from[i])) & 1u);
        std::memcpy(to + i, &a, 1);
    }
}

enum class FlagSpread
{
    kNone,
    kSome,
    kAll,
};

// Whether none, some or all of n flags are set, a word at a time: a mask all set or all
// clear (a layer whose leaves write every value, no value left at its default) turns the
// per-value selects below into a plain copy or nothing.
FlagSpread SpreadOf(const bool* f, uint32_t n)
{
    uint64_t any = 0, all = 0;
    uint64_t every = kEveryFlagByte;
    if (n >= 8)
    {
        // Words of eight: the first, the last (overlapping it up to sixteen flags) and any
        // between them.
        uint64_t first, last;
        std::memcpy(&first, f, 8);
        std::memcpy(&last, f + n - 8, 8);
        any = first | last;
        all = first & last;
        for (uint32_t i = 8; i + 8 < n; i += 8)
        {
            uint64_t w;
            std::memcpy(&w, f + i, 8);
            any |= w;
            all &= w;
        }
    }
    else if (n >= 4)
    {
        uint32_t first, last;
        std::memcpy(&first, f, 4);
        std::memcpy(&last, f + n - 4, 4);
        any = first | last;
        all = first & last;
        every = uint32_t(kEveryFlagByte);
    }
    else
    {
        all = every = (1u << n) - 1;
        for (uint32_t i = 0; i < n; ++i)
        {
            const uint64_t bit = uint64_t(f[i] ? 1u : 0u) << i;
            any |= bit;
            all &= bit | ~(uint64_t(1) << i);
        }
    }
    return any == 0 ? FlagSpread::kNone : (all == every ? FlagSpread::kAll : FlagSpread::kSome);
}

// The first and the last sizeof(Word) of n flags (at least that many), both read before
// either is written.
template <class Word> void CopyOverlappingWords(bool* to, const bool* from, uint32_t n)
{
    Word first, last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &last, sizeof(Word));
}

// Flags copied as words: up to sixteen as two overlapping words.
void CopyFlags(bool* to, const bool* from, uint32_t n)
{
    if (n > 16)
        std::memmove(to, from, n);
    else if (n >= 8)
        CopyOverlappingWords<uint64_t>(to, from, n);
    else if (n >= 4)
        CopyOverlappingWords<uint32_t>(to, from, n);
    else
        for (uint32_t i = 0; i < n; ++i)
            to[i] = from[i];
}

// The element loops below read each array's start once: the offset pointers would
// otherwise be resolved (and null-tested) per element.
template <class T> void CopyArray(const BlobArray<T>& source, BlobArray<T>& destination)
{
    const uint32_t n = Min(source.count, destination.count);
    if (n == 0)
        return;
    const T* s = source.begin();
    T* d = destination.begin();
    for (uint32_t i = 0; i < n; ++i)
        d[i] = s[i];
}

template <class T>
void CopyWhere(const BlobArray<T>& source, BlobArray<T>& destination, const BlobArray<bool>& flags, bool wanted)
{
    // The flags first: under a mask that selects nothing the source is not even looked at.
    const uint32_t reach = flags.count == 0 ? 0 : Min(destination.count, flags.count);
    if (reach == 0)
        return;
    const bool* f = flags.begin();
    const FlagSpread spread = SpreadOf(f, reach);
    if (spread == (wanted ? FlagSpread::kNone : FlagSpread::kAll))
        return;
    const uint32_t n = Min(source.count, reach);
    if (n == 0)
        return;
    const T* s = source.begin();
    T* d = destination.begin();
    if (spread != FlagSpread::kSome)
    {
        std::memmove(static_cast<void*>(d), s, n * sizeof(T));
        return;
    }
    for (uint32_t i = 0; i < n; ++i)
        if (f[i] == wanted)
            d[i] = s[i];
}

void CopyMasked(const ValueArray& s, ValueArray& d, const ValueArrayMask& m, bool wanted)
{
    CopyWhere(s.m_IntValues, d.m_IntValues, m.m_IntValues, wanted);
    CopyWhere(s.m_FloatValues, d.m_FloatValues, m.m_FloatValues, wanted);
    CopyWhere(s.m_PositionValues, d.m_PositionValues, m.m_PositionValues, wanted);
    CopyWhere(s.m_QuaternionValues, d.m_QuaternionValues, m.m_QuaternionValues, wanted);
    CopyWhere(s.m_ScaleValues, d.m_ScaleValues, m.m_ScaleValues, wanted);
}

template <class T>
void MergeWhere(const BlobArray<T>& masked, const BlobArray<T>& unmasked, BlobArray<T>& destination,
                const BlobArray<bool>& flags)
{
    const uint32_t n = Min(destination.count, flags.count);
    if (n == 0)
        return;
    T* d = destination.begin();
    const bool* f = flags.begin();
    const FlagSpread spread = SpreadOf(f, n);
    if (spread != FlagSpread::kSome)
    {
        // One source for every value: a copy of what it has; the other is not even looked at.
        const BlobArray<T>& from = spread == FlagSpread::kAll ? masked : unmasked;
        const uint32_t count = Min(n, from.count);
        if (count != 0)
            std::memmove(static_cast<void*>(d), from.begin(), count * sizeof(T));
        return;
    }
    const T* m = masked.begin();
    const T* u = unmasked.begin();
    if (masked.count >= n && unmasked.count >= n)
    {
        // Both sources cover the destination: one select per value.
        for (uint32_t i = 0; i < n; ++i)
            d[i] = f[i] ? m[i] : u[i];
        return;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        if (f[i])
        {
            if (i < masked.count)
                d[i] = m[i];
        }
        else if (i < unmasked.count)
            d[i] = u[i];
    }
}

// Copies one value between arrays of the given type, by the entries' m_Index; false when
// either index is outside its array.
bool CopyOneValue(uint32_t type, const ValueArray& s, uint32_t si, ValueArray& d, uint32_t di)
{
    auto copy = [&](const auto& from, auto& to) {
        if (si >= from.count || di >= to.count)
            return false;
        to[di] = from[si];
        return true;
    };
    switch (type)
    {
    case kBoolType:
    case kTriggerType:
        return copy(s.m_BoolValues, d.m_BoolValues);
    case kIntType:
        return copy(s.m_IntValues, d.m_IntValues);
    case kFloatType:
        return copy(s.m_FloatValues, d.m_FloatValues);
    case kPositionType:
        return copy(s.m_PositionValues, d.m_PositionValues);
    case kQuaternionType:
        return copy(s.m_QuaternionValues, d.m_QuaternionValues);
    case kScaleType:
        return copy(s.m_ScaleValues, d.m_ScaleValues);
    default:
        return false;
    }
}

// The accumulator's sign rule: a source on the other hemisphere is added negated.
inline float4 AddAligned(const float4& accumulator, const float4& q, float weight)
{
    return accumulator + QuatAlignedTo(accumulator, q) * weight;
}

template <class T>
void BlendLinear(const ValueArray* defaults, BlobArray<T> ValueArray::*member, ValueArray& out,
                 const ValueArray* const* sources, const float* weights, uint32_t n, const BlobArray<bool>& flags,
                 float total)
{
    BlobArray<T>& o = out.*member;
    const uint32_t count = Min(o.count, flags.count);
    if (count == 0)
        return;
    T* outValues = o.begin();
    const bool* f = flags.begin();
    const BlobArray<T>* fallback = defaults != nullptr && total < 1.0f ? &(defaults->*member) : nullptr;
    if (n == 2 && fallback == nullptr && (sources[0]->*member).count >= count && (sources[1]->*member).count >= count)
    {
        // The common two-leaf blend with nothing left to the defaults, the sums in the same
        // order as below.
        const T* s0 = (sources[0]->*member).begin();
        const T* s1 = (sources[1]->*member).begin();
        const float w0 = weights[0], w1 = weights[1];
        for (uint32_t k = 0; k < count; ++k)
            if (f[k])
                outValues[k] = (T{} + s0[k] * w0) + s1[k] * w1;
        return;
    }
    for (uint32_t k = 0; k < count; ++k)
    {
        if (!f[k])
            continue;
        T v{};
        for (uint32_t j = 0; j < n; ++j)
        {
            const BlobArray<T>& s = sources[j]->*member;
            if (k < s.count)
                v = v + s.begin()[k] * weights[j];
        }
        if (fallback != nullptr && k < fallback->count)
            v = v + fallback->begin()[k] * (1.0f - total);
        outValues[k] = v;
    }
}
} // namespace

void MaskFill(ValueArrayMask& mask, bool value)
{
    ForEachMaskPart(mask, mask, [value](BlobArray<bool>& d, const BlobArray<bool>&) {
        FillFlags(d.begin(), d.count, value);
    });
}

void MaskCopy(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskPart(destination, source, [](BlobArray<bool>& d, const BlobArray<bool>& s) {
        CopyFlags(d.begin(), s.begin(), Min(d.count, s.count));
    });
}

void MaskOr(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskPart(destination, source, [](BlobArray<bool>& d, const BlobArray<bool>& s) {
        CombineFlags(d.begin(), s.begin(), Min(d.count, s.count), [](uint64_t a, uint64_t b) { return a | b; });
    });
}

void MaskAnd(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskPart(destination, source, [](BlobArray<bool>& d, const BlobArray<bool>& s) {
        const uint32_t n = Min(d.count, s.count);
        CombineFlags(d.begin(), s.begin(), n, [](uint64_t a, uint64_t b) { return a & b; });
        // Flags the source has none for are cleared.
        if (d.count > n)
            FillFlags(d.begin() + n, d.count - n, false);
    });
}

void MaskCopyInverted(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForEachMaskPart(destination, source, [](BlobArray<bool>& d, const BlobArray<bool>& s) {
        const uint32_t n = Min(d.count, s.count);
        CombineFlags(d.begin(), s.begin(), n, [](uint64_t, uint64_t b) { return b ^ kEveryFlagByte; });
        // Flags past the source's invert what they held, as a copy and then an inversion do.
        CombineFlags(d.begin() + n, d.begin() + n, d.count - n, [](uint64_t a, uint64_t) { return a ^ kEveryFlagByte; });
    });
}

void MaskInvert(ValueArrayMask& mask)
{
    ForEachMaskPart(mask, mask, [](BlobArray<bool>& d, const BlobArray<bool>&) {
        CombineFlags(d.begin(), d.begin(), d.count, [](uint64_t a, uint64_t) { return a ^ kEveryFlagByte; });
    });
}

void ValueArrayCopy(const ValueArray& source, ValueArray& destination)
{
    CopyArray(source.m_BoolValues, destination.m_BoolValues);
    CopyArray(source.m_IntValues, destination.m_IntValues);
    CopyArray(source.m_FloatValues, destination.m_FloatValues);
    CopyArray(source.m_PositionValues, destination.m_PositionValues);
    CopyArray(source.m_QuaternionValues, destination.m_QuaternionValues);
    CopyArray(source.m_ScaleValues, destination.m_ScaleValues);
}

void ValueArrayCopyMasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMasked(source, destination, mask, true);
}

void ValueArrayCopyUnmasked(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    CopyMasked(source, destination, mask, false);
}

void ValueArrayCopyMerged(const ValueArray& masked, const ValueArray& unmasked, ValueArray& destination,
                          const ValueArrayMask& mask)
{
    // Most layouts have values of one or two of the types: no call for the others.
    auto merge = [&](auto values, BlobArray<bool> ValueArrayMask::*flags) {
        if ((mask.*flags).count != 0 && (destination.*values).count != 0)
            MergeWhere(masked.*values, unmasked.*values, destination.*values, mask.*flags);
    };
    merge(&ValueArray::m_IntValues, &ValueArrayMask::m_IntValues);
    merge(&ValueArray::m_FloatValues, &ValueArrayMask::m_FloatValues);
    merge(&ValueArray::m_PositionValues, &ValueArrayMask::m_PositionValues);
    merge(&ValueArray::m_QuaternionValues, &ValueArrayMask::m_QuaternionValues);
    merge(&ValueArray::m_ScaleValues, &ValueArrayMask::m_ScaleValues);
}

void CopyValuesByTargetMap(const ValueArrayConstant& sourceSet, const ValueArray& source,
                           const ValueArrayConstant& targetSet, ValueArray& target, const int32_t* map)
{
    if (map == nullptr)
        return;
    for (uint32_t i = 0; i < targetSet.m_ValueArray.count; ++i)
    {
        const int32_t m = map[i];
        if (m < 0 || uint32_t(m) >= sourceSet.m_ValueArray.count)
            continue;
        const ValueConstant& t = targetSet.m_ValueArray[i];
        const ValueConstant& s = sourceSet.m_ValueArray[m];
        if (t.m_Type == s.m_Type)
            CopyOneValue(t.m_Type, source, s.m_Index, target, t.m_Index);
    }
}

void CopyValuesByMap(const ValueArrayConstant& sourceSet, const ValueArray& source, const ValueArrayConstant& targetSet,
                     ValueArray& target, const int32_t* map)
{
    if (map == nullptr)
        return;
    for (uint32_t i = 0; i < sourceSet.m_ValueArray.count; ++i)
    {
        const int32_t m = map[i];
        if (m < 0 || uint32_t(m) >= targetSet.m_ValueArray.count)
            continue;
        const ValueConstant& s = sourceSet.m_ValueArray[i];
        const ValueConstant& t = targetSet.m_ValueArray[m];
        if (t.m_Type == s.m_Type)
            CopyOneValue(s.m_Type, source, s.m_Index, target, t.m_Index);
    }
}

void ValueArrayBlend(const ValueArray* defaults, ValueArray& out, const ValueArray* const* sources,
                     const float* weights, uint32_t n, const ValueArrayMask& mask)
{
    float total = 0.0f;
    for (uint32_t j = 0; j < n; ++j)
        total += weights[j];
    // The mask's counts first, here and below: it is the evaluation's own and at hand, while
    // a type the layout lacks would bring in more of the output's record for nothing.
    if (mask.m_PositionValues.count != 0 && out.m_PositionValues.count != 0)
        BlendLinear(defaults, &ValueArray::m_PositionValues, out, sources, weights, n, mask.m_PositionValues, total);
    if (mask.m_ScaleValues.count != 0 && out.m_ScaleValues.count != 0)
        BlendLinear(defaults, &ValueArray::m_ScaleValues, out, sources, weights, n, mask.m_ScaleValues, total);
    if (mask.m_FloatValues.count != 0 && out.m_FloatValues.count != 0)
        BlendLinear(defaults, &ValueArray::m_FloatValues, out, sources, weights, n, mask.m_FloatValues, total);

    const uint32_t quaternions =
        mask.m_QuaternionValues.count == 0 ? 0 : Min(out.m_QuaternionValues.count, mask.m_QuaternionValues.count);
    for (uint32_t k = 0; k < quaternions; ++k)
    {
        if (!mask.m_QuaternionValues[k])
            continue;
        float4 accumulator(0, 0, 0, 0);
        for (uint32_t j = 0; j < n; ++j)
            if (k < sources[j]->m_QuaternionValues.count)
                accumulator = AddAligned(accumulator, sources[j]->m_QuaternionValues[k], weights[j]);
        if (defaults != nullptr && total < 1.0f && k < defaults->m_QuaternionValues.count)
            accumulator = AddAligned(accumulator, defaults->m_QuaternionValues[k], 1.0f - total);
        // Nothing weighted (an additive blend of zero weights) gives no rotation, not a NaN.
        out.m_QuaternionValues[k] = Dot4(accumulator, accumulator) > 0.0f ? Normalize4(accumulator) : QuatIdentity();
    }

    const uint32_t ints = mask.m_IntValues.count == 0 ? 0 : Min(out.m_IntValues.count, mask.m_IntValues.count);
    for (uint32_t k = 0; k < ints; ++k)
    {
        if (!mask.m_IntValues[k])
            continue;
        int32_t best = -1;
        for (uint32_t j = 0; j < n; ++j)
            if (k < sources[j]->m_IntValues.count && (best < 0 || weights[j] > weights[best]))
                best = int32_t(j);
        if (best >= 0)
            out.m_IntValues[k] = sources[best]->m_IntValues[k];
    }
}

namespace
{
// How a layer meets the values below it; chosen once per layer, not per value.
enum class LayerMode
{
    kReplace,
    kLerp,
    kAdditive,
};

LayerMode LayerModeOf(float weight, bool additive)
{
    return additive ? LayerMode::kAdditive : weight < 1.0f ? LayerMode::kLerp : LayerMode::kReplace;
}

template <LayerMode Mode, class T>
void LayerBlendLinearAs(const BlobArray<T>& defaults, const BlobArray<T>& layer, const BlobArray<bool>& layerMask,
                        float w, BlobArray<T>& out, BlobArray<bool>& stillDefault, uint32_t n)
{
    const T* l = layer.begin();
    const bool* m = layerMask.begin();
    T* o = out.begin();
    bool* still = stillDefault.begin();
    if (SpreadOf(m, n) == FlagSpread::kAll && SpreadOf(still, n) == FlagSpread::kNone)
    {
        // Every value of the layer over values written below: no flag to read or clear, and
        // the defaults are not looked at.
        for (uint32_t k = 0; k < n; ++k)
        {
            if constexpr (Mode == LayerMode::kReplace)
                o[k] = l[k];
            else if constexpr (Mode == LayerMode::kAdditive)
                o[k] = o[k] + l[k] * w;
            else
                o[k] = o[k] + (l[k] - o[k]) * w;
        }
        return;
    }
    const T* d = defaults.begin();
    for (uint32_t k = 0; k < n; ++k)
    {
        if (!m[k])
            continue;
        if constexpr (Mode == LayerMode::kReplace)
            o[k] = l[k];
        else
        {
            const T b = still[k] && k < defaults.count ? d[k] : o[k];
            const T v = l[k];
            if constexpr (Mode == LayerMode::kAdditive)
                o[k] = b + v * w;
            else
                o[k] = b + (v - b) * w;
        }
        still[k] = false;
    }
}

template <class T>
void LayerBlendLinear(const BlobArray<T>& defaults, const BlobArray<T>& layer, const BlobArray<bool>& layerMask,
                      float w, LayerMode mode, BlobArray<T>& out, BlobArray<bool>& stillDefault)
{
    const uint32_t n = Min(Min(out.count, layer.count), Min(layerMask.count, stillDefault.count));
    if (n == 0)
        return;
    switch (mode)
    {
    case LayerMode::kReplace:
        LayerBlendLinearAs<LayerMode::kReplace>(defaults, layer, layerMask, w, out, stillDefault, n);
        break;
    case LayerMode::kLerp:
        LayerBlendLinearAs<LayerMode::kLerp>(defaults, layer, layerMask, w, out, stillDefault, n);
        break;
    case LayerMode::kAdditive:
        LayerBlendLinearAs<LayerMode::kAdditive>(defaults, layer, layerMask, w, out, stillDefault, n);
        break;
    }
}
} // namespace

void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layerValues, const ValueArrayMask& layerMask,
                          float weight, bool additive, ValueArray& out, ValueArrayMask& stillDefault)
{
    const LayerMode mode = LayerModeOf(weight, additive);
    auto blend = [&](auto values, BlobArray<bool> ValueArrayMask::*flags) {
        if ((layerMask.*flags).count != 0 && (out.*values).count != 0)
            LayerBlendLinear(defaults.*values, layerValues.*values, layerMask.*flags, weight, mode, out.*values,
                             stillDefault.*flags);
    };
    blend(&ValueArray::m_PositionValues, &ValueArrayMask::m_PositionValues);
    blend(&ValueArray::m_ScaleValues, &ValueArrayMask::m_ScaleValues);
    blend(&ValueArray::m_FloatValues, &ValueArrayMask::m_FloatValues);

    BlobArray<float4>& q = out.m_QuaternionValues;
    BlobArray<bool>& qDefault = stillDefault.m_QuaternionValues;
    const uint32_t quaternions = layerMask.m_QuaternionValues.count == 0
                                     ? 0
                                     : Min(Min(q.count, layerValues.m_QuaternionValues.count),
                                           Min(layerMask.m_QuaternionValues.count, qDefault.count));
    for (uint32_t k = 0; k < quaternions; ++k)
    {
        if (!layerMask.m_QuaternionValues[k])
            continue;
        const float4 b = qDefault[k] && k < defaults.m_QuaternionValues.count ? defaults.m_QuaternionValues[k] : q[k];
        const float4 v = layerValues.m_QuaternionValues[k];
        if (additive)
            q[k] = Normalize4(QuatMul(b, Normalize4(float4(weight * v.x, weight * v.y, weight * v.z, v.w))));
        else if (weight < 1.0f)
            q[k] = Normalize4(b + (QuatAlignedTo(b, v) - b) * weight);
        else
            q[k] = v;
        qDefault[k] = false;
    }

    BlobArray<int32_t>& ints = out.m_IntValues;
    BlobArray<bool>& iDefault = stillDefault.m_IntValues;
    const uint32_t intCount =
        layerMask.m_IntValues.count == 0
            ? 0
            : Min(Min(ints.count, layerValues.m_IntValues.count), Min(layerMask.m_IntValues.count, iDefault.count));
    for (uint32_t k = 0; k < intCount; ++k)
    {
        if (!layerMask.m_IntValues[k])
            continue;
        const int32_t b = iDefault[k] && k < defaults.m_IntValues.count ? defaults.m_IntValues[k] : ints[k];
        ints[k] = weight > 0.5f ? layerValues.m_IntValues[k] : b;
        iDefault[k] = false;
    }
}

namespace
{
// f(values array, other arrays..., flags) over positions, scales and floats.
template <class F> void ForEachLinear(ValueArray& values, const ValueArrayMask& mask, F f)
{
    f(&ValueArray::m_PositionValues, values.m_PositionValues, mask.m_PositionValues);
    f(&ValueArray::m_ScaleValues, values.m_ScaleValues, mask.m_ScaleValues);
    f(&ValueArray::m_FloatValues, values.m_FloatValues, mask.m_FloatValues);
}
} // namespace

void ValueArraySub(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    ForEachLinear(values, mask, [&](auto member, auto& v, const BlobArray<bool>& flags) {
        const auto& r = reference.*member;
        const uint32_t n = Min(Min(v.count, r.count), flags.count);
        for (uint32_t i = 0; i < n; ++i)
            if (flags[i])
                v[i] = v[i] - r[i];
    });
    BlobArray<float4>& q = values.m_QuaternionValues;
    const uint32_t n = Min(Min(q.count, reference.m_QuaternionValues.count), mask.m_QuaternionValues.count);
    for (uint32_t i = 0; i < n; ++i)
        if (mask.m_QuaternionValues[i])
            q[i] = Normalize4(QuatMul(QuatConj(reference.m_QuaternionValues[i]), q[i]));
}

void ValueArrayLoop(const ValueArray& start, const ValueArray& stop, ValueArray& values, float weight,
                    const ValueArrayMask& mask)
{
    ForEachLinear(values, mask, [&](auto member, auto& v, const BlobArray<bool>& flags) {
        const auto& a = start.*member;
        const auto& b = stop.*member;
        const uint32_t n = Min(Min(v.count, Min(a.count, b.count)), flags.count);
        for (uint32_t i = 0; i < n; ++i)
            if (flags[i])
                v[i] = v[i] + (a[i] - b[i]) * weight;
    });
    BlobArray<float4>& q = values.m_QuaternionValues;
    const uint32_t n = Min(Min(q.count, Min(start.m_QuaternionValues.count, stop.m_QuaternionValues.count)),
                           mask.m_QuaternionValues.count);
    for (uint32_t i = 0; i < n; ++i)
    {
        if (!mask.m_QuaternionValues[i])
            continue;
        const float4 d = Normalize4(QuatMul(QuatConj(stop.m_QuaternionValues[i]), start.m_QuaternionValues[i]));
        q[i] = Normalize4(QuatMul(q[i], Normalize4(float4(d.x * weight, d.y * weight, d.z * weight, d.w))));
    }
}
} // namespace animation
} // namespace strovan
