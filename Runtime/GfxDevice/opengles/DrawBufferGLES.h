#pragma once
// The device's vertex and index buffers over pooled GL buffers, and the GL vertex layout
// with its cache and the routine that turns a layout into vertex attribute state.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/VertexDeclaration.h"

class DataBufferGLES;
class ChannelAssigns;
class GfxDevice;

// Pool usage for an engine buffer usage.
int IndexBufferPoolUsage(int usage);
int VertexBufferPoolUsage(int usage);

// The shared part of the two kinds; `index` says which usage mapper applies.
class DrawBufferDataGLES
{
public:
    explicit DrawBufferDataGLES(bool index) : m_Index(index) {}
    ~DrawBufferDataGLES();

    void Update(GfxBufferUsage usage, size_t size, const void* data);
    void* BeginWrite(GfxBufferUsage usage, size_t offset, size_t size);
    void EndWrite(size_t bytesWritten);
    // keepBytes: how much of the current contents a replacement buffer must carry over.
    void EnsureBuffer(size_t size, size_t keepBytes);
    void SetUsage(GfxBufferUsage usage);
    DataBufferGLES* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    void MarkRendered();

private:
    bool m_Index;
    GfxBufferUsage m_EngineUsage = kGfxBufferUsageStatic;
    int m_PoolUsage = -1;
    size_t m_Size = 0;
    size_t m_WriteOffset = 0;
    size_t m_MappedSize = 0;
    bool m_Mapped = false;
    DataBufferGLES* m_Data = nullptr;
    dynamic_array<uint8_t> m_CPUCopy;
};

class VertexBufferGLES : public VertexBuffer
{
public:
    VertexBufferGLES() : data(false) {}
    void SyncSize() { m_BufferSize = data.GetSize(); m_Usage = usage; }
    DrawBufferDataGLES data;
    GfxBufferUsage usage = kGfxBufferUsageStatic;
};

class IndexBufferGLES : public IndexBuffer
{
public:
    IndexBufferGLES() : data(true) {}
    void SyncSize() { m_BufferSize = data.GetSize(); m_Usage = usage; }
    DrawBufferDataGLES data;
    GfxBufferUsage usage = kGfxBufferUsageStatic;
};

// The 32-byte channel layout.
class VertexDeclarationGLES : public VertexDeclaration
{
public:
    explicit VertexDeclarationGLES(const VertexChannelsLayout& l) : layout(l) {}
    VertexChannelsLayout layout;
};

// The shared cache with GL declarations.
class VertexDeclarationCacheGLES : public VertexDeclarationCache
{
public:
    VertexDeclarationCacheGLES() {}
    ~VertexDeclarationCacheGLES() override { Clear(); }
    VertexDeclarationGLES* Get(const VertexChannelsLayout& layout)
    {
        return static_cast<VertexDeclarationGLES*>(GetVertexDeclaration(layout));
    }

protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelsLayout& layout) override;
    void DestroyDeclaration(VertexDeclaration* declaration) override;
};

// Points the GL vertex attributes at the streams for the program's channel assignments.
// vertexOffset moves every stream by that many vertices (base vertex without GL support).
void SetVertexInputs(GfxDevice& device, const ChannelAssigns& channels, const VertexDeclarationGLES& declaration,
                     const VertexStreamSource* streams, int streamCount, bool useDefaultStreams,
                     uint32_t vertexCount, uint32_t vertexOffset);
