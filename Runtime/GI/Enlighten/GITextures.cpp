#include "Runtime/GI/Enlighten/GITextures.h"
#include <cstring>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
const int kGIHideFlags = 61;

void ZeroPixels(Texture2D& texture)
{
    texture.UnshareTextureData();
    const SharedTextureData* data = texture.GetPixelData();
    if (data != nullptr)
        std::memset(const_cast<uint8_t*>(data->GetImageData(0)), 0, size_t(data->GetImageSize()) * size_t(texture.GetImageCount()));
}
} // namespace

Texture2D* CreateGITexture(int width, int height, TextureFormat format, int usageMode, const char* name)
{
    Texture2D* texture = CreateTexture2DObject(AfterLoadMode::Default, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kGIHideFlags);
    if (!texture->InitTexture(width, height, format, 0, 1))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetName(name);
    texture->SetUsageMode(usageMode);
    ZeroPixels(*texture);
    texture->UpdateImageData();
    return texture;
}

Cubemap* CreateGICubemap(int size, TextureFormat format, int usageMode, int textureFlags)
{
    Object* object = Object::Produce(ClassID(Cubemap), 0, kMemTexture, ObjectCreationMode::Default);
    if (object == nullptr)
        return nullptr;
    Cubemap* cube = static_cast<Cubemap*>(object);
    cube->Reset();
    cube->AfterLoad(AfterLoadMode::Default);
    cube->SetHideFlags(kGIHideFlags);
    if (!cube->InitTexture(size, size, format, (textureFlags & 1) ? kTexInitMipMaps : 0, 6))
    {
        DestroySingleObject(cube);
        return nullptr;
    }
    cube->SetFilterMode(2);
    cube->SetName("Orvex GI cubemap");
    cube->SetUsageMode(usageMode);
    ZeroPixels(*cube);
    cube->UpdateImageData();
    return cube;
}

Texture2D* ResolveGITexture(InstanceID id)
{
    if (id == 0)
        return nullptr;
    Object* object = Object::IDToPointer(id);
    return object != nullptr && object->IsDerivedFrom(ClassID(Texture2D)) ? static_cast<Texture2D*>(object) : nullptr;
}
