#pragma once
// The real object behind a client proxy; null for a null proxy or one the worker has not
// filled in yet.
#include "Runtime/GfxDevice/threaded/ThreadedBuffers.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

inline IndexBuffer* RealOf(IndexBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedIndexBuffer*>(buffer)->real : nullptr;
}

inline VertexBuffer* RealOf(VertexBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedVertexBuffer*>(buffer)->real : nullptr;
}

inline GPUSkinPoseBuffer* RealOf(GPUSkinPoseBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedGPUSkinPoseBuffer*>(buffer)->real : nullptr;
}

inline VertexDeclaration* RealOf(VertexDeclaration* declaration)
{
    return declaration != nullptr ? static_cast<ThreadedVertexDeclaration*>(declaration)->real : nullptr;
}
