#include "Classes/Orvex/CMVideoSampling.h"
#include "Platform/Host/CaptureDevice.h"

namespace
{
VideoTextureCache gCache;

void ReleaseTexture(CMVideoSampling* sampling)
{
    if (sampling->cvTextureCacheTexture != 0 && gCache.releaseTexture != nullptr)
        gCache.releaseTexture(sampling->cvTextureCacheTexture);
    sampling->cvTextureCacheTexture = 0;
}
} // namespace

void SetVideoTextureCache(const VideoTextureCache& cache)
{
    gCache = cache;
}

void CMVideoSamplingInitialize(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling();
    sampling->cvTextureCache = true;
}

void CMVideoSamplingUninitialize(CMVideoSampling* sampling)
{
    sampling->cvImageBuffer.reset();
    ReleaseTexture(sampling);
    sampling->cvTextureCache = false;
}

uintptr_t CMVideoSamplingSampleBuffer(CMVideoSampling* sampling, const CaptureSampleBuffer& frame, uint32_t* width,
                                      uint32_t* height)
{
    sampling->cvImageBuffer = std::make_shared<const CaptureSampleBuffer>(frame);
    *width = frame.width;
    *height = frame.height;
    ReleaseTexture(sampling);
    if (sampling->cvTextureCache && gCache.createTexture != nullptr)
        sampling->cvTextureCacheTexture = gCache.createTexture(frame);
    return sampling->cvTextureCacheTexture;
}

uintptr_t CMVideoSamplingLastSampledTexture(const CMVideoSampling* sampling)
{
    return sampling->cvTextureCacheTexture;
}
