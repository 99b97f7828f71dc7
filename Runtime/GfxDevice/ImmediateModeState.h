#pragma once
// What immediate mode keeps between ImmediateBegin and ImmediateEnd, one per device.
#include <cstdint>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

class IndexBuffer;
class VertexBuffer;

// One immediate vertex, 88 bytes: the layout of the immediate vertex format.
struct ImmediateVertexData
{
    float position[3];
    float normal[3];
    float color[4];
    float texCoords[4][3];
};
static_assert(sizeof(ImmediateVertexData) == 88, "immediate vertex layout");

struct ImmediateModeState
{
    enum
    {
        kMaxVertices = 768,
        kBufferBytes = kMaxVertices * sizeof(ImmediateVertexData),
        kMaxQuads = kMaxVertices / 4,
        kQuadIndexCount = kMaxQuads * 6,
    };

    explicit ImmediateModeState(bool useDynamicVBO);

    void ResetCurrentVertex();

    ChannelAssigns channels;
    ChannelAssigns defaultChannels;
    VertexChannelsLayout format;
    VertexBuffer* vertexBuffer = nullptr;
    IndexBuffer* quadIndexBuffer = nullptr;
    uint8_t* writePointer = nullptr; // not null exactly while a batch is open
    ImmediateVertexData current;
    ImmediateVertexData saved;
    GfxPrimitiveType type = kPrimitiveTriangles;
    uint32_t vertexCount = 0;
    bool useDynamicVBO;
};

// The indices that draw quad c of a batch as two triangles: 4c+1, 4c+2, 4c, 4c+2, 4c+3, 4c.
void FillImmediateQuadIndices(uint16_t* indices, int quadCount);
