#pragma once
// The stored form of a 2D texture (also the cube map's first part). Every pass first makes
// the pixels private; the reading passes rebuild the pixel block for the stored sizes and
// refuse a block whose format or byte count does not fit them.
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    UnshareTextureData();
    int32_t width = 0, height = 0, completeImageSize = 0, format = 0, imageCount = 0;
    bool mipMap = false;
    if (!transfer.IsReading() && m_TexData != nullptr && m_TexData->HasData())
    {
        width = m_TexData->GetWidth();
        height = m_TexData->GetHeight();
        completeImageSize = int32_t(m_TexData->GetImageSize());
        format = m_TexData->GetFormat();
        mipMap = m_TexData->HasMipMap();
        imageCount = m_TexData->GetImageCount();
    }
    transfer.Transfer(width, "m_Width", 16);
    transfer.Transfer(height, "m_Height", 16);
    transfer.Transfer(completeImageSize, "m_CompleteImageSize", 16);
    transfer.Transfer(format, "m_TextureFormat", 1);
    transfer.Transfer(mipMap, "m_MipMap", 16);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", 16);
    transfer.Align();
    transfer.Transfer(imageCount, "m_ImageCount", 16);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", 1);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_UsageMode, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    unsigned byteCount = unsigned(imageCount) * unsigned(completeImageSize);
    transfer.TransferTypeless(&byteCount, "image data", 1);
    if (transfer.IsReading())
    {
        const bool accepted = RebuildPixelDataForRead(width, height, uint32_t(completeImageSize),
                                                      TextureFormat(format), mipMap, imageCount, byteCount);
        transfer.TransferTypelessData(byteCount, accepted ? m_TexData->GetData() : nullptr);
        if (accepted && transfer.ConvertEndianess())
            SwapPixelBytesForFormat();
    }
    else
        transfer.TransferTypelessData(byteCount, m_TexData != nullptr ? m_TexData->GetData() : nullptr);
}
