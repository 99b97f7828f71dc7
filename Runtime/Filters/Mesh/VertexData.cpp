#include "Runtime/Filters/Mesh/VertexData.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"

const uint32_t kDefaultStreamMasks[kMaxVertexStreams] = {kAllVertexChannelsMask, 0, 0, 0};
const uint32_t kSkinnedStreamMasks[kMaxVertexStreams] = {kSkinnedStream0Mask, kSkinnedStream1Mask, 0, 0};
const VertexChannelFormat16 kDefaultChannelFormats[kShaderChannelCount] = {
    MakeChannelFormat(kChannelFormatFloat, 3), MakeChannelFormat(kChannelFormatFloat, 3),
    MakeChannelFormat(kChannelFormatUNorm8, 4), MakeChannelFormat(kChannelFormatFloat, 2),
    MakeChannelFormat(kChannelFormatFloat, 2), MakeChannelFormat(kChannelFormatFloat, 2),
    MakeChannelFormat(kChannelFormatFloat, 2), MakeChannelFormat(kChannelFormatFloat, 4),
};

namespace
{
constexpr size_t kDataPadding = 16;
constexpr size_t kDataAlignment = 32;

uint32_t AlignTo16(uint32_t value)
{
    return (value + 15u) & ~15u;
}

uint8_t ToUNorm8(float value)
{
    if (value > 1.0f)
        return 255;
    return uint8_t(std::max(0.0f, value) * 255.0f + 0.5f);
}

int8_t ToSNorm8(float value)
{
    const float v = std::max(-1.0f, value);
    if (v > 1.0f)
        return 127;
    return int8_t(std::floor(v * 127.0f + 0.5f));
}

void LogUnsupportedConversion()
{
    ErrorString("Unsupported conversion of vertex formats");
}
} // namespace

float HalfToFloatBits(uint16_t half)
{
    const uint32_t sign = uint32_t(half & 0x8000) << 16;
    const uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    uint32_t bits;
    if (exponent == 0)
    {
        if (mantissa == 0)
            bits = sign;
        else
        {
            // Subnormal: normalise it.
            int shift = 0;
            while ((mantissa & 0x400) == 0)
            {
                mantissa <<= 1;
                ++shift;
            }
            mantissa &= 0x3FF;
            bits = sign | uint32_t(127 - 15 - shift + 1) << 23 | mantissa << 13;
        }
    }
    else if (exponent == 31)
        bits = sign | 0x7F800000u | mantissa << 13;
    else
        bits = sign | (exponent + 112) << 23 | mantissa << 13;
    float result;
    std::memcpy(&result, &bits, 4);
    return result;
}

size_t GetVertexDataAllocationSize(uint32_t dataSize)
{
    return size_t(dataSize) + kDataPadding;
}

VertexData::VertexData(const VertexData& source) : VertexData(source, 0) {}

VertexData::VertexData(const VertexData& source, uint32_t channels)
{
    uint32_t masks[kMaxVertexStreams];
    VertexChannelFormat16 formats[kShaderChannelCount];
    source.GetStreamMasks(masks);
    source.GetChannelFormats(formats);
    // Added channels no stream holds yet go to stream 0.
    masks[0] |= channels & ~(masks[0] | masks[1] | masks[2] | masks[3]);
    // Channels the source has keep their formats; added ones take the defaults.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (!source.HasChannel(channel))
            formats[channel] = kDefaultChannelFormats[channel];
    m_CurrentChannels = source.m_CurrentChannels;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        m_Layout.channels[channel] = source.m_Layout.channels[channel];
    UpdateLayout(source.m_VertexCount, channels & ~source.m_CurrentChannels, 0, masks, formats);
    if (m_DataSize == 0 && source.m_Data == nullptr)
        return;
    if (!Allocate())
        return;
    if (source.m_Data == nullptr)
        return;
    if (m_DataSize == source.m_DataSize)
        std::memcpy(m_Data, source.m_Data, m_DataSize);
    else
        ConvertVertexChannels(m_VertexCount, source.m_CurrentChannels, source.m_Layout, source.m_Streams,
                              source.m_Data, m_Layout, m_Streams, m_Data);
}

bool VertexData::Allocate()
{
    m_Data = static_cast<uint8_t*>(
        ORVEX_MALLOC_NULL(kMemVertexData, GetVertexDataAllocationSize(m_DataSize), kDataAlignment));
    m_OwnsData = true;
    return m_Data != nullptr;
}

void VertexData::Deallocate()
{
    if (m_Data != nullptr && m_OwnsData)
        ORVEX_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
    m_OwnsData = true;
}

void VertexData::UpdateLayout(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                              const uint32_t streamMasks[kMaxVertexStreams],
                              const VertexChannelFormat16 formats[kShaderChannelCount])
{
    const uint32_t oldChannels = m_CurrentChannels;
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint64_t running = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        VertexStreamInfo& stream = m_Streams[s];
        stream = VertexStreamInfo();
        const uint32_t channels = (addChannels | (oldChannels & ~removeChannels)) & streamMasks[s];
        if (channels == 0)
            continue;
        m_CurrentChannels |= channels;
        uint32_t stride = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((channels & (1u << channel)) == 0)
                continue;
            ChannelInfo& info = m_Layout.channels[channel];
            info.stream = uint8_t(s);
            info.offset = uint8_t(stride);
            if ((addChannels & (1u << channel)) != 0)
            {
                info.format = uint8_t(ChannelFormatOf(formats[channel]));
                info.dimension = uint8_t(ChannelDimensionOf(formats[channel]));
            }
            stride += uint32_t(GetChannelFormatSize(info.format)) * info.dimension;
        }
        stream.channelMask = channels;
        stream.stride = uint8_t(stride);
        stream.offset = AlignTo16(uint32_t(std::min<uint64_t>(running, 0xFFFFFFF0u)));
        m_VertexSize += stride;
        running = uint64_t(stream.offset) + uint64_t(stride) * vertexCount;
    }
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((m_CurrentChannels & (1u << channel)) == 0)
            m_Layout.channels[channel] = ChannelInfo();
    m_DataSize = uint32_t(std::min<uint64_t>(running, 0xFFFFFFFFu));
}

bool VertexData::Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                        const uint32_t streamMasks[kMaxVertexStreams],
                        const VertexChannelFormat16 formats[kShaderChannelCount])
{
    const VertexChannelsLayout oldLayout = m_Layout;
    VertexStreamInfo oldStreams[kMaxVertexStreams];
    std::copy(m_Streams, m_Streams + kMaxVertexStreams, oldStreams);
    const uint32_t oldChannels = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;
    const bool ownedOld = m_OwnsData;
    UpdateLayout(vertexCount, addChannels, removeChannels, streamMasks, formats);
    if (vertexCount == 0)
    {
        Deallocate();
        return true;
    }
    bool sameLayout = std::memcmp(&oldLayout, &m_Layout, sizeof(m_Layout)) == 0;
    for (int s = 0; s < kMaxVertexStreams && sameLayout; ++s)
        sameLayout = oldStreams[s].channelMask == m_Streams[s].channelMask &&
                     oldStreams[s].offset == m_Streams[s].offset && oldStreams[s].stride == m_Streams[s].stride;
    if (oldData != nullptr && ownedOld && sameLayout)
    {
        void* grown = ORVEX_REALLOC(kMemVertexData, oldData, GetVertexDataAllocationSize(m_DataSize));
        if (grown != nullptr)
        {
            m_Data = static_cast<uint8_t*>(grown);
            return true;
        }
    }
    m_Data = nullptr;
    if (!Allocate())
    {
        if (oldData != nullptr && ownedOld)
            ORVEX_FREE(kMemVertexData, oldData);
        m_Data = nullptr;
        UpdateLayout(0, 0, kAllVertexChannelsMask, streamMasks, formats);
        return false;
    }
    if (oldData != nullptr)
    {
        ConvertVertexChannels(std::min(oldCount, vertexCount), oldChannels & m_CurrentChannels, oldLayout, oldStreams,
                              oldData, m_Layout, m_Streams, m_Data);
        if (ownedOld)
            ORVEX_FREE(kMemVertexData, oldData);
    }
    return true;
}

void VertexData::GetChannelFormats(VertexChannelFormat16 out[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        out[channel] = MakeChannelFormat(m_Layout.channels[channel].format, m_Layout.channels[channel].dimension);
}

void VertexData::GetStreamMasks(uint32_t out[kMaxVertexStreams]) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        out[s] = m_Streams[s].channelMask;
}

void VertexData::InitSingleChannelView(void* data, uint32_t vertexCount, int channel, VertexChannelFormat16 format)
{
    ChannelInfo& info = m_Layout.channels[channel];
    info.stream = 0;
    info.offset = 0;
    info.format = uint8_t(ChannelFormatOf(format));
    info.dimension = uint8_t(ChannelDimensionOf(format));
    const uint32_t stride = uint32_t(GetChannelFormatSize(info.format)) * info.dimension;
    m_Streams[0].channelMask = 1u << channel;
    m_Streams[0].offset = 0;
    m_Streams[0].stride = uint8_t(stride);
    m_CurrentChannels = 1u << channel;
    m_VertexCount = vertexCount;
    m_VertexSize = stride;
    m_DataSize = stride * vertexCount;
    m_Data = static_cast<uint8_t*>(data);
    m_OwnsData = false;
}

void VertexData::FillDefaults(uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    if (m_Data == nullptr)
        return;
    const uint32_t end = std::min(m_VertexCount, firstVertex + vertexCount);
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & m_CurrentChannels & (1u << channel)) == 0)
            continue;
        const ChannelInfo& info = m_Layout.channels[channel];
        const int size = GetChannelByteSize(info);
        const VertexChannelPointer p = GetChannelPointer(channel, firstVertex);
        uint8_t* cursor = p.pointer;
        const int fill = channel == kShaderChannelColor ? 255 : 0;
        for (uint32_t v = firstVertex; v < end; ++v, cursor += p.stride)
            std::memset(cursor, fill, size_t(size));
    }
}

void VertexData::ByteSwap()
{
    if (m_Data == nullptr)
        return;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const VertexStreamInfo& stream = m_Streams[s];
        if (stream.stride == 0)
            continue;
        for (uint32_t v = 0; v < m_VertexCount; ++v)
        {
            uint8_t* vertex = m_Data + stream.offset + size_t(v) * stream.stride;
            for (int channel = 0; channel < kShaderChannelCount; ++channel)
            {
                if ((stream.channelMask & (1u << channel)) == 0)
                    continue;
                const ChannelInfo& info = m_Layout.channels[channel];
                uint8_t* component = vertex + info.offset;
                if (info.format == kChannelFormatFloat)
                    for (int c = 0; c < info.dimension; ++c, component += 4)
                    {
                        std::swap(component[0], component[3]);
                        std::swap(component[1], component[2]);
                    }
                else if (info.format == kChannelFormatFloat16)
                    for (int c = 0; c < info.dimension; ++c, component += 2)
                        std::swap(component[0], component[1]);
            }
        }
    }
}

void VertexData::Swap(VertexData& other)
{
    std::swap(m_Layout, other.m_Layout);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
    std::swap(m_OwnsData, other.m_OwnsData);
    std::swap(m_Refused, other.m_Refused);
}

VertexChannelPointer VertexData::GetChannelPointer(int channel, uint32_t firstVertex) const
{
    if (m_Data == nullptr || channel < 0 || channel >= kShaderChannelCount || !HasChannel(channel))
        return {nullptr, 1};
    const ChannelInfo& info = m_Layout.channels[channel];
    const VertexStreamInfo& stream = m_Streams[info.stream];
    return {m_Data + stream.offset + size_t(firstVertex) * stream.stride + info.offset, stream.stride};
}

VertexDataView VertexData::MakeView() const
{
    VertexDataView view;
    view.layout = m_Layout;
    std::copy(m_Streams, m_Streams + kMaxVertexStreams, view.streams);
    view.data = m_Data;
    view.vertexCount = m_VertexCount;
    return view;
}

void CopyVertexChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source, VertexData& destination)
{
    VertexStreamInfo sourceStreams[kMaxVertexStreams];
    VertexStreamInfo destinationStreams[kMaxVertexStreams];
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        sourceStreams[s] = source.GetStream(s);
        destinationStreams[s] = destination.GetStream(s);
    }
    const uint32_t count = std::min({vertexCount, source.GetVertexCount(), destination.GetVertexCount()});
    ConvertVertexChannels(count, channelMask & source.GetChannelMask() & destination.GetChannelMask(),
                          source.GetLayout(), sourceStreams, source.GetDataPtr(), destination.GetLayout(),
                          destinationStreams, destination.GetDataPtr());
}

void ConvertVertexChannels(uint32_t vertexCount, uint32_t channelMask, const VertexChannelsLayout& sourceLayout,
                           const VertexStreamInfo* sourceStreams, const uint8_t* sourceBytes,
                           const VertexChannelsLayout& destinationLayout, const VertexStreamInfo* destinationStreams,
                           uint8_t* destinationBytes)
{
    if (sourceBytes == nullptr || destinationBytes == nullptr)
        return;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        const ChannelInfo& from = sourceLayout.channels[channel];
        const ChannelInfo& to = destinationLayout.channels[channel];
        if (!from.IsValid() || !to.IsValid())
            continue;
        const VertexStreamInfo& fromStream = sourceStreams[from.stream];
        const VertexStreamInfo& toStream = destinationStreams[to.stream];
        const uint8_t* src = sourceBytes + fromStream.offset + from.offset;
        uint8_t* dst = destinationBytes + toStream.offset + to.offset;
        const int n = std::min(from.dimension, to.dimension);
        const int fromBytes = GetChannelByteSize(from);
        const int toBytes = GetChannelByteSize(to);
        if (from.format == to.format)
        {
            const int copied = std::min(fromBytes, toBytes);
            for (uint32_t v = 0; v < vertexCount; ++v, src += fromStream.stride, dst += toStream.stride)
            {
                std::memmove(dst, src, size_t(copied));
                if (toBytes > copied)
                    std::memset(dst + copied, 0, size_t(toBytes - copied));
            }
            continue;
        }
        const bool toFloat = to.format == kChannelFormatFloat;
        const bool fromFloat = from.format == kChannelFormatFloat;
        const bool supported =
            (toFloat && (from.format == kChannelFormatFloat16 || from.format == kChannelFormatUNorm8 ||
                         from.format == kChannelFormatSNorm8)) ||
            (fromFloat && (to.format == kChannelFormatUNorm8 || to.format == kChannelFormatSNorm8));
        if (!supported)
        {
            LogUnsupportedConversion();
            continue;
        }
        const int toSize = GetChannelFormatSize(to.format);
        for (uint32_t v = 0; v < vertexCount; ++v, src += fromStream.stride, dst += toStream.stride)
        {
            for (int c = 0; c < n; ++c)
            {
                if (toFloat)
                {
                    float value = 0.0f;
                    if (from.format == kChannelFormatFloat16)
                    {
                        uint16_t half;
                        std::memcpy(&half, src + c * 2, 2);
                        value = HalfToFloatBits(half);
                    }
                    else if (from.format == kChannelFormatUNorm8)
                        value = float(src[c]) / 255.0f;
                    else
                        value = float(int8_t(src[c])) * (1.0f / 127.0f);
                    std::memcpy(dst + c * 4, &value, 4);
                }
                else
                {
                    float value;
                    std::memcpy(&value, src + c * 4, 4);
                    if (to.format == kChannelFormatUNorm8)
                        dst[c] = ToUNorm8(value);
                    else
                        dst[c] = uint8_t(ToSNorm8(value));
                }
            }
            if (to.dimension > n)
                std::memset(dst + n * toSize, 0, size_t((to.dimension - n) * toSize));
        }
    }
}

uint32_t ComputeChannelOffsets(uint32_t channelMask, const VertexChannelFormat16 formats[kShaderChannelCount],
                               uint8_t* outOffsets)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        if (outOffsets != nullptr)
            outOffsets[channel] = uint8_t(stride);
        stride += uint32_t(GetChannelFormatSize(ChannelFormatOf(formats[channel]))) *
                  uint32_t(ChannelDimensionOf(formats[channel]));
    }
    return stride;
}

uint32_t BuildChannelLayoutFromMask(uint32_t channelMask, const VertexChannelFormat16 formats[kShaderChannelCount],
                                    ChannelInfo out[kShaderChannelCount])
{
    return BuildChannelLayoutTwoSources(channelMask, formats, 0, formats, out);
}

uint32_t BuildChannelLayoutTwoSources(uint32_t maskA, const VertexChannelFormat16 formatsA[kShaderChannelCount],
                                      uint32_t maskB, const VertexChannelFormat16 formatsB[kShaderChannelCount],
                                      ChannelInfo out[kShaderChannelCount])
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const uint32_t bit = 1u << channel;
        if (((maskA | maskB) & bit) == 0)
            continue;
        const VertexChannelFormat16 format = (maskA & bit) != 0 ? formatsA[channel] : formatsB[channel];
        ChannelInfo& info = out[channel];
        info.stream = 0;
        info.offset = uint8_t(stride);
        info.format = uint8_t(ChannelFormatOf(format));
        info.dimension = uint8_t(ChannelDimensionOf(format));
        stride += uint32_t(GetChannelFormatSize(info.format)) * info.dimension;
    }
    return stride;
}
