// The temporary render-texture pool in steady state: each frame borrows the targets an image
// effect chain would (two full-size, two half-size, one quarter-size), gives them back and
// ages the pool. Reuse takes free entries from a fixed-size block pool and keeps the device
// surfaces, so a steady frame makes no surface; the counter says how many a frame made.
#include <benchmark/benchmark.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"

namespace
{
class CountingDevice : public GfxDeviceNull
{
public:
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, const RenderSurfaceDesc& desc, TextureDimension dim,
                                                RenderTextureFormat format, uint32_t flags) override
    {
        ++surfaces;
        return GfxDeviceNull::CreateRenderColorSurface(texture, desc, dim, format, flags);
    }
    long surfaces = 0;
};

struct PoolBenchSetup
{
    CountingDevice device;
    GfxDevice* previous;
    GraphicsCaps caps;
    PoolBenchSetup() : previous(ActiveGraphicsDeviceUnchecked()), caps(GetGraphicsCaps())
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        Texture::InitializeClass();
        SetActiveGraphicsDevice(&device);
        GetGraphicsCaps().hasRenderToTexture = true;
        GetGraphicsCaps().maxRenderTextureSize = 4096;
        GetGraphicsCaps().npotSupport = 2;
        CreateTempRenderTexturePool();
    }
    ~PoolBenchSetup()
    {
        GetTempRenderTexturePool()->Clear();
        DestroyTempRenderTexturePool();
        SetActiveGraphicsDevice(previous);
        GetGraphicsCaps() = caps;
    }
};

void Frame(TempRenderTexturePool& pool)
{
    const int sizes[5][2] = {{1024, 768}, {1024, 768}, {512, 384}, {512, 384}, {256, 192}};
    RenderTexture* borrowed[5];
    for (int i = 0; i < 5; ++i)
    {
        borrowed[i] = pool.GetTempBuffer(sizes[i][0], sizes[i][1], i == 0 ? 2 : 0, kRTFormatARGB32,
                                         kTempBufferDiscardContents);
        RenderTexture::SetActive(borrowed[i]);
    }
    RenderTexture::SetActive(nullptr);
    for (RenderTexture* texture : borrowed)
        pool.ReleaseTempBuffer(texture);
    pool.GarbageCollect(15);
}

void BM_PoolSteadyFrame(benchmark::State& state)
{
    PoolBenchSetup setup;
    TempRenderTexturePool& pool = *GetTempRenderTexturePool();
    Frame(pool);
    const long before = setup.device.surfaces;
    long frames = 0;
    for (auto _ : state)
    {
        Frame(pool);
        ++frames;
    }
    state.counters["surfaces_per_frame"] = double(setup.device.surfaces - before) / double(frames);
    state.counters["pooled_textures"] = double(pool.GetFreeCount() + pool.GetTakenCount());
}
BENCHMARK(BM_PoolSteadyFrame);
} // namespace
