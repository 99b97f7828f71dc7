#pragma once
// Which vertex data channel feeds which vertex-shader input slot.
#include <cstdint>

class ChannelAssigns
{
public:
    enum
    {
        kVertexInputSlotCount = 28,
        kUnbound = 0xFF,
    };

    ChannelAssigns();

    // A target slot of -1 binds no slot but still marks the source channel as read.
    void Bind(int sourceChannel, int targetSlot);
    // The source mask keeps the channel: other slots may still read it.
    void Unbind(int targetSlot);

    uint32_t GetTargetMap() const { return m_TargetMap; }
    uint32_t GetSourceMap() const { return m_SourceMap; }
    // The source channel of a slot, or kUnbound.
    int GetSourceForTarget(int targetSlot) const { return m_Channels[targetSlot]; }

private:
    uint32_t m_TargetMap;
    uint32_t m_SourceMap;
    uint8_t m_Channels[kVertexInputSlotCount];
};
