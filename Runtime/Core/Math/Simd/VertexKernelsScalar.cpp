// Plain-loop references of the vertex kernels: the same fields, layouts and arithmetic order,
// each field written exactly.
#include "Runtime/Core/Math/Simd/VertexKernels.h"
#include <cstddef>
#include <cstring>

namespace
{
inline void TransformPoint(const float* m, const float* p, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        float v = m[12 + r] + m[r] * p[0];
        v = v + m[4 + r] * p[1];
        out[r] = v + m[8 + r] * p[2];
    }
}

inline void TransformDirection(const float* m, const float* d, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        float v = m[r] * d[0];
        v = v + m[4 + r] * d[1];
        out[r] = v + m[8 + r] * d[2];
    }
}

void TransformVerticesLoop(int group, int k, const void* sourceStart, const void* sourceEnd,
                           const void* extraSource, const float* matrix, void* destination, int stride,
                           const void* tangentSource)
{
    if (stride <= 0)
        return;
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    size_t offset = 0;
    for (const uint8_t* src = static_cast<const uint8_t*>(sourceStart); src < end;
         src += stride, offset += size_t(stride))
    {
        float in[6];
        float out[3];
        std::memcpy(in, src, group == kTransformVerticesPosition ? 12 : 24);
        TransformPoint(matrix, in, out);
        std::memcpy(dst, out, 12);
        dst += 12;
        if (group != kTransformVerticesPosition)
        {
            TransformDirection(matrix, in + 3, out);
            std::memcpy(dst, out, 12);
            dst += 12;
        }
        if (k > 0)
        {
            std::memcpy(dst, static_cast<const uint8_t*>(extraSource) + offset, size_t(k) * 4);
            dst += k * 4;
        }
        if (group == kTransformVerticesPositionNormalTangent)
        {
            float t[4];
            std::memcpy(t, static_cast<const uint8_t*>(tangentSource) + offset, 16);
            TransformDirection(matrix, t, out);
            std::memcpy(dst, out, 12);
            std::memcpy(dst + 12, static_cast<const uint8_t*>(tangentSource) + offset + 12, 4);
            dst += 16;
        }
    }
}

template <int Group, int K>
void TransformVerticesScalarMember(const void* sourceStart, const void* sourceEnd, const void* extraSource,
                                   const float* matrix, void* destination, int stride,
                                   const void* tangentSource)
{
    TransformVerticesLoop(Group, K, sourceStart, sourceEnd, extraSource, matrix, destination, stride,
                          tangentSource);
}

void TransformSpritesLoop(int kind, const void* sourceStart, const void* sourceEnd, const float* matrix,
                          void* destination, uint32_t color)
{
    const uint8_t* end = static_cast<const uint8_t*>(sourceEnd);
    uint8_t* dst = static_cast<uint8_t*>(destination);
    const float normal[3] = {-matrix[8], -matrix[9], -matrix[10]};
    const float tangent[4] = {matrix[0], matrix[1], matrix[2], -1.0f};
    for (const uint8_t* src = static_cast<const uint8_t*>(sourceStart); src < end; src += 20)
    {
        float in[5];
        float position[3];
        std::memcpy(in, src, 20);
        TransformPoint(matrix, in, position);
        std::memcpy(dst, position, 12);
        dst += 12;
        if (kind > 0)
        {
            std::memcpy(dst, normal, 12);
            dst += 12;
        }
        std::memcpy(dst, &color, 4);
        std::memcpy(dst + 4, in + 3, 8);
        dst += 12;
        if (kind == 2)
        {
            std::memcpy(dst, tangent, 16);
            dst += 16;
        }
    }
}
} // namespace

const TransformVerticesFunc TransformVerticesScalar[kTransformVerticesCount] = {
    TransformVerticesScalarMember<0, 0>, TransformVerticesScalarMember<0, 1>,
    TransformVerticesScalarMember<0, 2>, TransformVerticesScalarMember<0, 3>,
    TransformVerticesScalarMember<0, 4>, TransformVerticesScalarMember<0, 5>,
    TransformVerticesScalarMember<1, 0>, TransformVerticesScalarMember<1, 1>,
    TransformVerticesScalarMember<1, 2>, TransformVerticesScalarMember<1, 3>,
    TransformVerticesScalarMember<1, 4>, TransformVerticesScalarMember<1, 5>,
    TransformVerticesScalarMember<2, 0>, TransformVerticesScalarMember<2, 1>,
    TransformVerticesScalarMember<2, 2>, TransformVerticesScalarMember<2, 3>,
    TransformVerticesScalarMember<2, 4>, TransformVerticesScalarMember<2, 5>,
};

void TransformSpriteVerticesScalar(const void* sourceStart, const void* sourceEnd, const float* matrix,
                                   void* destination, uint32_t color)
{
    TransformSpritesLoop(0, sourceStart, sourceEnd, matrix, destination, color);
}

void TransformSpriteVerticesWithNormalScalar(const void* sourceStart, const void* sourceEnd,
                                             const float* matrix, void* destination, uint32_t color)
{
    TransformSpritesLoop(1, sourceStart, sourceEnd, matrix, destination, color);
}

void TransformSpriteVerticesWithNormalTangentScalar(const void* sourceStart, const void* sourceEnd,
                                                    const float* matrix, void* destination, uint32_t color)
{
    TransformSpritesLoop(2, sourceStart, sourceEnd, matrix, destination, color);
}
