#include "Runtime/Graphics/Texture3D.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

namespace
{
constexpr int kMaxVolumeSide = 1024;

bool IsPowerOfTwoOrZero(int value)
{
    return (value & (value - 1)) == 0;
}

uint64_t Volume3DSize(int mipCount, int width, int height, int depth, TextureFormat format)
{
    const uint64_t texel = uint64_t(GetBytesFromTextureFormat(format));
    uint64_t total = 0;
    for (int level = 0; level < mipCount && level < 32; ++level)
        total += uint64_t(std::max(width >> level, 1)) * uint64_t(std::max(height >> level, 1)) *
                 uint64_t(std::max(depth >> level, 1)) * texel;
    return total;
}
} // namespace

template <class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    int32_t format = m_Format;
    transfer.Transfer(m_Width, "m_Width", 16);
    transfer.Transfer(m_Height, "m_Height", 16);
    transfer.Transfer(m_Depth, "m_Depth", 16);
    transfer.Transfer(format, "m_Format");
    m_Format = TextureFormat(format);
    transfer.Transfer(m_MipMap, "m_MipMap", 16);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", 16);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    unsigned byteCount = m_Data != nullptr ? m_DataSize : 0;
    transfer.TransferTypeless(&byteCount, "image data", 1);
    if (transfer.IsReading())
    {
        const bool accepted = PrepareReadBuffer(byteCount);
        transfer.TransferTypelessData(byteCount, accepted ? m_Data : nullptr);
    }
    else
        transfer.TransferTypelessData(byteCount, m_Data);
}

IMPLEMENT_SERIALIZED_CLASS(Texture3D)

uint32_t CalculateTexture3DSize(int mipCount, int width, int height, int depth, TextureFormat format)
{
    return uint32_t(Volume3DSize(mipCount, width, height, depth, format));
}

Texture3D::Texture3D(MemoryLabel label) : Texture(label) {}

Texture3D::~Texture3D()
{
    ReleaseBuffer();
    DeleteDeviceTexture();
}

void Texture3D::ReleaseBuffer()
{
    if (m_Data != nullptr)
        ORVEX_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
}

void Texture3D::CleanupBeforeDelete()
{
    DeleteDeviceTexture();
    Super::CleanupBeforeDelete();
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings.Reset();
}

int Texture3D::GetMipMapCount() const
{
    return m_MipMap ? CalculateMipMapCount(m_Width, m_Height, m_Depth) : 1;
}

bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool hasMipMap)
{
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height) || !IsPowerOfTwoOrZero(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", this);
        return false;
    }
    if (format > kTexFormatR16 || !IsValidTextureFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", this);
        return false;
    }
    if (width < 0 || width > kMaxVolumeSide || height < 0 || height > kMaxVolumeSide || depth < 0 ||
        depth > kMaxVolumeSide)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", this);
        return false;
    }
    const int mipCount = hasMipMap ? CalculateMipMapCount(width, height, depth) : 1;
    const uint64_t size = Volume3DSize(mipCount, width, height, depth, format);
    const size_t bytes = size_t(size) + size_t(GetBytesFromTextureFormat(format));
    uint8_t* buffer = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(kMemTexture, bytes, 32));
    if (buffer == nullptr)
        return false;
    std::memset(buffer, 0xCD, bytes);
    ReleaseBuffer();
    DeleteDeviceTexture();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipMap = hasMipMap;
    m_Data = buffer;
    m_DataSize = uint32_t(size);
    SetTexelSize(1.0f / float(std::max(width, 1)), 1.0f / float(std::max(height, 1)));
    return true;
}

bool Texture3D::PrepareReadBuffer(unsigned storedBytes)
{
    const uint32_t storedDataSize = m_DataSize;
    ReleaseBuffer();
    DeleteDeviceTexture();
    // The stored byte count is only trusted when it is what the stored shape needs.
    const bool shapeValid = IsValidTextureFormat(m_Format) && m_Format <= kTexFormatR16 && m_Width > 0 &&
                            m_Width <= kMaxVolumeSide && m_Height > 0 && m_Height <= kMaxVolumeSide && m_Depth > 0 &&
                            m_Depth <= kMaxVolumeSide;
    const uint64_t expected = shapeValid ? Volume3DSize(GetMipMapCount(), m_Width, m_Height, m_Depth, m_Format) : 0;
    if (!shapeValid || expected != storedBytes || storedDataSize != storedBytes)
    {
        if (m_Width == 0 && m_Height == 0 && m_Depth == 0 && storedBytes == 0)
            return false;
        char message[320];
        std::snprintf(message, sizeof(message),
                      "Texture3D '%s' stores %u bytes of image data, which do not match %d x %d x %d, format %d, %s; "
                      "it keeps no pixels",
                      GetName(), storedBytes, m_Width, m_Height, m_Depth, int(m_Format),
                      m_MipMap ? "with mip maps" : "no mip maps");
        ErrorStringObject(message, this);
        return false;
    }
    const size_t bytes = size_t(storedBytes) + size_t(GetBytesFromTextureFormat(m_Format));
    m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_NULL(kMemTexture, bytes, 32));
    if (m_Data == nullptr)
    {
        m_DataSize = 0;
        return false;
    }
    m_DataSize = storedBytes;
    SetTexelSize(1.0f / float(m_Width), 1.0f / float(m_Height));
    return true;
}

void Texture3D::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RebuildMipMap();
    Upload(false);
}

void Texture3D::RebuildMipMap()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsAnyCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", this);
        return;
    }
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, m_Format);
}

bool Texture3D::Upload(bool forceFull)
{
    GfxDevice* device = GetTextureDevice();
    if (device == nullptr || !GetGraphicsCaps().has3DTextures || m_Data == nullptr)
        return false;
    device->UploadTexture3D(m_TexID, m_Data, int(m_DataSize), m_Width, m_Height, m_Depth, m_Format, GetMipMapCount(),
                            (forceFull || !m_TextureUploaded) ? 2u : 0u);
    TextureObjectMapInsert(m_TexID, this);
    ApplySettings();
    device->SetTextureName(m_TexID, GetName());
    m_TextureUploaded = true;
    return true;
}

void Texture3D::DeleteDeviceTexture()
{
    if (!m_TextureUploaded)
        return;
    if (GfxDevice* device = GetTextureDevice())
        device->DeleteTexture(m_TexID);
    m_TextureUploaded = false;
}

void Texture3D::UnloadFromGfxDevice(bool)
{
    DeleteDeviceTexture();
}

void Texture3D::UploadToGfxDevice()
{
    Upload(true);
}

void Texture3D::AfterLoad(AfterLoadMode mode)
{
    Super::AfterLoad(mode);
    if ((int(mode) & ~4) == 0 && m_Data == nullptr)
        return;
    Upload(false);
}

bool Texture3D::ExtractImage(ImageReference& destination, int)
{
    if (m_Data == nullptr)
        return false;
    ImageReference slice(m_Width, m_Height, GetRowBytesFromWidthAndFormat(m_Width, m_Format), m_Format, m_Data);
    destination.BlitImage(slice, kBlitBilinearScale);
    return true;
}
