#pragma once
// The pixels of a 2D texture or cube map: all images, each with its mip chain, back to
// back, shared copy-on-write with the device's pending uploads.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class ImageReference;

class SharedTextureData : public ThreadSharedObject
{
public:
    // The byte array holds imageSize x imageCount bytes plus the format's padding, filled
    // with 0xCD when asked. When that cannot be allocated the array is empty.
    SharedTextureData(MemoryLabel label, int width, int height, TextureFormat format, uint32_t imageSize,
                      int imageCount, bool hasMipMap, bool fill);
    // A private copy of other (the bytes under the same label).
    static SharedTextureData* Clone(const SharedTextureData& other);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    TextureFormat GetFormat() const { return m_Format; }
    uint32_t GetImageSize() const { return m_ImageSize; }
    int GetImageCount() const { return m_ImageCount; }
    bool HasMipMap() const { return m_HasMipMap; }
    // Levels of each image: the full chain with mip maps, else 1.
    int GetMipCount() const;
    // Bytes of all images, without the padding.
    size_t GetDataSize() const { return size_t(m_ImageSize) * size_t(m_ImageCount); }
    bool HasData() const { return !m_Data.empty(); }
    uint8_t* GetData() { return m_Data.data(); }
    const uint8_t* GetData() const { return m_Data.data(); }
    uint8_t* GetImageData(int image) { return m_Data.data() + size_t(image) * m_ImageSize; }
    const uint8_t* GetImageData(int image) const { return m_Data.data() + size_t(image) * m_ImageSize; }
    // Offset of a mip level inside one image.
    size_t GetMipOffset(int mip) const;

    // A view of a level; false without bytes or for a compressed format.
    bool GetImageReference(ImageReference& view, int image, int mip) const;
    // Copies the level nearest in size into destination, scaled or edge-padded.
    bool BlitTo(ImageReference& destination, bool scaled, int image) const;
    void CopyMipTo(SharedTextureData& destination, int image, int mip, bool copyBlocks, bool scaled) const;
    void CopyCompressedMip(uint8_t* destination, int destinationWidth, int destinationHeight, int image) const;

private:
    int ChooseSourceMip(int destinationWidth, int destinationHeight) const;

    dynamic_array<uint8_t> m_Data;
    int32_t m_Width;
    int32_t m_Height;
    TextureFormat m_Format;
    uint32_t m_ImageSize;
    int32_t m_ImageCount;
    bool m_HasMipMap;
};

// How many levels the source is larger than the destination (by their power-of-two
// sizes); 0 when it is not larger.
int GetMipLevelDifference(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight);
