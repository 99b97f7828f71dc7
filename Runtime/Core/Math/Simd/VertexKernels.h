#pragma once
// Vertex transforms into tightly packed output. A source vertex starts with its position (three
// floats), followed directly by its normal for the normal groups; vertices are `stride` bytes apart
// in the source, the extra source and the tangent source alike. The range is [sourceStart,
// sourceEnd); an empty range or a stride of 0 or less writes nothing. No output byte past the last
// vertex is written, and no source byte past the last vertex's fields is read.
#include <cstdint>

// Output per vertex, by group (table index = group * 6 + k, k extra 32-bit words, 0..5):
//   position:                 M(p,1) xyz; k words
//   position+normal:          M(p,1) xyz; M3 n; k words
//   position+normal+tangent:  M(p,1) xyz; M3 n; k words; M3 t.xyz, t.w
// Normals and tangents are not renormalised. tangentSource is read only by the tangent group.
typedef void (*TransformVerticesFunc)(const void* sourceStart, const void* sourceEnd, const void* extraSource,
                                      const float* matrix, void* destination, int stride,
                                      const void* tangentSource);

enum
{
    kTransformVerticesPosition = 0,
    kTransformVerticesPositionNormal = 1,
    kTransformVerticesPositionNormalTangent = 2,
    kTransformVerticesMaxExtraWords = 5,
    kTransformVerticesCount = 18,
};

extern const TransformVerticesFunc TransformVertices[kTransformVerticesCount];
extern const TransformVerticesFunc TransformVerticesScalar[kTransformVerticesCount];

// Sprite source vertex: position (3 floats), texture coordinate (2 floats), 20 bytes. Output:
//   TransformSpriteVertices:                  M(p,1) xyz, colour, uv                        (24 bytes)
//   TransformSpriteVerticesWithNormal:        ... xyz, -(column 2 of M).xyz, colour, uv     (36 bytes)
//   TransformSpriteVerticesWithNormalTangent: ... as above, then (column 0 of M).xyz, -1.0  (52 bytes)
void TransformSpriteVertices(const void* sourceStart, const void* sourceEnd, const float* matrix,
                             void* destination, uint32_t color);
void TransformSpriteVerticesWithNormal(const void* sourceStart, const void* sourceEnd, const float* matrix,
                                       void* destination, uint32_t color);
void TransformSpriteVerticesWithNormalTangent(const void* sourceStart, const void* sourceEnd,
                                              const float* matrix, void* destination, uint32_t color);

void TransformSpriteVerticesScalar(const void* sourceStart, const void* sourceEnd, const float* matrix,
                                   void* destination, uint32_t color);
void TransformSpriteVerticesWithNormalScalar(const void* sourceStart, const void* sourceEnd,
                                             const float* matrix, void* destination, uint32_t color);
void TransformSpriteVerticesWithNormalTangentScalar(const void* sourceStart, const void* sourceEnd,
                                                    const float* matrix, void* destination, uint32_t color);
