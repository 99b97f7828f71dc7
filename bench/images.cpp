// Image machinery beside the plain code it stands for: a layout conversion by the blitter
// beside a hand-written byte reorder, and PNG encoding beside libpng called directly with
// the same settings.
#include <benchmark/benchmark.h>
#include <png.h>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Image/Blitter.h"
#include "Runtime/Graphics/Image/BlitterBitmap.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
std::vector<uint8_t> Pattern(size_t bytes)
{
    std::vector<uint8_t> v(bytes);
    uint32_t s = 12345;
    for (size_t i = 0; i < bytes; ++i)
    {
        s = s * 1664525u + 1013904223u;
        // Smooth with some noise, so PNG filtering and deflate have work like a real picture.
        v[i] = uint8_t((i / 4 % 1024) / 4 + (s >> 29));
    }
    return v;
}

void BM_BlitBitmapARGB32ToRGBA32(benchmark::State& state)
{
    const uint32_t n = 1024;
    std::vector<uint8_t> src = Pattern(n * n * 4), dst(n * n * 4);
    const PixelFormatDescriptor argb32(32, 0xFF00, 0xFF0000, 0xFF000000u, 0xFF, kPixelLayoutInteger);
    BlitterBitmap s, d;
    s.InitView(n, n, int32_t(n * 4), argb32, src.data());
    d.InitView(n, n, int32_t(n * 4), GetStandardLayout(kLayoutRGBA32), dst.data());
    for (auto _ : state)
    {
        BlitBitmap(d, s, kBlitCopy);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n * n * 4);
}
BENCHMARK(BM_BlitBitmapARGB32ToRGBA32);

void BM_PlainLoopARGB32ToRGBA32(benchmark::State& state)
{
    const uint32_t n = 1024;
    std::vector<uint8_t> src = Pattern(n * n * 4), dst(n * n * 4);
    for (auto _ : state)
    {
        const uint8_t* in = src.data();
        uint8_t* out = dst.data();
        for (size_t i = 0; i < size_t(n) * n; ++i, in += 4, out += 4)
        {
            out[0] = in[1];
            out[1] = in[2];
            out[2] = in[3];
            out[3] = in[0];
        }
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n * n * 4);
}
BENCHMARK(BM_PlainLoopARGB32ToRGBA32);

const int kPngSide = 512;

void BM_EncodeToPNG(benchmark::State& state)
{
    std::vector<uint8_t> pixels = Pattern(size_t(kPngSide) * kPngSide * 4);
    const ImageReference image(kPngSide, kPngSide, kPngSide * 4, kTexFormatRGBA32, pixels.data());
    for (auto _ : state)
    {
        dynamic_array<uint8_t> buffer;
        benchmark::DoNotOptimize(EncodeToPNG(image, buffer));
    }
}
BENCHMARK(BM_EncodeToPNG)->Unit(benchmark::kMillisecond);

void AppendBytes(png_structp png, png_bytep data, size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) {}

void BM_DirectLibpng(benchmark::State& state)
{
    std::vector<uint8_t> pixels = Pattern(size_t(kPngSide) * kPngSide * 4);
    std::vector<png_bytep> rows(kPngSide);
    for (int i = 0; i < kPngSide; ++i)
        rows[size_t(i)] = pixels.data() + size_t(kPngSide - 1 - i) * kPngSide * 4;
    for (auto _ : state)
    {
        std::vector<uint8_t> out;
        out.reserve(4096);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, kPngSide, kPngSide, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DirectLibpng)->Unit(benchmark::kMillisecond);
} // namespace
