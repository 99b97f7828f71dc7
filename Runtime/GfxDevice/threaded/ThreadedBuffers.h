#pragma once
// The buffers the threaded client returns: main-thread proxies whose real buffers the worker
// creates, fills and deletes when it reaches their commands.
#include <cstddef>
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxBuffer.h"

class ThreadedVertexBuffer : public VertexBuffer
{
public:
    // What the last update asked for, kept for the main thread's own questions.
    void RecordUpdate(GfxBufferUsage usage, int streamCount, size_t size)
    {
        m_Usage = usage;
        m_StreamCount = streamCount;
        m_BufferSize = size;
    }
    int GetStreamCount() const { return m_StreamCount; }

    uint8_t* staging = nullptr; // handed out by the last begin-write
    size_t stagingOffset = 0;
    size_t stagingSize = 0;
    VertexBuffer* real = nullptr;

private:
    int m_StreamCount = 0;
};

class ThreadedIndexBuffer : public IndexBuffer
{
public:
    void RecordUpdate(GfxBufferUsage usage, size_t size)
    {
        m_Usage = usage;
        m_BufferSize = size;
    }

    uint8_t* staging = nullptr;
    size_t stagingOffset = 0;
    size_t stagingSize = 0;
    IndexBuffer* real = nullptr;
};

struct ThreadedGPUSkinPoseBuffer : GPUSkinPoseBuffer
{
    int GetBoneCount() const override { return boneCount; }

    int boneCount = 0;
    GPUSkinPoseBuffer* real = nullptr;
};
