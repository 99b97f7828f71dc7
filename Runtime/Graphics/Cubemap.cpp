#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Texture2DTransfer.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

template <class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

IMPLEMENT_SERIALIZED_CLASS(Cubemap)

Cubemap::Cubemap(MemoryLabel label) : Texture2D(label), m_SourceTextures(6) {}

Cubemap::~Cubemap() = default;

bool Cubemap::InitTexture(int width, int height, TextureFormat format, int flags, int, intptr_t nativeTexture)
{
    if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height))
    {
        ErrorStringObject("Texture has non-power of two size", this);
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", this);
        return false;
    }
    return Texture2D::InitTexture(width, width, format, flags, 6, nativeTexture);
}

void Cubemap::UploadTexture(bool forceFull)
{
    m_UploadKeptPixels = false;
    if (GetGLWidth() != GetGLHeight() || GetImageCount() != 6)
        ErrorString("GetGLWidth() != GetGLHeight() || GetImageCount() != 6");
    // A cube map whose CPU copy is gone has nothing to send.
    if (m_TexData == nullptr)
        return;
    UnshareTextureData();
    m_TexData->AddRef();
    SharedTextureData* data = m_TexData;
    const uint32_t flags = (forceFull || !m_TextureUploaded) ? 3u : 1u;
    GfxDevice* device = GetTextureDevice();
    if (device != nullptr && data->HasData() && data->GetImageCount() == 6)
    {
        device->UploadTextureCube(m_TexID, data->GetData(), int(data->GetDataSize()), int(data->GetImageSize()),
                                  data->GetWidth(), data->GetFormat(), GetMipMapCount(), flags,
                                  GetUploadColorSpace());
        device->ReleaseSharedTextureData(data);
    }
    else
        data->Release(kMemTexture);
    TextureObjectMapInsert(m_TexID, this);
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_TextureUploaded = true;
    if (device != nullptr)
        device->SetTextureName(m_TexID, GetName());
    if (!m_IsReadable)
        ReleasePixelDataKeepDeviceTextures();
    m_UploadKeptPixels = m_TexData != nullptr;
}

void Cubemap::RebuildMipMap()
{
    if (!HasMipMap() || m_TexData == nullptr)
        return;
    if (IsAnyCompressedTextureFormat(m_TexData->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", this);
        return;
    }
    if (m_TexData->GetImageCount() != 6)
    {
        ErrorStringObject("Cubemap must have 6 faces", this);
        return;
    }
    UnshareTextureData();
    for (int face = 0; face < 6; ++face)
        CreateMipMap(m_TexData->GetImageData(face), m_TexData->GetWidth(), m_TexData->GetWidth(), 1,
                     m_TexData->GetFormat());
}
