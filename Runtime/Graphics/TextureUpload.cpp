#include "Runtime/Graphics/TextureUpload.h"
#include <algorithm>
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureDevice.h"

namespace
{
const uint8_t kSubstitutePixel[4] = {0xFF, 0x80, 0x80, 0xFF};

void SkipLevel(const uint8_t*& data, uint32_t& remaining, int& width, int& height, TextureFormat format)
{
    const uint32_t bytes = std::min(CalculateImageSize(width, height, format), remaining);
    data += bytes;
    remaining -= bytes;
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
}
} // namespace

void UploadTexture2DData(TextureID texture, const uint8_t* data, uint32_t imageSize, int width, int height,
                         int mipCount, TextureFormat format, uint32_t uploadFlags, int usageMode, int colorSpace,
                         int mipLevelLimit)
{
    // The device takes the usage through the format and flags it is given; only the back
    // ends that decode encoded colours look at it.
    (void)usageMode;
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr)
        return;
    int skip = std::min(mipLevelLimit, mipCount - 1);
    while (skip >= 1 && !((width >> skip) >= 8 && (height >> skip) >= 8))
        --skip;
    uint32_t remaining = imageSize;
    int skipped = 0;
    for (; skipped < skip; ++skipped)
        SkipLevel(data, remaining, width, height, format);
    // An unfilled capability record (no device has reported a limit) limits nothing.
    const int maxSize = GetGraphicsCaps().maxTextureSize;
    if (maxSize > 0)
    {
        while (skipped < mipCount - 1 && (width > maxSize || height > maxSize))
        {
            SkipLevel(data, remaining, width, height, format);
            ++skipped;
        }
        if (width > maxSize || height > maxSize)
        {
            device->UploadTexture2D(texture, kTexDim2D, kSubstitutePixel, 4, 1, 1, kTexFormatARGB32, 1, uploadFlags,
                                    colorSpace);
            return;
        }
    }
    device->UploadTexture2D(texture, kTexDim2D, data, int(remaining), width, height, format, mipCount - skipped,
                            uploadFlags, colorSpace);
}
