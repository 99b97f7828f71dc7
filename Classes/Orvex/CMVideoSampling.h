#pragma once
// Turns decoded video frames (32-bit BGRA) into native textures of the selected rendering
// API through the shell's texture cache, keeping only the last frame's resources. The
// cache is the shell's: until it installs one, frames give no texture (0).
#include <cstdint>
#include <memory>

struct CaptureSampleBuffer;

struct VideoTextureCache
{
    // A native texture holding the frame, 0 when it cannot be made.
    uintptr_t (*createTexture)(const CaptureSampleBuffer& frame) = nullptr;
    void (*releaseTexture)(uintptr_t texture) = nullptr;
};
void SetVideoTextureCache(const VideoTextureCache& cache);

struct CMVideoSampling
{
    bool cvTextureCache = false;
    uintptr_t cvTextureCacheTexture = 0;
    // The last frame, held until the next one.
    std::shared_ptr<const CaptureSampleBuffer> cvImageBuffer;
};

void CMVideoSamplingInitialize(CMVideoSampling* sampling);
// Releases the frame, the texture and the cache, in that order.
void CMVideoSamplingUninitialize(CMVideoSampling* sampling);
// The frame's texture (0 when none could be made); the frame's size in the outputs.
uintptr_t CMVideoSamplingSampleBuffer(CMVideoSampling* sampling, const CaptureSampleBuffer& frame, uint32_t* width,
                                      uint32_t* height);
uintptr_t CMVideoSamplingLastSampledTexture(const CMVideoSampling* sampling);
