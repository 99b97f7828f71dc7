#pragma once
// Base of the index and vertex buffers a device creates. The device keeps every live buffer
// in one circular list per kind, so it can rebuild or release them all.
#include <cstddef>
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxBuffer
{
public:
    GfxBuffer() : m_ListPrev(this), m_ListNext(this), m_BufferSize(0), m_Usage(kGfxBufferUsageStatic) {}
    virtual ~GfxBuffer() {}
    GfxBuffer(const GfxBuffer&) = delete;
    GfxBuffer& operator=(const GfxBuffer&) = delete;

    size_t GetBufferSize() const { return m_BufferSize; }
    GfxBufferUsage GetUsage() const { return m_Usage; }

    bool IsInList() const { return m_ListNext != this; }
    GfxBuffer* GetNextInList() const { return m_ListNext; }
    void InsertAfter(GfxBuffer& head);
    void RemoveFromList();

protected:
    GfxBuffer* m_ListPrev;
    GfxBuffer* m_ListNext;
    size_t m_BufferSize;
    GfxBufferUsage m_Usage;
};

class IndexBuffer : public GfxBuffer
{
};

class VertexBuffer : public GfxBuffer
{
};
