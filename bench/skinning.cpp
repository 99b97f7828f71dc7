// CPU skinning: the NEON kernels (through SIMDe on x86) beside their plain-loop references, over
// 4096 vertices and 32 bones.
#include <benchmark/benchmark.h>
#include <random>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/SkinningKernels.h"

namespace
{
const int kVertices = 4096;
const int kBones = 32;

struct Job
{
    std::vector<Matrix4x4f> bones;
    std::vector<float> source;
    std::vector<float> destination;
    std::vector<int32_t> bones1;
    std::vector<BoneInfluence2> bones2;
    std::vector<BoneInfluence4> bones4;
};

Job MakeJob(int floatsPerVertex)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-2.0f, 2.0f);
    std::uniform_int_distribution<int32_t> b(0, kBones - 1);
    Job job;
    job.bones.resize(kBones);
    for (Matrix4x4f& m : job.bones)
        for (int i = 0; i < 16; ++i)
            m[i] = d(rng);
    job.source.resize(size_t(kVertices) * floatsPerVertex);
    for (float& f : job.source)
        f = d(rng);
    job.destination.resize(job.source.size());
    for (int i = 0; i < kVertices; ++i)
    {
        job.bones1.push_back(b(rng));
        job.bones2.push_back({{0.5f, 0.5f}, {b(rng), b(rng)}});
        job.bones4.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {b(rng), b(rng), b(rng), b(rng)}});
    }
    return job;
}

void BM_Skin(benchmark::State& state, int bones, bool normals, bool tangents, bool scalar)
{
    const int floats = tangents ? 10 : normals ? 6 : 3;
    Job job = MakeJob(floats);
    const SkinVerticesFunc f = scalar ? GetSkinVerticesKernelScalar(bones, normals, tangents)
                                      : GetSkinVerticesKernel(bones, normals, tangents);
    const void* influences = bones == 1   ? static_cast<const void*>(job.bones1.data())
                             : bones == 2 ? static_cast<const void*>(job.bones2.data())
                                          : static_cast<const void*>(job.bones4.data());
    for (auto _ : state)
    {
        f(job.bones[0].GetPtr(), job.source.data(), job.source.data() + job.source.size(), influences,
          job.destination.data());
        benchmark::DoNotOptimize(job.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}

#define ORVEX_SKIN_BENCH(bones, normals, tangents, label)                                                      \
    BENCHMARK_CAPTURE(BM_Skin, label##_Neon, bones, normals, tangents, false);                                  \
    BENCHMARK_CAPTURE(BM_Skin, label##_Scalar, bones, normals, tangents, true);

ORVEX_SKIN_BENCH(1, false, false, 1Bone)
ORVEX_SKIN_BENCH(1, true, false, 1BoneNormal)
ORVEX_SKIN_BENCH(1, true, true, 1BoneNormalTangent)
ORVEX_SKIN_BENCH(2, false, false, 2Bones)
ORVEX_SKIN_BENCH(2, true, false, 2BonesNormal)
ORVEX_SKIN_BENCH(2, true, true, 2BonesNormalTangent)
ORVEX_SKIN_BENCH(4, false, false, 4Bones)
ORVEX_SKIN_BENCH(4, true, false, 4BonesNormal)
ORVEX_SKIN_BENCH(4, true, true, 4BonesNormalTangent)
} // namespace
