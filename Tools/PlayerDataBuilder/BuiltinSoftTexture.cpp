#include "Tools/PlayerDataBuilder/BuiltinSoftTexture.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Graphics/Texture2D.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

namespace
{
constexpr uint32_t kFileReferenceFlags = 0x1;
} // namespace

uint8_t SoftDiscAlpha(int x, int y)
{
    const float half = kSoftTextureSide * 0.5f;
    const float dx = (float(x) + 0.5f - half) / half;
    const float dy = (float(y) + 0.5f - half) / half;
    const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
    // Smoothstep from the rim to the centre.
    const float t = 1.0f - r;
    const float a = t * t * (3.0f - 2.0f * t);
    return uint8_t(a * 255.0f + 0.5f);
}

bool AddBuiltinSoftTexture(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error)
{
    std::vector<uint8_t> pixels(size_t(kSoftTextureSide) * kSoftTextureSide * 4);
    for (int y = 0; y < kSoftTextureSide; ++y)
    {
        for (int x = 0; x < kSoftTextureSide; ++x)
        {
            uint8_t* p = &pixels[(size_t(y) * kSoftTextureSide + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = SoftDiscAlpha(x, y);
        }
    }
    Texture2D* texture = CreateTexture2DAsset("Soft.psd", kSoftTextureSide, kSoftTextureSide, kTexFormatRGBA32,
                                              pixels.data(), false);
    if (texture == nullptr)
    {
        error = "the texture Soft.psd cannot be made";
        return false;
    }
    made.push_back(texture);
    if (!writer.AddObject(kSoftTextureLocalIdentifier, *texture, kFileReferenceFlags))
    {
        error = "could not write the texture Soft.psd";
        return false;
    }
    return true;
}
