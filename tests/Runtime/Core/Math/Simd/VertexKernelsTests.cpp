#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/VertexKernels.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace VertexKernelsTestsFile
{
using namespace MathTest;

namespace
{
const uint8_t kGuard = 0xCD;

// Source, extra and tangent streams sized exactly, so that a read past the last vertex shows under the
// address sanitizer.
struct VertexStreams
{
    int group;
    int k;
    int stride;
    int count;
    std::vector<uint8_t> source;
    std::vector<uint8_t> extra;
    std::vector<uint8_t> tangents;

    int VertexBytes() const { return group == kTransformVerticesPosition ? 12 : 24; }
    int OutputBytes() const
    {
        return 12 + (group != kTransformVerticesPosition ? 12 : 0) + 4 * k + (group == 2 ? 16 : 0);
    }

    const float* Position(int i) const { return reinterpret_cast<const float*>(source.data() + i * stride); }
    const float* Normal(int i) const { return Position(i) + 3; }
    const uint8_t* Extra(int i) const { return extra.data() + i * stride; }
    const float* Tangent(int i) const { return reinterpret_cast<const float*>(tangents.data() + i * stride); }
};

VertexStreams MakeStreams(std::mt19937& rng, int group, int k, int stride, int count)
{
    VertexStreams s{group, k, stride, count, {}, {}, {}};
    std::uniform_real_distribution<float> d(-100.0f, 100.0f);
    s.source.resize(size_t(stride) * count);
    for (size_t i = 0; i + 4 <= s.source.size(); i += 4)
    {
        const float f = d(rng);
        std::memcpy(&s.source[i], &f, 4);
    }
    if (k > 0)
    {
        s.extra.resize(size_t(stride) * (count - 1) + 4 * k);
        for (uint8_t& b : s.extra)
            b = uint8_t(rng());
        // A signalling-NaN pattern among the copied words must come through bit for bit.
        const uint32_t snan = 0x7F800001u;
        std::memcpy(s.extra.data(), &snan, 4);
    }
    if (group == kTransformVerticesPositionNormalTangent)
    {
        s.tangents.resize(size_t(stride) * (count - 1) + 16);
        for (int i = 0; i < count; ++i)
        {
            const float t[4] = {d(rng), d(rng), d(rng), i % 2 ? -1.0f : 1.0f};
            std::memcpy(&s.tangents[size_t(i) * stride], t, 16);
        }
    }
    return s;
}

void RunKernel(TransformVerticesFunc f, const VertexStreams& s, const Matrix4x4f& m, uint8_t* dst)
{
    f(s.source.data(), s.source.data() + s.source.size(), s.k > 0 ? s.extra.data() : nullptr, m.GetPtr(), dst,
      s.stride, s.group == 2 ? s.tangents.data() : nullptr);
}

float ReadFloat(const uint8_t* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f;
}

// Computed floats within one unit in the last place of the reference and near the independent
// expectation; copied words bit for bit.
void ExpectVertexOutput(const VertexStreams& s, const Matrix4x4f& m, const uint8_t* out,
                        const uint8_t* reference)
{
    for (int i = 0; i < s.count; ++i)
    {
        SCOPED_TRACE(::testing::Message() << "vertex " << i);
        const uint8_t* o = out + size_t(i) * s.OutputBytes();
        const uint8_t* r = reference + size_t(i) * s.OutputBytes();
        auto expectComputed = [&](int offset, const Vector3f& expected)
        {
            for (int c = 0; c < 3; ++c)
            {
                const float value = ReadFloat(o + offset + 4 * c);
                EXPECT_LE(UlpDistance(value, ReadFloat(r + offset + 4 * c)), 1)
                    << "offset " << offset + 4 * c;
                EXPECT_NEAR(value, expected[c], 1e-3f) << "offset " << offset + 4 * c;
            }
        };
        int offset = 0;
        expectComputed(offset, m.MultiplyPoint3(Vector3f(s.Position(i))));
        offset += 12;
        if (s.group != kTransformVerticesPosition)
        {
            expectComputed(offset, m.MultiplyVector3(Vector3f(s.Normal(i))));
            offset += 12;
        }
        if (s.k > 0)
        {
            EXPECT_EQ(std::memcmp(o + offset, s.Extra(i), 4 * s.k), 0) << "extra words";
            EXPECT_EQ(std::memcmp(r + offset, s.Extra(i), 4 * s.k), 0) << "extra words (reference)";
            offset += 4 * s.k;
        }
        if (s.group == kTransformVerticesPositionNormalTangent)
        {
            expectComputed(offset, m.MultiplyVector3(Vector3f(s.Tangent(i))));
            EXPECT_EQ(std::memcmp(o + offset + 12, s.Tangent(i) + 3, 4), 0) << "tangent w";
            EXPECT_EQ(std::memcmp(r + offset + 12, s.Tangent(i) + 3, 4), 0) << "tangent w (reference)";
            offset += 16;
        }
        EXPECT_EQ(offset, s.OutputBytes());
    }
}

Matrix4x4f RandomAffine(std::mt19937& rng)
{
    Matrix4x4f m;
    m.SetTRS(RandomVector(rng), RandomRotation(rng), Vector3f(1.5f, 0.5f, 2.0f));
    return m;
}
} // namespace

TEST(VertexKernels, EveryMemberMatchesItsReference)
{
    std::mt19937 rng(71);
    for (int group = 0; group < 3; ++group)
    {
        for (int k = 0; k <= kTransformVerticesMaxExtraWords; ++k)
        {
            const int minStride = group == kTransformVerticesPosition ? 12 : 24;
            for (int strideStep : {0, 4, 16, 40})
            {
                for (int count : {1, 2, 5, 33})
                {
                    int stride = minStride + strideStep;
                    stride = stride < 4 * k ? 4 * k : stride;
                    SCOPED_TRACE(::testing::Message() << "group " << group << " k " << k << " stride "
                                                      << stride << " count " << count);
                    const VertexStreams s = MakeStreams(rng, group, k, stride, count);
                    const Matrix4x4f m = RandomAffine(rng);
                    const size_t bytes = size_t(s.OutputBytes()) * count;

                    // Exactly sized: the address sanitizer sees any store past the end.
                    std::vector<uint8_t> neon(bytes), scalar(bytes);
                    RunKernel(TransformVertices[group * 6 + k], s, m, neon.data());
                    RunKernel(TransformVerticesScalar[group * 6 + k], s, m, scalar.data());
                    ExpectVertexOutput(s, m, neon.data(), scalar.data());

                    // Guard bytes after the output stay untouched.
                    std::vector<uint8_t> guarded(bytes + 32, kGuard);
                    RunKernel(TransformVertices[group * 6 + k], s, m, guarded.data());
                    EXPECT_EQ(std::memcmp(guarded.data(), neon.data(), bytes), 0);
                    for (size_t i = bytes; i < guarded.size(); ++i)
                        ASSERT_EQ(guarded[i], kGuard) << "byte " << i - bytes << " past the end";
                }
            }
        }
    }
}

TEST(VertexKernels, IdentityCopiesPositionsAndNormals)
{
    std::mt19937 rng(72);
    const VertexStreams s = MakeStreams(rng, kTransformVerticesPositionNormal, 0, 24, 4);
    std::vector<uint8_t> out(size_t(s.OutputBytes()) * s.count);
    RunKernel(TransformVertices[6], s, Matrix4x4f::identity, out.data());
    // Position and normal are the first 24 bytes of each source vertex.
    EXPECT_EQ(out, s.source);
}

TEST(VertexKernels, PositionNormalWithThreeExtraWordsIs36Bytes)
{
    std::mt19937 rng(73);
    const VertexStreams s = MakeStreams(rng, kTransformVerticesPositionNormal, 3, 32, 3);
    ASSERT_EQ(s.OutputBytes(), 36);
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    std::vector<uint8_t> out(36 * 3 + 16, kGuard);
    RunKernel(TransformVertices[1 * 6 + 3], s, m, out.data());
    for (int i = 0; i < 3; ++i)
    {
        const uint8_t* o = out.data() + 36 * i;
        EXPECT_TRUE(VectorsNear(Vector3f(reinterpret_cast<const float*>(o)),
                                Vector3f(s.Position(i)) + Vector3f(1, 2, 3), 1e-4f));
        EXPECT_EQ(std::memcmp(o + 12, s.Normal(i), 12), 0);
        EXPECT_EQ(std::memcmp(o + 24, s.Extra(i), 12), 0);
    }
    for (size_t i = 36 * 3; i < out.size(); ++i)
        EXPECT_EQ(out[i], kGuard);
}

TEST(VertexKernels, TangentWIsKept)
{
    std::mt19937 rng(74);
    for (int k = 0; k <= kTransformVerticesMaxExtraWords; ++k)
    {
        SCOPED_TRACE(k);
        const VertexStreams s = MakeStreams(rng, kTransformVerticesPositionNormalTangent, k, 32, 4);
        std::vector<uint8_t> out(size_t(s.OutputBytes()) * s.count);
        RunKernel(TransformVertices[12 + k], s, RandomAffine(rng), out.data());
        for (int i = 0; i < s.count; ++i)
            EXPECT_EQ(ReadFloat(out.data() + size_t(s.OutputBytes()) * (i + 1) - 4), i % 2 ? -1.0f : 1.0f);
    }
}

TEST(VertexKernels, EmptyRangeWritesNothing)
{
    std::mt19937 rng(75);
    const VertexStreams s = MakeStreams(rng, kTransformVerticesPositionNormalTangent, 5, 48, 1);
    for (int member = 0; member < kTransformVerticesCount; ++member)
    {
        std::vector<uint8_t> out(64, kGuard);
        TransformVertices[member](s.source.data(), s.source.data(), s.extra.data(),
                                  Matrix4x4f::identity.GetPtr(), out.data(), 48, s.tangents.data());
        TransformVerticesScalar[member](s.source.data(), s.source.data(), s.extra.data(),
                                        Matrix4x4f::identity.GetPtr(), out.data(), 48, s.tangents.data());
        for (uint8_t b : out)
            ASSERT_EQ(b, kGuard) << "member " << member;
    }
}

namespace
{
typedef void (*SpriteKernel)(const void*, const void*, const float*, void*, uint32_t);
}

TEST(SpriteKernels, LayoutsAndReference)
{
    struct Case
    {
        std::string name;
        SpriteKernel neon;
        SpriteKernel scalar;
        int outputBytes;
        bool normal;
        bool tangent;
    };
    const std::vector<Case> cases = {
        {"plain", TransformSpriteVertices, TransformSpriteVerticesScalar, 24, false, false},
        {"normal", TransformSpriteVerticesWithNormal, TransformSpriteVerticesWithNormalScalar, 36, true,
         false},
        {"normal and tangent", TransformSpriteVerticesWithNormalTangent,
         TransformSpriteVerticesWithNormalTangentScalar, 52, true, true},
    };
    std::mt19937 rng(76);
    std::uniform_real_distribution<float> d(-50.0f, 50.0f);
    const uint32_t color = 0x80FF2010u;
    for (const Case& test : cases)
    {
        for (int count : {1, 2, 7})
        {
            SCOPED_TRACE(::testing::Message() << test.name << " count " << count);
            std::vector<float> source(5 * count);
            for (float& f : source)
                f = d(rng);
            const Matrix4x4f m = RandomAffine(rng);

            std::vector<uint8_t> neon(size_t(test.outputBytes) * count);
            std::vector<uint8_t> scalar(neon.size());
            std::vector<uint8_t> guarded(neon.size() + 32, kGuard);
            test.neon(source.data(), source.data() + source.size(), m.GetPtr(), neon.data(), color);
            test.scalar(source.data(), source.data() + source.size(), m.GetPtr(), scalar.data(), color);
            test.neon(source.data(), source.data() + source.size(), m.GetPtr(), guarded.data(), color);
            for (size_t i = neon.size(); i < guarded.size(); ++i)
                ASSERT_EQ(guarded[i], kGuard);

            for (int i = 0; i < count; ++i)
            {
                const uint8_t* o = neon.data() + size_t(test.outputBytes) * i;
                const uint8_t* r = scalar.data() + size_t(test.outputBytes) * i;
                const Vector3f expected = m.MultiplyPoint3(Vector3f(&source[5 * i]));
                for (int c = 0; c < 3; ++c)
                {
                    EXPECT_LE(UlpDistance(ReadFloat(o + 4 * c), ReadFloat(r + 4 * c)), 1);
                    EXPECT_NEAR(ReadFloat(o + 4 * c), expected[c], 1e-3f);
                }
                // Everything after the position is copied or constant: identical bytes.
                EXPECT_EQ(std::memcmp(o + 12, r + 12, test.outputBytes - 12), 0);
                int offset = 12;
                if (test.normal)
                {
                    EXPECT_EQ(ReadFloat(o + 12), -m[8]);
                    EXPECT_EQ(ReadFloat(o + 16), -m[9]);
                    EXPECT_EQ(ReadFloat(o + 20), -m[10]);
                    offset += 12;
                }
                uint32_t c;
                std::memcpy(&c, o + offset, 4);
                EXPECT_EQ(c, color);
                EXPECT_EQ(std::memcmp(o + offset + 4, &source[5 * i + 3], 8), 0);
                if (test.tangent)
                {
                    EXPECT_EQ(ReadFloat(o + 36), m[0]);
                    EXPECT_EQ(ReadFloat(o + 40), m[1]);
                    EXPECT_EQ(ReadFloat(o + 44), m[2]);
                    EXPECT_EQ(ReadFloat(o + 48), -1.0f);
                }
            }
        }
    }
}

TEST(SpriteKernels, NormalOfTheIdentityFacesMinusZ)
{
    const float source[5] = {1, 2, 3, 0.25f, 0.75f};
    uint8_t out[52];
    TransformSpriteVerticesWithNormalTangent(source, source + 5, Matrix4x4f::identity.GetPtr(), out,
                                             0xFFFFFFFFu);
    EXPECT_EQ(Vector3f(reinterpret_cast<const float*>(out)), Vector3f(1, 2, 3));
    EXPECT_EQ(Vector3f(reinterpret_cast<const float*>(out + 12)), Vector3f(0, 0, -1));
    EXPECT_EQ(ReadFloat(out + 28), 0.25f);
    EXPECT_EQ(ReadFloat(out + 32), 0.75f);
    EXPECT_EQ(ReadFloat(out + 36), 1.0f);
    EXPECT_EQ(ReadFloat(out + 40), 0.0f);
    EXPECT_EQ(ReadFloat(out + 44), 0.0f);
    EXPECT_EQ(ReadFloat(out + 48), -1.0f);

    uint8_t plain[24];
    TransformSpriteVerticesWithNormal(source, source + 5, Matrix4x4f::identity.GetPtr(), out, 0x01020304u);
    EXPECT_EQ(Vector3f(reinterpret_cast<const float*>(out + 12)), Vector3f(0, 0, -1));
    TransformSpriteVertices(source, source + 5, Matrix4x4f::identity.GetPtr(), plain, 0x01020304u);
    EXPECT_EQ(plain[12], 0x04);
    EXPECT_EQ(plain[15], 0x01);
}
} // namespace VertexKernelsTestsFile
