#pragma once
// The dynamic VBO the threaded client hands out: chunks are filled in main-thread staging
// memory and, on release, shipped through the command stream into the real device's dynamic
// VBO, where the worker draws them. While the main thread owns the device it uses the real
// buffer directly.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxDeviceClient;

class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client);
    ~ThreadedDynamicVBO() override;

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                  void** outVertices, uint16_t** outIndices) override;
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const ChannelAssigns& channels, VertexDeclaration* declaration) override;

private:
    // The real device's buffer; null without a real device.
    DynamicVBO* RealBuffer() const;
    void FreeStaging();

    GfxDeviceClient& m_Client;
    dynamic_array<uint8_t> m_Vertices;
    dynamic_array<uint16_t> m_Indices;
    uint32_t m_VertexCount;
    uint32_t m_IndexCount;
    uint32_t m_Stride;
    GfxPrimitiveType m_PrimitiveMode;
    bool m_ChunkOpen;
    bool m_PendingDraw;
};
