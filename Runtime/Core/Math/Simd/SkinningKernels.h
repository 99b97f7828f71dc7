#pragma once
// CPU skinning of tightly packed vertices. Skin matrices are column-major 4x4 floats, 64 bytes apart
// and 16-byte aligned; bone index i selects the matrix at byte offset 64 * i. The source range is
// [sourceStart, sourceEnd) and holds whole vertices; a trailing partial vertex is not read. Output
// has the source layout:
//   position:                   3 floats, 12 bytes
//   position+normal:            3 + 3 floats, 24 bytes, 8-byte aligned
//   position+normal+tangent:    3 + 3 + 4 floats, 40 bytes, 8-byte aligned
// Position out = S(p,1); normal out = S3 n; tangent out = (S3 t.xyz, t.w). Nothing is renormalised,
// and with two or four bones S is the weighted sum of the bones' matrices, the weights as given.
// No output byte past the last vertex is written.
#include <cstdint>

// 16 bytes, 8-byte aligned.
struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};

// 32 bytes, 16-byte aligned.
struct alignas(16) BoneInfluence4
{
    float weight[4];
    int32_t boneIndex[4];
};

// influences: int32 bone indices (1 bone), BoneInfluence2 or BoneInfluence4 records, one per vertex.
typedef void (*SkinVerticesFunc)(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                 const void* influences, void* destination);

void SkinVertices1Bone(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                       const void* influences, void* destination);
void SkinVertices1BoneNormal(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                             const void* influences, void* destination);
void SkinVertices1BoneNormalTangent(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                    const void* influences, void* destination);
void SkinVertices2Bones(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                        const void* influences, void* destination);
void SkinVertices2BonesNormal(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                              const void* influences, void* destination);
void SkinVertices2BonesNormalTangent(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                     const void* influences, void* destination);
void SkinVertices4Bones(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                        const void* influences, void* destination);
void SkinVertices4BonesNormal(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                              const void* influences, void* destination);
void SkinVertices4BonesNormalTangent(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                     const void* influences, void* destination);

// Plain-loop references: the same layouts and arithmetic order.
void SkinVertices1BoneScalar(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                             const void* influences, void* destination);
void SkinVertices1BoneNormalScalar(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                   const void* influences, void* destination);
void SkinVertices1BoneNormalTangentScalar(const float* skinMatrices, const void* sourceStart,
                                          const void* sourceEnd, const void* influences, void* destination);
void SkinVertices2BonesScalar(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                              const void* influences, void* destination);
void SkinVertices2BonesNormalScalar(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                    const void* influences, void* destination);
void SkinVertices2BonesNormalTangentScalar(const float* skinMatrices, const void* sourceStart,
                                           const void* sourceEnd, const void* influences, void* destination);
void SkinVertices4BonesScalar(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                              const void* influences, void* destination);
void SkinVertices4BonesNormalScalar(const float* skinMatrices, const void* sourceStart, const void* sourceEnd,
                                    const void* influences, void* destination);
void SkinVertices4BonesNormalTangentScalar(const float* skinMatrices, const void* sourceStart,
                                           const void* sourceEnd, const void* influences, void* destination);

// The kernel for a skinning job: bones per vertex 1, 2 or 4, with normals, with tangents. Null for
// any other bone count and for tangents without normals, which portable code skins instead.
SkinVerticesFunc GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents);
SkinVerticesFunc GetSkinVerticesKernelScalar(int bonesPerVertex, bool normals, bool tangents);

// Kernels by row (1, 2, 4 bones) and column (position, +normal, +normal+tangent), and the pick
// from such a table that both lookups above make, null answers included.
typedef SkinVerticesFunc SkinVerticesKernelTable[3][3];
SkinVerticesFunc PickSkinVerticesKernel(const SkinVerticesKernelTable& kernels, int bonesPerVertex, bool normals,
                                        bool tangents);
