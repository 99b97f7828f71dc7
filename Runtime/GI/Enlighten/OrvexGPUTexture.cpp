#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Platform/GIKit/GeoMemory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SharedTextureData.h"

OrvexGPUCubeMapTextureUpdater::OrvexGPUCubeMapTextureUpdater(InstanceID cubeMap, int32_t kitFormat)
    : m_CubeMap(cubeMap), m_KitFormat(kitFormat)
{
    Texture2D* texture = nullptr;
    for (int face = 0; face < 6; ++face)
    {
        texture = ResolveGITexture(m_CubeMap);
        if (texture == nullptr)
            break;
        texture->UnshareTextureData();
        const SharedTextureData* data = texture->GetPixelData();
        m_Faces[face] = data ? const_cast<uint8_t*>(data->GetImageData(face)) : nullptr;
    }
    if (texture != nullptr)
    {
        const TextureFormat format = texture->HasPixelData() ? texture->GetTextureFormat() : kTexFormatARGB32;
        m_RowPitch = GetRowBytesFromWidthAndFormat(texture->GetDataWidth(), format);
        m_MipCount = texture->GetMipMapCount();
    }
}

OrvexGPUCubeMapTextureUpdater::~OrvexGPUCubeMapTextureUpdater()
{
    if (Texture2D* texture = ResolveGITexture(m_CubeMap))
        DestroySingleObject(texture);
}

void OrvexGPUCubeMapTextureUpdater::Release()
{
    Geo::GeoDelete(this);
}

void* OrvexGPUCubeMapTextureUpdater::GetFaceData(int32_t face)
{
    return face >= 0 && face < 6 ? m_Faces[face] : nullptr;
}

void OrvexGPUCubeMapTextureUpdater::Commit()
{
    if (Texture2D* texture = ResolveGITexture(m_CubeMap))
        texture->Apply(false, false);
}

OrvexGPUTexture::~OrvexGPUTexture()
{
    if (m_Updater)
        m_Updater->Release();
}

void OrvexGPUTexture::Release()
{
    Geo::GeoDelete(this);
}

Enlighten::IGpuTexture* OrvexGPUTextureAllocator::CreateCubeMap(int32_t faceWidth, int32_t format)
{
    Cubemap* cube = CreateGICubemap(faceWidth, kTexFormatRGBA32, 2, 1);
    if (cube == nullptr)
    {
        ErrorString("Error allocating texture for dynamic cubemap.");
        return nullptr;
    }
    OrvexGPUCubeMapTextureUpdater* updater = Geo::GeoNew<OrvexGPUCubeMapTextureUpdater>(cube->GetInstanceID(), format);
    OrvexGPUTexture* handle = updater ? Geo::GeoNew<OrvexGPUTexture>(updater) : nullptr;
    if (handle == nullptr)
    {
        if (updater)
            updater->Release();
        else
            DestroySingleObject(cube);
        return nullptr;
    }
    return handle;
}
