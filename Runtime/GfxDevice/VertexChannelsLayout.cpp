#include "Runtime/GfxDevice/VertexChannelsLayout.h"

int GetChannelFormatSize(int format)
{
    static const int kSizes[kChannelFormatCount] = {4, 2, 1, 1, 4};
    return format >= 0 && format < kChannelFormatCount ? kSizes[format] : 0;
}

int GetChannelByteSize(const ChannelInfo& channel)
{
    return GetChannelFormatSize(channel.format) * channel.dimension;
}

uint32_t GetAvailableChannels(const VertexChannelsLayout& layout)
{
    uint32_t mask = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        mask |= layout.channels[channel].IsValid() ? 1u << channel : 0u;
    return mask;
}

VertexChannelsLayout RestrictChannelsLayout(const VertexChannelsLayout& layout, uint32_t channelMask)
{
    VertexChannelsLayout result;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) != 0)
            result.channels[channel] = layout.channels[channel];
    }
    return result;
}
