#include "Runtime/Graphics/SharedTextureData.h"
#include <algorithm>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Graphics/Image/CompressedTextureDecoding.h"
#include "Runtime/Graphics/Image/ImageOperations.h"
#include "Runtime/Graphics/Image/ImageReference.h"

SharedTextureData::SharedTextureData(MemoryLabel label, int width, int height, TextureFormat format,
                                     uint32_t imageSize, int imageCount, bool hasMipMap, bool fill)
    : m_Data(label), m_Width(width), m_Height(height), m_Format(format), m_ImageSize(imageSize),
      m_ImageCount(imageCount), m_HasMipMap(hasMipMap)
{
    const size_t bytes = GetDataSize() + size_t(GetPixelPaddingBytes(format));
    if (bytes == 0 || !m_Data.resize_uninitialized(bytes))
        return;
    if (fill)
        std::memset(m_Data.data(), 0xCD, bytes);
}

SharedTextureData* SharedTextureData::Clone(const SharedTextureData& other)
{
    SharedTextureData* copy = ORVEX_NEW(SharedTextureData, kMemTexture)(
        other.m_Data.get_label(), 0, 0, other.m_Format, 0, 0, other.m_HasMipMap, false);
    copy->m_Data = other.m_Data;
    copy->m_Width = other.m_Width;
    copy->m_Height = other.m_Height;
    copy->m_ImageSize = other.m_ImageSize;
    copy->m_ImageCount = other.m_ImageCount;
    return copy;
}

int SharedTextureData::GetMipCount() const
{
    return m_HasMipMap ? CalculateMipMapCount(m_Width, m_Height, 1) : 1;
}

size_t SharedTextureData::GetMipOffset(int mip) const
{
    return CalculateImageMipMapSize(m_Width, m_Height, m_Format, mip);
}

bool SharedTextureData::GetImageReference(ImageReference& view, int image, int mip) const
{
    if (m_Data.empty() || IsAnyCompressedTextureFormat(m_Format) || image < 0 || image >= m_ImageCount || mip < 0 ||
        mip >= GetMipCount())
        return false;
    const int width = std::max(m_Width >> mip, 1);
    const int height = std::max(m_Height >> mip, 1);
    uint8_t* level = const_cast<uint8_t*>(GetImageData(image)) + GetMipOffset(mip);
    view.Init(width, height, GetRowBytesFromWidthAndFormat(width, m_Format), m_Format, level);
    return view.GetImageData() != nullptr;
}

int SharedTextureData::ChooseSourceMip(int destinationWidth, int destinationHeight) const
{
    const int levels = m_HasMipMap ? GetMipCount() - 1 : 0;
    return std::min(levels, GetMipLevelDifference(m_Width, m_Height, destinationWidth, destinationHeight));
}

namespace
{
void BlitLevel(ImageReference& destination, const ImageReference& source, bool scaled)
{
    if (scaled)
    {
        destination.BlitImage(source, kBlitBilinearScale);
        return;
    }
    ImageReference corner = ImageReference::ClipImage(destination, 0, 0, source.GetWidth(), source.GetHeight());
    corner.BlitImage(source, kBlitCopy);
    PadImage(destination, source.GetWidth(), source.GetHeight());
}
} // namespace

bool SharedTextureData::BlitTo(ImageReference& destination, bool scaled, int image) const
{
    if (m_Data.empty() || image < 0 || image >= m_ImageCount)
        return false;
    const int mip = ChooseSourceMip(destination.GetWidth(), destination.GetHeight());
    const int width = std::max(m_Width >> mip, 1);
    const int height = std::max(m_Height >> mip, 1);
    if (!IsAnyCompressedTextureFormat(m_Format))
    {
        ImageReference source;
        if (!GetImageReference(source, image, mip))
            return false;
        BlitLevel(destination, source, scaled);
        return true;
    }
    const int paddedWidth = (width + 3) & ~3;
    const int paddedHeight = (height + 3) & ~3;
    Image decoded(paddedWidth, paddedHeight, kTexFormatRGBA32);
    const uint8_t* level = GetImageData(image) + GetMipOffset(mip);
    const size_t available = GetDataSize() - (size_t(image) * m_ImageSize + GetMipOffset(mip));
    if (decoded.GetImageData() == nullptr ||
        !DecompressPVRTCOrETC2(m_Format, width, height, level, available, paddedWidth, paddedHeight,
                               decoded.GetImageData(), size_t(paddedWidth) * paddedHeight * 4))
        return false;
    ImageReference corner = ImageReference::ClipImage(decoded, 0, 0, width, height);
    BlitLevel(destination, corner, scaled);
    return true;
}

void SharedTextureData::CopyMipTo(SharedTextureData& destination, int image, int mip, bool copyBlocks,
                                  bool scaled) const
{
    if (m_Width == 0 || m_Height == 0)
        return;
    if (copyBlocks && IsAnyCompressedTextureFormat(destination.m_Format))
    {
        if (!destination.HasData() || image >= destination.m_ImageCount || mip >= destination.GetMipCount())
            return;
        CopyCompressedMip(destination.GetImageData(image) + destination.GetMipOffset(mip),
                          std::max(destination.m_Width >> mip, 1), std::max(destination.m_Height >> mip, 1), image);
        return;
    }
    ImageReference view;
    if (destination.GetImageReference(view, image, mip))
        BlitTo(view, scaled, image);
}

void SharedTextureData::CopyCompressedMip(uint8_t* destination, int destinationWidth, int destinationHeight,
                                          int image) const
{
    if (m_Data.empty() || image < 0 || image >= m_ImageCount)
        return;
    const int mip = ChooseSourceMip(destinationWidth, destinationHeight);
    CopyBlockImage(m_Format, GetImageData(image) + GetMipOffset(mip), std::max(m_Width >> mip, 1),
                   std::max(m_Height >> mip, 1), destination, destinationWidth, destinationHeight, true);
}

namespace
{
int CeilLog2(int value)
{
    int bits = 0;
    while (bits < 31 && (1 << bits) < value)
        ++bits;
    return bits;
}
} // namespace

int GetMipLevelDifference(int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight)
{
    const int difference = std::max(CeilLog2(sourceWidth) - CeilLog2(destinationWidth),
                                    CeilLog2(sourceHeight) - CeilLog2(destinationHeight));
    return difference < 1 ? 0 : difference;
}
