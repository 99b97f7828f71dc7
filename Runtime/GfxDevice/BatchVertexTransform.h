#pragma once
// Moves mesh and sprite vertices into world space while they are copied into a batch.
// Mesh output vertex: position (3 floats), normal (3 floats, when present), the further bytes
// unchanged, tangent (4 floats, when present: xyz moved, w copied).
#include <cstddef>
#include <cstdint>

class Matrix4x4f;
struct ColorRGBA32;

enum
{
    // Normals by the inverse transpose of the matrix (for scaled transforms).
    kTransformVerticesNormalizeByInverse = 0x10,
};

struct TransformVerticesRequest
{
    void* destination = nullptr;
    const Matrix4x4f* matrix = nullptr;
    uint32_t vertexCount = 0;
    const uint8_t* source = nullptr; // the first vertex's position
    int normalOffset = -1; // bytes from the position; negative when absent
    int tangentOffset = -1;
    uint32_t stride = 0;
    const uint8_t* extra = nullptr; // further data, copied unchanged; null when none
    uint32_t extraStride = 0;
    uint32_t extraBytes = 0; // per vertex
    uint32_t flags = 0;
};

// Picks the vector-unit kernels when the layout allows them, else the portable loops.
void TransformVerticesForBatch(const TransformVerticesRequest& request);
// True when TransformVerticesForBatch runs the request through the vector-unit kernels: at most
// five further words at the source's own stride, no flags, the normal right behind the
// position, and no tangent without a normal.
bool CanTransformVerticesWithKernels(const TransformVerticesRequest& request);
// The portable loops.
void TransformVerticesStrided(const TransformVerticesRequest& request);

// Sprite source vertices (position, then texture coordinate: 20 bytes each) of sourceBytes bytes,
// written as position, normal (with a normal), colour, texture coordinate, tangent (with a
// normal and a tangent). The normal is the matrix's -z axis, the tangent its x axis with w = -1.
// A tangent without a normal is not written.
void TransformSpriteVerticesForBatch(void* destination, const Matrix4x4f& matrix, size_t sourceBytes,
                                     const void* source, ColorRGBA32 color, bool withNormal, bool withTangent);
// Bytes of one vertex TransformSpriteVerticesForBatch writes.
uint32_t GetSpriteBatchVertexSize(bool withNormal, bool withTangent);
