// Blending value arrays and motion records: rest weight to defaults, quaternion hemispheres,
// ints by the heaviest leaf, layer blends over defaults.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Controller/MotionBlending.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"

namespace ValueArrayOperationsTestsFile
{
using namespace controllertest;
using strovan::BlobArray;
using strovan::memory::ChainedAllocator;
using namespace strovan::math;

namespace
{
struct Arrays
{
    ChainedAllocator allocator{16384};
    ValueArrayConstant* set;
    ValueArray* a;
    ValueArray* b;
    ValueArray* defaults;
    ValueArray* out;
    ValueArrayMask* mask;

    Arrays()
    {
        set = strovan::memory::New<ValueArrayConstant>(allocator);
        FillBlob(set->m_ValueArray,
                 {ValueConstant{1, 0, kFloatType, 0}, ValueConstant{2, 0, kIntType, 0},
                  ValueConstant{3, 0, kQuaternionType, 0}, ValueConstant{4, 0, kBoolType, 0}},
                 allocator);
        a = CreateValueArray(set, allocator);
        b = CreateValueArray(set, allocator);
        defaults = CreateValueArray(set, allocator);
        out = CreateValueArray(set, allocator);
        mask = CreateValueArrayMask(set, allocator);
        MaskFill(*mask, true);
    }
};
} // namespace

TEST(ValueArrayOperations, BlendGivesTheRestWeightToTheDefaults)
{
    Arrays v;
    v.a->m_FloatValues[0] = 4.0f;
    v.b->m_FloatValues[0] = 8.0f;
    v.defaults->m_FloatValues[0] = 10.0f;
    const ValueArray* sources[] = {v.a, v.b};
    const float weights[] = {0.25f, 0.25f};
    ValueArrayBlend(v.defaults, *v.out, sources, weights, 2, *v.mask);
    EXPECT_FLOAT_EQ(v.out->m_FloatValues[0], 8.0f);
    ValueArrayBlend(nullptr, *v.out, sources, weights, 2, *v.mask);
    EXPECT_FLOAT_EQ(v.out->m_FloatValues[0], 3.0f);
}

TEST(ValueArrayOperations, OppositeQuaternionsBlendToTheSameRotation)
{
    Arrays v;
    const float4 q = Normalize4(float4(0.1f, 0.7f, 0.0f, 0.7f));
    v.a->m_QuaternionValues[0] = q;
    v.b->m_QuaternionValues[0] = q * -1.0f;
    const ValueArray* sources[] = {v.a, v.b};
    const float weights[] = {0.5f, 0.5f};
    ValueArrayBlend(nullptr, *v.out, sources, weights, 2, *v.mask);
    const float4 r = v.out->m_QuaternionValues[0];
    EXPECT_NEAR(r.x, q.x, 1e-5f);
    EXPECT_NEAR(r.y, q.y, 1e-5f);
    EXPECT_NEAR(r.w, q.w, 1e-5f);

    const float none[] = {0.0f, 0.0f};
    ValueArrayBlend(nullptr, *v.out, sources, none, 2, *v.mask);
    EXPECT_EQ(v.out->m_QuaternionValues[0].w, 1.0f) << "no weight gives no rotation, not a NaN";
}

TEST(ValueArrayOperations, IntsTakeTheHeaviestLeafAndALayerAboveHalfWeight)
{
    Arrays v;
    v.a->m_IntValues[0] = 3;
    v.b->m_IntValues[0] = 9;
    const ValueArray* sources[] = {v.a, v.b};
    const float weights[] = {0.6f, 0.4f};
    ValueArrayBlend(v.defaults, *v.out, sources, weights, 2, *v.mask);
    EXPECT_EQ(v.out->m_IntValues[0], 3);

    ValueArrayMask* stillDefault = CreateValueArrayMask(v.set, v.allocator);
    MaskFill(*stillDefault, false);
    v.out->m_IntValues[0] = 5;
    ValueArrayLayerBlend(*v.defaults, *v.b, *v.mask, 0.5f, false, *v.out, *stillDefault);
    EXPECT_EQ(v.out->m_IntValues[0], 5) << "half weight keeps the base";
    ValueArrayLayerBlend(*v.defaults, *v.b, *v.mask, 0.51f, false, *v.out, *stillDefault);
    EXPECT_EQ(v.out->m_IntValues[0], 9);
}

TEST(ValueArrayOperations, MasksOnlyTouchTheMaskedTypesAndBoolsStayUnmasked)
{
    Arrays v;
    EXPECT_EQ(v.mask->m_BoolValues.count, 0u);
    EXPECT_EQ(v.mask->m_FloatValues.count, 1u);
    v.a->m_BoolValues[0] = true;
    v.a->m_FloatValues[0] = 2.0f;
    MaskInvert(*v.mask);
    ValueArrayCopyMasked(*v.a, *v.out, *v.mask);
    EXPECT_EQ(v.out->m_FloatValues[0], 0.0f);
    ValueArrayCopyUnmasked(*v.a, *v.out, *v.mask);
    EXPECT_EQ(v.out->m_FloatValues[0], 2.0f);
    EXPECT_FALSE(v.out->m_BoolValues[0]);
}

TEST(ValueArrayOperations, AMergedCopyEqualsTheUnmaskedCopyFollowedByTheMaskedOne)
{
    ChainedAllocator allocator{16384};
    ValueArrayConstant* set = BuildValueSet(4, 0, allocator);
    ValueArray* masked = CreateValueArray(set, allocator);
    ValueArray* unmasked = CreateValueArray(set, allocator);
    ValueArray* merged = CreateValueArray(set, allocator);
    ValueArray* twoPasses = CreateValueArray(set, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
    const bool flags[] = {true, false, false, true};
    for (uint32_t i = 0; i < 4; ++i)
    {
        masked->m_FloatValues[i] = 1.0f + float(i);
        unmasked->m_FloatValues[i] = 10.0f + float(i);
        merged->m_FloatValues[i] = twoPasses->m_FloatValues[i] = -1.0f;
        mask->m_FloatValues[i] = flags[i];
    }
    ValueArrayCopyUnmasked(*unmasked, *twoPasses, *mask);
    ValueArrayCopyMasked(*masked, *twoPasses, *mask);
    ValueArrayCopyMerged(*masked, *unmasked, *merged, *mask);
    for (uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(merged->m_FloatValues[i], twoPasses->m_FloatValues[i]) << i;
        EXPECT_EQ(merged->m_FloatValues[i], flags[i] ? 1.0f + float(i) : 10.0f + float(i)) << i;
    }

    // A source shorter than the destination leaves the entries past its end as they were.
    masked->m_FloatValues.count = 1;
    unmasked->m_FloatValues.count = 2;
    for (uint32_t i = 0; i < 4; ++i)
        merged->m_FloatValues[i] = -1.0f;
    ValueArrayCopyMerged(*masked, *unmasked, *merged, *mask);
    const float expected[] = {1.0f, 11.0f, -1.0f, -1.0f};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(merged->m_FloatValues[i], expected[i]) << i;
}

TEST(ValueArrayOperations, CopiesByMapSkipValuesOfAnotherType)
{
    Arrays v;
    ValueArrayConstant* target = BuildValueSet(2, 0, v.allocator);
    ValueArray* values = CreateValueArray(target, v.allocator);
    v.a->m_FloatValues[0] = 6.0f;
    const int32_t map[] = {0, 1, -1, -1}; // float → float 0; int → float 1 (skipped)
    CopyValuesByMap(*v.set, *v.a, *target, *values, map);
    EXPECT_EQ(values->m_FloatValues[0], 6.0f);
    EXPECT_EQ(values->m_FloatValues[1], 0.0f);
}

namespace
{
// Four floats, four positions and four scales, no ints or quaternions: the linear types the
// fast paths take, beside empty parts they skip. Every value distinct, so a value read from
// the wrong array or left stale shows.
constexpr uint32_t kLinear = 4;

struct LinearArrays
{
    ChainedAllocator allocator{32768};
    ValueArrayConstant* set;

    LinearArrays()
    {
        set = strovan::memory::New<ValueArrayConstant>(allocator);
        std::vector<ValueConstant> values;
        for (uint32_t i = 0; i < kLinear; ++i)
        {
            values.push_back(ValueConstant{10 + i, 0, kFloatType, i});
            values.push_back(ValueConstant{20 + i, 0, kPositionType, i});
            values.push_back(ValueConstant{30 + i, 0, kScaleType, i});
        }
        FillBlob(set->m_ValueArray, values, allocator);
    }
    ValueArray* Values(float base)
    {
        ValueArray* v = CreateValueArray(set, allocator);
        for (uint32_t i = 0; i < kLinear; ++i)
        {
            const float f = base + float(i) * 0.37f;
            v->m_FloatValues[i] = f;
            v->m_PositionValues[i] = float4(f, -f, f * 0.5f, 0.0f);
            v->m_ScaleValues[i] = float4(1.0f + f, 2.0f - f, f * 3.0f, 1.0f);
        }
        return v;
    }
    ValueArrayMask* Mask(uint32_t bits)
    {
        ValueArrayMask* m = CreateValueArrayMask(set, allocator);
        for (uint32_t i = 0; i < kLinear; ++i)
            m->m_FloatValues[i] = m->m_PositionValues[i] = m->m_ScaleValues[i] = ((bits >> i) & 1u) != 0;
        return m;
    }
};

template <class F> void ForEachLinearPart(const ValueArray& a, const ValueArray& b, F f)
{
    f(a.m_FloatValues, b.m_FloatValues);
    f(a.m_PositionValues, b.m_PositionValues);
    f(a.m_ScaleValues, b.m_ScaleValues);
}

void ExpectSameValues(const ValueArray& actual, const ValueArray& expected, const char* what)
{
    ForEachLinearPart(actual, expected, [&](const auto& a, const auto& e) {
        ASSERT_EQ(a.count, e.count) << what;
        for (uint32_t i = 0; i < a.count; ++i)
            EXPECT_EQ(std::memcmp(&a[i], &e[i], sizeof(a[i])), 0) << what << " value " << i;
    });
}

// The layer rule value by value, as the general path states it.
template <class T>
void ReferenceLayer(const BlobArray<T>& d, const BlobArray<T>& l, const BlobArray<bool>& m, float w, bool additive,
                    BlobArray<T>& o, BlobArray<bool>& still)
{
    for (uint32_t k = 0; k < o.count; ++k)
    {
        if (!m[k])
            continue;
        const T b = still[k] ? d[k] : o[k];
        if (additive)
            o[k] = b + l[k] * w;
        else if (w < 1.0f)
            o[k] = b + (l[k] - b) * w;
        else
            o[k] = l[k];
        still[k] = false;
    }
}
} // namespace

TEST(ValueArrayOperations, EveryLayerModeGivesThePerValueRuleBitForBit)
{
    struct Case
    {
        float weight;
        bool additive;
        uint32_t maskBits;
        uint32_t stillBits;
    };
    const Case cases[] = {
        {1.0f, false, 0xF, 0xF},  // first layer: a plain copy
        {1.0f, false, 0x5, 0x3},  // copy under a partial mask
        {1.5f, false, 0xB, 0x0},  // above 1 copies too
        {0.5f, false, 0xF, 0x6},  // lerp over defaults and over earlier layers
        {0.0f, false, 0x7, 0x9},  // zero weight still takes the base
        {0.25f, true, 0xF, 0x5},  // additive over both bases
        {1.0f, true, 0xE, 0xA},   // additive at full weight is not a copy
        {0.5f, true, 0x0, 0xF},   // nothing masked: nothing touched
        {1.0f, false, 0xF, 0x0},  // every value over values written below, each mode
        {0.5f, false, 0xF, 0x0},
        {0.25f, true, 0xF, 0x0},
        {0.5f, false, 0xF, 0x8},  // one value still at its default
        {0.5f, false, 0x7, 0x0},  // one value not in the layer
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << " additive " << c.additive << " mask "
                                        << c.maskBits << " still " << c.stillBits);
        LinearArrays v;
        const ValueArray* defaults = v.Values(100.0f);
        const ValueArray* layer = v.Values(7.0f);
        ValueArray* out = v.Values(-3.0f);
        ValueArray* expected = v.Values(-3.0f);
        const ValueArrayMask* mask = v.Mask(c.maskBits);
        ValueArrayMask* still = v.Mask(c.stillBits);
        ValueArrayMask* expectedStill = v.Mask(c.stillBits);

        ValueArrayLayerBlend(*defaults, *layer, *mask, c.weight, c.additive, *out, *still);
        ReferenceLayer(defaults->m_FloatValues, layer->m_FloatValues, mask->m_FloatValues, c.weight, c.additive,
                       expected->m_FloatValues, expectedStill->m_FloatValues);
        ReferenceLayer(defaults->m_PositionValues, layer->m_PositionValues, mask->m_PositionValues, c.weight,
                       c.additive, expected->m_PositionValues, expectedStill->m_PositionValues);
        ReferenceLayer(defaults->m_ScaleValues, layer->m_ScaleValues, mask->m_ScaleValues, c.weight, c.additive,
                       expected->m_ScaleValues, expectedStill->m_ScaleValues);
        ExpectSameValues(*out, *expected, "values");
        for (uint32_t i = 0; i < kLinear; ++i)
        {
            EXPECT_EQ(still->m_FloatValues[i], expectedStill->m_FloatValues[i]) << i;
            EXPECT_EQ(still->m_PositionValues[i], expectedStill->m_PositionValues[i]) << i;
            EXPECT_EQ(still->m_ScaleValues[i], expectedStill->m_ScaleValues[i]) << i;
        }
    }
}

TEST(ValueArrayOperations, EveryLeafBlendGivesTheWeightedSumBitForBit)
{
    struct Case
    {
        std::vector<float> weights;
        bool withDefaults;
        uint32_t maskBits;
        uint32_t shortSource; // a source covering only the first value, or -1
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, false, 0xF, ~0u},  // two leaves, all weight given
        {{0.3f, 0.7f}, true, 0xF, ~0u},   // defaults given but nothing left to them
        {{0.25f, 0.5f}, true, 0x7, ~0u},  // a quarter left to the defaults
        {{0.6f, 0.2f}, false, 0xD, ~0u},  // partial mask, no defaults
        {{0.5f, 0.5f}, false, 0xF, 1},    // the second source ends early
        {{0.2f, 0.3f, 0.4f}, true, 0xF, ~0u},
        {{1.0f}, true, 0x6, ~0u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.weights.size() << " leaves, defaults " << c.withDefaults << " mask "
                                        << c.maskBits << " short " << int(c.shortSource));
        LinearArrays v;
        const ValueArray* defaults = v.Values(50.0f);
        std::vector<ValueArray*> sources;
        for (size_t j = 0; j < c.weights.size(); ++j)
            sources.push_back(v.Values(1.0f + 2.5f * float(j)));
        if (c.shortSource != ~0u)
        {
            ValueArray& s = *sources[c.shortSource];
            s.m_FloatValues.count = s.m_PositionValues.count = s.m_ScaleValues.count = 1;
        }
        ValueArray* out = v.Values(-9.0f);
        ValueArray* expected = v.Values(-9.0f);
        const ValueArrayMask* mask = v.Mask(c.maskBits);
        const uint32_t n = uint32_t(c.weights.size());
        std::vector<const ValueArray*> in(sources.begin(), sources.end());
        ValueArrayBlend(c.withDefaults ? defaults : nullptr, *out, in.data(), c.weights.data(), n, *mask);

        float total = 0.0f;
        for (float w : c.weights)
            total += w;
        auto reference = [&](auto member, const BlobArray<bool>& flags) {
            auto& e = expected->*member;
            for (uint32_t k = 0; k < e.count; ++k)
            {
                if (!flags[k])
                    continue;
                std::remove_reference_t<decltype(e[0])> sum{};
                for (uint32_t j = 0; j < n; ++j)
                    if (k < (sources[j]->*member).count)
                        sum = sum + (sources[j]->*member)[k] * c.weights[j];
                if (c.withDefaults && total < 1.0f)
                    sum = sum + (defaults->*member)[k] * (1.0f - total);
                e[k] = sum;
            }
        };
        reference(&ValueArray::m_FloatValues, mask->m_FloatValues);
        reference(&ValueArray::m_PositionValues, mask->m_PositionValues);
        reference(&ValueArray::m_ScaleValues, mask->m_ScaleValues);
        ExpectSameValues(*out, *expected, "blend");
    }
}

TEST(ValueArrayOperations, MaskOperationsReachEveryPartThatHasFlags)
{
    LinearArrays v;
    ValueArrayMask* a = v.Mask(0x3);
    const ValueArrayMask* b = v.Mask(0x6);
    auto expectBits = [&](const ValueArrayMask& m, uint32_t bits, const char* what) {
        for (uint32_t i = 0; i < kLinear; ++i)
        {
            const bool want = ((bits >> i) & 1u) != 0;
            EXPECT_EQ(m.m_FloatValues[i], want) << what << " float " << i;
            EXPECT_EQ(m.m_PositionValues[i], want) << what << " position " << i;
            EXPECT_EQ(m.m_ScaleValues[i], want) << what << " scale " << i;
        }
        EXPECT_EQ(m.m_IntValues.count + m.m_QuaternionValues.count + m.m_BoolValues.count, 0u);
    };
    MaskOr(*a, *b);
    expectBits(*a, 0x7, "or");
    MaskAnd(*a, *b);
    expectBits(*a, 0x6, "and");
    MaskInvert(*a);
    expectBits(*a, 0x9, "invert");
    MaskCopy(*a, *b);
    expectBits(*a, 0x6, "copy");
    MaskFill(*a, true);
    expectBits(*a, 0xF, "fill");
    ValueArray* out = v.Values(-1.0f);
    ValueArray* expected = v.Values(-1.0f);
    const ValueArray* source = v.Values(4.0f);
    ValueArrayCopyMasked(*source, *out, *b);
    for (uint32_t i = 1; i < 3; ++i)
    {
        expected->m_FloatValues[i] = source->m_FloatValues[i];
        expected->m_PositionValues[i] = source->m_PositionValues[i];
        expected->m_ScaleValues[i] = source->m_ScaleValues[i];
    }
    ExpectSameValues(*out, *expected, "masked copy");
}

namespace
{
// A mask of count float flags, set by the bits of pattern (repeating every 32).
ValueArrayMask* FloatMask(ChainedAllocator& allocator, uint32_t count, uint32_t pattern)
{
    ValueArrayConstant* set = strovan::memory::New<ValueArrayConstant>(allocator);
    std::vector<ValueConstant> values;
    for (uint32_t i = 0; i < count; ++i)
        values.push_back(ValueConstant{100 + i, 0, kFloatType, i});
    FillBlob(set->m_ValueArray, values, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(set, allocator);
    for (uint32_t i = 0; i < count; ++i)
        mask->m_FloatValues[i] = ((pattern >> (i % 32)) & 1u) != 0;
    return mask;
}

std::vector<bool> Flags(const ValueArrayMask& mask)
{
    return std::vector<bool>(mask.m_FloatValues.begin(), mask.m_FloatValues.end());
}
} // namespace

TEST(ValueArrayOperations, MaskOperationsGiveTheFlagByFlagRuleForAnyCounts)
{
    // Counts around the eight-flag words and the sixteen flags of the short fill, with a
    // source shorter, as long as and longer than the destination.
    const uint32_t counts[] = {1, 3, 4, 7, 8, 9, 15, 16, 17, 24, 29};
    const uint32_t patterns[] = {0x0u, 0xFFFFFFFFu, 0x5A3C96E1u};
    struct Operation
    {
        const char* name;
        void (*apply)(ValueArrayMask&, const ValueArrayMask&);
        bool (*rule)(bool d, bool s, bool sourceHasFlag);
    };
    const Operation operations[] = {
        {"or", [](ValueArrayMask& d, const ValueArrayMask& s) { MaskOr(d, s); },
         [](bool d, bool s, bool has) { return has ? (d || s) : d; }},
        {"and", [](ValueArrayMask& d, const ValueArrayMask& s) { MaskAnd(d, s); },
         [](bool d, bool s, bool has) { return d && has && s; }},
        {"copy", [](ValueArrayMask& d, const ValueArrayMask& s) { MaskCopy(d, s); },
         [](bool d, bool s, bool has) { return has ? s : d; }},
        {"copy inverted", [](ValueArrayMask& d, const ValueArrayMask& s) { MaskCopyInverted(d, s); },
         [](bool d, bool s, bool has) { return has ? !s : !d; }},
        {"invert", [](ValueArrayMask& d, const ValueArrayMask&) { MaskInvert(d); },
         [](bool d, bool, bool) { return !d; }},
        {"fill true", [](ValueArrayMask& d, const ValueArrayMask&) { MaskFill(d, true); },
         [](bool, bool, bool) { return true; }},
        {"fill false", [](ValueArrayMask& d, const ValueArrayMask&) { MaskFill(d, false); },
         [](bool, bool, bool) { return false; }},
    };
    ChainedAllocator allocator{1 << 16};
    for (const Operation& op : operations)
        for (uint32_t dCount : counts)
            for (uint32_t sCount : {dCount - 1, dCount, dCount + 5})
                for (uint32_t dPattern : patterns)
                    // A source with flags mixed, none or all of them set.
                    for (uint32_t sPattern : {~dPattern ^ 0x0F0F0F0Fu, 0x0u, 0xFFFFFFFFu})
                {
                    ValueArrayMask* d = FloatMask(allocator, dCount, dPattern);
                    const ValueArrayMask* s = FloatMask(allocator, sCount, sPattern);
                    const std::vector<bool> before = Flags(*d);
                    const std::vector<bool> source = Flags(*s);
                    op.apply(*d, *s);
                    for (uint32_t i = 0; i < dCount; ++i)
                    {
                        const bool has = i < sCount;
                        const bool expected = op.rule(before[i], has && source[i], has);
                        uint8_t byte;
                        std::memcpy(&byte, &d->m_FloatValues[i], 1);
                        EXPECT_EQ(byte, expected ? 1u : 0u) << op.name << ": " << dCount << " flags over " << sCount
                                                            << ", patterns " << dPattern << " and " << sPattern
                                                            << ", flag " << i;
                    }
                }
}

TEST(ValueArrayOperations, MaskedCopiesGiveTheValueByValueRuleUnderAnyMask)
{
    // Masks with no flag, every flag or some set (a mask all set or all clear is copied
    // whole or not at all), around the four- and eight-flag words, with sources as long as
    // the destination and shorter.
    const uint32_t counts[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 29};
    const uint32_t patterns[] = {0x0u, 0xFFFFFFFFu, 0x5A3C96E1u, 0x1u, 0xFFFFFFFEu, 0x100u, 0xFFFFFEFFu, 0x4u, 0xFFFFFFEFu};
    ChainedAllocator allocator{1 << 18};
    for (uint32_t count : counts)
        for (uint32_t pattern : patterns)
            for (uint32_t shortBy : {0u, 1u, 3u})
            {
                ValueArrayMask* mask = FloatMask(allocator, count, pattern);
                const ValueArrayConstant* set = BuildValueSet(count, 0, allocator);
                auto values = [&](float base, uint32_t n) {
                    ValueArray* v = CreateValueArray(set, allocator);
                    for (uint32_t i = 0; i < count; ++i)
                        v->m_FloatValues[i] = base + float(i);
                    v->m_FloatValues.count = n;
                    return v;
                };
                const uint32_t sourceCount = count > shortBy ? count - shortBy : 0;
                const ValueArray* masked = values(100.0f, sourceCount);
                const ValueArray* unmasked = values(200.0f, count > 2 * shortBy ? count - 2 * shortBy : 0);
                ValueArray* copied = values(-1.0f, count);
                ValueArray* uncopied = values(-1.0f, count);
                ValueArray* merged = values(-1.0f, count);
                ValueArrayCopyMasked(*masked, *copied, *mask);
                ValueArrayCopyUnmasked(*masked, *uncopied, *mask);
                ValueArrayCopyMerged(*masked, *unmasked, *merged, *mask);
                for (uint32_t i = 0; i < count; ++i)
                {
                    const bool flag = ((pattern >> (i % 32)) & 1u) != 0;
                    const float old = -1.0f + float(i);
                    const float fromMasked = i < masked->m_FloatValues.count ? 100.0f + float(i) : old;
                    const float fromUnmasked = i < unmasked->m_FloatValues.count ? 200.0f + float(i) : old;
                    EXPECT_EQ(copied->m_FloatValues[i], flag ? fromMasked : old)
                        << "masked copy of " << count << ", pattern " << pattern << ", short by " << shortBy << ", " << i;
                    EXPECT_EQ(uncopied->m_FloatValues[i], flag ? old : fromMasked)
                        << "unmasked copy of " << count << ", pattern " << pattern << ", short by " << shortBy << ", " << i;
                    EXPECT_EQ(merged->m_FloatValues[i], flag ? fromMasked : fromUnmasked)
                        << "merge of " << count << ", pattern " << pattern << ", short by " << shortBy << ", " << i;
                }
            }
}

TEST(MotionBlending, PartialWeightFillsTheRotationWithIdentity)
{
    MotionOutput one;
    one.m_MotionX.q = Normalize4(float4(0.0f, 0.6f, 0.0f, 0.8f));
    one.m_GravityWeight = 0.8f;
    one.m_Velocity = float4(2, 0, 0, 0);
    const MotionOutput* sources[] = {&one};
    const float weights[] = {0.5f};
    MotionOutput out;
    HumanPoseMask mask;
    MotionOutputBlend(out, sources, weights, 1, true, false, mask);
    const float4 expected = Normalize4(float4(0.0f, 0.3f, 0.0f, 0.9f));
    EXPECT_NEAR(out.m_MotionX.q.y, expected.y, 1e-5f);
    EXPECT_NEAR(out.m_MotionX.q.w, expected.w, 1e-5f);
    EXPECT_NEAR(out.m_GravityWeight, 0.8f, 1e-6f) << "divided by the total weight";
    EXPECT_NEAR(out.m_Velocity.x, 1.0f, 1e-6f) << "velocities are not divided";
}

TEST(MotionBlending, DeltaTransformAndVelocityFromDelta)
{
    MotionOutput motion;
    motion.m_DeltaTime = 0.5f;
    motion.m_Velocity = float4(2, 0, 4, 0);
    const xform still = MotionDeltaTransform(motion);
    EXPECT_EQ(still.q.w, 1.0f) << "no angular velocity, no rotation";
    EXPECT_EQ(still.t.z, 2.0f);
    motion.m_AngularVelocity = float4(0, 1, 0, 0);
    const xform turned = MotionDeltaTransform(motion);
    // The rotation uses the evaluation's sine and cosine approximations.
    float sine, cosine;
    SinCosHalf(0.25f, sine, cosine);
    EXPECT_NEAR(turned.q.y, sine, 1e-6f);
    EXPECT_NEAR(turned.q.w, cosine, 1e-6f);
    EXPECT_NEAR(turned.q.w, std::cos(0.25f), 1e-3f);

    xform delta;
    delta.t = float4(1, 2, 3, 0);
    SetVelocityFromDelta(motion, delta);
    EXPECT_EQ(motion.m_Velocity.y, 4.0f);
    motion.m_DeltaTime = 0.0f;
    SetVelocityFromDelta(motion, delta);
    EXPECT_EQ(motion.m_Velocity.y, 0.0f);
}
} // namespace ValueArrayOperationsTestsFile
