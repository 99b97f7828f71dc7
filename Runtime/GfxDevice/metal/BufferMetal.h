#pragma once
// Index and vertex buffers on Metal: shared-memory buffers, so writes go straight to them. A buffer
// of a dynamic mode keeps its Metal buffer while the size stays; any other update makes a new one,
// so the GPU never sees a buffer change under a draw it was given.
#include <memory>
#include "Runtime/GfxDevice/GfxBuffer.h"

class MTLBuffer;
class MTLDevice;

template <class Base>
class BufferMetalImpl : public Base
{
public:
    BufferMetalImpl() : m_Mode(-1), m_Value(0) {}
    ~BufferMetalImpl() override {}

    // Replaces or refills the Metal buffer; data may be null.
    void Update(MTLDevice& device, int mode, int value, size_t size, const void* data);
    // A new Metal buffer of the recorded size, without data.
    virtual void Recreate(MTLDevice& device);
    // Where to write [offset, offset + size) of the contents, or null when it falls outside them.
    void* BeginWrite(size_t offset, size_t size) const;

    const std::shared_ptr<MTLBuffer>& GetMTLBuffer() const { return m_Buffer; }
    int GetMode() const { return m_Mode; }
    int GetValue() const { return m_Value; }

private:
    int m_Mode;
    int m_Value;
    std::shared_ptr<MTLBuffer> m_Buffer;
};

typedef BufferMetalImpl<IndexBuffer> IndexBufferMetal;
typedef BufferMetalImpl<VertexBuffer> VertexBufferMetal;

extern template class BufferMetalImpl<IndexBuffer>;
extern template class BufferMetalImpl<VertexBuffer>;
