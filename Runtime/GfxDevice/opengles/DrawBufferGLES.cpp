#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

int IndexBufferPoolUsage(int usage)
{
    return usage == 0 ? 3 : 4;
}

int VertexBufferPoolUsage(int usage)
{
    switch (usage)
    {
    case 0: return 0;
    case 3: return 2;
    default: return 1;
    }
}

DrawBufferDataGLES::~DrawBufferDataGLES()
{
    GetBufferManagerGLES().Release(m_Data);
    m_Data = nullptr;
}

void DrawBufferDataGLES::SetUsage(GfxBufferUsage usage)
{
    const int pool = m_Index ? IndexBufferPoolUsage(usage) : VertexBufferPoolUsage(usage);
    m_EngineUsage = usage;
    if (pool != m_PoolUsage && m_Data != nullptr)
    {
        GetBufferManagerGLES().Release(m_Data);
        m_Data = nullptr;
    }
    m_PoolUsage = pool;
}

void DrawBufferDataGLES::EnsureBuffer(size_t size, size_t keepBytes)
{
    DataBufferGLES* previous = nullptr;
    if (m_Data != nullptr)
    {
        if (size_t(m_Data->GetCapacity()) >= size && !m_Data->IsInUse())
        {
            if (m_PoolUsage == 2)
                m_Data->EnsureSize(int(size));
            return;
        }
        previous = m_Data;
    }
    m_Data = GetBufferManagerGLES().Acquire(int(size), m_PoolUsage);
    if (m_PoolUsage == 2)
        m_Data->EnsureSize(int(size));
    if (previous != nullptr)
    {
        // A partial write into a buffer the GPU may still read goes to a fresh buffer: the
        // bytes it does not cover are copied over on the GPU, so they are not lost.
        if (keepBytes > size_t(previous->GetCapacity()))
            keepBytes = size_t(previous->GetCapacity());
        if (keepBytes > size)
            keepBytes = size;
        if (keepBytes > 0 && previous->HasStorage())
            m_Data->CopySubData(*previous, 0, 0, int(keepBytes));
        GetBufferManagerGLES().Release(previous);
    }
}

void DrawBufferDataGLES::Update(GfxBufferUsage usage, size_t size, const void* data)
{
    SetUsage(usage);
    m_Size = size;
    if (data == nullptr || size == 0)
        return;
    EnsureBuffer(size, 0);
    m_Data->Upload(0, int(size), data);
}

void* DrawBufferDataGLES::BeginWrite(GfxBufferUsage usage, size_t offset, size_t size)
{
    if (m_PoolUsage < 0)
        SetUsage(usage);
    if (size == 0)
        size = m_Size;
    const size_t written = m_Size;
    if (offset + size > m_Size)
        m_Size = offset + size;
    m_WriteOffset = offset;
    const bool whole = offset == 0 && size >= m_Size;
    if (GetGraphicsCapsGLES().hasMapBufferRange)
    {
        EnsureBuffer(m_Size, whole ? 0 : written);
        // Only a write over the whole buffer may drop the rest of it.
        const GLbitfield invalidate = whole ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_INVALIDATE_RANGE_BIT;
        void* mapped = m_Data->Map(int(offset), int(size), GL_MAP_WRITE_BIT | invalidate | GL_MAP_FLUSH_EXPLICIT_BIT);
        m_Mapped = mapped != nullptr;
        m_MappedSize = size;
        if (m_Mapped)
            return mapped;
    }
    // The CPU copy always covers what was handed out, so a write never passes its end.
    if (m_CPUCopy.size() < offset + size && !m_CPUCopy.resize_uninitialized(offset + size))
        return nullptr;
    return m_CPUCopy.data() + offset;
}

void DrawBufferDataGLES::EndWrite(size_t bytesWritten)
{
    if (m_Mapped)
    {
        m_Data->FlushMappedRange(0, int(bytesWritten < m_MappedSize ? bytesWritten : m_MappedSize));
        m_Data->Unmap();
        m_Mapped = false;
        return;
    }
    if (m_WriteOffset > m_CPUCopy.size())
        return;
    if (bytesWritten > m_CPUCopy.size() - m_WriteOffset)
        bytesWritten = m_CPUCopy.size() - m_WriteOffset;
    const bool whole = m_WriteOffset == 0 && bytesWritten >= m_Size;
    EnsureBuffer(m_WriteOffset + bytesWritten, whole ? 0 : m_Size);
    if (bytesWritten > 0)
        m_Data->Upload(int(m_WriteOffset), int(bytesWritten), m_CPUCopy.data() + m_WriteOffset);
    if (m_EngineUsage == kGfxBufferUsageStatic)
        m_CPUCopy.clear();
}

void DrawBufferDataGLES::MarkRendered()
{
    if (m_Data != nullptr)
        m_Data->RecordRender();
}

VertexDeclaration* VertexDeclarationCacheGLES::CreateDeclaration(const VertexChannelsLayout& layout)
{
    return new VertexDeclarationGLES(layout);
}

void VertexDeclarationCacheGLES::DestroyDeclaration(VertexDeclaration* declaration)
{
    delete static_cast<VertexDeclarationGLES*>(declaration);
}

namespace
{
GLuint BufferName(VertexBuffer* buffer)
{
    DataBufferGLES* data = static_cast<VertexBufferGLES*>(buffer)->data.GetData();
    return data != nullptr ? data->GetBuffer() : 0;
}
} // namespace

void SetVertexInputs(GfxDevice& device, const ChannelAssigns& channels, const VertexDeclarationGLES& declaration,
                     const VertexStreamSource* streams, int streamCount, bool useDefaultStreams,
                     uint32_t vertexCount, uint32_t vertexOffset)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const int limit = GetGraphicsCapsGLES().maxVertexAttributes;
    uint32_t marked = 0;
    const uint32_t targets = channels.GetTargetMap();
    for (int component = 0; component < ChannelAssigns::kVertexInputSlotCount; ++component)
    {
        if ((targets & (1u << component)) == 0)
            continue;
        const int source = channels.GetSourceForTarget(component);
        if (source < 0 || source >= kShaderChannelCount)
            continue;
        const ChannelInfo& info = declaration.layout.channels[source];
        if (info.dimension == 0 || info.stream > streamCount)
            continue;
        VertexStreamSource stream;
        uintptr_t offset = info.offset;
        if (info.stream == streamCount)
        {
            if (!useDefaultStreams)
                continue;
            const bool normalOrTangent = source == kShaderChannelNormal || source == kShaderChannelTangent;
            stream = device.GetDefaultVertexBuffer(normalOrTangent ? kDefaultStreamNormalTangent
                                                                   : kDefaultStreamZeroAndOnes,
                                                   vertexCount + vertexOffset);
            offset = 0;
        }
        else
            stream = streams[info.stream];
        if (stream.buffer == nullptr)
            continue;
        int location;
        VertexAttributeKind kind = kVertexAttribFloat;
        if (component == 0)
            location = 0;
        else if (component == 1)
        {
            location = 1;
            kind = kVertexAttribNormalized;
        }
        else if (component == 2)
            location = 2;
        else if (component == 3)
        {
            LogPrintf("Warning: unspecified texcoord bound\n");
            continue;
        }
        else if (component <= 11)
            location = component - 1;
        else
        {
            location = component - 12;
            kind = kVertexAttribNormalized;
        }
        int components = info.dimension;
        if (info.format == kChannelFormatUInt32)
            kind = kVertexAttribInteger;
        else if (info.format == kChannelFormatUNorm8)
        {
            components = 4;
            if (kind == kVertexAttribFloat)
                kind = kVertexAttribNormalized;
        }
        if (location >= limit)
        {
            LogPrintf("Warning: Exceeds maximum vertex attributes.\n");
            continue;
        }
        offset += uintptr_t(vertexOffset) * stream.stride;
        api.SetVertexAttribute(location, BufferName(stream.buffer), components, info.format, kind,
                               int(stream.stride), offset);
        marked |= 1u << location;
    }
    for (int location = 1; location < limit; ++location)
        if ((marked & (1u << location)) == 0)
            api.DisableVertexAttribute(location);
}
