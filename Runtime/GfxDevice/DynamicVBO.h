#pragma once
// The device's buffer for geometry that changes every draw: take a chunk of vertex (and index)
// space, write into it, release it with the counts actually written, then draw it as often as
// wanted until the next chunk is taken. One chunk is open at a time.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ChannelAssigns;
class VertexDeclaration;

class DynamicVBO
{
public:
    DynamicVBO() {}
    virtual ~DynamicVBO() {}
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Room for maxVertices vertices of stride bytes and maxIndices 16-bit indices (none when 0).
    // False, with nothing open, when the space cannot be had.
    virtual bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                          void** outVertices, uint16_t** outIndices) = 0;
    virtual void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) = 0;
    // One draw of the last released chunk; nothing when it holds nothing to draw.
    virtual void DrawChunk(const ChannelAssigns& channels, VertexDeclaration* declaration) = 0;
};
