#include "Tools/SvgRasterizer/SvgRasterizer.h"
#include <algorithm>
#include <cctype>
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

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string HexColor(uint32_t color)
{
    static const char digits[] = "0123456789abcdef";
    std::string text = "#000000";
    for (int i = 0; i < 6; ++i)
        text[size_t(1 + i)] = digits[(color >> (20 - 4 * i)) & 0xf];
    return text;
}

bool ReadFile(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad())
    {
        error = path + ": cannot be read";
        return false;
    }
    return true;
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
    return RasterizeSvgFile(path, {}, width, height, rgba, error);
}

bool PaintSvgKeyColors(std::string& text, const std::vector<SvgKeyColor>& keys, const std::string& fileName,
                       std::string& error)
{
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j)
            if ((keys[i].key & 0xffffff) == (keys[j].key & 0xffffff))
            {
                error = fileName + ": the key colour " + HexColor(keys[i].key) + " is painted twice";
                return false;
            }
    std::vector<bool> found(keys.size(), false);
    std::string painted;
    painted.reserve(text.size());
    for (size_t at = 0; at < text.size();)
    {
        // A "#" and exactly six hex digits: "#ff00ff80" or an id like "#ff00ffx" is no colour.
        bool colour = text[at] == '#' && at + 7 <= text.size();
        uint32_t value = 0;
        for (size_t i = 1; colour && i <= 6; ++i)
        {
            const int digit = HexDigit(text[at + i]);
            colour = digit >= 0;
            value = value * 16 + uint32_t(digit < 0 ? 0 : digit);
        }
        if (colour && at + 7 < text.size())
        {
            const char next = text[at + 7];
            colour = HexDigit(next) < 0 && !std::isalpha(static_cast<unsigned char>(next)) && next != '_' && next != '-';
        }
        size_t key = keys.size();
        for (size_t i = 0; colour && i < keys.size() && key == keys.size(); ++i)
            if ((keys[i].key & 0xffffff) == value)
                key = i;
        if (key == keys.size())
        {
            painted += text[at++];
            continue;
        }
        found[key] = true;
        painted += HexColor(keys[key].color);
        at += 7;
    }
    for (size_t i = 0; i < keys.size(); ++i)
        if (!found[i])
        {
            error = fileName + ": the key colour " + HexColor(keys[i].key) + " is not in the drawing";
            return false;
        }
    text = std::move(painted);
    return true;
}

bool RasterizeSvgFile(const std::string& path, const std::vector<SvgKeyColor>& keys, int width, int height,
                      std::vector<uint8_t>& rgba, std::string& error)
{
    rgba.clear();
    std::string text;
    if (!ReadFile(path, text, error) || !PaintSvgKeyColors(text, keys, path, error))
        return false;
    return RasterizeSvg(text.data(), text.size(), path, width, height, rgba, error);
}
