#include "Runtime/Camera/ShadowMapSize.h"
#include <algorithm>
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

namespace
{
const int kBigVideoMemoryMB = 480;
}

int NextShadowMapPowerOfTwo(int n)
{
    uint32_t v = uint32_t(n - 1);
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return int(v + 1);
}

int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, float rectWidth, float rectHeight,
                           int resolutionShift)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool big = caps.videoMemoryMB >= kBigVideoMemoryMB;
    int requested;
    int largest;
    int smallest;
    switch (lightType)
    {
    case 1:
        requested = int(float(int(std::max(viewWidth, viewHeight))) * 3.8f);
        largest = std::min(big ? 4096 : 2048, caps.maxRenderTextureSize);
        smallest = 32;
        break;
    case 0:
        requested = int(2.0f * std::max(viewWidth * rectWidth, viewHeight * rectHeight));
        largest = std::min(big ? 2048 : 1024, caps.maxRenderTextureSize);
        smallest = 16;
        break;
    case 2:
        requested = int(std::max(viewWidth * rectWidth, viewHeight * rectHeight));
        largest = std::min(big ? 1024 : 512, caps.maxCubeMapSize);
        smallest = 16;
        break;
    default:
        return 128;
    }
    const int shift = std::clamp(resolutionShift, 0, 3);
    int size = NextShadowMapPowerOfTwo(std::max(requested, 1)) >> shift;
    size = std::max(size, smallest);
    return std::min(size, largest);
}

bool FitShadowMapToMemoryBudget(int& width, int& height, int format, bool cube, int64_t usedBytes)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int64_t usedKB = usedBytes / 1024;
    const int64_t budgetKB = int64_t(double(int64_t(caps.videoMemoryMB) * 1024 - usedKB) * 0.3);
    const int64_t colorBytes = IsDepthRenderTextureFormat(RenderTextureFormat(format))
                                   ? 0
                                   : GetRenderTextureFormatBytes(RenderTextureFormat(format));
    const int64_t depthBytes = GetDepthBufferFormatBytes(kDepthFormat16);
    for (;;)
    {
        int64_t cost = (colorBytes + depthBytes) * width * height;
        if (cube)
            cost = colorBytes * width * height * 6 + depthBytes * width * height;
        if (cost / 1024 < budgetKB)
            break;
        const bool last = width < 10 || height <= 9;
        width /= 2;
        height /= 2;
        if (last)
            break;
    }
    return width >= 5 && height >= 5;
}
