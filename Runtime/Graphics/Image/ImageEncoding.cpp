#include "Runtime/Graphics/Image/ImageEncoding.h"
#include <vector>
#include "Runtime/Graphics/Image/CodecErrorHandling.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Serialize/FileSystem/FileHelpers.h"

namespace
{
struct PngOutput
{
    void* output;
    ImageWriteCallback write;
};

void PngWrite(png_structp png, png_bytep data, size_t size)
{
    const PngOutput* out = static_cast<const PngOutput*>(png_get_io_ptr(png));
    out->write(out->output, data, size);
}

void PngFlush(png_structp) {}

void AppendToBuffer(void* output, const void* data, size_t size)
{
    dynamic_array<uint8_t>& buffer = *static_cast<dynamic_array<uint8_t>*>(output);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    buffer.insert(buffer.end(), bytes, bytes + size);
}

// The image in the wanted format, converted into storage only when it differs.
const ImageReference& InFormat(const ImageReference& image, TextureFormat format, Image& storage)
{
    if (image.GetFormat() == format)
        return image;
    storage.SetImage(image.GetWidth(), image.GetHeight(), format, true);
    storage.BlitImage(image);
    return storage;
}

const size_t kJpegBufferSize = 65535;

struct JpegDestination
{
    jpeg_destination_mgr library;
    void* output;
    ImageWriteCallback write;
    size_t lostBytes;
    JOCTET buffer[kJpegBufferSize];
};

void Hand(JpegDestination& d, size_t size)
{
    if (d.write != nullptr)
        d.write(d.output, d.buffer, size);
    else
        d.lostBytes += size;
}

void InitDestination(j_compress_ptr info)
{
    JpegDestination& d = *reinterpret_cast<JpegDestination*>(info->dest);
    d.library.next_output_byte = d.buffer;
    d.library.free_in_buffer = kJpegBufferSize;
}

boolean EmptyOutputBuffer(j_compress_ptr info)
{
    JpegDestination& d = *reinterpret_cast<JpegDestination*>(info->dest);
    Hand(d, kJpegBufferSize);
    InitDestination(info);
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    JpegDestination& d = *reinterpret_cast<JpegDestination*>(info->dest);
    Hand(d, kJpegBufferSize - d.library.free_in_buffer);
}
} // namespace

bool EncodePNGImage(const void* pixels, int width, int height, int rowBytes, TextureFormat format, void* output,
                    ImageWriteCallback write)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || write == nullptr)
        return false;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int i = 0; i < height; ++i)
        rows[size_t(i)] = const_cast<png_bytep>(static_cast<const png_byte*>(pixels)) + int64_t(height - 1 - i) * rowBytes;
    png_structp png = png_create_write_struct(kPngLibraryVersion, nullptr, PngLongJumpError, PngIgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    PngOutput out{output, write};
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool EncodeJPEGImage(const void* pixels, int width, int height, int rowBytes, int quality, void* output,
                     ImageWriteCallback write)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    jpeg_compress_struct info;
    JpegErrorManager error;
    std::vector<JpegDestination> destinationStorage(1);
    JpegDestination& destination = destinationStorage[0];
    destination.output = output;
    destination.write = write;
    destination.lostBytes = 0;
    InstallJpegErrorManager(*reinterpret_cast<jpeg_common_struct*>(&info), error);
    if (setjmp(error.jump))
    {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_CreateCompress(&info, 62, sizeof(jpeg_compress_struct));
    destination.library.init_destination = InitDestination;
    destination.library.empty_output_buffer = EmptyOutputBuffer;
    destination.library.term_destination = TermDestination;
    info.dest = &destination.library;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(static_cast<const JSAMPLE*>(pixels)) +
                       int64_t(height - 1 - int(info.next_scanline)) * rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool EncodeToPNG(const ImageReference& image, dynamic_array<uint8_t>& buffer)
{
    if (image.GetImageData() == nullptr)
        return false;
    Image storage;
    const ImageReference& source =
        InFormat(image, HasAlphaTextureFormat(image.GetFormat()) ? kTexFormatRGBA32 : kTexFormatRGB24, storage);
    buffer.reserve(4096);
    if (!EncodePNGImage(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(),
                        source.GetFormat(), &buffer, AppendToBuffer))
        return false;
    return !buffer.empty();
}

bool EncodeToJPG(const ImageReference& image, dynamic_array<uint8_t>& buffer, int quality)
{
    if (image.GetImageData() == nullptr)
        return false;
    Image storage;
    const ImageReference& source = InFormat(image, kTexFormatRGB24, storage);
    if (!EncodeJPEGImage(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(), quality,
                         &buffer, AppendToBuffer))
        return false;
    return !buffer.empty();
}

bool WriteImageAsPNGFile(const ImageReference& image, const char* path)
{
    dynamic_array<uint8_t> buffer(kMemTexture);
    if (!EncodeToPNG(image, buffer))
        return false;
    return WriteBytesToFile(buffer.data(), uint32_t(buffer.size()), path);
}
