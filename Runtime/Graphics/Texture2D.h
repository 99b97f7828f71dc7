#pragma once
// The engine's 2D texture: its pixels in a shared copy-on-write block, the upload (with the
// resized and padded copies devices without full non-power-of-two support need, and the
// second, unscaled device texture), the upload queue of background loading, pixel access
// and the stored form.
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

class SharedTextureData;
class ImageReference;
template <class T> class dynamic_array;

enum Texture2DInitFlags : int32_t
{
    kTexInitMipMaps = 1,
    kTexInitUploadFlag4 = 8, // passed on to every upload as upload flag 4
    kTexInitDontFill = 16,
    kTexInitKeepDeviceTextures = 32,
    kTexInitNoPixelData = 64,
};

// A texture side of 1, 2, 4 ...
inline bool IsPowerOfTwoSide(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// The usage whose uploads are never resized.
constexpr int kTexUsageNoResize = 6;

class Texture2D : public Texture
{
    REGISTER_DERIVED_CLASS(Texture2D, Texture)
public:
    explicit Texture2D(MemoryLabel label);
    ~Texture2D() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    // Read off the main thread: queued for the main thread's upload.
    void LoadHook() override;
    // The loading thread queues the texture for the main thread's upload.
    void AfterLoadOnLoadingThread();
    void Reset() override;
    size_t GetMemoryUsage() const override;

    int GetDimension() const override { return m_TextureDimension; }
    bool ExtractImage(ImageReference& destination, int imageIndex = 0) override;
    TextureID GetUnscaledTextureID() const override { return m_UnscaledTexID; }
    int GetDataWidth() const override { return m_DataWidth; }
    int GetDataHeight() const override { return m_DataHeight; }
    bool IsNonPowerOfTwoAllowed() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    int GetMipMapCount() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool forceUnloadAll) override;
    void UploadToGfxDevice() override;

    virtual void UploadTexture(bool forceFull);
    virtual bool InitTexture(int width, int height, TextureFormat format, int flags = kTexInitMipMaps,
                             int imageCount = 1, intptr_t nativeTexture = 0);
    virtual void UpdateImageData();
    virtual void UpdateImageDataDontTouchMipmap();
    virtual void RebuildMipMap();

    int GetDataMipMapCount() const;
    TextureFormat GetTextureFormat() const;
    int GetImageCount() const;
    bool IsUploaded() const { return m_TextureUploaded; }
    bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
    bool IsPowerOfTwo() const { return m_PowerOfTwo; }
    int GetInitFlags() const { return m_InitFlags; }
    bool GetIsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool GetReadAllowed() const { return m_ReadAllowed; }
    bool IsDataDiscarded() const { return m_DataDiscarded; }

    // The pixel block, or null when the texture keeps no CPU copy; read only.
    const SharedTextureData* GetPixelData() const { return m_TexData; }
    bool HasPixelData() const { return m_TexData != nullptr; }
    // Replaces a shared pixel block by a private copy; every writer calls it first.
    void UnshareTextureData();
    bool GetWriteImageReference(ImageReference& view, int image, int mip);
    // Drops the pixels and the device textures.
    void ReleasePixelData();
    // Drops only the CPU copy: the device textures stay.
    void ReleasePixelDataKeepDeviceTextures();
    void DeleteDeviceTextures();

    // Pixel access.
    bool CheckReadable() const;
    void SetPixel(int image, int x, int y, const ColorRGBAf& color);
    ColorRGBAf GetPixel(int image, int x, int y) const;
    bool GetPixels(int x, int y, int width, int height, int mip, int image, ColorRGBAf* output) const;
    bool GetPixels32(int mip, ColorRGBA32* output, int outputSize) const;
    void SetPixels32(int mip, const ColorRGBA32* pixels, int pixelCount);
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void ReadPixels(int image, int sourceX, int sourceY, int width, int height, int destX, int destY, bool flip,
                    bool rebuildMipMaps);
    // kind 0 PNG, 1 JPG.
    bool EncodeTo(dynamic_array<uint8_t>& output, int kind, int quality = 75);
    bool EncodeToJPG(dynamic_array<uint8_t>& output, int quality);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

protected:
    void InitTextureInternal(int width, int height, TextureFormat format, uint32_t imageSize, int flags,
                             int imageCount);
    int ComputeUploadSize(int size, bool hasMipMap, TextureFormat format) const;
    void UpdatePowerOfTwoState();
    // Shared by the reading passes: a new block for the stored sizes, or false (logged) when
    // the stored form is inconsistent.
    bool RebuildPixelDataForRead(int width, int height, uint32_t imageSize, TextureFormat format, bool hasMipMap,
                                 int imageCount, unsigned storedBytes);
    void SwapPixelBytesForFormat();
    // The colour space the device receives for this texture.
    int GetUploadColorSpace() const { return GetActiveTextureColorSpace(); }

    SharedTextureData* m_TexData = nullptr;
    int32_t m_TextureDimension = 0;
    int32_t m_DataWidth = 0, m_DataHeight = 0;
    int32_t m_GLWidth = 0, m_GLHeight = 0;
    int32_t m_InitFlags = 0;
    bool m_PowerOfTwo = true;
    bool m_TextureUploaded = false;
    bool m_UnscaledTextureUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_DataDiscarded = false;
    TextureID m_UnscaledTexID = 0;

private:
    void PrepareUploadData(SharedTextureData*& main, SharedTextureData*& unscaled);
    SharedTextureData* CreateUploadCopy(TextureFormat format) const;
    void LogCheckReadableError() const;
};

// Uploads what the loading thread queued, on the main thread.
void UploadQueuedTextures();
// The bytes above which UploadQueuedTextures keeps the queue locked while uploading.
constexpr uint32_t kUploadQueueUnlockedBytes = 524288;
