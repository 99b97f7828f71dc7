#pragma once
// Moves mesh vertices into world space while they are copied into a batch. Output vertex:
// position (3 floats), normal (3 floats, when present), the further bytes unchanged, tangent
// (4 floats, when present: xyz moved, w copied).
#include <cstdint>

class Matrix4x4f;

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
    uint32_t extraBytes = 0; // per vertex, a multiple of 4
    uint32_t flags = 0;
};

// Picks the fastest path the layout allows.
void TransformVerticesForBatch(const TransformVerticesRequest& request);
// The portable loops.
void TransformVerticesStrided(const TransformVerticesRequest& request);
