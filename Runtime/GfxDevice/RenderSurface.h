#pragma once
// The device's record of one colour or depth render target; each back end extends it.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct RenderSurfaceBase
{
    TextureID textureID = 0; // 0: a surface without a texture
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
    uint32_t flags = 0;
    // One-shot: the next target setup takes them over and resets them.
    int32_t loadAction = 0;
    int32_t storeAction = 0;
    bool colorSurface = true;
    bool backBuffer = false;
};

// Description of a surface to create.
struct RenderSurfaceDesc
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
};

enum
{
    kMaxSupportedRenderTargets = 8,
};

struct GfxRenderTargetSetup
{
    RenderSurfaceBase* color[kMaxSupportedRenderTargets] = {};
    RenderSurfaceBase* depth = nullptr;
    int32_t colorCount = 0;
    int32_t mipLevel = 0;
    int32_t cubemapFace = -1;
    uint32_t flags = 0;
};
