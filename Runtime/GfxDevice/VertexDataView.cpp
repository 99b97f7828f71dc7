#include "Runtime/GfxDevice/VertexDataView.h"
#include <cstddef>

const uint8_t* VertexDataView::GetChannelPointer(int channel, uint32_t vertex) const
{
    if (data == nullptr || channel < 0 || channel >= kShaderChannelCount)
        return nullptr;
    const ChannelInfo& info = layout.channels[channel];
    if (!info.IsValid() || info.stream >= kMaxStreams)
        return nullptr;
    const VertexStreamInfo& stream = streams[info.stream];
    return data + stream.offset + size_t(vertex) * stream.stride + info.offset;
}
