// Commands per second through the threaded device's stream beside the same calls made on the
// null device directly. Each batch ends when the render thread has performed it.
#include <benchmark/benchmark.h>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/threaded/ClientGfxDeviceCreation.h"

namespace
{
constexpr int kCallsPerBatch = 8 * 1024;
// Calls in one step of the sequence below.
constexpr int kCallsPerStep = 8;

GfxDevice* MakeNullDevice(GfxDeviceRenderer, bool)
{
    return ORVEX_NEW(GfxDeviceNull, kMemGfxDevice)();
}

// A mix of what a frame sends most: matrices, colours, small state and draws without buffers.
void RunBatch(GfxDevice& device)
{
    Matrix4x4f world;
    world.SetIdentity();
    for (int step = 0; step < kCallsPerBatch / kCallsPerStep; ++step)
    {
        world[12] = float(step);
        device.SetWorldMatrix(world);
        device.SetViewMatrix(world);
        device.SetColor(ColorRGBAf(float(step & 255) / 255.0f, 0.5f, 0.25f, 1.0f));
        device.SetLODFade(float(step) * 0.001f);
        device.SetLightmapScaleOffset(Vector4f(1.0f, 1.0f, 0.0f, float(step)));
        device.SetScissorRect(RectInt{0, 0, 64 + (step & 63), 64});
        device.DrawNullGeometry(kPrimitiveTriangles, 3, 1);
        device.DisableScissor();
    }
}

void BM_DirectNullDevice(benchmark::State& state)
{
    GfxDevice* device = MakeNullDevice(kGfxRendererNull, false);
    for (auto _ : state)
    {
        RunBatch(*device);
        device->FinishRendering();
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerBatch);
    ORVEX_DELETE(device, kMemGfxDevice);
}
BENCHMARK(BM_DirectNullDevice)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThreadedClientOverNullDevice(benchmark::State& state)
{
    const GfxThreadingMode mode = GetGfxThreadingMode();
    GfxDevice* client = CreateThreadedClientGfxDeviceWith(kGfxRendererNull, kGfxCreateThreaded, MakeNullDevice);
    if (client == nullptr)
    {
        state.SkipWithError("the threaded client could not be created");
        return;
    }
    for (auto _ : state)
    {
        RunBatch(*client);
        // Waits until the render thread has performed the batch.
        client->FinishRendering();
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerBatch);
    ORVEX_DELETE(client, kMemGfxDevice);
    SetGfxThreadingMode(mode);
}
BENCHMARK(BM_ThreadedClientOverNullDevice)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
