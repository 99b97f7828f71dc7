#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include <cstdint>
#include <cstring>
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"

template <class Base>
void BufferMetalImpl<Base>::Update(MTLDevice& device, int mode, int value, size_t size, const void* data)
{
    const bool dynamic = mode == kGfxBufferUsageDynamic || mode == kGfxBufferUsageStream;
    const bool reuse = m_Buffer && mode == m_Mode && dynamic && size == m_Buffer->length();
    if (reuse)
    {
        if (data != nullptr)
            std::memcpy(m_Buffer->contents(), data, size);
    }
    else if (size == 0)
        m_Buffer.reset();
    else
        m_Buffer = data != nullptr ? device.newBufferWithBytes(data, size, 0) : device.newBufferWithLength(size, 0);
    m_Mode = mode;
    m_Value = value;
    this->m_Usage = GfxBufferUsage(mode);
    this->m_BufferSize = m_Buffer ? m_Buffer->length() : 0;
}

template <class Base>
void BufferMetalImpl<Base>::Recreate(MTLDevice& device)
{
    m_Buffer = this->m_BufferSize != 0 ? device.newBufferWithLength(this->m_BufferSize, 0) : nullptr;
}

template <class Base>
void* BufferMetalImpl<Base>::BeginWrite(size_t offset, size_t size) const
{
    if (!m_Buffer || offset > m_Buffer->length() || size > m_Buffer->length() - offset)
        return nullptr;
    return static_cast<uint8_t*>(m_Buffer->contents()) + offset;
}

template class BufferMetalImpl<IndexBuffer>;
template class BufferMetalImpl<VertexBuffer>;
