// Stored 2D textures, cube maps and volume textures through the read passes. The first byte
// picks the class (bits 0-1: 2D texture, cube map, volume texture) and the pass (bits 2-3:
// native, byte-swapped, layout-tolerant over the class's own tree, layout-tolerant swapped);
// the rest is the object's stored data.
// Invariants: a texture that keeps pixels holds exactly the bytes its stored sizes, format,
// mip chain and image count need; reads never leave the data; pixel reads and uploads stay
// inside the pixel block.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Reads every byte it is given, so an upload past the block shows.
class TouchingDevice : public GfxDeviceNull
{
public:
    void UploadTexture2D(TextureID, TextureDimension, const uint8_t* data, int dataSize, int, int, TextureFormat, int,
                         uint32_t, int) override
    {
        Touch(data, dataSize);
    }
    void UploadTextureCube(TextureID, const uint8_t* data, int dataSize, int, int, TextureFormat, int, uint32_t,
                           int) override
    {
        Touch(data, dataSize);
    }
    void UploadTexture3D(TextureID, const uint8_t* data, int dataSize, int, int, int, TextureFormat, int,
                         uint32_t) override
    {
        Touch(data, dataSize);
    }
    uint32_t sum = 0;

private:
    void Touch(const uint8_t* data, int size)
    {
        for (int i = 0; i < size; ++i)
            sum += data[i];
    }
};

const int kClassIDs[3] = {ClassID(Texture2D), ClassID(Cubemap), ClassID(Texture3D)};

struct Setup
{
    TouchingDevice device;
    TypeTree trees[3];
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        Texture::InitializeClass();
        SetActiveGraphicsDevice(&device);
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.npotSupport = 1;
        caps.maxTextureSize = 4096;
        caps.has3DTextures = true;
        for (int i = 0; i < 3; ++i)
        {
            Object* object = Object::Produce(kClassIDs[i], 0, kMemBaseObject, ObjectCreationMode::Default);
            TypeTreeBuildTransfer builder(trees[i], 0);
            object->VirtualRedirectTransfer(builder);
            DestroySingleObject(object);
        }
    }
};

void CheckTexture2D(Texture2D& texture)
{
    const SharedTextureData* data = texture.GetPixelData();
    if (data == nullptr)
        return;
    const TextureFormat format = data->GetFormat();
    Check(IsValidTextureFormat(format), "kept pixels have a known format");
    const uint32_t imageSize = data->HasMipMap()
                                   ? CalculateImageSizeWithMipMaps(data->GetWidth(), data->GetHeight(), format)
                                   : CalculateImageSize(data->GetWidth(), data->GetHeight(), format);
    Check(imageSize == data->GetImageSize(), "image size fits the stored shape");
    Check(data->GetImageCount() >= 1 && data->GetImageCount() <= 6, "image count");
    texture.GetPixel(0, -3, 5);
    if (uint64_t(data->GetWidth()) * data->GetHeight() <= 1u << 20)
    {
        std::vector<ColorRGBA32> pixels(size_t(std::max(data->GetWidth(), 16)) * std::max(data->GetHeight(), 16));
        texture.GetPixels32(0, pixels.data(), int(pixels.size()));
        texture.UploadTexture(false);
    }
}

void CheckTexture3D(Texture3D& texture)
{
    if (texture.GetImageData() == nullptr)
        return;
    Check(texture.GetDataSize() == CalculateTexture3DSize(texture.GetMipMapCount(), texture.GetDataWidth(),
                                                          texture.GetDataHeight(), texture.GetDepth(),
                                                          texture.GetTextureFormat()),
          "volume bytes fit the stored shape");
    texture.Upload(false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    const int kind = (data[0] & 3) % 3;
    const int pass = (data[0] >> 2) & 3;
    const uint8_t* stored = data + 1;
    const size_t length = size - 1;
    Object* object = Object::Produce(kClassIDs[kind], 0, kMemBaseObject, ObjectCreationMode::Default);
    ReadStoredObjectPass(*object, pass, stored, length, setup->trees[kind]);
    if (kind == 2)
        CheckTexture3D(*static_cast<Texture3D*>(object));
    else
        CheckTexture2D(*static_cast<Texture2D*>(object));
    DestroySingleObject(object);
    return 0;
}
