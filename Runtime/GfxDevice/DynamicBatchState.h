#pragma once
// What a dynamic batch keeps between BeginDynamicBatching and EndDynamicBatching.
#include <cstdint>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class VertexDeclaration;

struct DynamicBatchState
{
    ChannelAssigns channels;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    VertexDeclaration* declaration = nullptr;
    GfxPrimitiveType topology = kPrimitiveTriangles; // as asked; quads are written as triangles
    uint32_t vertexCapacity = 0;
    uint32_t indexCapacity = 0;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int meshCount = 0;
    uint16_t lastIndex = 0; // the last index written, where the next strip joins
    uint64_t startTicks = 0;
    bool open = false; // between Begin and End
    bool hasChunk = false; // the dynamic VBO gave the batch its chunk
};
