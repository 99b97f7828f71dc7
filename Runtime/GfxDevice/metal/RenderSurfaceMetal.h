#pragma once
// The Metal device's render surface: the base record with its textures.
#include <memory>
#include "Runtime/GfxDevice/RenderSurface.h"

class MTLTexture;

enum RenderSurfaceMetalFlags : uint32_t
{
    kSurfaceMetalMipmaps = 1 << 1,
    kSurfaceMetalSRGB = 1 << 2,
    kSurfaceMetalDummy = 1 << 6, // no storage
    kSurfaceMetalGenerateMips = 1 << 7,
};

// Load flag 2: the contents are not needed. Store flag 1: the contents need not be kept.
enum
{
    kSurfaceLoadKeep = 0,
    kSurfaceLoadDontCare = 2,
    kSurfaceStoreDontCare = 1,
};

struct RenderSurfaceMetal : RenderSurfaceBase
{
    uint32_t creationFlags = 0;
    std::shared_ptr<MTLTexture> texture;
    // The resolve texture of a multisampled colour surface, or the stencil texture of a depth
    // surface with stencil.
    std::shared_ptr<MTLTexture> secondTexture;
};
