#pragma once
// The real object behind a client proxy; null for a null proxy or one the worker has not
// filled in yet.
#include "Runtime/GfxDevice/threaded/ClientDeviceRecords.h"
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

inline DeviceBlendState* RealOf(const DeviceBlendState* state)
{
    return state != nullptr ? static_cast<const ClientDeviceBlendState*>(state)->real : nullptr;
}

inline DeviceDepthState* RealOf(const DeviceDepthState* state)
{
    return state != nullptr ? static_cast<const ClientDeviceDepthState*>(state)->real : nullptr;
}

inline DeviceStencilState* RealOf(const DeviceStencilState* state)
{
    return state != nullptr ? static_cast<const ClientDeviceStencilState*>(state)->real : nullptr;
}

inline DeviceRasterState* RealOf(const DeviceRasterState* state)
{
    return state != nullptr ? static_cast<const ClientDeviceRasterState*>(state)->real : nullptr;
}

inline RenderSurfaceBase* RealOf(RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<ClientDeviceRenderSurface*>(surface)->real : nullptr;
}

// A surface record's real surface; the device's back buffer when the record is null or has none
// yet (and null without a device).
inline RenderSurfaceBase* RealSurfaceOrBackBuffer(GfxDevice* device, RenderSurfaceBase* surface, bool color)
{
    RenderSurfaceBase* real = RealOf(surface);
    if (real == nullptr && device != nullptr)
        real = color ? device->GetBackBufferColorSurface() : device->GetBackBufferDepthSurface();
    return real;
}
