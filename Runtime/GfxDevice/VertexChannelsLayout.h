#pragma once
// Where each shader channel sits in a vertex: the key of vertex declarations, compared as 32
// plain bytes.
#include <cstdint>
#include "Runtime/GfxDevice/ShaderChannel.h"

enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatUNorm8 = 2,
    kChannelFormatSNorm8 = 3,
    kChannelFormatUInt32 = 4,
    kChannelFormatCount = 5,
};

struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = kChannelFormatFloat;
    uint8_t dimension = 0; // 0: the channel is absent

    bool IsValid() const { return dimension != 0; }
};

struct VertexChannelsLayout
{
    ChannelInfo channels[kShaderChannelCount];
};
static_assert(sizeof(VertexChannelsLayout) == 32, "a channel layout is 32 bytes");

// Bytes of one component; 0 for an unknown format.
int GetChannelFormatSize(int format);
// Bytes of the channel in one vertex; 0 when absent.
int GetChannelByteSize(const ChannelInfo& channel);
// The channels whose dimension is not 0.
uint32_t GetAvailableChannels(const VertexChannelsLayout& layout);
// The layout with every channel outside the mask absent.
VertexChannelsLayout RestrictChannelsLayout(const VertexChannelsLayout& layout, uint32_t channelMask);
