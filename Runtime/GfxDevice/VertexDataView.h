#pragma once
// A mesh's vertices as the device reads them when it copies them into a batch: up to four
// interleaved streams in one block of bytes, described by their channels. Not owning.
#include <cstdint>
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

struct VertexStreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0; // of the stream's first vertex in the block
    uint8_t stride = 0;
};

struct VertexDataView
{
    enum
    {
        kMaxStreams = 4
    };

    VertexChannelsLayout layout;
    VertexStreamInfo streams[kMaxStreams];
    const uint8_t* data = nullptr;
    uint32_t vertexCount = 0;

    // The first byte of the channel in the given vertex, or null when absent.
    const uint8_t* GetChannelPointer(int channel, uint32_t vertex) const;
    uint32_t GetChannelStride(int channel) const { return streams[layout.channels[channel].stream].stride; }
};
