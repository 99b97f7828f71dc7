#include "Runtime/Graphics/Image/PngDecoder.h"
#include <vector>
#include "Runtime/Graphics/Image/CodecErrorHandling.h"

namespace
{
void PngRead(png_structp png, png_bytep data, size_t size)
{
    if (static_cast<ImageDecoder*>(png_get_io_ptr(png))->Read(data, size) != size)
        png_error(png, "Read Error");
}
} // namespace

PngDecoder::~PngDecoder()
{
    Release();
}

void PngDecoder::Release()
{
    if (m_Png != nullptr)
        png_destroy_read_struct(&m_Png, m_Info != nullptr ? &m_Info : nullptr, nullptr);
    m_Png = nullptr;
    m_Info = nullptr;
}

void PngDecoder::ReadHeader()
{
    Release();
    m_Png = png_create_read_struct(kPngLibraryVersion, nullptr, PngLongJumpError, PngIgnoreWarning);
    m_Info = m_Png != nullptr ? png_create_info_struct(m_Png) : nullptr;
    if (m_Info == nullptr)
    {
        Release();
        Fail(true);
        return;
    }
    if (setjmp(png_jmpbuf(m_Png)))
    {
        Release();
        Fail(true);
        return;
    }
    png_set_read_fn(m_Png, static_cast<ImageDecoder*>(this), PngRead);
    png_read_info(m_Png, m_Info);
    m_Width = int32_t(png_get_image_width(m_Png, m_Info));
    m_Height = int32_t(png_get_image_height(m_Png, m_Info));
}

void PngDecoder::Decode(void* destination, int rowBytes, bool flip, TextureFormat format)
{
    const bool supported = format == kTexFormatRGBA32 || format == kTexFormatARGB32 || format == kTexFormatBGRA32;
    if (m_Png == nullptr || m_Error || !supported || destination == nullptr || m_Width <= 0 || m_Height <= 0 ||
        rowBytes < m_Width * 4)
    {
        Release();
        Fail(false);
        return;
    }
    // Row pointers are made before the long-jump point: nothing below it owns memory.
    std::vector<png_bytep> rows(static_cast<size_t>(m_Height));
    for (int i = 0; i < m_Height; ++i)
        rows[size_t(i)] = static_cast<png_bytep>(destination) + int64_t(flip ? m_Height - 1 - i : i) * rowBytes;
    if (setjmp(png_jmpbuf(m_Png)))
    {
        Release();
        Fail(false);
        return;
    }
    const png_byte colorType = png_get_color_type(m_Png, m_Info);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(m_Png, m_Info, PNG_INFO_tRNS);
    if (format == kTexFormatBGRA32)
        png_set_bgr(m_Png);
    if (format == kTexFormatARGB32)
    {
        if (hasAlpha)
            png_set_swap_alpha(m_Png);
        else
            png_set_filler(m_Png, 0xFF, PNG_FILLER_BEFORE);
    }
    else if (!hasAlpha)
        png_set_filler(m_Png, 0xFF, PNG_FILLER_AFTER);
    png_set_strip_16(m_Png);
    png_set_packing(m_Png);
    if (!m_StrictChecksums)
        png_set_crc_action(m_Png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    if (colorType == PNG_COLOR_TYPE_PALETTE || (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(m_Png, m_Info) < 8) ||
        png_get_valid(m_Png, m_Info, PNG_INFO_tRNS))
        png_set_expand(m_Png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(m_Png);
    double fileGamma = 0.0;
    if (png_get_gAMA(m_Png, m_Info, &fileGamma))
        png_set_gamma(m_Png, 2.0, fileGamma);
    png_set_interlace_handling(m_Png);
    png_read_update_info(m_Png, m_Info);
    png_read_image(m_Png, rows.data());
    png_read_end(m_Png, nullptr);
    Release();
}
