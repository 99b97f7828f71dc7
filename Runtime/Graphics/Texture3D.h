#pragma once
// A volume texture: width x height x depth texels of one uncompressed format with an
// optional mip chain, held as one buffer and uploaded whole.
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

class Texture3D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture3D, Texture)
public:
    explicit Texture3D(MemoryLabel label);
    ~Texture3D() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    size_t GetMemoryUsage() const override { return m_DataSize; }

    int GetDimension() const override { return 3; }
    bool ExtractImage(ImageReference& destination, int imageIndex = 0) override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int GetMipMapCount() const override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    // Power-of-two sizes up to 1024 of an uncompressed format up to 9; false (logged)
    // otherwise, the texture unchanged.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool hasMipMap);
    void Apply(bool updateMipmaps);
    void RebuildMipMap();
    // False (doing nothing) on a device without volume textures.
    bool Upload(bool forceFull);
    void DeleteDeviceTexture();

    int GetDepth() const { return m_Depth; }
    TextureFormat GetTextureFormat() const { return m_Format; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetImageData() { return m_Data; }
    const uint8_t* GetImageData() const { return m_Data; }
    bool IsUploaded() const { return m_TextureUploaded; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    // Shared by the reading passes: a buffer for the stored bytes, or false (logged) when
    // they do not fit the stored sizes and format.
    bool PrepareReadBuffer(unsigned storedBytes);
    void ReleaseBuffer();

    int32_t m_Width = 0, m_Height = 0, m_Depth = 0;
    TextureFormat m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_TextureUploaded = false;
};

// Bytes of all levels of a volume.
uint32_t CalculateTexture3DSize(int mipCount, int width, int height, int depth, TextureFormat format);
