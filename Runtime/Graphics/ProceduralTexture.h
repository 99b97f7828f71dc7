#pragma once
// One texture output of a procedural material: which output of the package it shows, how
// its alpha is composed and which format the generator delivers. It starts with a
// placeholder or its baked pixels and takes every generated output; readable materials
// keep a copy of the pixels for reading back.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

class ProceduralMaterial;
struct GeneratedOutput;
struct ColorRGBA32;

struct TextureParameters
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t mipLevels = 0;
    int32_t textureFormat = 60;

    bool operator==(const TextureParameters& other) const
    {
        return width == other.width && height == other.height && mipLevels == other.mipLevels &&
               textureFormat == other.textureFormat;
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "TextureParameters"; }
};

// "Format" 0 to 3 as a texture format: PVRTC_RGBA4, RGBA32, PVRTC_RGB4, RGBA32.
TextureFormat GetProceduralTextureFormat(int32_t format);

enum ProceduralUploadFlags : uint32_t
{
    kProceduralTextureUploaded = 2,
    kProceduralTextureRebind = 4,
};

enum ProceduralUploadState : int32_t
{
    kProceduralNothingUploaded = 0,
    kProceduralPlaceholderUploaded = 1,
    kProceduralBakedUploaded = 3,
    kProceduralGeneratedUploaded = 4,
};

class ProceduralTexture : public Texture
{
    REGISTER_DERIVED_CLASS(ProceduralTexture, Texture)
public:
    explicit ProceduralTexture(MemoryLabel label);
    ~ProceduralTexture() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void LoadHook() override { ComputeTextureFormat(); }
    bool TypeFlag() const override { return false; }
    int GetDimension() const override { return 2; }
    bool ExtractImage(ImageReference& destination, int imageIndex = 0) override;
    int GetDataWidth() const override { return m_UploadParameters.width; }
    int GetDataHeight() const override { return m_UploadParameters.height; }
    bool HasMipMap() const override { return m_UploadParameters.mipLevels != 1; }
    int GetMipMapCount() const override { return m_UploadParameters.mipLevels; }
    void UnloadFromGfxDevice(bool) override { UnloadFromGfxDevice(); }
    void UploadToGfxDevice() override;

    void ComputeTextureFormat();
    void UploadBakedData();
    void UploadPlaceholder();
    void UploadGeneratedOutput(GeneratedOutput& output);
    void UnloadFromGfxDevice();
    void ResetUploadParameters() { m_UploadParameters = TextureParameters(); }
    static ProceduralTexture* CloneForMaterial(const ProceduralTexture& source, ProceduralMaterial* material);
    void BindToMaterial();
    void SetOwnerMaterial(ProceduralMaterial* material);
    // Called by a material that goes away first.
    void ForgetOwnerMaterial(const ProceduralMaterial* material)
    {
        if (m_Material == material)
            m_Material = nullptr;
    }
    void SetLinkedUID(uint32_t uid) { m_SubstanceTextureUID = (m_SubstanceTextureUID & ~uint64_t(0xFFFFFFFFu)) | uid; }
    // Destination: width * height pixels of the baked parameters.
    bool ReadPixels32(ColorRGBA32* destination);

    // Fields, for packing, the worker and tests.
    ProceduralMaterial* GetOwnerMaterial() const { return m_Material; }
    InstanceID GetMaterialReference() const { return m_SubstanceMaterial; }
    void SetMaterialReference(InstanceID material) { m_SubstanceMaterial = material; }
    uint64_t GetSubstanceTextureUID() const { return m_SubstanceTextureUID; }
    void SetSubstanceTextureUID(uint64_t uid) { m_SubstanceTextureUID = uid; }
    uint32_t GetLinkedUID() const { return uint32_t(m_SubstanceTextureUID); }
    uint32_t GetPackageUID() const { return uint32_t(m_SubstanceTextureUID >> 32); }
    uint32_t GetPreviousLinkedUID() const { return m_PreviousLinkedUID; }
    void SetPreviousLinkedUID(uint32_t uid) { m_PreviousLinkedUID = uid; }
    int32_t GetOutputType() const { return m_Type; }
    void SetOutputType(int32_t type) { m_Type = type; }
    int32_t GetAlphaSource() const { return m_AlphaSource; }
    void SetAlphaSource(int32_t type) { m_AlphaSource = type; }
    uint64_t GetAlphaSourceUID() const { return m_AlphaSourceUID; }
    void SetAlphaSourceUID(uint64_t uid) { m_AlphaSourceUID = uid; }
    bool GetAlphaSourceIsGrayscale() const { return m_AlphaSourceIsGrayscale; }
    void SetAlphaSourceIsGrayscale(bool grayscale) { m_AlphaSourceIsGrayscale = grayscale; }
    bool GetAlphaSourceIsInverted() const { return m_AlphaSourceIsInverted; }
    void SetAlphaSourceIsInverted(bool inverted) { m_AlphaSourceIsInverted = inverted; }
    int32_t GetMipmaps() const { return m_Mipmaps; }
    void SetMipmaps(int32_t mipmaps) { m_Mipmaps = mipmaps; }
    int32_t GetFormat() const { return m_Format; }
    void SetFormat(int32_t format) { m_Format = format; }
    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    uint32_t GetUploadFlags() const { return m_UploadFlags; }
    int32_t GetUploadState() const { return m_UploadState; }
    const TextureParameters& GetUploadParameters() const { return m_UploadParameters; }
    const dynamic_array<uint8_t>& GetBakedData() const { return m_BakedData; }
    void SetBakedData(const uint8_t* data, size_t size, const TextureParameters& parameters);
    const TextureParameters& GetBakedParameters() const { return m_BakedParameters; }
    TextureID GetSourceTextureID() const { return m_SourceTextureID; }

    // The stored layout; instantiated for the six passes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    int GetUploadColorSpace() const;
    void DropBakedDataThatDoesNotFit();

    InstanceID m_SubstanceMaterial;
    ProceduralMaterial* m_Material;
    uint64_t m_SubstanceTextureUID; // lower half linked, upper half package
    uint32_t m_PreviousLinkedUID;
    int32_t m_Type;
    int32_t m_AlphaSource;
    uint64_t m_AlphaSourceUID;
    bool m_AlphaSourceIsGrayscale;
    bool m_AlphaSourceIsInverted;
    int32_t m_Mipmaps;
    uint32_t m_UploadFlags;
    int32_t m_UploadState;
    int32_t m_Format;
    TextureFormat m_TextureFormat;
    TextureParameters m_UploadParameters;
    dynamic_array<uint8_t> m_BakedData;
    TextureParameters m_BakedParameters;
    TextureID m_SourceTextureID;
};

ProceduralTexture* CreateProceduralTexture(AfterLoadMode mode, MemoryLabel label);
