#pragma once
// Shader constants on Metal: each draw reads one block per program kind from a buffer bound at
// index 0. The ring cycles four shared buffers; a buffer the GPU may still read is replaced by a
// fresh one, never waited for, and after each draw the current values move on so the next draw
// writes where no submitted draw reads.
#include <atomic>
#include <cstdint>
#include <memory>

class MTLBuffer;
class MTLDevice;
class MTLRenderCommandEncoder;

// Frame numbers the ring reads: the frame being encoded and the last one the GPU finished.
struct MetalFrameCounters
{
    std::atomic<uint32_t> currentFrame{0};
    std::atomic<uint32_t> lastCompletedFrame{0};
};

class ConstantBufferRing
{
public:
    enum
    {
        kBufferSize = 524288,
        kBufferCount = 4,
        kKindCount = 6,
        kLayoutAlignment = 64,
    };

    ConstantBufferRing();
    ~ConstantBufferRing();
    ConstantBufferRing(const ConstantBufferRing&) = delete;
    ConstantBufferRing& operator=(const ConstantBufferRing&) = delete;

    void Init(MTLDevice* device, const MetalFrameCounters* counters);
    void Release();

    void Advance();
    void Reset();
    void BeginLayout();
    void ReserveBlock(int kind, uint32_t size);
    // A layout larger than one buffer cannot be placed: it is refused with an error, and until the
    // next BeginLayout the ring has no valid layout (BlockPointer gives null).
    void EndLayout();
    bool HasValidLayout() const { return m_LayoutValid; }
    void BindBlock(int kind, MTLRenderCommandEncoder& encoder) const;
    void Commit();
    // Where the kind's values are written; null without a buffer or a valid layout.
    uint8_t* BlockPointer(int kind) const;
    // Bytes from the kind's block to the end of the layout: no write may go further.
    uint32_t BlockCapacity(int kind) const;

    uint32_t GetCurrentOffset() const { return m_CurrentOffset; }
    uint32_t GetBlockOffset(int kind) const { return m_BlockOffsets[kind]; }
    uint32_t GetLayoutSize() const { return m_LayoutSize; }
    int GetRingIndex() const { return m_Index; }
    const std::shared_ptr<MTLBuffer>& GetCurrentBuffer() const { return m_Buffers[m_Index]; }
    const std::shared_ptr<MTLBuffer>& GetBuffer(int index) const { return m_Buffers[index]; }

private:
    MTLDevice* m_Device;
    const MetalFrameCounters* m_Counters;
    uint32_t m_CurrentOffset;
    uint32_t m_BlockOffsets[kKindCount];
    uint32_t m_LayoutSize;
    bool m_LayoutValid;
    std::shared_ptr<MTLBuffer> m_Buffers[kBufferCount];
    uint8_t* m_Contents;
    int m_Index;
    uint32_t m_BufferFrames[kBufferCount];
};
