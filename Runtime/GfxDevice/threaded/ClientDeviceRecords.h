#pragma once
// The records the threaded client hands to callers in place of device objects. The worker
// stores the real object into a record when it executes the record's creation command; until
// then only commands carry the record, and the worker resolves it.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"

struct ClientDeviceBlendState : DeviceBlendState
{
    DeviceBlendState* real = nullptr;
};
struct ClientDeviceDepthState : DeviceDepthState
{
    DeviceDepthState* real = nullptr;
};
struct ClientDeviceStencilState : DeviceStencilState
{
    DeviceStencilState* real = nullptr;
};
struct ClientDeviceRasterState : DeviceRasterState
{
    DeviceRasterState* real = nullptr;
};

enum ClientSurfaceContents : int32_t
{
    kSurfaceContentsNone = 0,
    kSurfaceContentsCleared = 1,
    kSurfaceContentsDrawn = 2,
    kSurfaceContentsDrawnThenUnbound = 3,
};

struct ClientDeviceRenderSurface : RenderSurfaceBase
{
    RenderSurfaceDesc desc;
    TextureDimension dimension = kTexDim2D;
    int32_t format = 0; // colour format or depth kind
    RenderSurfaceBase* real = nullptr;
    int32_t contents = kSurfaceContentsNone;
};

// The texture environments of a fixed-function combiner set are copied byte for byte.
enum
{
    kTextureEnvironmentSize = 52,
};

struct ClientDeviceTextureCombiners
{
    TextureCombinersHandle real;
    uint8_t* environments = nullptr; // count entries of kTextureEnvironmentSize bytes
    int32_t count = 0;
};

// Frees the record with its environments (not its real combiners).
void FreeClientTextureCombiners(ClientDeviceTextureCombiners* record);

struct ClientComputeProgram
{
    ComputeProgramHandle real;
};

struct ClientConstantBuffer
{
    ConstantBufferHandle real;
    uint32_t size = 0;
};
