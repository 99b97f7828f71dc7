#pragma once
// Command queues, command buffers and their encoders. A command buffer holds strong references to
// what its commands use until it has completed. The layer's GPU finishes a committed buffer only
// when its queue is told to (completeNext, completeAll), someone waits for it or the queue goes
// away; completion runs the buffer's handlers on the thread that completes it. A queue holds its
// committed buffers, so a buffer holds its queue only until it is committed: the two never keep
// each other alive.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include "Platform/Metal/MetalDescriptors.h"

class MTLRecorder;
class MTLBuffer;
class MTLCommandBuffer;
class MTLDepthStencilState;
class MTLDrawable;
class MTLRenderPipelineState;
class MTLSamplerState;
class MTLTexture;

class MTLCommandQueue : public std::enable_shared_from_this<MTLCommandQueue>
{
public:
    explicit MTLCommandQueue(std::shared_ptr<MTLRecorder> recorder);
    // Completes what is still committed.
    ~MTLCommandQueue();
    MTLCommandQueue(const MTLCommandQueue&) = delete;
    MTLCommandQueue& operator=(const MTLCommandQueue&) = delete;
    std::shared_ptr<MTLCommandBuffer> commandBuffer();

    // The GPU finishes the oldest committed buffer; false when none is waiting.
    bool completeNext();
    void completeAll();
    size_t committedCount() const;
    uint64_t objectNumber() const { return m_Number; }

private:
    friend class MTLCommandBuffer;
    void Committed(const std::shared_ptr<MTLCommandBuffer>& buffer);
    void CompleteThrough(const MTLCommandBuffer* buffer);

    std::shared_ptr<MTLRecorder> m_Recorder;
    uint64_t m_Number;
    mutable std::mutex m_Mutex;
    std::deque<std::shared_ptr<MTLCommandBuffer>> m_Committed;
};

class MTLCommandEncoderBase
{
public:
    MTLCommandEncoderBase(std::shared_ptr<MTLCommandBuffer> owner, std::shared_ptr<MTLRecorder> recorder);
    virtual ~MTLCommandEncoderBase();
    MTLCommandEncoderBase(const MTLCommandEncoderBase&) = delete;
    MTLCommandEncoderBase& operator=(const MTLCommandEncoderBase&) = delete;

    void endEncoding();
    bool isEnded() const { return m_Ended; }
    uint64_t objectNumber() const { return m_Number; }
    void setLabel(const std::string& label);

protected:
    // False (and recorded as refused) once the encoder has ended.
    bool CheckOpen(const char* call);
    void Record(const char* call, const std::string& detail);
    void Refuse(const char* call, const std::string& reason);
    void Retain(std::shared_ptr<const void> object);

    std::shared_ptr<MTLCommandBuffer> m_Owner;
    std::shared_ptr<MTLRecorder> m_Recorder;
    uint64_t m_Number;
    bool m_Ended;
};

class MTLRenderCommandEncoder : public MTLCommandEncoderBase
{
public:
    MTLRenderCommandEncoder(std::shared_ptr<MTLCommandBuffer> owner, std::shared_ptr<MTLRecorder> recorder,
                            const MTLRenderPassDescriptor& pass);

    void setRenderPipelineState(const std::shared_ptr<MTLRenderPipelineState>& state);
    void setDepthStencilState(const std::shared_ptr<MTLDepthStencilState>& state);
    void setStencilReferenceValue(uint32_t value);
    void setCullMode(MTLCullMode mode);
    void setFrontFacingWinding(MTLWinding winding);
    void setDepthBias(float depthBias, float slopeScale, float clamp);
    void setTriangleFillMode(MTLTriangleFillMode mode);
    void setViewport(const MTLViewport& viewport);
    void setScissorRect(const MTLScissorRect& rect);
    void setVertexBuffer(const std::shared_ptr<MTLBuffer>& buffer, size_t offset, size_t index);
    void setFragmentBuffer(const std::shared_ptr<MTLBuffer>& buffer, size_t offset, size_t index);
    void setVertexTexture(const std::shared_ptr<MTLTexture>& texture, size_t index);
    void setFragmentTexture(const std::shared_ptr<MTLTexture>& texture, size_t index);
    void setVertexSamplerState(const std::shared_ptr<MTLSamplerState>& sampler, size_t index);
    void setFragmentSamplerState(const std::shared_ptr<MTLSamplerState>& sampler, size_t index);
    void drawPrimitives(MTLPrimitiveType type, size_t vertexStart, size_t vertexCount);
    void drawIndexedPrimitives(MTLPrimitiveType type, size_t indexCount, MTLIndexType indexType,
                               const std::shared_ptr<MTLBuffer>& indexBuffer, size_t indexBufferOffset);

    const MTLRenderPassDescriptor& passDescriptor() const { return m_Pass; }
    size_t drawCount() const { return m_DrawCount; }

private:
    struct BufferBinding
    {
        std::shared_ptr<MTLBuffer> buffer;
        size_t offset = 0;
    };
    void SetBuffer(const char* call, BufferBinding* table, const std::shared_ptr<MTLBuffer>& buffer, size_t offset,
                   size_t index);
    // Checks what a draw needs: a pipeline, and every vertex buffer its layout reads, long enough
    // for the vertices the draw reads (first to last).
    bool CheckDraw(const char* call, size_t firstVertex, size_t lastVertex);

    MTLRenderPassDescriptor m_Pass;
    size_t m_TargetWidth;
    size_t m_TargetHeight;
    std::shared_ptr<MTLRenderPipelineState> m_Pipeline;
    BufferBinding m_VertexBuffers[kMTLMaxBufferArgumentSlots];
    BufferBinding m_FragmentBuffers[kMTLMaxBufferArgumentSlots];
    size_t m_DrawCount;
};

class MTLBlitCommandEncoder : public MTLCommandEncoderBase
{
public:
    MTLBlitCommandEncoder(std::shared_ptr<MTLCommandBuffer> owner, std::shared_ptr<MTLRecorder> recorder);
    void generateMipmapsForTexture(const std::shared_ptr<MTLTexture>& texture);
    void copyFromTexture(const std::shared_ptr<MTLTexture>& source, size_t sourceSlice, size_t sourceLevel,
                         MTLOrigin sourceOrigin, MTLSize sourceSize, const std::shared_ptr<MTLTexture>& destination,
                         size_t destinationSlice, size_t destinationLevel, MTLOrigin destinationOrigin);
};

class MTLCommandBuffer : public std::enable_shared_from_this<MTLCommandBuffer>
{
public:
    enum Status
    {
        kStatusNotEnqueued = 0,
        kStatusCommitted = 2,
        kStatusCompleted = 4,
    };

    MTLCommandBuffer(std::shared_ptr<MTLCommandQueue> queue, std::shared_ptr<MTLRecorder> recorder);
    ~MTLCommandBuffer();

    // Null (recorded as refused) while another encoder of this buffer is open or after commit.
    std::shared_ptr<MTLRenderCommandEncoder> renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor& pass);
    std::shared_ptr<MTLBlitCommandEncoder> blitCommandEncoder();
    void presentDrawable(const std::shared_ptr<MTLDrawable>& drawable);
    void addCompletedHandler(std::function<void(MTLCommandBuffer&)> handler);
    void commit();
    void waitUntilCompleted();

    Status status() const;
    uint64_t objectNumber() const { return m_Number; }
    void setLabel(const std::string& label);

private:
    friend class MTLCommandEncoderBase;
    friend class MTLCommandQueue;
    bool CheckEncodable(const char* call);
    void EncoderEnded(MTLCommandEncoderBase* encoder);
    void Retain(std::shared_ptr<const void> object);
    void Complete();

    // Strong until commit, then only the weak reference.
    std::shared_ptr<MTLCommandQueue> m_Queue;
    std::weak_ptr<MTLCommandQueue> m_CommittedTo;
    std::shared_ptr<MTLRecorder> m_Recorder;
    uint64_t m_Number;
    mutable std::mutex m_Mutex;
    Status m_Status;
    MTLCommandEncoderBase* m_OpenEncoder;
    std::vector<std::shared_ptr<const void>> m_Retained;
    std::vector<std::function<void(MTLCommandBuffer&)>> m_Handlers;
};
