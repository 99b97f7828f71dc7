#include "Runtime/GfxDevice/ChannelAssigns.h"
#include <cstring>

ChannelAssigns::ChannelAssigns() : m_TargetMap(0), m_SourceMap(0)
{
    std::memset(m_Channels, kUnbound, sizeof(m_Channels));
}

void ChannelAssigns::Bind(int sourceChannel, int targetSlot)
{
    if (targetSlot != -1 && targetSlot >= 0 && targetSlot < kVertexInputSlotCount)
    {
        m_Channels[targetSlot] = uint8_t(sourceChannel);
        if (targetSlot < 32)
            m_TargetMap |= 1u << targetSlot;
    }
    if (sourceChannel >= 0 && sourceChannel < 32)
        m_SourceMap |= 1u << sourceChannel;
}

void ChannelAssigns::Unbind(int targetSlot)
{
    if (targetSlot < 0 || targetSlot >= kVertexInputSlotCount)
        return;
    m_TargetMap &= ~(1u << targetSlot);
    m_Channels[targetSlot] = kUnbound;
}
