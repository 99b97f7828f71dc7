// Plain-loop references of the skinning kernels: the same layouts and arithmetic order.
#include <cstddef>
#include <cstring>
#include "Runtime/Core/Math/Simd/SkinningKernels.h"

namespace
{
constexpr int kVertexFloats[3] = {3, 6, 10};

const float* BoneMatrix(const float* skin, int32_t index)
{
    return skin + size_t(uint32_t(index)) * 16;
}

void Weighted(const float* skin, const float* weights, const int32_t* bones, int count, float* out)
{
    const float* m0 = BoneMatrix(skin, bones[0]);
    for (int e = 0; e < 16; ++e)
        out[e] = m0[e] * weights[0];
    for (int k = 1; k < count; ++k)
    {
        const float* m = BoneMatrix(skin, bones[k]);
        for (int e = 0; e < 16; ++e)
            out[e] = out[e] + m[e] * weights[k];
    }
}

void SkinMatrix(const float* skin, const void* influences, int bones, size_t vertex, float* out)
{
    if (bones == 1)
    {
        int32_t index;
        std::memcpy(&index, static_cast<const uint8_t*>(influences) + vertex * 4, 4);
        std::memcpy(out, BoneMatrix(skin, index), 64);
    }
    else if (bones == 2)
    {
        BoneInfluence2 in;
        std::memcpy(&in, static_cast<const uint8_t*>(influences) + vertex * sizeof(in), sizeof(in));
        Weighted(skin, in.weight, in.boneIndex, 2, out);
    }
    else
    {
        BoneInfluence4 in;
        std::memcpy(&in, static_cast<const uint8_t*>(influences) + vertex * sizeof(in), sizeof(in));
        Weighted(skin, in.weight, in.boneIndex, 4, out);
    }
}

void Point(const float* m, const float* p, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        float v = m[12 + r] + m[r] * p[0];
        v = v + m[4 + r] * p[1];
        out[r] = v + m[8 + r] * p[2];
    }
}

void Direction(const float* m, const float* d, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        float v = m[r] * d[0];
        v = v + m[4 + r] * d[1];
        out[r] = v + m[8 + r] * d[2];
    }
}

void SkinLoop(int bones, int content, const float* skin, const void* sourceStart, const void* sourceEnd,
              const void* influences, void* destination)
{
    const size_t vertexBytes = size_t(kVertexFloats[content]) * 4;
    const uint8_t* s = static_cast<const uint8_t*>(sourceStart);
    const uint8_t* e = static_cast<const uint8_t*>(sourceEnd);
    if (e <= s)
        return;
    const size_t count = size_t(e - s) / vertexBytes;
    uint8_t* d = static_cast<uint8_t*>(destination);
    for (size_t i = 0; i < count; ++i)
    {
        float in[10];
        float out[10];
        float m[16];
        std::memcpy(in, s + i * vertexBytes, vertexBytes);
        SkinMatrix(skin, influences, bones, i, m);
        Point(m, in, out);
        if (content >= 1)
            Direction(m, in + 3, out + 3);
        if (content == 2)
        {
            Direction(m, in + 6, out + 6);
            out[9] = in[9];
        }
        std::memcpy(d + i * vertexBytes, out, vertexBytes);
    }
}

const SkinVerticesKernelTable kKernels = {
    {SkinVertices1BoneScalar, SkinVertices1BoneNormalScalar, SkinVertices1BoneNormalTangentScalar},
    {SkinVertices2BonesScalar, SkinVertices2BonesNormalScalar, SkinVertices2BonesNormalTangentScalar},
    {SkinVertices4BonesScalar, SkinVertices4BonesNormalScalar, SkinVertices4BonesNormalTangentScalar},
};
} // namespace

#define ORVEX_SKIN_SCALAR(name, bones, content)                                                              \
    void name(const float* skin, const void* sourceStart, const void* sourceEnd, const void* influences,       \
              void* destination)                                                                             \
    {                                                                                                        \
        SkinLoop(bones, content, skin, sourceStart, sourceEnd, influences, destination);                      \
    }

ORVEX_SKIN_SCALAR(SkinVertices1BoneScalar, 1, 0)
ORVEX_SKIN_SCALAR(SkinVertices1BoneNormalScalar, 1, 1)
ORVEX_SKIN_SCALAR(SkinVertices1BoneNormalTangentScalar, 1, 2)
ORVEX_SKIN_SCALAR(SkinVertices2BonesScalar, 2, 0)
ORVEX_SKIN_SCALAR(SkinVertices2BonesNormalScalar, 2, 1)
ORVEX_SKIN_SCALAR(SkinVertices2BonesNormalTangentScalar, 2, 2)
ORVEX_SKIN_SCALAR(SkinVertices4BonesScalar, 4, 0)
ORVEX_SKIN_SCALAR(SkinVertices4BonesNormalScalar, 4, 1)
ORVEX_SKIN_SCALAR(SkinVertices4BonesNormalTangentScalar, 4, 2)

SkinVerticesFunc PickSkinVerticesKernel(const SkinVerticesKernelTable& kernels, int bonesPerVertex, bool normals,
                                        bool tangents)
{
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    if (row < 0 || (tangents && !normals))
        return nullptr;
    return kernels[row][tangents ? 2 : normals ? 1 : 0];
}

SkinVerticesFunc GetSkinVerticesKernelScalar(int bonesPerVertex, bool normals, bool tangents)
{
    return PickSkinVerticesKernel(kKernels, bonesPerVertex, normals, tangents);
}
