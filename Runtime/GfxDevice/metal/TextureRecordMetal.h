#pragma once
// What the Metal device keeps per texture ID: the texture and the sampling parameters last set for
// it. The last eight bytes are the texture's sampler key.
#include <memory>
#include "Runtime/GfxDevice/metal/MetalStateCaches.h"

class MTLTexture;

struct TextureRecordMetal
{
    std::shared_ptr<MTLTexture> texture;
    SamplerKeyMetal sampler = {0, 0, 0, 0, 0}; // flags bit 0: has mipmaps
};
