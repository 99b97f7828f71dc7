#pragma once
// The stored "VertexData" record in every transfer pass. Included by the sources that
// instantiate a transfer of it (the mesh's stored form), not by users of VertexData.
#include <cstdio>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Serialize/SerializeTraits.h"

template <>
struct SerializeTraits<ChannelInfo>
{
    static const char* GetTypeString() { return "ChannelInfo"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 4;
    template <class TransferFunction>
    static void Transfer(ChannelInfo& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.stream, "stream");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.format, "format");
        transfer.Transfer(data.dimension, "dimension");
    }
};

template <class TransferFunction>
void VertexData::ApplyStoredChannels(const ChannelInfo* stored, size_t count, uint32_t storedMask)
{
    VertexChannelsLayout channels;
    uint32_t currentChannels = storedMask;
    bool known = true;
    if (count == 0)
        // Written before channels were stored: bit 5 was the tangent.
        currentChannels = (storedMask & 0x1F) | ((storedMask << 2) & 0x80);
    else if (count == 6)
    {
        for (int channel = 0; channel < 5; ++channel)
            channels.channels[channel] = stored[channel];
        channels.channels[kShaderChannelTangent] = stored[5];
        ChannelInfo& color = channels.channels[kShaderChannelColor];
        if (color.format == kChannelFormatUNorm8 && color.dimension != 0)
            color.dimension = 4;
    }
    else if (count == 8)
    {
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            channels.channels[channel] = stored[channel];
    }
    else
    {
        ErrorString("Unknown shader channel count");
        currentChannels = 0;
        known = false;
    }

    uint32_t masks[kMaxVertexStreams] = {0, 0, 0, 0};
    VertexChannelFormat16 formats[kShaderChannelCount];
    uint32_t withDimension = 0;
    bool valid = true;
    for (int channel = 0; channel < kShaderChannelCount && known; ++channel)
    {
        const ChannelInfo& info = channels.channels[channel];
        formats[channel] = MakeChannelFormat(info.format, info.dimension);
        if (info.dimension == 0)
            continue;
        // A channel the layout rule cannot place (its stride must fit in a byte).
        if (info.stream >= kMaxVertexStreams || info.format >= kChannelFormatCount || info.dimension > 4)
            valid = false;
        else
        {
            masks[info.stream] |= 1u << channel;
            withDimension |= 1u << channel;
        }
    }
    m_Refused = !valid;
    m_CurrentChannels = 0;
    m_Layout = VertexChannelsLayout();
    if (!valid)
    {
        ErrorString("The stored vertex data has a channel with an unknown stream, format or dimension; its "
                    "vertices are dropped");
        UpdateLayout(0, 0, kAllVertexChannelsMask, kDefaultStreamMasks, kDefaultChannelFormats);
        return;
    }
    if (withDimension != 0)
        UpdateLayout(m_VertexCount, withDimension, ~withDimension, masks, formats);
    else
        UpdateLayout(m_VertexCount, currentChannels, ~currentChannels, kDefaultStreamMasks, kDefaultChannelFormats);
}

template <class TransferFunction> void VertexData::Transfer(TransferFunction& transfer)
{
    if (!transfer.IsReading())
    {
        transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
        transfer.Transfer(m_VertexCount, "m_VertexCount");
        dynamic_array<ChannelInfo> channels(kMemDynamicArray);
        channels.assign_external(m_Layout.channels, m_Layout.channels + kShaderChannelCount);
        transfer.Transfer(channels, "m_Channels");
        unsigned size = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypeless(&size, "m_DataSize");
        transfer.TransferTypelessData(size, m_Data);
        return;
    }

    const uint32_t previousDataSize = m_DataSize;
    uint32_t storedMask = m_CurrentChannels;
    uint32_t storedCount = m_VertexCount;
    transfer.Transfer(storedMask, "m_CurrentChannels");
    transfer.Transfer(storedCount, "m_VertexCount");
    dynamic_array<ChannelInfo> stored(kMemDynamicArray);
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        stored.push_back(m_Layout.channels[channel]);
    transfer.Transfer(stored, "m_Channels");
    m_VertexCount = storedCount;
    ApplyStoredChannels<TransferFunction>(stored.data(), stored.size(), storedMask);

    unsigned size = 0;
    transfer.TransferTypeless(&size, "m_DataSize");
    const bool found = transfer.DidReadLastField();
    if (!found)
    {
        // The bytes stay only while they still fit the layout; a stored layout without bytes
        // for it describes nothing.
        if (m_DataSize != previousDataSize || m_Refused)
        {
            Deallocate();
            m_Refused = true;
            m_Layout = VertexChannelsLayout();
            m_CurrentChannels = 0;
            UpdateLayout(0, 0, kAllVertexChannelsMask, kDefaultStreamMasks, kDefaultChannelFormats);
        }
        return;
    }
    Deallocate();
    if (!m_Refused && size != m_DataSize)
    {
        char message[256];
        std::snprintf(message, sizeof(message),
                      "The stored vertex data holds %u bytes but its layout needs %u for %u vertices; its vertices "
                      "are dropped",
                      size, m_DataSize, m_VertexCount);
        ErrorString(message);
        m_Refused = true;
    }
    if (m_Refused)
    {
        m_Layout = VertexChannelsLayout();
        m_CurrentChannels = 0;
        UpdateLayout(0, 0, kAllVertexChannelsMask, kDefaultStreamMasks, kDefaultChannelFormats);
        transfer.TransferTypelessData(size, nullptr);
        return;
    }
    if (size == 0)
        return;
    if (!Allocate())
    {
        m_Data = nullptr;
        transfer.TransferTypelessData(size, nullptr);
        return;
    }
    transfer.TransferTypelessData(size, m_Data);
}
