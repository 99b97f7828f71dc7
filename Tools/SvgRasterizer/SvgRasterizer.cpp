#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <cairo.h>
#include <librsvg/rsvg.h>

namespace
{
std::string Reason(GError* error, const char* otherwise)
{
    std::string reason = error != nullptr && error->message != nullptr ? error->message : otherwise;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    return reason;
}

uint8_t Unpremultiply(uint32_t channel, uint32_t alpha)
{
    return alpha == 0 ? 0 : uint8_t(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}
} // namespace

bool RasterizeSvg(const char* text, size_t size, const std::string& fileName, int width, int height,
                  std::vector<uint8_t>& rgba, std::string& error)
{
    rgba.clear();
    if (width < 1 || height < 1 || width > kMaxSvgPictureSide || height > kMaxSvgPictureSide)
    {
        error = fileName + ": a picture is drawn " + std::to_string(width) + " x " + std::to_string(height) +
                "; each side must be from 1 to " + std::to_string(kMaxSvgPictureSide);
        return false;
    }
    if (size == 0)
    {
        error = fileName + ": the file is empty";
        return false;
    }
    GError* failure = nullptr;
    // From memory and without a base file, librsvg loads no other file and no URL.
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text), gsize(size), &failure);
    if (handle == nullptr)
    {
        error = fileName + ": " + Reason(failure, "not an SVG document");
        g_clear_error(&failure);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    const RsvgRectangle viewport = {0.0, 0.0, double(width), double(height)};
    const bool drawn = rsvg_handle_render_document(handle, context, &viewport, &failure) != FALSE;
    cairo_destroy(context);
    g_object_unref(handle);
    if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        error = fileName + ": " + Reason(failure, "the drawing failed");
        g_clear_error(&failure);
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    // Cairo's pixels are premultiplied native-endian ARGB words, top row first.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rgba.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        uint8_t* out = &rgba[size_t(height - 1 - y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x)
        {
            const uint32_t word = row[x];
            const uint32_t alpha = word >> 24;
            out[x * 4 + 0] = Unpremultiply((word >> 16) & 0xff, alpha);
            out[x * 4 + 1] = Unpremultiply((word >> 8) & 0xff, alpha);
            out[x * 4 + 2] = Unpremultiply(word & 0xff, alpha);
            out[x * 4 + 3] = uint8_t(alpha);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

bool RasterizeSvgFile(const std::string& path, int width, int height, std::vector<uint8_t>& rgba, std::string& error)
{
    rgba.clear();
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad())
    {
        error = path + ": cannot be read";
        return false;
    }
    return RasterizeSvg(text.data(), text.size(), path, width, height, rgba, error);
}
