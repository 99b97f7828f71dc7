#include "Runtime/Graphics/ProceduralTexture.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/ProceduralTextureKit/ProceduralTextureKit.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureObjectMap.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/Graphics/TextureUpload.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnv.h"

// The class has its row but no library records it: nothing creates it from stored data.
void ProceduralTexture::RegisterClassInfo()
{
    RegisterClassFromTable<ProceduralTexture>();
}

int ProceduralTexture::GetClassIDVirtual() const
{
    return kClassID;
}

TextureFormat GetProceduralTextureFormat(int32_t format)
{
    switch (format)
    {
    case 0: return kTexFormatPVRTC_RGBA4;
    case 2: return kTexFormatPVRTC_RGB4;
    default: return kTexFormatRGBA32;
    }
}

ProceduralTexture::ProceduralTexture(MemoryLabel label)
    : Texture(label), m_SubstanceMaterial(0), m_Material(nullptr), m_SubstanceTextureUID(0), m_PreviousLinkedUID(0),
      m_Type(0), m_AlphaSource(0), m_AlphaSourceUID(0), m_AlphaSourceIsGrayscale(true), m_AlphaSourceIsInverted(false),
      m_Mipmaps(0), m_UploadFlags(0), m_UploadState(kProceduralNothingUploaded), m_Format(0),
      m_TextureFormat(kTexFormatPVRTC_RGBA4), m_BakedData(kMemTexture), m_SourceTextureID(0)
{
}

ProceduralTexture::~ProceduralTexture() = default;

ProceduralTexture* CreateProceduralTexture(AfterLoadMode mode, MemoryLabel label)
{
    ProceduralTexture* texture =
        static_cast<ProceduralTexture*>(ConstructObject<ProceduralTexture>(label, ObjectCreationMode::Default));
    if (!texture)
        return nullptr;
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(texture);
    UnlockObjectCreation();
    texture->Reset();
    texture->AfterLoad(mode);
    return texture;
}

int ProceduralTexture::GetUploadColorSpace() const
{
    return GetActiveTextureColorSpace();
}

void ProceduralTexture::AfterLoad(AfterLoadMode mode)
{
    if ((int32_t(mode) & 2) == 0 && m_SubstanceMaterial != 0)
        PPtrToObject(m_SubstanceMaterial);
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        if (m_UploadState == kProceduralNothingUploaded || m_UploadState == kProceduralPlaceholderUploaded)
            UploadBakedData();
    }
    else if (m_UploadState == kProceduralNothingUploaded)
        UploadPlaceholder();
    ComputeTextureFormat();
}

void ProceduralTexture::ComputeTextureFormat()
{
    m_TextureFormat = GetProceduralTextureFormat(m_Format);
    if (m_UsageMode == 3)
        m_UsageMode = 4;
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromGfxDevice();
    const int colorSpace = GetUploadColorSpace();
    UploadTexture2DData(m_TexID, m_BakedData.data(), uint32_t(m_BakedData.size()), m_BakedParameters.width,
                        m_BakedParameters.height, m_BakedParameters.mipLevels,
                        TextureFormat(m_BakedParameters.textureFormat), kProceduralTextureUploaded, m_UsageMode,
                        colorSpace, GetGlobalMipLevelLimit());
    TextureObjectMapInsert(m_TexID, this);
    m_UploadFlags |= kProceduralTextureUploaded;
    m_UploadState = kProceduralBakedUploaded;
    m_TextureSettings.Apply(m_TexID, 2, m_BakedParameters.mipLevels != 1, colorSpace);
    m_UploadParameters = m_BakedParameters;
    m_BakedData.clear();
}

void ProceduralTexture::UploadPlaceholder()
{
    UnloadFromGfxDevice();
    static const uint8_t kPlaceholder[4] = {0xFF, 0x00, 0x00, 0xFF};
    if (GfxDevice* device = GetTextureDevice())
        device->UploadTexture2D(m_TexID, kTexDim2D, kPlaceholder, 4, 1, 1, kTexFormatARGB32, 1, 1, 0);
    TextureObjectMapInsert(m_TexID, this);
    m_UploadFlags |= kProceduralTextureUploaded;
    m_UploadState = kProceduralPlaceholderUploaded;
    m_TextureSettings.Apply(m_TexID, 2, false, 0);
}

void ProceduralTexture::UploadGeneratedOutput(GeneratedOutput& output)
{
    if (output.mipCount == 0)
        output.mipCount = uint8_t(CalculateMipMapCount(output.width, output.height, 1));
    const TextureParameters generated = {output.width, output.height, output.mipCount, int32_t(m_TextureFormat)};
    uint32_t flags = 0; // the same shape: the device image is updated in place
    if (!(generated == m_UploadParameters))
    {
        UnloadFromGfxDevice();
        flags = kProceduralTextureUploaded;
    }
    const int colorSpace = GetUploadColorSpace();
    const uint32_t size = CalculateImageMipMapSize(output.width, output.height, m_TextureFormat, output.mipCount);
    UploadTexture2DData(m_TexID, static_cast<const uint8_t*>(output.pixels), size, output.width, output.height,
                        output.mipCount, m_TextureFormat, flags, m_UsageMode, colorSpace, GetGlobalMipLevelLimit());
    TextureObjectMapInsert(m_TexID, this);
    m_UploadFlags |= kProceduralTextureUploaded;
    m_UploadParameters = generated;
    if (m_Material && m_Material->HasFlag(kProceduralReadable) &&
        (m_TextureFormat == kTexFormatRGBA32 || m_TextureFormat == kTexFormatARGB32))
    {
        const size_t top = size_t(output.width) * size_t(output.height) * 4;
        SetBakedData(static_cast<const uint8_t*>(output.pixels), top, generated);
    }
    if (m_UploadFlags & kProceduralTextureRebind)
        BindToMaterial();
    m_TextureSettings.Apply(m_TexID, 2, output.mipCount != 1, colorSpace);
    m_UploadState = kProceduralGeneratedUploaded;
}

void ProceduralTexture::UnloadFromGfxDevice()
{
    if (m_UploadFlags & kProceduralTextureUploaded)
    {
        if (GfxDevice* device = GetTextureDevice())
            device->DeleteTexture(m_TexID);
        m_UploadFlags &= ~uint32_t(kProceduralTextureUploaded);
    }
    m_UploadState = kProceduralNothingUploaded;
}

void ProceduralTexture::UploadToGfxDevice()
{
    if (m_BakedParameters.width == 0)
        return;
    if (!m_BakedData.empty())
        UploadBakedData();
    else if (PersistentManager* manager = GetPersistentManager())
        manager->ReloadFromDisk(*this);
}

ProceduralTexture* ProceduralTexture::CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material)
{
    ProceduralTexture* clone = CreateProceduralTexture(AfterLoadMode::CreatedFromCode, kMemBaseObject);
    if (!clone)
        return nullptr;
    clone->m_SubstanceMaterial = material ? material->GetInstanceID() : 0;
    clone->m_Material = material;
    clone->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    clone->m_Type = source.m_Type;
    clone->m_AlphaSource = source.m_AlphaSource;
    clone->m_AlphaSourceUID = source.m_AlphaSourceUID;
    clone->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    clone->m_AlphaSourceIsInverted = source.m_AlphaSourceIsInverted;
    clone->m_Mipmaps = source.m_Mipmaps;
    clone->m_Format = source.m_Format;
    clone->m_TextureFormat = source.m_TextureFormat;
    clone->SetName(source.GetName());
    clone->m_SourceTextureID = source.GetTextureID();
    clone->m_UploadFlags |= kProceduralTextureRebind;
    clone->SetUsageMode(source.GetUsageMode());
    clone->SetStoredColorSpace(source.GetStoredColorSpace());
    return clone;
}

void ProceduralTexture::BindToMaterial()
{
    if (m_Material)
    {
        if (!m_Material->GetPropertySheet())
            m_Material->BuildProperties();
        if (const Veltrace::PropertySheet* sheet = m_Material->GetPropertySheet())
        {
            // Names first: setting a texture changes the sheet.
            std::vector<int32_t> names;
            for (const auto& entry : sheet->GetTexEnvs())
                if (entry.second.texEnv && entry.second.texEnv->boundID == m_SourceTextureID)
                    names.push_back(entry.first);
            for (int32_t name : names)
                m_Material->SetTexture(name, this);
        }
    }
    m_UploadFlags &= ~uint32_t(kProceduralTextureRebind);
}

void ProceduralTexture::SetOwnerMaterial(ProceduralMaterial* material)
{
    if (!m_Material)
        m_Material = material;
}

void ProceduralTexture::SetBakedData(const uint8_t* data, size_t size, const TextureParameters& parameters)
{
    if (m_BakedData.resize_uninitialized(size))
    {
        if (size)
            std::memcpy(m_BakedData.data(), data, size);
        m_BakedParameters = parameters;
    }
}

bool ProceduralTexture::ReadPixels32(ColorRGBA32* destination)
{
    // Without a material the texture's own name stands in.
    const char* name = m_Material ? m_Material->GetName() : GetName();
    char text[512];
    if (m_Format != 1)
    {
        std::snprintf(text, sizeof(text),
                      "Substance %s should be set to RAW in order to use GetPixels32 on its texture outputs.", name);
        WarningString(text);
        return false;
    }
    if (m_Material && !m_Material->HasFlag(kProceduralReadable))
    {
        std::snprintf(text, sizeof(text),
                      "The isReadable property of Substance %s should be set to true in order to use GetPixels32 on "
                      "its texture outputs.",
                      name);
        WarningString(text);
        return false;
    }
    const TextureFormat format = TextureFormat(m_BakedParameters.textureFormat);
    if (m_BakedData.empty() || (format != kTexFormatRGBA32 && format != kTexFormatARGB32))
        return false;
    const int width = m_BakedParameters.width, height = m_BakedParameters.height;
    // The baked bytes must hold the top level: a short copy is not read past its end.
    if (width <= 0 || height <= 0 || m_BakedData.size() < size_t(width) * size_t(height) * 4)
        return false;
    ImageReference source(width, height, GetRowBytesFromWidthAndFormat(width, format), format, m_BakedData.data());
    ImageReference target(width, height, width * 4, kTexFormatRGBA32, destination);
    target.BlitImage(source, kBlitCopy);
    return true;
}

bool ProceduralTexture::ExtractImage(ImageReference& destination, int)
{
    Image* temporary = nullptr;
    ColorRGBA32* pixels = nullptr;
    if (destination.GetFormat() == kTexFormatRGBA32)
        pixels = reinterpret_cast<ColorRGBA32*>(destination.GetImageData());
    else
    {
        temporary = new Image(m_BakedParameters.width, m_BakedParameters.height, kTexFormatRGBA32);
        pixels = reinterpret_cast<ColorRGBA32*>(temporary->GetImageData());
    }
    if (!pixels)
    {
        delete temporary;
        return false;
    }
    if (!ReadPixels32(pixels))
    {
        ErrorStringObject("Texture data not accessible.", this);
        delete temporary;
        return false;
    }
    if (temporary)
    {
        destination.BlitImage(*temporary, kBlitBilinearScale);
        delete temporary;
    }
    return true;
}

void ProceduralTexture::CleanupBeforeDelete()
{
    if (!m_Material && m_SubstanceMaterial != 0)
        m_Material = dynamic_cast<ProceduralMaterial*>(Object::IDToPointer(m_SubstanceMaterial));
    if (ProceduralMaterialSystem* system = GetProceduralMaterialSystem())
    {
        // The removal may wait for the worker.
        UnlockObjectCreation();
        system->RemoveTextureMaterial(this);
        LockObjectCreation();
    }
    UnloadFromGfxDevice();
    Texture::CleanupBeforeDelete();
}
