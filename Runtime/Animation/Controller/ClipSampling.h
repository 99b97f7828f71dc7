#pragma once
// Sampling a clip's streamed, dense and constant curves at one time into one flat array,
// and turning those samples into a leaf's values through the clip's bindings. Streamed
// curves are read forward through a per-Animator cache, so forward playback only reads the
// keys passed since the last sample.
#include <cstdint>

namespace strovan
{
namespace memory
{
class Allocator;
}

namespace animation
{
struct Clip;
struct ClipMuscleConstant;
struct ClipSetEntry;
struct ConstantClip;
struct ControllerClipSet;
struct DenseClip;
struct StreamedClip;
struct ValueArray;
struct ValueArrayMask;

// The key of one streamed curve in effect at the cached time: value = ((c0 d + c1) d + c2) d + c3.
struct StreamedSegment
{
    float time = 0.0f;
    float c0 = 0.0f, c1 = 0.0f, c2 = 0.0f, c3 = 0.0f;
};

struct ClipSamplingCache
{
    StreamedSegment* segments = nullptr;
    uint32_t segmentCount = 0;
    float time = 0.0f;  // negative infinity until the first seek
    int32_t cursor = 0; // byte offset of the first unread frame
    int32_t constantCount = 0;
};

struct ClipSampleBuffer
{
    float* values = nullptr;
    uint32_t count = 0;
};

// One cache per clip of a set (null where the set has no clip) and one sample buffer big
// enough for the largest clip.
struct ClipCacheSet
{
    uint32_t count = 0;
    ClipSamplingCache** caches = nullptr;
    ClipSampleBuffer* samples = nullptr;
};

// Streamed, dense and constant curves of the clip; 0 for a clip whose counts do not fit
// its data.
uint32_t ClipCurveCount(const ClipMuscleConstant& clip);
// Its streamed and dense curve counts are backed by its key stream and samples.
bool ClipCurvesFitTheirData(const Clip& clip);

// Null (with an error) when the allocator refuses. boundSizing sizes each cache by the
// entry's bound curve count instead of the clip's own. With lendSamples the sample buffer
// only counts what it needs: the evaluating thread lends the values.
ClipCacheSet* AllocClipCaches(const ControllerClipSet& clips, bool boundSizing, memory::Allocator& allocator,
                              bool lendSamples = false);

void SeekStreamedClipCache(const StreamedClip& clip, ClipSamplingCache& cache, float time);
void SampleStreamedClip(const StreamedClip& clip, ClipSamplingCache& cache, float time, float* out);
void SampleDenseClip(const DenseClip& clip, float time, float* out);
void SampleConstantClip(const ConstantClip& clip, uint32_t count, float* out);
// Streamed, then dense, then the cache's constantCount constant values, from out on;
// returns the number of values written.
uint32_t EvaluateClip(const Clip& clip, float time, ClipSamplingCache& cache, float* out);

// The two sample rows around the time and the fraction between them; false for a clip
// without frames.
bool DenseFramePair(float time, const DenseClip& clip, const float*& row0, const float*& row1, float& fraction);
// One curve of the clip (streamed, dense, constant numbering) at a clip time; 0 for an
// index outside the clip.
float SampleClipCurve(const Clip& clip, float time, ClipSamplingCache& cache, int32_t curve);

// The sampled curve values into values and mask through the entry's bindings; an unbound
// value takes its default and defaultMaskFlag. sampleCount bounds every binding index.
void ValuesFromClip(const ValueArray& defaults, const float* samples, uint32_t sampleCount, const ClipSetEntry& bindings,
                    int32_t remapStride, ValueArray& values, ValueArrayMask& mask, bool defaultMaskFlag);
// EvaluateClip into a sample array then ValuesFromClip in one pass, each value read from the
// clip's dense rows and constants as it is written; false, writing nothing, for a clip with
// streamed curves or with dense curves but no rows.
bool ValuesFromUnstreamedClip(const Clip& clip, float time, const ClipSamplingCache& cache, const ValueArray& defaults,
                              const ClipSetEntry& bindings, int32_t remapStride, ValueArray& values,
                              ValueArrayMask& mask, bool defaultMaskFlag);
// The curves' start and stop values (for the loop-pose and additive references) where the
// mask is set and the value is bound.
void ValueDeltasFromClip(const ClipMuscleConstant& clip, const ClipSetEntry& bindings, const ValueArrayMask& mask,
                         ValueArray& start, ValueArray& stop);
} // namespace animation
} // namespace strovan
