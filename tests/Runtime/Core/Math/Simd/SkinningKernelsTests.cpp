#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/SkinningKernels.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace SkinningKernelsTestsFile
{
using namespace MathTest;

namespace
{
const uint8_t kGuard = 0xCD;
const int kBoneCount = 7;

struct KernelRow
{
    const char* name;
    int bones;
    int content; // 0 position, 1 +normal, 2 +tangent
    SkinVerticesFunc neon;
    SkinVerticesFunc scalar;
};

const KernelRow kKernels[] = {
    {"1Bone", 1, 0, SkinVertices1Bone, SkinVertices1BoneScalar},
    {"1BoneNormal", 1, 1, SkinVertices1BoneNormal, SkinVertices1BoneNormalScalar},
    {"1BoneNormalTangent", 1, 2, SkinVertices1BoneNormalTangent, SkinVertices1BoneNormalTangentScalar},
    {"2Bones", 2, 0, SkinVertices2Bones, SkinVertices2BonesScalar},
    {"2BonesNormal", 2, 1, SkinVertices2BonesNormal, SkinVertices2BonesNormalScalar},
    {"2BonesNormalTangent", 2, 2, SkinVertices2BonesNormalTangent, SkinVertices2BonesNormalTangentScalar},
    {"4Bones", 4, 0, SkinVertices4Bones, SkinVertices4BonesScalar},
    {"4BonesNormal", 4, 1, SkinVertices4BonesNormal, SkinVertices4BonesNormalScalar},
    {"4BonesNormalTangent", 4, 2, SkinVertices4BonesNormalTangent, SkinVertices4BonesNormalTangentScalar},
};

int VertexFloats(int content)
{
    return content == 0 ? 3 : content == 1 ? 6 : 10;
}

// Matrices, vertices and influences in aligned storage sized exactly, so a read past the end shows
// under the address sanitizer.
struct SkinJob
{
    std::vector<Matrix4x4f> matrices;
    std::vector<float> source;
    std::vector<int32_t> bones1;
    std::vector<BoneInfluence2> bones2;
    std::vector<BoneInfluence4> bones4;

    const void* Influences(int bones) const
    {
        if (bones == 1)
            return bones1.data();
        if (bones == 2)
            return static_cast<const void*>(bones2.data());
        return static_cast<const void*>(bones4.data());
    }
};

SkinJob MakeJob(std::mt19937& rng, int content, int count)
{
    SkinJob job;
    for (int i = 0; i < kBoneCount; ++i)
        job.matrices.push_back(RandomMatrix(rng, 3.0f));
    std::uniform_real_distribution<float> d(-50.0f, 50.0f);
    std::uniform_real_distribution<float> w(0.0f, 1.0f);
    std::uniform_int_distribution<int32_t> b(0, kBoneCount - 1);
    job.source.resize(size_t(count) * VertexFloats(content));
    for (float& f : job.source)
        f = d(rng);
    if (content == 2)
        for (int i = 0; i < count; ++i)
            job.source[size_t(i) * 10 + 9] = i % 2 ? -1.0f : 1.0f;
    for (int i = 0; i < count; ++i)
    {
        job.bones1.push_back(b(rng));
        job.bones2.push_back({{w(rng), w(rng)}, {b(rng), b(rng)}});
        job.bones4.push_back({{w(rng), w(rng), w(rng), w(rng)}, {b(rng), b(rng), b(rng), b(rng)}});
    }
    return job;
}

std::vector<uint8_t> RunKernel(SkinVerticesFunc f, const SkinJob& job, size_t outputBytes, int bones)
{
    std::vector<uint8_t> out(outputBytes + 16, kGuard);
    f(job.matrices[0].GetPtr(), job.source.data(), job.source.data() + job.source.size(), job.Influences(bones),
      out.data());
    return out;
}

class SkinningKernels : public ::testing::TestWithParam<KernelRow>
{
};

TEST_P(SkinningKernels, MatchTheScalarReferenceAndWriteNothingPastTheLastVertex)
{
    const KernelRow& row = GetParam();
    std::mt19937 rng(1234u + unsigned(row.bones * 3 + row.content));
    for (int count : {1, 2, 3, 17, 64})
    {
        const SkinJob job = MakeJob(rng, row.content, count);
        const size_t bytes = job.source.size() * sizeof(float);
        const std::vector<uint8_t> neon = RunKernel(row.neon, job, bytes, row.bones);
        const std::vector<uint8_t> scalar = RunKernel(row.scalar, job, bytes, row.bones);
        for (size_t i = 0; i < job.source.size(); ++i)
        {
            float a, b;
            std::memcpy(&a, &neon[i * 4], 4);
            std::memcpy(&b, &scalar[i * 4], 4);
            ASSERT_NEAR(a, b, 1e-4f * std::max(1.0f, std::fabs(b))) << row.name << " count " << count << " float " << i;
        }
        for (size_t i = bytes; i < neon.size(); ++i)
        {
            ASSERT_EQ(neon[i], kGuard) << row.name << " wrote past the output at byte " << i;
            ASSERT_EQ(scalar[i], kGuard) << row.name << " (scalar) wrote past the output at byte " << i;
        }
    }
}

TEST_P(SkinningKernels, IdentityBonesCopyEveryFieldAndTangentSignsStay)
{
    const KernelRow& row = GetParam();
    std::mt19937 rng(99);
    SkinJob job = MakeJob(rng, row.content, 5);
    for (Matrix4x4f& m : job.matrices)
        m.SetIdentity();
    // Weights summing to one over identity matrices give the identity too.
    for (BoneInfluence2& in : job.bones2)
        in.weight[0] = 0.25f, in.weight[1] = 0.75f;
    for (BoneInfluence4& in : job.bones4)
        in.weight[0] = 0.5f, in.weight[1] = 0.25f, in.weight[2] = 0.125f, in.weight[3] = 0.125f;
    const size_t bytes = job.source.size() * sizeof(float);
    const std::vector<uint8_t> out = RunKernel(row.neon, job, bytes, row.bones);
    for (size_t i = 0; i < job.source.size(); ++i)
    {
        float f;
        std::memcpy(&f, &out[i * 4], 4);
        EXPECT_FLOAT_EQ(f, job.source[i]) << row.name << " float " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllNine, SkinningKernels, ::testing::ValuesIn(kKernels),
                         [](const ::testing::TestParamInfo<KernelRow>& info) { return info.param.name; });

TEST(SkinningKernelCases, TwoHalfWeightedTranslationsMoveThePointHalfwayAndKeepTheNormal)
{
    alignas(16) Matrix4x4f bones[2];
    bones[0].SetTranslate(Vector3f(2, 0, 0));
    bones[1].SetTranslate(Vector3f(0, 2, 0));
    alignas(8) const float source[6] = {1, 2, 3, 0, 0.6f, 0.8f};
    const BoneInfluence2 influence = {{0.5f, 0.5f}, {0, 1}};
    for (SkinVerticesFunc f : {SkinVertices2BonesNormal, SkinVertices2BonesNormalScalar})
    {
        alignas(8) float out[6] = {};
        f(bones[0].GetPtr(), source, source + 6, &influence, out);
        EXPECT_FLOAT_EQ(out[0], 2.0f);
        EXPECT_FLOAT_EQ(out[1], 3.0f);
        EXPECT_FLOAT_EQ(out[2], 3.0f);
        EXPECT_FLOAT_EQ(out[3], 0.0f);
        EXPECT_FLOAT_EQ(out[4], 0.6f);
        EXPECT_FLOAT_EQ(out[5], 0.8f);
    }
}

TEST(SkinningKernelCases, BoneIndexSelectsTheMatrixSixtyFourBytesApart)
{
    alignas(16) Matrix4x4f bones[3];
    bones[0].SetIdentity();
    bones[1].SetIdentity();
    bones[2].SetScale(Vector3f(2, 3, 4));
    const float source[3] = {1, 1, 1};
    const int32_t index = 2;
    float out[3] = {};
    SkinVertices1Bone(bones[0].GetPtr(), source, source + 3, &index, out);
    EXPECT_FLOAT_EQ(out[0], 2.0f);
    EXPECT_FLOAT_EQ(out[1], 3.0f);
    EXPECT_FLOAT_EQ(out[2], 4.0f);
}

TEST(SkinningKernelCases, AnEmptyOrPartialRangeWritesNothing)
{
    alignas(16) Matrix4x4f bone;
    bone.SetIdentity();
    const float source[10] = {};
    const int32_t index = 0;
    uint8_t out[16];
    std::memset(out, kGuard, sizeof(out));
    SkinVertices1BoneNormalTangent(bone.GetPtr(), source, source, &index, out);
    SkinVertices1BoneNormalTangent(bone.GetPtr(), source, source + 9, &index, out);
    for (uint8_t b : out)
        EXPECT_EQ(b, kGuard);
}

TEST(SkinningKernelCases, SelectionFollowsBonesNormalsAndTangents)
{
    struct Case
    {
        int bones;
        bool normals;
        bool tangents;
        SkinVerticesFunc expected;
    };
    const Case cases[] = {
        {1, false, false, SkinVertices1Bone},
        {1, true, false, SkinVertices1BoneNormal},
        {2, true, true, SkinVertices2BonesNormalTangent},
        {4, false, false, SkinVertices4Bones},
        {4, true, false, SkinVertices4BonesNormal},
        {4, false, true, nullptr},
        {3, true, false, nullptr},
        {0, false, false, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSkinVerticesKernel(c.bones, c.normals, c.tangents), c.expected)
            << c.bones << " " << c.normals << " " << c.tangents;
    EXPECT_EQ(GetSkinVerticesKernelScalar(2, true, false), SkinVertices2BonesNormalScalar);
    EXPECT_EQ(GetSkinVerticesKernelScalar(2, false, true), nullptr);
}
} // namespace
} // namespace SkinningKernelsTestsFile
