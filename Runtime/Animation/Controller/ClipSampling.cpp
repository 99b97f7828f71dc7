#include "Runtime/Animation/Controller/ClipSampling.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Animation/Controller/RecordRelease.h"
#include "Runtime/Animation/Controller/ValueArray.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace strovan
{
namespace animation
{
namespace
{
constexpr uint32_t kFrameHeaderWords = 2;
constexpr uint64_t kMaxClipCurves = 1u << 24;
constexpr uint32_t kKeyWords = 5;

float WordAsFloat(uint32_t word)
{
    float f;
    std::memcpy(&f, &word, 4);
    return f;
}

uint32_t Min(uint32_t a, uint32_t b)
{
    return a < b ? a : b;
}

// Rows of the dense clip that its sample array really holds.
uint32_t DenseRowCount(const DenseClip& clip)
{
    if (clip.m_FrameCount <= 0 || clip.m_CurveCount == 0)
        return 0;
    return Min(uint32_t(clip.m_FrameCount), clip.m_SampleArray.count / clip.m_CurveCount);
}

// The rows are the clip's and out the caller's buffer, never overlapping: four curves at a
// time then become one vector operation, each lane the same sum as alone.
void LerpRows(const float* __restrict a, const float* __restrict b, float t, float* __restrict out, uint32_t n)
{
    uint32_t c = 0;
    for (; c + 4 <= n; c += 4)
        for (uint32_t j = c; j < c + 4; ++j)
            out[j] = a[j] + t * (b[j] - a[j]);
    for (; c < n; ++c)
        out[c] = a[c] + t * (b[c] - a[c]);
}
} // namespace

uint32_t ClipCurveCount(const ClipMuscleConstant& clip)
{
    const Clip* c = clip.m_Clip.Get();
    if (c == nullptr || !ClipCurvesFitTheirData(*c))
        return 0;
    return c->m_StreamedClip.curveCount + c->m_DenseClip.m_CurveCount + c->m_ConstantClip.data.count;
}

bool ClipCurvesFitTheirData(const Clip& clip)
{
    // Every streamed curve needs words of the stream, every dense curve a sample per frame;
    // counts beyond that come from damaged data and would size buffers from nothing.
    const StreamedClip& streamed = clip.m_StreamedClip;
    const DenseClip& dense = clip.m_DenseClip;
    if (streamed.curveCount > streamed.data.count)
        return false;
    if (dense.m_CurveCount > 0 &&
        (dense.m_FrameCount <= 0 || uint64_t(dense.m_FrameCount) * dense.m_CurveCount > dense.m_SampleArray.count))
        return false;
    const uint64_t total = uint64_t(streamed.curveCount) + dense.m_CurveCount + clip.m_ConstantClip.data.count;
    return total <= kMaxClipCurves;
}

ClipCacheSet* AllocClipCaches(const ControllerClipSet& clips, bool boundSizing, memory::Allocator& allocator,
                              bool lendSamples)
{
    ClipCacheSet* set = memory::New<ClipCacheSet>(allocator);
    bool made = set != nullptr;
    uint32_t largest = 0;
    if (made && clips.clipCount > 0)
    {
        set->count = clips.clipCount;
        set->caches = memory::NewArray<ClipSamplingCache*>(allocator, clips.clipCount);
        made = set->caches != nullptr;
    }
    for (uint32_t i = 0; made && i < clips.clipCount; ++i)
    {
        const ClipSetEntry& entry = clips.clips[i];
        if (entry.clip == nullptr || entry.clip->m_Clip.IsNull())
            continue;
        const Clip& clip = *entry.clip->m_Clip;
        if (!ClipCurvesFitTheirData(clip))
        {
            ErrorString("Animator clip refused: its curve counts do not match its data");
            continue;
        }
        const uint32_t n = boundSizing ? entry.curveCount : ClipCurveCount(*entry.clip);
        ClipSamplingCache* cache = memory::New<ClipSamplingCache>(allocator);
        made = cache != nullptr;
        if (!made)
            break;
        cache->segmentCount = clip.m_StreamedClip.curveCount;
        cache->time = -std::numeric_limits<float>::infinity();
        const int64_t constants = int64_t(n) - clip.m_StreamedClip.curveCount - clip.m_DenseClip.m_CurveCount;
        cache->constantCount = constants > 0 ? int32_t(constants) : 0;
        if (cache->segmentCount > 0)
        {
            cache->segments = memory::NewArray<StreamedSegment>(allocator, cache->segmentCount);
            made = cache->segments != nullptr;
        }
        set->caches[i] = cache;
        // A bound count short of the streamed and dense curves must not shrink the buffer
        // below what sampling writes.
        const uint32_t written = clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount + cache->constantCount;
        largest = written > largest ? written : largest;
    }
    if (made)
    {
        set->samples = memory::New<ClipSampleBuffer>(allocator);
        made = set->samples != nullptr;
        if (made && largest > 0)
        {
            set->samples->count = largest;
            if (!lendSamples)
            {
                set->samples->values = memory::NewArray<float>(allocator, largest);
                made = set->samples->values != nullptr;
            }
        }
    }
    if (!made)
    {
        ErrorString("Animator clip caches could not be allocated");
        ReleaseClipCaches(set, allocator);
        return nullptr;
    }
    return set;
}

void SeekStreamedClipCache(const StreamedClip& clip, ClipSamplingCache& cache, float time)
{
    if (time == cache.time)
        return;
    if (time < cache.time)
    {
        cache.time = -std::numeric_limits<float>::infinity();
        cache.cursor = 0;
    }
    const uint32_t* words = clip.data.data.Get();
    const uint32_t wordCount = clip.data.count;
    uint32_t at = uint32_t(cache.cursor) / 4;
    // The stream normally ends with a frame later than any sampled time; one that lacks it,
    // or holds a frame cut short, ends where its words do.
    while (at + kFrameHeaderWords <= wordCount && WordAsFloat(words[at]) <= time)
    {
        const float frameTime = WordAsFloat(words[at]);
        const uint32_t keys = words[at + 1];
        if (keys > (wordCount - at - kFrameHeaderWords) / kKeyWords)
        {
            at = wordCount;
            break;
        }
        const uint32_t* key = words + at + kFrameHeaderWords;
        for (uint32_t k = 0; k < keys; ++k, key += kKeyWords)
        {
            const uint32_t curve = key[0];
            if (curve >= cache.segmentCount)
                continue;
            StreamedSegment& s = cache.segments[curve];
            s.time = frameTime;
            s.c0 = WordAsFloat(key[1]);
            s.c1 = WordAsFloat(key[2]);
            s.c2 = WordAsFloat(key[3]);
            s.c3 = WordAsFloat(key[4]);
        }
        at += kFrameHeaderWords + keys * kKeyWords;
    }
    cache.cursor = int32_t(at * 4);
    cache.time = time;
}

void SampleStreamedClip(const StreamedClip& clip, ClipSamplingCache& cache, float time, float* out)
{
    SeekStreamedClipCache(clip, cache, time);
    const uint32_t n = Min(clip.curveCount, cache.segmentCount);
    for (uint32_t i = 0; i < n; ++i)
    {
        const StreamedSegment& s = cache.segments[i];
        const float d = time - s.time;
        out[i] = ((s.c0 * d + s.c1) * d + s.c2) * d + s.c3;
    }
    for (uint32_t i = n; i < clip.curveCount; ++i)
        out[i] = 0.0f;
}

bool DenseFramePair(float time, const DenseClip& clip, const float*& row0, const float*& row1, float& fraction)
{
    const uint32_t rows = DenseRowCount(clip);
    if (rows == 0)
        return false;
    const float x = (time - clip.m_BeginTime) * clip.m_SampleRate;
    float whole;
    fraction = math::ModF(x, whole);
    // Clamped in float first: a huge time must not overflow the integer.
    const float last = float(rows - 1);
    const float a = !(whole > 0.0f) ? 0.0f : (whole > last ? last : whole);
    const float b = !(whole + 1.0f > 0.0f) ? 0.0f : (whole + 1.0f > last ? last : whole + 1.0f);
    const float* samples = clip.m_SampleArray.data.Get();
    row0 = samples + size_t(a) * clip.m_CurveCount;
    row1 = samples + size_t(b) * clip.m_CurveCount;
    return true;
}

void SampleDenseClip(const DenseClip& clip, float time, float* out)
{
    const float* a;
    const float* b;
    float t;
    if (!DenseFramePair(time, clip, a, b, t))
    {
        for (uint32_t c = 0; c < clip.m_CurveCount; ++c)
            out[c] = 0.0f;
        return;
    }
    LerpRows(a, b, t, out, clip.m_CurveCount);
}

void SampleConstantClip(const ConstantClip& clip, uint32_t count, float* out)
{
    const uint32_t n = Min(count, clip.data.count);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = clip.data[i];
    for (uint32_t i = n; i < count; ++i)
        out[i] = 0.0f;
}

uint32_t EvaluateClip(const Clip& clip, float time, ClipSamplingCache& cache, float* out)
{
    float* at = out;
    if (clip.m_StreamedClip.curveCount > 0)
    {
        SampleStreamedClip(clip.m_StreamedClip, cache, time, at);
        at += clip.m_StreamedClip.curveCount;
    }
    if (clip.m_DenseClip.m_CurveCount > 0)
    {
        SampleDenseClip(clip.m_DenseClip, time, at);
        at += clip.m_DenseClip.m_CurveCount;
    }
    if (cache.constantCount > 0)
    {
        SampleConstantClip(clip.m_ConstantClip, uint32_t(cache.constantCount), at);
        at += cache.constantCount;
    }
    return uint32_t(at - out);
}

float SampleClipCurve(const Clip& clip, float time, ClipSamplingCache& cache, int32_t curve)
{
    if (curve < 0)
        return 0.0f;
    uint32_t i = uint32_t(curve);
    const StreamedClip& streamed = clip.m_StreamedClip;
    if (i < streamed.curveCount)
    {
        if (i >= cache.segmentCount)
            return 0.0f;
        SeekStreamedClipCache(streamed, cache, time);
        const StreamedSegment& s = cache.segments[i];
        const float u = time - s.time;
        return s.c3 + u * (s.c2 + u * (s.c1 + u * s.c0));
    }
    i -= streamed.curveCount;
    const DenseClip& dense = clip.m_DenseClip;
    if (i < dense.m_CurveCount)
    {
        const float* a;
        const float* b;
        float f;
        if (!DenseFramePair(time, dense, a, b, f))
            return 0.0f;
        return a[i] + (b[i] - a[i]) * f;
    }
    i -= dense.m_CurveCount;
    return i < clip.m_ConstantClip.data.count ? clip.m_ConstantClip.data[i] : 0.0f;
}

namespace
{
// Whether a binding's width curves from sample k on lie inside the samples.
inline bool InSamples(int32_t k, uint32_t width, uint32_t sampleCount)
{
    return k >= 0 && uint32_t(k) + width <= sampleCount;
}

// A binding index whose width curves lie inside the samples; -1 otherwise.
inline int32_t Bound(const int16_t* indices, uint32_t i, uint32_t width, uint32_t sampleCount)
{
    if (indices == nullptr)
        return -1;
    const int32_t k = indices[i];
    return InSamples(k, width, sampleCount) ? k : -1;
}

// Where the values read curve k from: the sampled array, or, for a clip without streamed
// curves, its two dense rows (lerped as SampleDenseClip lerps them) and its constants after
// them, so that clip needs no sample array in between. Limit(width) bounds the starts whose
// width curves are all at hand at once; Reaches tells for the others whether they lie in
// the samples at all (for the rows: in the constants the cache counts, read only then).
struct FlatSamples
{
    const float* v;
    uint32_t count;
    uint32_t Limit(uint32_t width) const { return count >= width ? count - width + 1 : 0; }
    bool Reaches(int32_t, uint32_t) const { return false; }
    float operator()(int32_t k) const { return v[k]; }
};

struct RowSamples
{
    const float* a;
    const float* b;
    float t;
    uint32_t dense;
    const ClipSamplingCache* cache;
    const float* constants;
    uint32_t constantData;
    uint32_t Limit(uint32_t width) const { return dense >= width ? dense - width + 1 : 0; }
    bool Reaches(int32_t k, uint32_t width) const
    {
        const uint32_t constantCount = cache->constantCount > 0 ? uint32_t(cache->constantCount) : 0;
        return k >= 0 && uint32_t(k) + width <= dense + constantCount;
    }
    float operator()(int32_t k) const
    {
        const uint32_t i = uint32_t(k);
        if (i < dense)
            return a[i] + t * (b[i] - a[i]);
        return i - dense < constantData ? constants[i - dense] : 0.0f;
    }
};

template <uint32_t width, class Samples>
void VectorsFromClip(const BlobArray<float4>& defaults, const Samples v, const int16_t* indices, float w,
                     BlobArray<float4>& values, BlobArray<bool>& mask, bool defaultFlag)
{
    const uint32_t n = Min(values.count, mask.count);
    if (n == 0)
        return;
    // Each array's start and the defaults' count once, not per element (the samples are a copy
    // for the same reason): a flag store may alias anything, so the compiler would read them
    // again after each one.
    const float4* d = defaults.begin();
    const uint32_t defaultCount = defaults.count;
    float4* out = values.begin();
    bool* flags = mask.begin();
    if (indices == nullptr)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            if (i < defaultCount)
                out[i] = d[i];
            flags[i] = defaultFlag;
        }
        return;
    }
    // One unsigned test: a negative index lies above every start below limit.
    const uint32_t limit = v.Limit(width);
    for (uint32_t i = 0; i < n; ++i)
    {
        const int32_t k = indices[i];
        if (uint32_t(k) < limit)
        {
            if constexpr (std::is_same_v<Samples, FlatSamples>)
            {
                // The curves' floats copied as they lie (a float4 is four floats), then the fourth lane.
                std::memcpy(static_cast<void*>(&out[i]), v.v + k, width * sizeof(float));
                if constexpr (width == 3)
                    out[i].w = w;
            }
            else if (uint32_t(k) + 4 <= v.dense)
            {
                // Four curves from the value's first in the rows: one lerp of four lanes as a
                // vector operation, each lane the sum SampleDenseClip gives.
                const float* a = v.a + k;
                const float* b = v.b + k;
                float lanes[4];
                for (uint32_t j = 0; j < 4; ++j)
                    lanes[j] = a[j] + v.t * (b[j] - a[j]);
                std::memcpy(static_cast<void*>(&out[i]), lanes, sizeof(lanes));
                if constexpr (width == 3)
                    out[i].w = w;
            }
            else
                out[i] = float4(v(k), v(k + 1), v(k + 2), width == 4 ? v(k + 3) : w);
        }
        else if (v.Reaches(k, width))
            out[i] = float4(v(k), v(k + 1), v(k + 2), width == 4 ? v(k + 3) : w);
        else
        {
            if (i < defaultCount)
                out[i] = d[i];
            flags[i] = defaultFlag;
            continue;
        }
        flags[i] = true;
    }
}

// The curve a float or int binding reads; -1 where it has none in the samples.
template <class Samples> inline int32_t BoundIn(const Samples& samples, const int16_t* indices, uint32_t i)
{
    if (indices == nullptr)
        return -1;
    const int32_t k = indices[i];
    return uint32_t(k) < samples.Limit(1) || samples.Reaches(k, 1) ? k : -1;
}

template <class Samples>
void ValuesFrom(const ValueArray& defaults, const Samples samples, const ClipSetEntry& bindings, int32_t remapStride,
                ValueArray& values, ValueArrayMask& mask, bool defaultMaskFlag)
{
    // Most layouts have values of one or two of the types: no call for the others. The mask's
    // counts first: values may be the output's own record, and a type the layout lacks would
    // bring in more of it for nothing.
    if (mask.m_PositionValues.count != 0 && values.m_PositionValues.count != 0)
        VectorsFromClip<3>(defaults.m_PositionValues, samples, bindings.positionIndices, 0.0f, values.m_PositionValues,
                           mask.m_PositionValues, defaultMaskFlag);
    if (mask.m_QuaternionValues.count != 0 && values.m_QuaternionValues.count != 0)
        VectorsFromClip<4>(defaults.m_QuaternionValues, samples, bindings.quaternionIndices, 0.0f,
                           values.m_QuaternionValues, mask.m_QuaternionValues, defaultMaskFlag);
    if (mask.m_ScaleValues.count != 0 && values.m_ScaleValues.count != 0)
        VectorsFromClip<3>(defaults.m_ScaleValues, samples, bindings.scaleIndices, 1.0f, values.m_ScaleValues,
                           mask.m_ScaleValues, defaultMaskFlag);

    const uint32_t floats = mask.m_FloatValues.count == 0 ? 0 : Min(values.m_FloatValues.count, mask.m_FloatValues.count);
    for (uint32_t i = 0; i < floats; ++i)
    {
        const int32_t k = BoundIn(samples, bindings.floatIndices, i);
        if (k < 0)
        {
            if (i < defaults.m_FloatValues.count)
                values.m_FloatValues[i] = defaults.m_FloatValues[i];
            mask.m_FloatValues[i] = defaultMaskFlag;
            continue;
        }
        values.m_FloatValues[i] = samples(k);
        mask.m_FloatValues[i] = true;
    }

    const uint32_t ints = mask.m_IntValues.count == 0 ? 0 : Min(values.m_IntValues.count, mask.m_IntValues.count);
    const uint32_t stride = remapStride >= 4 ? uint32_t(remapStride) : 4;
    for (uint32_t i = 0; i < ints; ++i)
    {
        const int32_t k = BoundIn(samples, bindings.intIndices, i);
        if (k < 0 || bindings.intRemap == nullptr || bindings.intRemapCount == 0)
        {
            if (i < defaults.m_IntValues.count)
                values.m_IntValues[i] = defaults.m_IntValues[i];
            mask.m_IntValues[i] = defaultMaskFlag;
            continue;
        }
        // Fraction dropped, negative gives entry 0; a sample past the table takes its last entry.
        const float sample = samples(k);
        uint32_t entry = sample > 0.0f ? (sample < float(bindings.intRemapCount) ? uint32_t(sample) : bindings.intRemapCount) : 0;
        if (entry >= bindings.intRemapCount)
            entry = bindings.intRemapCount - 1;
        int32_t value;
        std::memcpy(&value, bindings.intRemap + size_t(entry) * stride, 4);
        values.m_IntValues[i] = value;
        mask.m_IntValues[i] = true;
    }
}
} // namespace

void ValuesFromClip(const ValueArray& defaults, const float* samples, uint32_t sampleCount, const ClipSetEntry& bindings,
                    int32_t remapStride, ValueArray& values, ValueArrayMask& mask, bool defaultMaskFlag)
{
    ValuesFrom(defaults, FlatSamples{samples, sampleCount}, bindings, remapStride, values, mask, defaultMaskFlag);
}

bool ValuesFromUnstreamedClip(const Clip& clip, float time, const ClipSamplingCache& cache, const ValueArray& defaults,
                              const ClipSetEntry& bindings, int32_t remapStride, ValueArray& values,
                              ValueArrayMask& mask, bool defaultMaskFlag)
{
    if (clip.m_StreamedClip.curveCount > 0)
        return false;
    const DenseClip& dense = clip.m_DenseClip;
    RowSamples rows{nullptr, nullptr, 0.0f, dense.m_CurveCount, &cache, clip.m_ConstantClip.data.begin(),
                    clip.m_ConstantClip.data.count};
    // Dense curves without rows sample as zeros: the sample array handles those.
    if (dense.m_CurveCount > 0 && !DenseFramePair(time, dense, rows.a, rows.b, rows.t))
        return false;
    ValuesFrom(defaults, rows, bindings, remapStride, values, mask, defaultMaskFlag);
    return true;
}

namespace
{
void VectorDeltas(const BlobArray<ValueDelta>& deltas, const int16_t* indices, uint32_t width, float w,
                  const BlobArray<bool>& mask, BlobArray<float4>& start, BlobArray<float4>& stop)
{
    const uint32_t n = Min(Min(start.count, stop.count), mask.count);
    for (uint32_t i = 0; i < n; ++i)
    {
        const int32_t k = mask[i] ? Bound(indices, i, width, deltas.count) : -1;
        if (k < 0)
            continue;
        start[i] = float4(deltas[k].m_Start, deltas[k + 1].m_Start, deltas[k + 2].m_Start,
                          width == 4 ? deltas[k + 3].m_Start : w);
        stop[i] = float4(deltas[k].m_Stop, deltas[k + 1].m_Stop, deltas[k + 2].m_Stop,
                         width == 4 ? deltas[k + 3].m_Stop : w);
    }
}
} // namespace

void ValueDeltasFromClip(const ClipMuscleConstant& clip, const ClipSetEntry& bindings, const ValueArrayMask& mask,
                         ValueArray& start, ValueArray& stop)
{
    const BlobArray<ValueDelta>& deltas = clip.m_ValueArrayDelta;
    VectorDeltas(deltas, bindings.positionIndices, 3, 0.0f, mask.m_PositionValues, start.m_PositionValues,
                 stop.m_PositionValues);
    VectorDeltas(deltas, bindings.quaternionIndices, 4, 0.0f, mask.m_QuaternionValues, start.m_QuaternionValues,
                 stop.m_QuaternionValues);
    VectorDeltas(deltas, bindings.scaleIndices, 3, 1.0f, mask.m_ScaleValues, start.m_ScaleValues, stop.m_ScaleValues);
    const uint32_t floats = Min(Min(start.m_FloatValues.count, stop.m_FloatValues.count), mask.m_FloatValues.count);
    for (uint32_t i = 0; i < floats; ++i)
    {
        const int32_t k = mask.m_FloatValues[i] ? Bound(bindings.floatIndices, i, 1, deltas.count) : -1;
        if (k < 0)
            continue;
        start.m_FloatValues[i] = deltas[k].m_Start;
        stop.m_FloatValues[i] = deltas[k].m_Stop;
    }
}
} // namespace animation
} // namespace strovan
