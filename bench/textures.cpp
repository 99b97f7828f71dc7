// 2D texture uploads on the null device: a power-of-two texture hands its own pixel block
// to the device (a reference, no copy); a non-power-of-two one on a device with restricted
// support builds a scaled and an unscaled copy first. Also whole-level reads and strip
// conversion.
#include <benchmark/benchmark.h>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TriangleStripConversion.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace
{
// The null device as the active one, and the caps the case asks for, while it lives.
struct TextureBenchSetup
{
    GfxDeviceNull device;
    GfxDevice* previous;
    GraphicsCaps caps;
    explicit TextureBenchSetup(int npotSupport) : previous(ActiveGraphicsDeviceUnchecked()), caps(GetGraphicsCaps())
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().npotSupport = npotSupport;
        GetGraphicsCaps().maxTextureSize = 4096;
    }
    ~TextureBenchSetup()
    {
        SetActiveGraphicsDevice(previous);
        GetGraphicsCaps() = caps;
    }
};

Texture2D* MakeTexture(int width, int height, int flags)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default));
    texture->InitTexture(width, height, kTexFormatARGB32, flags);
    return texture;
}

void BM_UploadSharedPowerOfTwo(benchmark::State& state)
{
    TextureBenchSetup setup(1);
    Texture2D* texture = MakeTexture(int(state.range(0)), int(state.range(0)), kTexInitMipMaps);
    for (auto _ : state)
        texture->UploadTexture(true);
    DestroySingleObject(texture);
}
BENCHMARK(BM_UploadSharedPowerOfTwo)->Arg(256)->Arg(1024);

void BM_UploadResizedNonPowerOfTwo(benchmark::State& state)
{
    TextureBenchSetup setup(1);
    const int side = int(state.range(0)) - 6;
    Texture2D* texture = MakeTexture(side, side, kTexInitMipMaps);
    for (auto _ : state)
        texture->UploadTexture(true);
    DestroySingleObject(texture);
}
BENCHMARK(BM_UploadResizedNonPowerOfTwo)->Arg(256)->Arg(1024);

void BM_GetPixels32(benchmark::State& state)
{
    TextureBenchSetup setup(2);
    Texture2D* texture = MakeTexture(256, 256, 0);
    std::vector<ColorRGBA32> pixels(256 * 256);
    for (auto _ : state)
        benchmark::DoNotOptimize(texture->GetPixels32(0, pixels.data(), int(pixels.size())));
    state.SetItemsProcessed(state.iterations() * int64_t(pixels.size()));
    DestroySingleObject(texture);
}
BENCHMARK(BM_GetPixels32);

void BM_AppendStripAsTriangles(benchmark::State& state)
{
    std::vector<uint16_t> strip(size_t(state.range(0)));
    for (size_t i = 0; i < strip.size(); ++i)
        strip[i] = uint16_t(i % 7 == 6 ? i - 1 : i); // a repeated index now and then
    dynamic_array<uint32_t> triangles;
    for (auto _ : state)
    {
        triangles.clear();
        AppendStripAsTriangles32(strip.data(), int(strip.size()), triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendStripAsTriangles)->Arg(60000);
} // namespace
