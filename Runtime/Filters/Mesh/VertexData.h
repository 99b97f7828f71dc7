#pragma once
// The vertices of a mesh: up to eight channels, each with a component format and a dimension,
// packed into up to four interleaved streams inside one block of bytes that this object owns
// (or, for a single-channel view, borrows).
#include <cstddef>
#include <cstdint>
#include "Runtime/GfxDevice/VertexChannelsLayout.h"
#include "Runtime/GfxDevice/VertexDataView.h"

enum
{
    kMaxVertexStreams = 4,
    kAllVertexChannelsMask = 0xFF,
    // Position, normal and tangent in stream 0; colour and texture coordinates in stream 1.
    kSkinnedStream0Mask = 0x83,
    kSkinnedStream1Mask = 0x7C,
};

// A channel's {format, dimension} as one value: format in the low byte, dimension in the high.
typedef uint16_t VertexChannelFormat16;
inline VertexChannelFormat16 MakeChannelFormat(int format, int dimension)
{
    return VertexChannelFormat16(uint32_t(format & 0xFF) | uint32_t(dimension & 0xFF) << 8);
}
inline int ChannelFormatOf(VertexChannelFormat16 value)
{
    return value & 0xFF;
}
inline int ChannelDimensionOf(VertexChannelFormat16 value)
{
    return value >> 8;
}

// Constant tables of the layout rule.
extern const uint32_t kDefaultStreamMasks[kMaxVertexStreams];
extern const uint32_t kSkinnedStreamMasks[kMaxVertexStreams];
extern const VertexChannelFormat16 kDefaultChannelFormats[kShaderChannelCount];

struct VertexChannelPointer
{
    uint8_t* pointer;
    uint32_t stride;
};

class VertexData
{
public:
    VertexData() = default;
    // A copy of every channel with its bytes.
    VertexData(const VertexData& source);
    // A copy of the source's vertices with `channels` added to its layout.
    VertexData(const VertexData& source, uint32_t channels);
    ~VertexData() { Deallocate(); }
    VertexData& operator=(const VertexData&) = delete;

    // Frees the bytes; the layout stays.
    void Deallocate();

    // The layout rule; changes no bytes.
    void UpdateLayout(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                      const uint32_t streamMasks[kMaxVertexStreams],
                      const VertexChannelFormat16 formats[kShaderChannelCount]);
    // New layout and bytes; the values of channels present before and after are kept (converted)
    // for the vertices present before and after. False when the bytes cannot be allocated (the
    // vertex data is then empty).
    bool Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                const uint32_t streamMasks[kMaxVertexStreams],
                const VertexChannelFormat16 formats[kShaderChannelCount]);

    void GetChannelFormats(VertexChannelFormat16 out[kShaderChannelCount]) const;
    void GetStreamMasks(uint32_t out[kMaxVertexStreams]) const;

    // Makes an empty vertex data describe the caller's array as one channel in stream 0.
    void InitSingleChannelView(void* data, uint32_t vertexCount, int channel, VertexChannelFormat16 format);
    // Zero bytes (255 for the colour channel) in the given channels of [first, first + count).
    void FillDefaults(uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);
    // Reverses the 16- and 32-bit components of data stored in the other byte order.
    void ByteSwap();
    void Swap(VertexData& other);

    // {null, 1} without bytes or for an absent channel.
    VertexChannelPointer GetChannelPointer(int channel, uint32_t firstVertex = 0) const;

    const ChannelInfo& GetChannel(int channel) const { return m_Layout.channels[channel]; }
    const VertexChannelsLayout& GetLayout() const { return m_Layout; }
    const VertexStreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() { return m_Data; }
    const uint8_t* GetDataPtr() const { return m_Data; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool HasChannel(int channel) const { return (m_CurrentChannels & (1u << channel)) != 0; }
    bool OwnsData() const { return m_OwnsData; }
    // The plain record dynamic batching reads.
    VertexDataView MakeView() const;

    // The stored "VertexData" record; defined in VertexDataTransfer.h. Reading reports a
    // stored byte count or channel the layout does not explain through `refusal`.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "VertexData"; }
    // Set by the last read when the stored record was refused (its vertices dropped).
    bool WasRefused() const { return m_Refused; }

private:
    bool Allocate();
    template <class TransferFunction> void ApplyStoredChannels(const ChannelInfo* stored, size_t count,
                                                               uint32_t storedMask);

    VertexChannelsLayout m_Layout;
    VertexStreamInfo m_Streams[kMaxVertexStreams];
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    bool m_OwnsData = true;
    bool m_Refused = false;
};

size_t GetVertexDataAllocationSize(uint32_t dataSize);

// Copies the channels in the mask for the first `count` vertices, converting formats.
void CopyVertexChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source, VertexData& destination);
// The same between two layouts and their bytes.
void ConvertVertexChannels(uint32_t vertexCount, uint32_t channelMask, const VertexChannelsLayout& sourceLayout,
                           const VertexStreamInfo* sourceStreams, const uint8_t* sourceBytes,
                           const VertexChannelsLayout& destinationLayout, const VertexStreamInfo* destinationStreams,
                           uint8_t* destinationBytes);

// Offsets of the channels in mask order in one interleaved vertex; returns the stride.
uint32_t ComputeChannelOffsets(uint32_t channelMask, const VertexChannelFormat16 formats[kShaderChannelCount],
                               uint8_t* outOffsets = nullptr);
// The same as stream-0 records (channels outside the mask untouched).
uint32_t BuildChannelLayoutFromMask(uint32_t channelMask, const VertexChannelFormat16 formats[kShaderChannelCount],
                                    ChannelInfo out[kShaderChannelCount]);
// One stream of the channels of A or B, each channel's format from A when it is in A.
uint32_t BuildChannelLayoutTwoSources(uint32_t maskA, const VertexChannelFormat16 formatsA[kShaderChannelCount],
                                      uint32_t maskB, const VertexChannelFormat16 formatsB[kShaderChannelCount],
                                      ChannelInfo out[kShaderChannelCount]);

float HalfToFloatBits(uint16_t half);
