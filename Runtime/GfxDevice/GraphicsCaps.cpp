#include "Runtime/GfxDevice/GraphicsCaps.h"
#include <cstring>

namespace
{
// The render-texture formats every device renders to: the default and the default HDR one.
constexpr int kAlwaysRenderableFormats[] = {7, 9};

GraphicsCaps gGraphicsCaps;
} // namespace

GraphicsCaps::GraphicsCaps()
{
    std::memset(supportsTextureFormat, 1, sizeof(supportsTextureFormat));
    std::memset(supportsRenderTextureFormat, 0, sizeof(supportsRenderTextureFormat));
    for (int format : kAlwaysRenderableFormats)
        supportsRenderTextureFormat[format] = 1;
    std::memset(deviceFormatTable, 0xFF, sizeof(deviceFormatTable));
    // One sample always works.
    std::memset(supportedColorSampleCounts, 1, sizeof(supportedColorSampleCounts));
    std::memset(supportedColorSampleCountsSRGB, 1, sizeof(supportedColorSampleCountsSRGB));
    std::memset(supportedDepthSampleCounts, 1, sizeof(supportedDepthSampleCounts));
}

GraphicsCaps& GetGraphicsCaps()
{
    return gGraphicsCaps;
}
