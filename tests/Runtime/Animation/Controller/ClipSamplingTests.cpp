// Sampling the three curve forms through the per-Animator cache, and turning samples into
// a leaf's values through a clip's bindings.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"
#include "tests/TestSupport/LogCapture.h"

namespace ClipSamplingTestsFile
{
using namespace controllertest;
using strovan::BlobArray;
using strovan::memory::ChainedAllocator;

namespace
{
// Curve 0 streamed: t² from 0, then 10 + (t - 0.5) from 0.5; curve 1 dense: 4t; curve 2
// constant 7.
ClipRows MixedClip()
{
    ClipRows rows;
    rows.streamedCurves = 1;
    rows.streamed = {{0.0f, 0, 0, 1, 0, 0}, {0.5f, 0, 0, 0, 1, 10}};
    rows.dense = {{0.0f}, {2.0f}, {4.0f}};
    rows.denseRate = 2.0f;
    rows.constants = {7.0f};
    return rows;
}

struct Sampled
{
    ChainedAllocator allocator{16384};
    ClipMuscleConstant* clip = nullptr;
    ControllerClipSet set;
    ClipSetEntry entry;
    ClipCacheSet* caches = nullptr;

    explicit Sampled(const ClipRows& rows)
    {
        clip = BuildClip(rows, allocator);
        entry.clip = clip;
        set.clipCount = 1;
        set.clips = &entry;
        caches = AllocClipCaches(set, false, allocator);
    }
    ClipSamplingCache& Cache() { return *caches->caches[0]; }
    std::vector<float> At(float time)
    {
        std::vector<float> out(caches->samples->count, -99.0f);
        out.resize(EvaluateClip(*clip->m_Clip, time, Cache(), out.data()));
        return out;
    }
};

// count values of each of the types, value i of each at index i.
ValueArrayConstant* LayoutOf(uint32_t count, std::initializer_list<uint32_t> types, ChainedAllocator& allocator)
{
    ValueArrayConstant* set = strovan::memory::New<ValueArrayConstant>(allocator);
    std::vector<ValueConstant> layout;
    for (uint32_t i = 0; i < count; ++i)
        for (uint32_t type : types)
            layout.push_back(ValueConstant{100 * type + i, 0, type, i});
    FillBlob(set->m_ValueArray, layout, allocator);
    return set;
}

// Defaults that tell every value and lane apart.
ValueArray* DistinctDefaults(const ValueArrayConstant* set, ChainedAllocator& allocator)
{
    ValueArray* defaults = CreateValueArray(set, allocator);
    for (uint32_t i = 0; i < defaults->m_PositionValues.count; ++i)
        defaults->m_PositionValues[i] = float4(-1.0f - float(i), -2.0f, -3.0f, -4.0f);
    for (uint32_t i = 0; i < defaults->m_QuaternionValues.count; ++i)
        defaults->m_QuaternionValues[i] = float4(0.5f, 0.5f, 0.5f, float(i));
    for (uint32_t i = 0; i < defaults->m_ScaleValues.count; ++i)
        defaults->m_ScaleValues[i] = float4(9.0f, 8.0f, 7.0f, float(i));
    for (uint32_t i = 0; i < defaults->m_FloatValues.count; ++i)
        defaults->m_FloatValues[i] = -10.0f - float(i);
    for (uint32_t i = 0; i < defaults->m_IntValues.count; ++i)
        defaults->m_IntValues[i] = -int32_t(i);
    return defaults;
}
} // namespace

TEST(ClipSampling, StreamedDenseAndConstantCurvesAtOneTime)
{
    Sampled sampled(MixedClip());
    ASSERT_NE(sampled.caches, nullptr);
    EXPECT_EQ(sampled.Cache().time, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(sampled.Cache().constantCount, 1);
    const std::vector<float> quarter = sampled.At(0.25f);
    ASSERT_EQ(quarter.size(), 3u);
    EXPECT_NEAR(quarter[0], 0.0625f, 1e-6f);
    EXPECT_NEAR(quarter[1], 1.0f, 1e-6f);
    EXPECT_EQ(quarter[2], 7.0f);
    const std::vector<float> half = sampled.At(0.5f);
    EXPECT_NEAR(half[0], 10.0f, 1e-6f);
    EXPECT_NEAR(half[1], 2.0f, 1e-6f);
    EXPECT_NEAR(sampled.At(0.75f)[0], 10.25f, 1e-6f);
}

TEST(ClipSampling, BackwardJumpMatchesAFreshCache)
{
    Sampled playing(MixedClip());
    playing.At(0.9f);
    const int32_t cursor = playing.Cache().cursor;
    playing.At(0.9f);
    EXPECT_EQ(playing.Cache().cursor, cursor) << "the same time reads no keys";
    const std::vector<float> wrapped = playing.At(0.25f);
    Sampled fresh(MixedClip());
    EXPECT_EQ(wrapped, fresh.At(0.25f));
}

TEST(ClipSampling, AStreamWithoutItsClosingFrameStopsAtItsEnd)
{
    ClipRows rows = MixedClip();
    rows.closingFrame = false;
    Sampled sampled(rows);
    EXPECT_NEAR(sampled.At(3.0f)[0], 12.5f, 1e-5f);
    EXPECT_EQ(sampled.Cache().cursor, int32_t(sampled.clip->m_Clip->m_StreamedClip.data.count * 4));
}

TEST(ClipSampling, KeysOutsideTheStreamOrItsCurvesAreIgnored)
{
    ClipRows rows;
    rows.streamedCurves = 1;
    // A key for curve 5 of a one-curve clip, then a frame claiming more keys than it holds.
    rows.streamed = {{0.0f, 0, 0, 0, 0, 3}, {0.0f, 5, 0, 0, 0, 9}};
    rows.closingFrame = false;
    ChainedAllocator allocator(4096);
    ClipMuscleConstant* clip = BuildClip(rows, allocator);
    StreamedClip& stream = clip->m_Clip->m_StreamedClip;
    std::vector<uint32_t> words(stream.data.begin(), stream.data.end());
    words.insert(words.end(), {FloatWord(0.5f), 1000u, 0u});
    FillBlob(stream.data, words, allocator);
    StreamedSegment segment;
    ClipSamplingCache cache;
    cache.segments = &segment;
    cache.segmentCount = 1;
    cache.time = -std::numeric_limits<float>::infinity();
    float out = 0.0f;
    SampleStreamedClip(stream, cache, 1.0f, &out);
    EXPECT_EQ(out, 3.0f);
}

TEST(ClipSampling, DenseClipEdges)
{
    ClipRows one;
    one.dense = {{5.0f}};
    Sampled single(one);
    for (float t : {-5.0f, 0.0f, 0.3f, 10.0f})
        EXPECT_EQ(single.At(t)[0], 5.0f) << t;

    ClipRows rows;
    rows.dense = {{1.0f}, {2.0f}, {4.0f}};
    Sampled sampled(rows);
    EXPECT_NEAR(sampled.At(-0.5f)[0], 0.5f, 1e-6f) << "half a frame before the start extrapolates";
    EXPECT_EQ(sampled.At(-3.0f)[0], 1.0f);
    EXPECT_EQ(sampled.At(2.0f)[0], 4.0f);
    EXPECT_EQ(sampled.At(1e30f)[0], 4.0f);
    EXPECT_NEAR(sampled.At(1.5f)[0], 3.0f, 1e-6f);
}

TEST(ClipSampling, DenseRowsGiveEachCurvesOwnLerpBitForBit)
{
    // Curve counts on both sides of the four-curve steps, each curve with values of its own.
    for (uint32_t curves : {1u, 3u, 4u, 5u, 8u, 11u, 30u})
    {
        ClipRows rows;
        rows.denseRate = 30.0f;
        for (uint32_t f = 0; f < 4; ++f)
        {
            std::vector<float> frame;
            for (uint32_t c = 0; c < curves; ++c)
                frame.push_back(std::sin(float(f * 31 + c * 7)) * float(c + 1) + 0.1f * float(f));
            rows.dense.push_back(frame);
        }
        Sampled sampled(rows);
        const DenseClip& dense = sampled.clip->m_Clip->m_DenseClip;
        for (float time : {0.0f, 0.0123f, 0.05f, 0.0999f, 1.0f})
        {
            const std::vector<float> out = sampled.At(time);
            ASSERT_EQ(out.size(), curves);
            const float* a;
            const float* b;
            float t;
            ASSERT_TRUE(DenseFramePair(time, dense, a, b, t));
            for (uint32_t c = 0; c < curves; ++c)
            {
                const float expected = a[c] + t * (b[c] - a[c]);
                EXPECT_EQ(std::memcmp(&out[c], &expected, sizeof(float)), 0)
                    << curves << " curves, time " << time << ", curve " << c;
            }
        }
    }
}

TEST(ClipSampling, ConstantCountZeroWritesNoConstants)
{
    Sampled sampled(MixedClip());
    sampled.Cache().constantCount = 0;
    EXPECT_EQ(sampled.At(0.25f).size(), 2u);
}

TEST(ClipSampling, BoundSizingNeverShrinksTheBufferBelowWhatSamplingWrites)
{
    ChainedAllocator allocator(16384);
    ClipSetEntry entry;
    entry.clip = BuildClip(MixedClip(), allocator);
    entry.curveCount = 1; // fewer than the clip's streamed and dense curves
    ControllerClipSet set;
    set.clipCount = 1;
    set.clips = &entry;
    ClipCacheSet* caches = AllocClipCaches(set, true, allocator);
    ASSERT_NE(caches, nullptr);
    EXPECT_EQ(caches->caches[0]->constantCount, 0);
    EXPECT_GE(caches->samples->count, 2u);
}

TEST(ValuesFromClip, BindingsChooseSamplesOrDefaults)
{
    ChainedAllocator allocator(16384);
    ValueArrayConstant* set = strovan::memory::New<ValueArrayConstant>(allocator);
    FillBlob(set->m_ValueArray,
             {ValueConstant{1, 0, kPositionType, 0}, ValueConstant{2, 0, kScaleType, 0}, ValueConstant{3, 0, kFloatType, 0},
              ValueConstant{4, 0, kFloatType, 1}, ValueConstant{5, 0, kIntType, 0}, ValueConstant{6, 0, kIntType, 1},
              ValueConstant{7, 0, kIntType, 2}, ValueConstant{8, 0, kQuaternionType, 0}},
             allocator);
    ValueArray* defaults = CreateValueArray(set, allocator);
    ValueArray* values = CreateValueArray(set, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
    defaults->m_FloatValues[1] = 42.0f;
    defaults->m_IntValues[0] = -5;
    const float samples[] = {1, 2, 3, 4, 5, 6, 2.7f, -1.0f, 99.0f, 0, 0, 0, 1};
    const int16_t positions[] = {0}, scales[] = {3}, floats[] = {6, -1}, ints[] = {6, 7, 8}, quaternions[] = {9};
    struct Entry
    {
        int32_t value;
        int32_t pad;
    };
    const Entry remap[] = {{10, 0}, {11, 0}, {12, 0}, {13, 0}};
    ClipSetEntry bindings;
    bindings.positionIndices = positions;
    bindings.scaleIndices = scales;
    bindings.floatIndices = floats;
    bindings.intIndices = ints;
    bindings.quaternionIndices = quaternions;
    bindings.intRemap = reinterpret_cast<const uint8_t*>(remap);
    bindings.intRemapCount = 4;
    ValuesFromClip(*defaults, samples, 13, bindings, int32_t(sizeof(Entry)), *values, *mask, true);
    EXPECT_EQ(values->m_PositionValues[0].w, 0.0f);
    EXPECT_EQ(values->m_PositionValues[0].z, 3.0f);
    EXPECT_EQ(values->m_ScaleValues[0].x, 4.0f);
    EXPECT_EQ(values->m_ScaleValues[0].w, 1.0f);
    EXPECT_FLOAT_EQ(values->m_FloatValues[0], 2.7f);
    EXPECT_EQ(values->m_FloatValues[1], 42.0f);
    EXPECT_TRUE(mask->m_FloatValues[1]) << "an unbound value takes the given default flag";
    EXPECT_EQ(values->m_IntValues[0], 12) << "2.7 selects entry 2";
    EXPECT_EQ(values->m_IntValues[1], 10) << "a negative sample selects entry 0";
    EXPECT_EQ(values->m_IntValues[2], 13) << "past the table: its last entry";
    EXPECT_EQ(values->m_QuaternionValues[0].w, 1.0f);

    // A binding whose curves run past the samples is not read.
    ValuesFromClip(*defaults, samples, 3, bindings, int32_t(sizeof(Entry)), *values, *mask, false);
    EXPECT_FALSE(mask->m_ScaleValues[0]);
    EXPECT_TRUE(mask->m_PositionValues[0]);

    // A clip binding no value of a type gives every one of them its default and flag.
    defaults->m_PositionValues[0] = float4(7, 8, 9, 0);
    bindings.positionIndices = nullptr;
    ValuesFromClip(*defaults, samples, 13, bindings, int32_t(sizeof(Entry)), *values, *mask, true);
    EXPECT_EQ(values->m_PositionValues[0].y, 8.0f);
    EXPECT_TRUE(mask->m_PositionValues[0]);
    ValuesFromClip(*defaults, samples, 13, bindings, int32_t(sizeof(Entry)), *values, *mask, false);
    EXPECT_FALSE(mask->m_PositionValues[0]);
    EXPECT_EQ(values->m_ScaleValues[0].x, 4.0f) << "the other types still read their samples";
}

TEST(ValuesFromClip, VectorBindingsAtTheSamplesEdgesGiveThePerValueRule)
{
    // Each position, quaternion and scale bound at, just inside and just past the end of the
    // samples, before them, or not at all, for sample counts below and above the widths.
    ChainedAllocator allocator(16384);
    const int16_t starts[] = {0, 1, -1, -32768, 2, 3, 4, 5, 6, 7};
    const uint32_t count = uint32_t(std::size(starts));
    ValueArrayConstant* set = LayoutOf(count, {kPositionType, kQuaternionType, kScaleType}, allocator);
    ValueArray* defaults = DistinctDefaults(set, allocator);
    float samples[10];
    for (uint32_t k = 0; k < 10; ++k)
        samples[k] = 0.5f + 1.25f * float(k);
    ClipSetEntry bindings;
    bindings.positionIndices = starts;
    bindings.quaternionIndices = starts;
    bindings.scaleIndices = starts;
    auto expectRule = [&](const BlobArray<float4>& got, const BlobArray<float4>& fallback, const BlobArray<bool>& flags,
                          uint32_t width, float w, uint32_t sampleCount, bool defaultFlag, const char* what) {
        for (uint32_t i = 0; i < count; ++i)
        {
            const int32_t k = starts[i];
            const bool inside = k >= 0 && uint32_t(k) + width <= sampleCount;
            const float4 want = !inside ? fallback[i]
                                : width == 4 ? float4(samples[k], samples[k + 1], samples[k + 2], samples[k + 3])
                                             : float4(samples[k], samples[k + 1], samples[k + 2], w);
            EXPECT_EQ(std::memcmp(&got[i], &want, sizeof(float4)), 0) << what << " " << i << " of " << sampleCount;
            EXPECT_EQ(flags[i], inside || defaultFlag) << what << " " << i << " of " << sampleCount;
        }
    };
    for (uint32_t sampleCount : {0u, 2u, 3u, 4u, 6u, 9u, 10u})
        for (bool defaultFlag : {false, true})
        {
            ValueArray* values = CreateValueArray(set, allocator);
            ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
            ValuesFromClip(*defaults, samples, sampleCount, bindings, 4, *values, *mask, defaultFlag);
            expectRule(values->m_PositionValues, defaults->m_PositionValues, mask->m_PositionValues, 3, 0.0f,
                       sampleCount, defaultFlag, "position");
            expectRule(values->m_QuaternionValues, defaults->m_QuaternionValues, mask->m_QuaternionValues, 4, 0.0f,
                       sampleCount, defaultFlag, "quaternion");
            expectRule(values->m_ScaleValues, defaults->m_ScaleValues, mask->m_ScaleValues, 3, 1.0f, sampleCount,
                       defaultFlag, "scale");
        }
}

TEST(ValuesFromClip, AClipWithoutStreamedCurvesGivesTheSampledValuesBitForBit)
{
    // Read straight from the dense rows and constants, the values and flags are those the
    // sample array gives: bindings inside the rows, at their last curves, across into the
    // constants, past the constants' data (zeros) and past the samples, at any time.
    struct Case
    {
        const char* name;
        uint32_t denseCurves;
        uint32_t frames;
        std::vector<float> constants;
        int32_t constantCount; // the cache's, which may run past the data
    };
    const Case cases[] = {
        {"dense only", 13, 4, {}, 0},
        {"dense and constants", 9, 3, {2.5f, -1.0f, 7.0f}, 3},
        {"constants past their data", 6, 2, {4.0f}, 5},
        {"constants only", 0, 0, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f}, 7},
        {"one frame", 8, 1, {3.0f}, 1},
    };
    const int16_t starts[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, 40};
    const uint32_t count = uint32_t(std::size(starts));
    for (const Case& c : cases)
    {
        ChainedAllocator allocator(65536);
        ClipRows rows;
        rows.denseRate = 30.0f;
        for (uint32_t f = 0; f < c.frames; ++f)
        {
            std::vector<float> frame;
            for (uint32_t k = 0; k < c.denseCurves; ++k)
                frame.push_back(std::sin(float(f * 17 + k * 5)) * float(k + 2) + 0.3f * float(f));
            rows.dense.push_back(frame);
        }
        rows.constants = c.constants;
        Sampled sampled(rows);
        sampled.Cache().constantCount = c.constantCount;

        ValueArrayConstant* set =
            LayoutOf(count, {kPositionType, kQuaternionType, kScaleType, kFloatType, kIntType}, allocator);
        ValueArray* defaults = DistinctDefaults(set, allocator);
        const int32_t remap[] = {10, 11, 12, 13, 14, 15, 16, 17};
        ClipSetEntry bindings;
        bindings.positionIndices = bindings.quaternionIndices = bindings.scaleIndices = bindings.floatIndices =
            bindings.intIndices = starts;
        bindings.intRemap = reinterpret_cast<const uint8_t*>(remap);
        bindings.intRemapCount = uint32_t(std::size(remap));

        for (float time : {-0.5f, 0.0f, 0.021f, 0.05f, 0.09f, 2.0f})
            for (bool defaultFlag : {false, true})
            {
                ValueArray* want = CreateValueArray(set, allocator);
                ValueArray* got = CreateValueArray(set, allocator);
                ValueArrayMask* wantMask = CreateValueArrayMask(set, allocator);
                ValueArrayMask* gotMask = CreateValueArrayMask(set, allocator);
                std::vector<float> samples(64); // room for constants past their data too
                const uint32_t n = EvaluateClip(*sampled.clip->m_Clip, time, sampled.Cache(), samples.data());
                ValuesFromClip(*defaults, samples.data(), n, bindings, 4, *want, *wantMask, defaultFlag);
                ASSERT_TRUE(ValuesFromUnstreamedClip(*sampled.clip->m_Clip, time, sampled.Cache(), *defaults, bindings,
                                                     4, *got, *gotMask, defaultFlag))
                    << c.name;
                auto same = [&](const auto& a, const auto& b, const char* what) {
                    ASSERT_EQ(a.count, b.count);
                    for (uint32_t i = 0; i < a.count; ++i)
                        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(a[i])), 0)
                            << c.name << ", time " << time << ", " << what << " " << i;
                };
                same(got->m_PositionValues, want->m_PositionValues, "position");
                same(got->m_QuaternionValues, want->m_QuaternionValues, "quaternion");
                same(got->m_ScaleValues, want->m_ScaleValues, "scale");
                same(got->m_FloatValues, want->m_FloatValues, "float");
                same(got->m_IntValues, want->m_IntValues, "int");
                same(gotMask->m_PositionValues, wantMask->m_PositionValues, "position flag");
                same(gotMask->m_QuaternionValues, wantMask->m_QuaternionValues, "quaternion flag");
                same(gotMask->m_ScaleValues, wantMask->m_ScaleValues, "scale flag");
                same(gotMask->m_FloatValues, wantMask->m_FloatValues, "float flag");
                same(gotMask->m_IntValues, wantMask->m_IntValues, "int flag");
            }
    }
}

TEST(ValuesFromClip, StreamedCurvesOrDenseCurvesWithoutRowsNeedTheSampleArray)
{
    ChainedAllocator allocator(16384);
    ValueArrayConstant* set = BuildValueSet(1, 0, allocator);
    ValueArray* values = CreateValueArray(set, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
    values->m_FloatValues[0] = 5.0f;
    const int16_t floats[] = {0};
    ClipSetEntry bindings;
    bindings.floatIndices = floats;
    Sampled streamed(MixedClip());
    EXPECT_FALSE(ValuesFromUnstreamedClip(*streamed.clip->m_Clip, 0.25f, streamed.Cache(), *values, bindings, 4,
                                          *values, *mask, false));
    ClipRows rows;
    rows.dense = {{1.0f}};
    Sampled dense(rows);
    dense.clip->m_Clip->m_DenseClip.m_FrameCount = 0;
    EXPECT_FALSE(ValuesFromUnstreamedClip(*dense.clip->m_Clip, 0.25f, dense.Cache(), *values, bindings, 4, *values,
                                          *mask, false));
    EXPECT_EQ(values->m_FloatValues[0], 5.0f) << "nothing written";
}

TEST(ValuesFromClip, DeltasReadStartAndStopOfBoundMaskedValues)
{
    ChainedAllocator allocator(8192);
    ClipRows rows;
    rows.deltas = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    ClipMuscleConstant* clip = BuildClip(rows, allocator);
    ValueArrayConstant* set = BuildValueSet(2, 1, allocator);
    ValueArray* start = CreateValueArray(set, allocator);
    ValueArray* stop = CreateValueArray(set, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
    MaskFill(*mask, true);
    mask->m_FloatValues[1] = false;
    const int16_t floats[] = {3, 0}, positions[] = {0};
    ClipSetEntry bindings;
    bindings.floatIndices = floats;
    bindings.positionIndices = positions;
    ValueDeltasFromClip(*clip, bindings, *mask, *start, *stop);
    EXPECT_EQ(start->m_FloatValues[0], 7.0f);
    EXPECT_EQ(stop->m_FloatValues[0], 8.0f);
    EXPECT_EQ(start->m_FloatValues[1], 0.0f) << "masked out";
    EXPECT_EQ(stop->m_PositionValues[0].y, 4.0f);
    EXPECT_EQ(stop->m_PositionValues[0].w, 0.0f);
}

TEST(ClipSampling, CurveCountsBeyondTheirDataRefuseTheClip)
{
    struct Case
    {
        const char* name;
        uint32_t streamedCurves;
        uint32_t denseCurves;
    };
    const Case cases[] = {{"dense curves without samples", 0, 1000}, {"streamed curves without keys", 4000000000u, 0}};
    for (const Case& c : cases)
    {
        ChainedAllocator allocator(16384);
        ClipSetEntry entry;
        entry.clip = BuildClip(MixedClip(), allocator);
        Clip& clip = *entry.clip->m_Clip;
        if (c.streamedCurves)
            clip.m_StreamedClip.curveCount = c.streamedCurves;
        if (c.denseCurves)
            clip.m_DenseClip.m_CurveCount = c.denseCurves;
        ControllerClipSet set;
        set.clipCount = 1;
        set.clips = &entry;
        LogCapture log;
        ClipCacheSet* caches = AllocClipCaches(set, false, allocator);
        ASSERT_NE(caches, nullptr) << c.name;
        EXPECT_EQ(caches->caches[0], nullptr) << c.name;
        EXPECT_TRUE(log.Contains("Animator clip refused: its curve counts do not match its data")) << c.name;
        EXPECT_EQ(ClipCurveCount(*entry.clip), 0u) << c.name;
    }
}
} // namespace ClipSamplingTestsFile
