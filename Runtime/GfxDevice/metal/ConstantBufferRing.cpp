#include "Runtime/GfxDevice/metal/ConstantBufferRing.h"
#include <cstdio>
#include <cstring>
#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/Core/Logging/LogAssert.h"

ConstantBufferRing::ConstantBufferRing()
    : m_Device(nullptr), m_Counters(nullptr), m_CurrentOffset(0), m_BlockOffsets{}, m_LayoutSize(0),
      m_LayoutValid(true), m_Contents(nullptr), m_Index(kBufferCount - 1), m_BufferFrames{}
{
}

ConstantBufferRing::~ConstantBufferRing()
{
    Release();
}

void ConstantBufferRing::Init(MTLDevice* device, const MetalFrameCounters* counters)
{
    m_Device = device;
    m_Counters = counters;
}

void ConstantBufferRing::Release()
{
    for (int i = kBufferCount - 1; i >= 0; --i)
        m_Buffers[i].reset();
    m_Contents = nullptr;
}

void ConstantBufferRing::Advance()
{
    m_Index = (m_Index + 1) % kBufferCount;
    const uint32_t frame = m_Counters != nullptr ? m_Counters->currentFrame.load(std::memory_order_acquire) : 0;
    const uint32_t completed =
        m_Counters != nullptr ? m_Counters->lastCompletedFrame.load(std::memory_order_acquire) : 0;
    // The GPU may still read a buffer last taken in a frame it has not finished.
    if (!m_Buffers[m_Index] || int32_t(m_BufferFrames[m_Index] - completed) > 0)
    {
        m_Buffers[m_Index] = m_Device->newBufferWithLength(kBufferSize, 0);
        char label[32];
        std::snprintf(label, sizeof(label), "ConstBuffer_%i", int(frame));
        if (m_Buffers[m_Index])
            m_Buffers[m_Index]->setLabel(label);
    }
    m_BufferFrames[m_Index] = frame;
    m_Contents = m_Buffers[m_Index] ? static_cast<uint8_t*>(m_Buffers[m_Index]->contents()) : nullptr;
    m_CurrentOffset = 0;
}

void ConstantBufferRing::Reset()
{
    Advance();
    std::memset(m_BlockOffsets, 0, sizeof(m_BlockOffsets));
    m_LayoutSize = 0;
    m_LayoutValid = true;
}

void ConstantBufferRing::BeginLayout()
{
    if (m_LayoutValid)
        m_CurrentOffset += m_LayoutSize;
    std::memset(m_BlockOffsets, 0, sizeof(m_BlockOffsets));
    m_LayoutSize = 0;
    m_LayoutValid = true;
}

void ConstantBufferRing::ReserveBlock(int kind, uint32_t size)
{
    if (kind < 0 || kind >= kKindCount)
        return;
    m_BlockOffsets[kind] = m_LayoutSize;
    m_LayoutSize += size;
}

void ConstantBufferRing::EndLayout()
{
    m_LayoutSize = (m_LayoutSize + kLayoutAlignment - 1) & ~uint32_t(kLayoutAlignment - 1);
    if (m_LayoutSize > kBufferSize)
    {
        char message[160];
        std::snprintf(message, sizeof(message),
                      "Metal: shader constants of %u bytes do not fit a constant buffer of %d bytes; the draws "
                      "that use them are skipped",
                      m_LayoutSize, int(kBufferSize));
        ErrorString(message);
        m_LayoutSize = 0;
        m_LayoutValid = false;
        std::memset(m_BlockOffsets, 0, sizeof(m_BlockOffsets));
        return;
    }
    if (m_CurrentOffset + m_LayoutSize > kBufferSize)
        Advance();
}

void ConstantBufferRing::BindBlock(int kind, MTLRenderCommandEncoder& encoder) const
{
    if (!m_LayoutValid || !m_Buffers[m_Index])
        return;
    if (kind == 1)
        encoder.setVertexBuffer(m_Buffers[m_Index], m_CurrentOffset + m_BlockOffsets[1], 0);
    else
        encoder.setFragmentBuffer(m_Buffers[m_Index], m_CurrentOffset + m_BlockOffsets[2], 0);
}

void ConstantBufferRing::Commit()
{
    const uint32_t size = m_LayoutSize;
    if (size == 0 || !m_LayoutValid || m_Contents == nullptr)
        return;
    const uint32_t from = m_CurrentOffset;
    const uint32_t to = from + size;
    if (to + size <= kBufferSize)
    {
        std::memcpy(m_Contents + to, m_Contents + from, size);
        m_CurrentOffset = to;
        return;
    }
    // The values move to the start of the next buffer; the old one stays alive until copied.
    std::shared_ptr<MTLBuffer> old = m_Buffers[m_Index];
    Advance();
    if (m_Contents != nullptr && old)
        std::memcpy(m_Contents, static_cast<const uint8_t*>(old->contents()) + from, size);
}

uint8_t* ConstantBufferRing::BlockPointer(int kind) const
{
    if (m_Contents == nullptr || !m_LayoutValid || kind < 0 || kind >= kKindCount)
        return nullptr;
    return m_Contents + m_CurrentOffset + m_BlockOffsets[kind];
}

uint32_t ConstantBufferRing::BlockCapacity(int kind) const
{
    if (!m_LayoutValid || kind < 0 || kind >= kKindCount || m_BlockOffsets[kind] > m_LayoutSize)
        return 0;
    return m_LayoutSize - m_BlockOffsets[kind];
}
