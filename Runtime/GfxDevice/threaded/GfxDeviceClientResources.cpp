// The threaded client's resources: buffers, vertex declarations, skin pose buffers, render
// surfaces and targets, textures and buffer fills.
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CommandStreamBuffer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/threaded/GfxCommands.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClientWrite.h"
#include "Runtime/GfxDevice/threaded/GfxStreamIO.h"
#include "Runtime/GfxDevice/threaded/ProxyRealObjects.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffers.h"

namespace
{
template <class Proxy>
Proxy* NewProxy()
{
    return ORVEX_NEW(Proxy, kMemGfxThread)();
}

template <class Proxy>
void FreeProxy(Proxy* proxy)
{
    if (proxy->staging != nullptr)
        ORVEX_FREE(kMemGfxThread, proxy->staging);
    ORVEX_DELETE(proxy, kMemGfxThread);
}

// Staging memory handed out between a begin-write and its end-write.
uint8_t* BeginStaging(uint8_t*& staging, size_t& stagingOffset, size_t& stagingSize, size_t recordedSize,
                      size_t offset, size_t size)
{
    if (offset == 0 && size == 0)
        size = recordedSize;
    if (staging != nullptr)
        ORVEX_FREE(kMemGfxThread, staging);
    staging = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemGfxThread, size != 0 ? size : 1, 32));
    stagingOffset = offset;
    stagingSize = size;
    return staging;
}

void EndStaging(uint8_t*& staging, size_t& stagingOffset, size_t& stagingSize)
{
    if (staging != nullptr)
        ORVEX_FREE(kMemGfxThread, staging);
    staging = nullptr;
    stagingOffset = 0;
    stagingSize = 0;
}
} // namespace

// Index and vertex buffers.

namespace
{
// What differs between the two kinds of buffer proxy.
template <class Proxy>
struct BufferKind;

template <>
struct BufferKind<ThreadedIndexBuffer>
{
    static constexpr uint32_t kUpdate = kGfxCmd_UpdateIndexBuffer;
    static constexpr uint32_t kEndWrite = kGfxCmd_EndWriteIndices;
    static constexpr uint32_t kDelete = kGfxCmd_DeleteIndexBuffer;
    static void* Begin(GfxDevice& device, IndexBuffer* buffer, size_t offset, size_t size)
    {
        return device.BeginWriteIndices(buffer, offset, size);
    }
    static void End(GfxDevice& device, IndexBuffer* buffer, size_t bytes) { device.EndWriteIndices(buffer, bytes); }
    static void Delete(GfxDevice& device, IndexBuffer* buffer) { device.DeleteIndexBuffer(buffer); }
    static void Unlink(GfxDevice& client, ThreadedIndexBuffer* proxy) { client.UnlinkIndexBuffer(proxy); }
};

template <>
struct BufferKind<ThreadedVertexBuffer>
{
    static constexpr uint32_t kUpdate = kGfxCmd_UpdateVertexBuffer;
    static constexpr uint32_t kEndWrite = kGfxCmd_EndWriteVertices;
    static constexpr uint32_t kDelete = kGfxCmd_DeleteVertexBuffer;
    static void* Begin(GfxDevice& device, VertexBuffer* buffer, size_t offset, size_t size)
    {
        return device.BeginWriteVertices(buffer, offset, size);
    }
    static void End(GfxDevice& device, VertexBuffer* buffer, size_t bytes) { device.EndWriteVertices(buffer, bytes); }
    static void Delete(GfxDevice& device, VertexBuffer* buffer) { device.DeleteVertexBuffer(buffer); }
    static void Unlink(GfxDevice& client, ThreadedVertexBuffer* proxy) { client.UnlinkVertexBuffer(proxy); }
};
} // namespace

template <class Proxy>
void GfxDeviceClient::WriteUpdateProxy(Proxy* proxy, GfxBufferUsage usage, int streamCount, size_t size,
                                       const void* data)
{
    WriteCommand(BufferKind<Proxy>::kUpdate);
    Write(proxy);
    Write<int32_t>(usage);
    Write<int32_t>(streamCount);
    Write<uint32_t>(uint32_t(size));
    Write<uint32_t>(0); // upload flags: the data is always copied
    Write<uint32_t>(data != nullptr);
    if (data != nullptr)
        WriteDataBlock(data, uint32_t(size), false);
}

template <class Proxy>
void* GfxDeviceClient::BeginWriteProxy(Proxy* proxy, size_t offset, size_t size)
{
    if (!m_Streaming)
        return m_RealDevice != nullptr ? BufferKind<Proxy>::Begin(*m_RealDevice, proxy->real, offset, size) : nullptr;
    return BeginStaging(proxy->staging, proxy->stagingOffset, proxy->stagingSize, proxy->GetBufferSize(), offset,
                        size);
}

template <class Proxy>
void GfxDeviceClient::EndWriteProxy(Proxy* proxy, size_t bytesWritten)
{
    typedef BufferKind<Proxy> Kind;
    if (proxy->staging == nullptr)
    {
        if (m_RealDevice != nullptr)
            Kind::End(*m_RealDevice, proxy->real, bytesWritten);
        return;
    }
    if (bytesWritten > proxy->stagingSize)
        bytesWritten = proxy->stagingSize;
    if (bytesWritten != 0)
    {
        if (m_Streaming)
        {
            WriteCommand(Kind::kEndWrite);
            Write(proxy);
            Write<uint32_t>(uint32_t(proxy->stagingOffset));
            Write<uint32_t>(uint32_t(bytesWritten));
            WriteDataBlock(proxy->staging, uint32_t(bytesWritten), false);
        }
        else if (m_RealDevice != nullptr)
        {
            // The device changed hands since the begin-write: write through the real buffer.
            void* target = Kind::Begin(*m_RealDevice, proxy->real, proxy->stagingOffset, bytesWritten);
            if (target != nullptr)
            {
                std::memcpy(target, proxy->staging, bytesWritten);
                Kind::End(*m_RealDevice, proxy->real, bytesWritten);
            }
        }
    }
    EndStaging(proxy->staging, proxy->stagingOffset, proxy->stagingSize);
}

template <class Proxy>
void GfxDeviceClient::DeleteProxy(Proxy* proxy)
{
    typedef BufferKind<Proxy> Kind;
    Kind::Unlink(*this, proxy);
    EndStaging(proxy->staging, proxy->stagingOffset, proxy->stagingSize);
    if (m_Streaming)
    {
        WriteCommand(Kind::kDelete);
        Write(proxy);
        Submit();
        return;
    }
    if (proxy->real != nullptr && m_RealDevice != nullptr)
        Kind::Delete(*m_RealDevice, proxy->real);
    FreeProxy(proxy);
}

IndexBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    ThreadedIndexBuffer* proxy = NewProxy<ThreadedIndexBuffer>();
    LinkIndexBuffer(proxy);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateIndexBuffer);
        Write(proxy);
        Submit();
    }
    else if (m_RealDevice != nullptr)
        proxy->real = m_RealDevice->CreateIndexBuffer();
    return proxy;
}

void GfxDeviceClient::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data)
{
    if (buffer == nullptr)
        return;
    ThreadedIndexBuffer* proxy = static_cast<ThreadedIndexBuffer*>(buffer);
    proxy->RecordUpdate(usage, size);
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(UpdateIndexBuffer(proxy->real, usage, size, data));
        return;
    }
    WriteUpdateProxy(proxy, usage, 0, size, data);
}

void* GfxDeviceClient::BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size)
{
    if (buffer == nullptr)
        return nullptr;
    return BeginWriteProxy(static_cast<ThreadedIndexBuffer*>(buffer), offset, size);
}

void GfxDeviceClient::EndWriteIndices(IndexBuffer* buffer, size_t bytesWritten)
{
    if (buffer != nullptr)
        EndWriteProxy(static_cast<ThreadedIndexBuffer*>(buffer), bytesWritten);
}

void GfxDeviceClient::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer != nullptr)
        DeleteProxy(static_cast<ThreadedIndexBuffer*>(buffer));
}

VertexBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    ThreadedVertexBuffer* proxy = NewProxy<ThreadedVertexBuffer>();
    LinkVertexBuffer(proxy);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateVertexBuffer);
        Write(proxy);
        Submit();
    }
    else if (m_RealDevice != nullptr)
        proxy->real = m_RealDevice->CreateVertexBuffer();
    return proxy;
}

void GfxDeviceClient::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                                         const void* data)
{
    if (buffer == nullptr)
        return;
    ThreadedVertexBuffer* proxy = static_cast<ThreadedVertexBuffer*>(buffer);
    proxy->RecordUpdate(usage, streamCount, size);
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(UpdateVertexBuffer(proxy->real, usage, streamCount, size, data));
        return;
    }
    WriteUpdateProxy(proxy, usage, streamCount, size, data);
}

void* GfxDeviceClient::BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size)
{
    if (buffer == nullptr)
        return nullptr;
    return BeginWriteProxy(static_cast<ThreadedVertexBuffer*>(buffer), offset, size);
}

void GfxDeviceClient::EndWriteVertices(VertexBuffer* buffer, size_t bytesWritten)
{
    if (buffer != nullptr)
        EndWriteProxy(static_cast<ThreadedVertexBuffer*>(buffer), bytesWritten);
}

void GfxDeviceClient::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer != nullptr)
        DeleteProxy(static_cast<ThreadedVertexBuffer*>(buffer));
}

void GfxDeviceClient::SetIndexBufferName(IndexBuffer* buffer, const char* name)
{
    if (m_Streaming)
        WriteName(kGfxCmd_SetIndexBufferName, buffer, 0, name);
    else
        CLIENT_REAL_CALL(SetIndexBufferName(RealOf(buffer), name));
}

void GfxDeviceClient::SetVertexBufferName(VertexBuffer* buffer, const char* name)
{
    if (m_Streaming)
        WriteName(kGfxCmd_SetVertexBufferName, buffer, 0, name);
    else
        CLIENT_REAL_CALL(SetVertexBufferName(RealOf(buffer), name));
}

VertexDeclaration* GfxDeviceClient::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    ThreadedVertexDeclaration* declaration =
        static_cast<ThreadedVertexDeclaration*>(m_VertexDeclarations.GetVertexDeclaration(layout));
    if (!declaration->ready)
    {
        if (m_Streaming)
        {
            WriteCommand(kGfxCmd_GetVertexDeclaration);
            Write(declaration);
            Write(layout);
            Submit();
        }
        else if (m_RealDevice != nullptr)
            declaration->real = m_RealDevice->GetVertexDeclaration(layout);
        declaration->ready = true;
    }
    return declaration;
}

void GfxDeviceClient::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                  const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                  const ChannelAssigns& channels)
{
    if (streamCount < 0 || rangeCount < 0)
    {
        ErrorString("DrawBuffers with a negative stream or range count");
        return;
    }
    if (!m_Streaming)
    {
        if (m_RealDevice == nullptr)
            return;
        VertexStreamSource realStreams[16];
        if (streamCount > 16)
        {
            ErrorString("DrawBuffers with more than 16 vertex streams");
            return;
        }
        for (int i = 0; i < streamCount; ++i)
            realStreams[i] = VertexStreamSource{RealOf(streams[i].buffer), streams[i].stride};
        m_RealDevice->DrawBuffers(RealOf(indexBuffer), realStreams, streamCount, ranges, rangeCount,
                                  RealOf(declaration), channels);
        return;
    }
    if (streamCount > 16)
    {
        ErrorString("DrawBuffers with more than 16 vertex streams");
        return;
    }
    WriteCommand(kGfxCmd_DrawBuffers);
    Write(indexBuffer);
    Write<uint32_t>(uint32_t(streamCount));
    Write<uint32_t>(uint32_t(rangeCount));
    Write(declaration);
    Write(channels);
    for (int i = 0; i < streamCount; ++i)
    {
        Write(streams[i].buffer);
        Write<uint32_t>(streams[i].stride);
    }
    if (rangeCount > 0)
        WriteStreamBytes(*m_CurrentStream, ranges, uint32_t(sizeof(DrawBuffersRange) * rangeCount));
    Submit();
}

// Skin pose buffers and GPU skinning.

GPUSkinPoseBuffer* GfxDeviceClient::CreateGPUSkinPoseBuffer()
{
    ThreadedGPUSkinPoseBuffer* proxy = ORVEX_NEW(ThreadedGPUSkinPoseBuffer, kMemGfxThread)();
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateGPUSkinPoseBuffer);
        Write(proxy);
        Submit();
    }
    else if (m_RealDevice != nullptr)
        proxy->real = m_RealDevice->CreateGPUSkinPoseBuffer();
    return proxy;
}

void GfxDeviceClient::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    ThreadedGPUSkinPoseBuffer* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DeleteGPUSkinPoseBuffer);
        Write(proxy);
        Submit();
        return;
    }
    if (proxy->real != nullptr)
        CLIENT_REAL_CALL(DeleteGPUSkinPoseBuffer(proxy->real));
    ORVEX_DELETE(proxy, kMemGfxThread);
}

void GfxDeviceClient::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount)
{
    if (buffer == nullptr || boneCount < 0)
        return;
    ThreadedGPUSkinPoseBuffer* proxy = static_cast<ThreadedGPUSkinPoseBuffer*>(buffer);
    proxy->boneCount = boneCount;
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(UpdateSkinPoseBuffer(proxy->real, bones, boneCount));
        return;
    }
    WriteCommand(kGfxCmd_UpdateSkinPoseBuffer);
    Write(proxy);
    Write<int32_t>(boneCount);
    WriteDataBlock(bones, uint32_t(boneCount) * uint32_t(sizeof(Matrix4x4f)), false);
}

void GfxDeviceClient::SkinOnGPU(const VertexStreamSource& source, VertexBuffer* skinBuffer, GPUSkinPoseBuffer* pose,
                                VertexBuffer* destination, int vertexCount, int bonesPerVertex, uint32_t channelMask,
                                bool flush)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(SkinOnGPU(VertexStreamSource{RealOf(source.buffer), source.stride}, RealOf(skinBuffer),
                                   RealOf(pose), RealOf(destination), vertexCount, bonesPerVertex, channelMask,
                                   flush));
        return;
    }
    WriteCommand(kGfxCmd_SkinOnGPU);
    Write(source.buffer);
    Write<uint32_t>(source.stride);
    Write(skinBuffer);
    Write(pose);
    Write(destination);
    Write<int32_t>(vertexCount);
    Write<int32_t>(bonesPerVertex);
    Write<uint32_t>(channelMask);
    Write<uint32_t>(flush);
    Submit();
}

// Render surfaces and targets.

int32_t GfxDeviceClient::GetSurfaceContents(const RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<const ClientDeviceRenderSurface*>(surface)->contents : 0;
}

void GfxDeviceClient::SetSurfacesContents(int32_t contents, bool color, bool depth)
{
    if (color)
        for (int i = 0; i < m_ActiveTargets.colorCount && i < kMaxSupportedRenderTargets; ++i)
            if (m_ActiveTargets.color[i] != nullptr)
                static_cast<ClientDeviceRenderSurface*>(m_ActiveTargets.color[i])->contents = contents;
    if (depth && m_ActiveTargets.depth != nullptr)
        static_cast<ClientDeviceRenderSurface*>(m_ActiveTargets.depth)->contents = contents;
}

void GfxDeviceClient::ResetBoundSurfaceContents()
{
    SetSurfacesContents(kSurfaceContentsNone, true, true);
}

void GfxDeviceClient::ResetSurfaceContents(RenderSurfaceBase* surface)
{
    if (surface != nullptr)
        static_cast<ClientDeviceRenderSurface*>(surface)->contents = kSurfaceContentsNone;
}

RenderSurfaceBase* GfxDeviceClient::RealSurface(RenderSurfaceBase* surface, bool color) const
{
    return RealSurfaceOrBackBuffer(m_RealDevice, surface, color);
}

namespace
{
ClientDeviceRenderSurface* NewSurfaceRecord(TextureID texture, const RenderSurfaceDesc& desc, TextureDimension dim,
                                            int format, uint32_t flags, bool color)
{
    ClientDeviceRenderSurface* record = new ClientDeviceRenderSurface;
    record->textureID = texture;
    record->width = desc.width;
    record->height = desc.height;
    record->depth = desc.depth;
    record->samples = desc.samples;
    record->flags = flags;
    record->colorSurface = color;
    record->desc = desc;
    record->dimension = dim;
    record->format = format;
    return record;
}
} // namespace

RenderSurfaceBase* GfxDeviceClient::CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                             TextureDimension dim, RenderTextureFormat format,
                                                             uint32_t flags)
{
    ClientDeviceRenderSurface* record = NewSurfaceRecord(texture, desc, dim, format, flags, true);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateRenderColorSurface);
        Write(record);
        Write<int32_t>(texture);
        Write(desc);
        Write<int32_t>(dim);
        Write<int32_t>(format);
        Write<uint32_t>(flags);
    }
    else if (m_RealDevice != nullptr)
        record->real = m_RealDevice->CreateRenderColorSurface(texture, desc, dim, format, flags);
    return record;
}

RenderSurfaceBase* GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, const RenderSurfaceDesc& desc,
                                                             TextureDimension dim, int depthFormat, uint32_t flags)
{
    ClientDeviceRenderSurface* record = NewSurfaceRecord(texture, desc, dim, depthFormat, flags, false);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_CreateRenderDepthSurface);
        Write(record);
        Write<int32_t>(texture);
        Write(desc);
        Write<int32_t>(dim);
        Write<int32_t>(depthFormat);
        Write<uint32_t>(flags);
    }
    else if (m_RealDevice != nullptr)
        record->real = m_RealDevice->CreateRenderDepthSurface(texture, desc, dim, depthFormat, flags);
    return record;
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    ClientDeviceRenderSurface* record = static_cast<ClientDeviceRenderSurface*>(surface);
    if (record->backBuffer)
    {
        ErrorString("The back buffer's surfaces are not destroyed through the device");
        return;
    }
    // Nothing may keep a record the worker is about to free.
    for (RenderSurfaceBase*& color : m_ActiveTargets.color)
        if (color == surface)
            color = nullptr;
    if (m_ActiveTargets.depth == surface)
        m_ActiveTargets.depth = nullptr;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DestroyRenderSurface);
        Write(record);
        return;
    }
    if (record->real != nullptr)
        CLIENT_REAL_CALL(DestroyRenderSurface(record->real));
    delete record;
}

void GfxDeviceClient::SetRenderTargets(const GfxRenderTargetSetup& setup)
{
    int count = setup.colorCount;
    if (count < 0 || count > kMaxSupportedRenderTargets)
    {
        ErrorString("SetRenderTargets with an invalid colour surface count");
        return;
    }
    if (m_TrackContents)
    {
        for (int i = 0; i < kMaxSupportedRenderTargets; ++i)
        {
            ClientDeviceRenderSurface* bound = static_cast<ClientDeviceRenderSurface*>(m_ActiveTargets.color[i]);
            if (bound != nullptr && (i >= count || setup.color[i] != bound) && bound->contents != 0)
                bound->contents = kSurfaceContentsDrawnThenUnbound;
        }
        ClientDeviceRenderSurface* depth = static_cast<ClientDeviceRenderSurface*>(m_ActiveTargets.depth);
        if (depth != nullptr && setup.depth != depth && depth->contents != 0)
            depth->contents = kSurfaceContentsDrawnThenUnbound;
    }
    m_ActiveTargets = setup;
    for (int i = count; i < kMaxSupportedRenderTargets; ++i)
        m_ActiveTargets.color[i] = nullptr;

    RenderSurfaceBase* color0 = m_ActiveTargets.color[0];
    if (color0 == nullptr || color0->backBuffer)
    {
        m_ActiveWidth = m_BackBufferWidth;
        m_ActiveHeight = m_BackBufferHeight;
    }
    else
    {
        RenderSurfaceBase* depth = m_ActiveTargets.depth;
        if (depth != nullptr && !depth->backBuffer && (depth->width != color0->width || depth->height != color0->height))
            ErrorString("Dimensions of color surface does not match dimensions of depth surface");
        m_ActiveWidth = color0->width;
        m_ActiveHeight = color0->height;
    }

    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetRenderTargets);
        Write(m_ActiveTargets);
        Submit();
        return;
    }
    if (m_RealDevice == nullptr)
        return;
    GfxRenderTargetSetup real = m_ActiveTargets;
    for (int i = 0; i < count; ++i)
        real.color[i] = RealSurface(real.color[i], true);
    real.depth = RealSurface(real.depth, false);
    m_RealDevice->SetRenderTargets(real);
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_ResolveColorSurface);
        Write(source);
        Write(destination);
    }
    else
        CLIENT_REAL_CALL(ResolveColorSurface(RealSurface(source, true), RealSurface(destination, true)));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    ResetSurfaceContents(surface);
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DiscardContents);
        Write(surface);
    }
    else
        CLIENT_REAL_CALL(DiscardContents(RealSurface(surface, surface->colorSurface)));
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_ResolveDepthIntoTexture);
        Write(color);
        Write(depth);
    }
    else
        CLIENT_REAL_CALL(ResolveDepthIntoTexture(RealSurface(color, true), RealSurface(depth, false)));
}

void GfxDeviceClient::SetSurfaceLoadStoreHint(RenderSurfaceBase* surface, bool load, bool store)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_SetSurfaceLoadStoreHint);
        Write(surface);
        Write<uint32_t>(load);
        Write<uint32_t>(store);
    }
    else if (surface != nullptr)
        CLIENT_REAL_CALL(SetSurfaceLoadStoreHint(RealSurface(surface, surface->colorSurface), load, store));
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderColorSurface(int index) const
{
    return index >= 0 && index < kMaxSupportedRenderTargets ? m_ActiveTargets.color[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderDepthSurface() const
{
    return m_ActiveTargets.depth;
}

const GfxRenderTargetSetup& GfxDeviceClient::GetActiveRenderSurfaceSetup() const
{
    return m_ActiveTargets;
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    if (m_Streaming)
        WriteName(kGfxCmd_SetRenderSurfaceName, surface, 0, name);
    else if (surface != nullptr)
        CLIENT_REAL_CALL(SetRenderSurfaceName(RealSurface(surface, surface->colorSurface), name));
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, const RectInt& rect)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_GrabIntoRenderTexture);
        Write(color);
        Write(depth);
        Write(rect);
        Submit();
    }
    else
        CLIENT_REAL_CALL(GrabIntoRenderTexture(color != nullptr ? RealSurface(color, true) : nullptr,
                                               depth != nullptr ? RealSurface(depth, false) : nullptr, rect));
}

bool GfxDeviceClient::BeforeDrawCall()
{
    if (m_TrackContents)
        SetSurfacesContents(kSurfaceContentsDrawn, true, true);
    return true;
}

// Textures.

void GfxDeviceClient::UploadTexture(uint32_t identifier, const uint32_t* words, int wordCount, const uint8_t* data,
                                    uint32_t dataSize, bool byPointer)
{
    m_CurrentContext->uncacheable = true;
    WriteCommand(identifier);
    for (int i = 0; i < wordCount; ++i)
        Write<uint32_t>(words[i]);
    WriteDataBlock(data, dataSize, byPointer);
}

void GfxDeviceClient::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                      int width, int height, TextureFormat format, int mipCount,
                                      uint32_t uploadFlags, int colorSpace)
{
    if (!m_Streaming || dataSize < 0)
    {
        if (dataSize >= 0)
            CLIENT_REAL_CALL(UploadTexture2D(texture, dim, data, dataSize, width, height, format, mipCount, uploadFlags,
                                             colorSpace));
        return;
    }
    const uint32_t words[] = {uint32_t(texture), uint32_t(dim), uint32_t(dataSize), uint32_t(width),
                              uint32_t(height),  uint32_t(format), uint32_t(mipCount), uploadFlags,
                              uint32_t(colorSpace), 0};
    UploadTexture(kGfxCmd_UploadTexture2D, words, 10, data, uint32_t(dataSize), (uploadFlags & kGfxUploadByPointer) != 0);
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                             int x, int y, int width, int height, TextureFormat format,
                                             int colorSpace)
{
    if (!m_Streaming || dataSize < 0)
    {
        if (dataSize >= 0)
            CLIENT_REAL_CALL(
                UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format, colorSpace));
        return;
    }
    const uint32_t words[] = {uint32_t(texture), uint32_t(dataSize), uint32_t(mipLevel),
                              uint32_t(x),       uint32_t(y),        uint32_t(width),
                              uint32_t(height),  uint32_t(format),   uint32_t(colorSpace)};
    UploadTexture(kGfxCmd_UploadTextureSubData2D, words, 9, data, uint32_t(dataSize), false);
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                        int colorSpace)
{
    if (!m_Streaming || dataSize < 0)
    {
        if (dataSize >= 0)
            CLIENT_REAL_CALL(
                UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags, colorSpace));
        return;
    }
    const uint32_t words[] = {uint32_t(texture),  uint32_t(dataSize), uint32_t(faceDataSize), uint32_t(size),
                              uint32_t(format),   uint32_t(mipCount), uploadFlags,             uint32_t(colorSpace)};
    UploadTexture(kGfxCmd_UploadTextureCube, words, 8, data, uint32_t(dataSize), (uploadFlags & kGfxUploadByPointer) != 0);
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, TextureFormat format, int mipCount, uint32_t uploadFlags)
{
    if (!m_Streaming || dataSize < 0)
    {
        if (dataSize >= 0)
            CLIENT_REAL_CALL(UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags));
        return;
    }
    const uint32_t words[] = {uint32_t(texture), uint32_t(dataSize), uint32_t(width),    uint32_t(height),
                              uint32_t(depth),   uint32_t(format),   uint32_t(mipCount), uploadFlags};
    UploadTexture(kGfxCmd_UploadTexture3D, words, 8, data, uint32_t(dataSize), (uploadFlags & kGfxUploadByPointer) != 0);
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_DeleteTexture);
        Write<int32_t>(texture);
    }
    else
        CLIENT_REAL_CALL(DeleteTexture(texture));
}

GfxTextureQueryResult GfxDeviceClient::QueryTexture(TextureID texture, const uint32_t arguments[5])
{
    GfxTextureQueryResult result;
    m_CurrentContext->uncacheable = true;
    if (!BeginAnsweredCommand(kGfxCmd_QueryTexture))
        return m_RealDevice != nullptr ? m_RealDevice->QueryTexture(texture, arguments) : result;
    Write<int32_t>(texture);
    for (int i = 0; i < 5; ++i)
        Write<uint32_t>(arguments[i]);
    Write(&result);
    EndAnsweredCommand();
    return result;
}

void GfxDeviceClient::UploadTextureData(TextureID texture, const uint32_t arguments[3], const uint8_t* data,
                                        uint32_t dataSize, uint32_t uploadFlags)
{
    if (!m_Streaming)
    {
        CLIENT_REAL_CALL(UploadTextureData(texture, arguments, data, dataSize, uploadFlags));
        return;
    }
    m_CurrentContext->uncacheable = true;
    WriteCommand(kGfxCmd_UploadTextureData);
    Write<int32_t>(texture);
    for (int i = 0; i < 3; ++i)
        Write<uint32_t>(arguments[i]);
    Write<uint32_t>(dataSize);
    Write<uint32_t>(uploadFlags);
    if (dataSize != 0)
        WriteDataBlock(data, dataSize, (uploadFlags & kGfxUploadByPointer) != 0);
}

// Buffer fills: the worker runs them on the real device with its own fill-job IDs.

void GfxDeviceClient::ScheduleBufferFillJobs(BufferFillJobFunc* job, GfxBufferFillRequest* requests, int count)
{
    if (count <= 0)
        return;
    if (!m_Streaming)
    {
        if (m_Worker != nullptr)
            m_Worker->ScheduleBufferFills(job, requests, count);
        return;
    }
    WriteCommand(kGfxCmd_ScheduleBufferFillJobs);
    Write(job);
    Write<uint32_t>(uint32_t(count));
    for (int i = 0; i < count; ++i)
        Write(requests[i]);
    Submit();
}

void GfxDeviceClient::WaitBufferFillJob(uint32_t jobID)
{
    if (!ReleaseBufferFillJobID(jobID))
        return;
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_WaitBufferFillJob);
        Write<uint32_t>(jobID);
    }
    else if (m_Worker != nullptr)
        m_Worker->WaitBufferFill(jobID);
}

void GfxDeviceClient::WaitAllBufferFillJobs()
{
    ReleaseAllBufferFillJobIDs();
    if (m_Streaming)
    {
        WriteCommand(kGfxCmd_WaitAllBufferFillJobs);
        Submit();
    }
    else if (m_Worker != nullptr)
        m_Worker->WaitAllBufferFills();
}
