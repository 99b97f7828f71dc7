// The stored form of a procedural texture. A "Format" above 3 becomes 0 after every pass.
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralTexture.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"

template <class TransferFunction> void TextureParameters::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(width, "width");
    transfer.Transfer(height, "height");
    transfer.Transfer(mipLevels, "mipLevels");
    transfer.Transfer(textureFormat, "textureFormat");
}

template <class TransferFunction> void ProceduralTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PPtr<ProceduralMaterial> material(m_SubstanceMaterial);
    transfer.Transfer(material, "m_SubstanceMaterial");
    m_SubstanceMaterial = material.GetInstanceID();
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
    {
        if (m_Format > 3)
            m_Format = 0;
    }
    else
    {
        transfer.Transfer(m_SubstanceTextureUID, "m_SubstanceTextureUID");
        transfer.Transfer(m_Type, "Type");
        transfer.Transfer(m_AlphaSource, "AlphaSource");
        transfer.Transfer(m_AlphaSourceUID, "m_AlphaSourceUID");
        transfer.Transfer(m_AlphaSourceIsGrayscale, "AlphaSourceIsGrayscale");
        transfer.Align();
        transfer.Transfer(m_AlphaSourceIsInverted, "m_AlphaSourceIsInverted");
        transfer.Align();
        transfer.Transfer(m_Mipmaps, "m_Mipmaps");
        transfer.Transfer(m_Format, "Format");
        transfer.Transfer(m_TextureSettings, "m_TextureSettings");
        transfer.Transfer(m_BakedData, "m_BakedData");
        transfer.Align();
        transfer.Transfer(m_BakedParameters, "m_BakedParameters");
        transfer.Transfer(m_UsageMode, "m_LightmapFormat");
        transfer.Transfer(m_ColorSpace, "m_ColorSpace");
        if (m_Format > 3)
            m_Format = 0;
        if (transfer.IsReading())
            DropBakedDataThatDoesNotFit();
    }
}

// Baked pixels go to the device as their parameters describe them: bytes that do not hold
// that chain would be read past their end.
void ProceduralTexture::DropBakedDataThatDoesNotFit()
{
    if (m_BakedData.empty() && m_BakedParameters.width == 0)
        return;
    const TextureParameters& p = m_BakedParameters;
    const TextureFormat format = TextureFormat(p.textureFormat);
    const bool fits = p.width > 0 && p.height > 0 && p.width <= 16384 && p.height <= 16384 &&
                      IsValidTextureFormat(format) && p.mipLevels >= 1 &&
                      p.mipLevels <= CalculateMipMapCount(p.width, p.height, 1) &&
                      m_BakedData.size() >= CalculateImageMipMapSize(p.width, p.height, format, p.mipLevels);
    if (fits)
        return;
    char text[512];
    std::snprintf(text, sizeof(text), "Procedural texture %s: its baked pixels do not fit their stored size and format; they are dropped.",
                  GetName());
    ErrorStringObject(text, this);
    m_BakedData.clear();
    m_BakedParameters = TextureParameters();
}

template void ProceduralTexture::Transfer(StreamWriteTransfer&);
template void ProceduralTexture::Transfer(StreamReadTransfer&);
template void ProceduralTexture::Transfer(PPtrRemapTransfer&);
template void ProceduralTexture::Transfer(TypeTreeBuildTransfer&);
template void ProceduralTexture::Transfer(SwappedStreamReadTransfer&);
template void ProceduralTexture::Transfer(TolerantReadTransfer&);
