#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include <cstring>
#include <fstream>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"

const char* const kShippedTextureNames[3] = {"Checker", "Badge", "ColorCube"};

namespace
{
template <class T> T* ProduceTexture(const char* name)
{
    T* texture = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
    if (texture != nullptr)
        texture->SetName(name);
    return texture;
}

// An 8 x 8 checkerboard of 2 x 2 squares, white and mid grey.
std::vector<uint8_t> DrawChecker()
{
    std::vector<uint8_t> pixels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const uint8_t value = ((x / 2 + y / 2) & 1) != 0 ? 128 : 255;
            uint8_t* pixel = &pixels[size_t(y * 16 + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    return pixels;
}

// A 12 x 12 round badge, opaque orange inside and clear outside, as PNG bytes: the
// shipped data takes its pictures from PNG files of our own.
dynamic_array<uint8_t> DrawBadgePNG()
{
    Image image(12, 12, kTexFormatRGBA32);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const float dx = x - 5.5f, dy = y - 5.5f;
            const bool inside = dx * dx + dy * dy <= 30.0f;
            uint8_t* pixel = image.GetRowPtr(y) + x * 4;
            pixel[0] = inside ? 255 : 0;
            pixel[1] = inside ? 140 : 0;
            pixel[2] = 0;
            pixel[3] = inside ? 255 : 0;
        }
    dynamic_array<uint8_t> png;
    EncodeToPNG(image, png);
    return png;
}

// A 4 x 4 x 4 cube of colours: red along x, green along y, blue along z.
std::vector<uint8_t> DrawColorCube()
{
    std::vector<uint8_t> texels(4 * 4 * 4 * 4);
    for (int z = 0; z < 4; ++z)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                uint8_t* texel = &texels[size_t((z * 4 + y) * 4 + x) * 4];
                texel[0] = 255; // ARGB32: alpha first
                texel[1] = uint8_t(x * 85);
                texel[2] = uint8_t(y * 85);
                texel[3] = uint8_t(z * 85);
            }
    return texels;
}
} // namespace

Texture2D* CreateTexture2DAsset(const char* name, int width, int height, TextureFormat format, const void* pixels,
                                bool mipMaps)
{
    Texture2D* texture = ProduceTexture<Texture2D>(name);
    if (texture == nullptr)
        return nullptr;
    if (!texture->InitTexture(width, height, format, mipMaps ? kTexInitMipMaps : 0, 1))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    const SharedTextureData* data = texture->GetPixelData();
    const uint32_t level0 = CalculateImageSize(width, height, format);
    if (data != nullptr && data->HasData() && pixels != nullptr)
        std::memcpy(const_cast<uint8_t*>(data->GetData()), pixels, level0);
    texture->RebuildMipMap();
    return texture;
}

Texture2D* CreateTexture2DFromImageFile(const char* name, const void* bytes, size_t size, bool mipMaps)
{
    const uint8_t* first = static_cast<const uint8_t*>(bytes);
    if (first == nullptr || size == 0 || (first[0] != 0x89 && first[0] != 0xFF))
        return nullptr;
    Texture2D* texture = ProduceTexture<Texture2D>(name);
    if (texture == nullptr)
        return nullptr;
    // The picture's own size replaces this one; the mip flag is kept.
    texture->InitTexture(1, 1, kTexFormatARGB32, mipMaps ? kTexInitMipMaps : 0, 1);
    if (!LoadImageIntoTexture(*texture, bytes, size, false, false) || !texture->HasPixelData())
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    return texture;
}

Texture3D* CreateTexture3DAsset(const char* name, int width, int height, int depth, TextureFormat format,
                                const void* pixels, bool mipMaps)
{
    Texture3D* texture = ProduceTexture<Texture3D>(name);
    if (texture == nullptr)
        return nullptr;
    if (!texture->InitTexture(width, height, depth, format, mipMaps))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    if (pixels != nullptr)
        std::memcpy(texture->GetImageData(), pixels,
                    size_t(width) * height * depth * size_t(GetBytesFromTextureFormat(format)));
    texture->RebuildMipMap();
    return texture;
}

bool WriteTextureAssets(const std::string& path, std::string& error)
{
    // Callers that registered only the libraries below the textures still get them.
    if (Object::ClassIDToRTTI(ClassID(Texture3D)) == nullptr)
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
    }
    const std::vector<uint8_t> checker = DrawChecker();
    const dynamic_array<uint8_t> badge = DrawBadgePNG();
    const std::vector<uint8_t> cube = DrawColorCube();
    Object* textures[3] = {
        CreateTexture2DAsset(kShippedTextureNames[0], 16, 16, kTexFormatRGBA32, checker.data(), true),
        CreateTexture2DFromImageFile(kShippedTextureNames[1], badge.data(), badge.size(), false),
        CreateTexture3DAsset(kShippedTextureNames[2], 4, 4, 4, kTexFormatARGB32, cube.data(), false)};
    SerializedFileWriter writer;
    bool written = true;
    for (int i = 0; i < 3 && written; ++i)
        written = textures[i] != nullptr && writer.AddObject(i + 1, *textures[i]);
    written = written && AddShippedSprites(writer, *static_cast<Texture2D*>(textures[1]), 2, 4);
    for (Object* texture : textures)
        if (texture != nullptr)
            DestroySingleObject(texture);
    if (!written)
    {
        error = "cannot write the texture assets";
        return false;
    }
    const std::vector<uint8_t> bytes = writer.Write();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out)
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
