#include "Runtime/Core/Math/Simd/SkinningKernels.h"
#include <cstddef>
#include "Runtime/Core/Math/Simd/NeonIntrinsics.h"

namespace
{
using NeonKernels::Columns;
using NeonKernels::LoadColumns;
using NeonKernels::Store3;
using NeonKernels::TransformDirection;
using NeonKernels::TransformPoint;

// Floats per vertex by content: position, +normal, +tangent.
constexpr int kVertexFloats[3] = {3, 6, 10};

inline const float* BoneMatrix(const float* skin, int32_t index)
{
    return skin + size_t(uint32_t(index)) * 16;
}

template <int Bones> struct Influence;
template <> struct Influence<1>
{
    typedef int32_t Record;
};
template <> struct Influence<2>
{
    typedef BoneInfluence2 Record;
};
template <> struct Influence<4>
{
    typedef BoneInfluence4 Record;
};

inline Columns ScaleColumns(const float* m, float w)
{
    Columns c = LoadColumns(m);
    c.c0 = vmulq_n_f32(c.c0, w);
    c.c1 = vmulq_n_f32(c.c1, w);
    c.c2 = vmulq_n_f32(c.c2, w);
    c.c3 = vmulq_n_f32(c.c3, w);
    return c;
}

inline void AccumulateColumns(Columns& s, const float* m, float w)
{
    s.c0 = vmlaq_n_f32(s.c0, vld1q_f32(m), w);
    s.c1 = vmlaq_n_f32(s.c1, vld1q_f32(m + 4), w);
    s.c2 = vmlaq_n_f32(s.c2, vld1q_f32(m + 8), w);
    s.c3 = vmlaq_n_f32(s.c3, vld1q_f32(m + 12), w);
}

inline Columns SkinMatrix(const float* skin, const int32_t& bone)
{
    return LoadColumns(BoneMatrix(skin, bone));
}

inline Columns SkinMatrix(const float* skin, const BoneInfluence2& in)
{
    Columns s = ScaleColumns(BoneMatrix(skin, in.boneIndex[0]), in.weight[0]);
    AccumulateColumns(s, BoneMatrix(skin, in.boneIndex[1]), in.weight[1]);
    return s;
}

inline Columns SkinMatrix(const float* skin, const BoneInfluence4& in)
{
    Columns s = ScaleColumns(BoneMatrix(skin, in.boneIndex[0]), in.weight[0]);
    AccumulateColumns(s, BoneMatrix(skin, in.boneIndex[1]), in.weight[1]);
    AccumulateColumns(s, BoneMatrix(skin, in.boneIndex[2]), in.weight[2]);
    AccumulateColumns(s, BoneMatrix(skin, in.boneIndex[3]), in.weight[3]);
    return s;
}

template <int Bones, int Content>
void SkinNeon(const float* skin, const void* sourceStart, const void* sourceEnd, const void* influences,
              void* destination)
{
    typedef typename Influence<Bones>::Record Record;
    constexpr int kFloats = kVertexFloats[Content];
    const uint8_t* s = static_cast<const uint8_t*>(sourceStart);
    const uint8_t* e = static_cast<const uint8_t*>(sourceEnd);
    if (e <= s)
        return;
    const size_t count = size_t(e - s) / (kFloats * sizeof(float));
    if (count == 0)
        return;

    const float* src = static_cast<const float*>(sourceStart);
    const Record* inf = static_cast<const Record*>(influences);
    float* dst = static_cast<float*>(destination);

    // Software-pipelined: the next vertex's matrix is built while this one is transformed.
    Columns m = SkinMatrix(skin, inf[0]);
    for (size_t i = 0; i < count; ++i)
    {
        const bool last = i + 1 == count;
        ORVEX_PREFETCH(reinterpret_cast<const uint8_t*>(src) + 256);
        const Columns current = m;
        if (!last)
            m = SkinMatrix(skin, inf[i + 1]);

        const float32x4_t position = TransformPoint(current, vld1_f32(src), vld1_dup_f32(src + 2));
        if constexpr (Content == 0)
        {
            Store3(dst, position, !last);
        }
        else
        {
            const float32x4_t normal = TransformDirection(current, vld1_f32(src + 3), vld1_dup_f32(src + 5));
            Store3(dst, position, true);
            Store3(dst + 3, normal, Content == 2 || !last);
            if constexpr (Content == 2)
            {
                const float32x4_t t = vld1q_f32(src + 6);
                const float32x4_t r =
                    TransformDirection(current, vget_low_f32(t), vdup_lane_f32(vget_high_f32(t), 0));
                // w is carried over bit for bit.
                const uint32x4_t wLane = vsetq_lane_u32(0xFFFFFFFFu, vdupq_n_u32(0), 3);
                vst1q_f32(dst + 6, vbslq_f32(wLane, t, r));
            }
        }
        src += kFloats;
        dst += kFloats;
    }
}

} // namespace

#define ORVEX_SKIN_KERNEL(name, bones, content)                                                              \
    void name(const float* skin, const void* sourceStart, const void* sourceEnd, const void* influences,       \
              void* destination)                                                                             \
    {                                                                                                        \
        SkinNeon<bones, content>(skin, sourceStart, sourceEnd, influences, destination);                      \
    }

ORVEX_SKIN_KERNEL(SkinVertices1Bone, 1, 0)
ORVEX_SKIN_KERNEL(SkinVertices1BoneNormal, 1, 1)
ORVEX_SKIN_KERNEL(SkinVertices1BoneNormalTangent, 1, 2)
ORVEX_SKIN_KERNEL(SkinVertices2Bones, 2, 0)
ORVEX_SKIN_KERNEL(SkinVertices2BonesNormal, 2, 1)
ORVEX_SKIN_KERNEL(SkinVertices2BonesNormalTangent, 2, 2)
ORVEX_SKIN_KERNEL(SkinVertices4Bones, 4, 0)
ORVEX_SKIN_KERNEL(SkinVertices4BonesNormal, 4, 1)
ORVEX_SKIN_KERNEL(SkinVertices4BonesNormalTangent, 4, 2)

namespace
{
const SkinVerticesKernelTable kKernels = {
    {SkinVertices1Bone, SkinVertices1BoneNormal, SkinVertices1BoneNormalTangent},
    {SkinVertices2Bones, SkinVertices2BonesNormal, SkinVertices2BonesNormalTangent},
    {SkinVertices4Bones, SkinVertices4BonesNormal, SkinVertices4BonesNormalTangent},
};
} // namespace

SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents)
{
    return PickSkinVerticesKernel(kKernels, bonesPerVertex, normals, tangents);
}
