#include "Runtime/Core/Math/Simd/VertexKernels.h"
#include <cstddef>
#include "Runtime/Core/Math/Simd/NeonIntrinsics.h"

namespace
{
using NeonKernels::Columns;
using NeonKernels::LoadColumns;
using NeonKernels::Store3;
using NeonKernels::TransformDirection;
using NeonKernels::TransformPoint;

template <int K> inline void CopyWords(uint32_t* d, const uint32_t* s)
{
    if constexpr (K == 1)
    {
        vst1_lane_u32(d, vld1_dup_u32(s), 0);
    }
    else if constexpr (K == 2)
    {
        vst1_u32(d, vld1_u32(s));
    }
    else if constexpr (K == 3)
    {
        vst1_u32(d, vld1_u32(s));
        vst1_lane_u32(d + 2, vld1_dup_u32(s + 2), 0);
    }
    else if constexpr (K == 4)
    {
        vst1q_u32(d, vld1q_u32(s));
    }
    else if constexpr (K == 5)
    {
        vst1q_u32(d, vld1q_u32(s));
        vst1_lane_u32(d + 4, vld1_dup_u32(s + 4), 0);
    }
}

inline size_t VertexCount(const void* start, const void* end, int stride)
{
    const uint8_t* s = static_cast<const uint8_t*>(start);
    const uint8_t* e = static_cast<const uint8_t*>(end);
    if (stride <= 0 || e <= s)
        return 0;
    return (size_t(e - s) + size_t(stride) - 1) / size_t(stride);
}

template <int Group, int K>
void TransformVerticesNeon(const void* sourceStart, const void* sourceEnd, const void* extraSource,
                           const float* matrix, void* destination, int stride, const void* tangentSource)
{
    const size_t count = VertexCount(sourceStart, sourceEnd, stride);
    if (count == 0)
        return;
    const Columns m = LoadColumns(matrix);
    const uint32x4_t wLane = vsetq_lane_u32(0xFFFFFFFFu, vdupq_n_u32(0), 3);

    const uint8_t* src = static_cast<const uint8_t*>(sourceStart);
    const uint8_t* extra = static_cast<const uint8_t*>(extraSource);
    const uint8_t* tangent = static_cast<const uint8_t*>(tangentSource);
    float* dst = static_cast<float*>(destination);

    for (size_t i = 0; i < count; ++i)
    {
        const bool last = i + 1 == count;
        const float* p = reinterpret_cast<const float*>(src);
        ORVEX_PREFETCH(src + 512);

        float32x4_t position = TransformPoint(m, vld1_f32(p), vld1_dup_f32(p + 2));
        if constexpr (Group == kTransformVerticesPosition)
        {
            Store3(dst, position, K > 0 || !last);
            dst += 3;
        }
        else
        {
            float32x4_t normal = TransformDirection(m, vld1_f32(p + 3), vld1_dup_f32(p + 5));
            Store3(dst, position, true);
            Store3(dst + 3, normal, Group == kTransformVerticesPositionNormalTangent || K > 0 || !last);
            dst += 6;
        }

        if constexpr (K > 0)
        {
            CopyWords<K>(reinterpret_cast<uint32_t*>(dst), reinterpret_cast<const uint32_t*>(extra));
            dst += K;
        }

        if constexpr (Group == kTransformVerticesPositionNormalTangent)
        {
            ORVEX_PREFETCH(tangent + 512);
            float32x4_t t = vld1q_f32(reinterpret_cast<const float*>(tangent));
            float32x4_t r = TransformDirection(m, vget_low_f32(t), vdup_lane_f32(vget_high_f32(t), 0));
            // w is carried over bit for bit.
            vst1q_f32(dst, vbslq_f32(wLane, t, r));
            dst += 4;
        }

        if (!last)
        {
            src += stride;
            if constexpr (K > 0)
                extra += stride;
            if constexpr (Group == kTransformVerticesPositionNormalTangent)
                tangent += stride;
        }
    }
}

template <int SpriteKind>
void TransformSpritesNeon(const void* sourceStart, const void* sourceEnd, const float* matrix,
                          void* destination, uint32_t color)
{
    const size_t count = VertexCount(sourceStart, sourceEnd, 20);
    if (count == 0)
        return;
    const Columns m = LoadColumns(matrix);
    // Constant per call: the normal with the colour in lane 3, and the tangent with w = -1.
    const float32x4_t normalColor =
        vreinterpretq_f32_u32(vsetq_lane_u32(color, vreinterpretq_u32_f32(vnegq_f32(m.c2)), 3));
    const float32x4_t tangent = vsetq_lane_f32(-1.0f, m.c0, 3);

    const float* src = static_cast<const float*>(sourceStart);
    float* dst = static_cast<float*>(destination);
    for (size_t i = 0; i < count; ++i, src += 5)
    {
        ORVEX_PREFETCH(reinterpret_cast<const uint8_t*>(src) + 512);
        float32x4_t position = TransformPoint(m, vld1_f32(src), vld1_dup_f32(src + 2));
        float32x2_t uv = vld1_f32(src + 3);
        if constexpr (SpriteKind == 0)
        {
            vst1q_f32(dst, vreinterpretq_f32_u32(vsetq_lane_u32(color, vreinterpretq_u32_f32(position), 3)));
            vst1_f32(dst + 4, uv);
            dst += 6;
        }
        else
        {
            vst1q_f32(dst, position);
            vst1q_f32(dst + 3, normalColor);
            vst1_f32(dst + 7, uv);
            if constexpr (SpriteKind == 2)
            {
                vst1q_f32(dst + 9, tangent);
                dst += 13;
            }
            else
            {
                dst += 9;
            }
        }
    }
}
} // namespace

const TransformVerticesFunc TransformVertices[kTransformVerticesCount] = {
    TransformVerticesNeon<0, 0>, TransformVerticesNeon<0, 1>, TransformVerticesNeon<0, 2>,
    TransformVerticesNeon<0, 3>, TransformVerticesNeon<0, 4>, TransformVerticesNeon<0, 5>,
    TransformVerticesNeon<1, 0>, TransformVerticesNeon<1, 1>, TransformVerticesNeon<1, 2>,
    TransformVerticesNeon<1, 3>, TransformVerticesNeon<1, 4>, TransformVerticesNeon<1, 5>,
    TransformVerticesNeon<2, 0>, TransformVerticesNeon<2, 1>, TransformVerticesNeon<2, 2>,
    TransformVerticesNeon<2, 3>, TransformVerticesNeon<2, 4>, TransformVerticesNeon<2, 5>,
};

void TransformSpriteVertices(const void* sourceStart, const void* sourceEnd, const float* matrix,
                             void* destination, uint32_t color)
{
    TransformSpritesNeon<0>(sourceStart, sourceEnd, matrix, destination, color);
}

void TransformSpriteVerticesWithNormal(const void* sourceStart, const void* sourceEnd, const float* matrix,
                                       void* destination, uint32_t color)
{
    TransformSpritesNeon<1>(sourceStart, sourceEnd, matrix, destination, color);
}

void TransformSpriteVerticesWithNormalTangent(const void* sourceStart, const void* sourceEnd,
                                              const float* matrix, void* destination, uint32_t color)
{
    TransformSpritesNeon<2>(sourceStart, sourceEnd, matrix, destination, color);
}
