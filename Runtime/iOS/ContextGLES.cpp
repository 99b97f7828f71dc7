#include "Runtime/iOS/ContextGLES.h"
#include <cstring>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Player/PlayerLoop.h"

namespace
{
struct ContextRecord
{
    std::shared_ptr<GLContext> shellContext;
    std::shared_ptr<GLContext> surfaceContext;
    BackBufferBlit blit;
    bool blitMade = false;
};

ContextRecord gRecord;
} // namespace

bool InitializeContextGLES()
{
    gRecord.shellContext = ShellEAGLContext();
    int width = 0, height = 0;
    ShellInitMainDisplayRendering(&width, &height);
    gRecord.surfaceContext = ShellMainDisplayContextForEngine();
    if (gRecord.surfaceContext == nullptr)
        gRecord.surfaceContext = ShellMainDisplayContextForEngine();
    MakeContextCurrent(gRecord.surfaceContext);
    if (CameraManager* cameras = GetCameraManagerPtr())
        cameras->SetWindowRect(Rectf(0.0f, 0.0f, float(width), float(height)));
    gRecord.blit = BackBufferBlit();
    gRecord.blitMade = false;
    return gRecord.shellContext != nullptr;
}

bool IsContextStateValid()
{
    return true;
}

bool HandleInvalidContextState(bool* resetNeeded)
{
    if (resetNeeded != nullptr)
        *resetNeeded = false;
    return true;
}

bool AcquireContext()
{
    // The main display may have made its context after initialisation.
    for (int attempt = 0; attempt < 2 && gRecord.surfaceContext == nullptr; ++attempt)
        gRecord.surfaceContext = ShellMainDisplayContextForEngine();
    MakeContextCurrent(gRecord.surfaceContext);
    return true;
}

void ReleaseContext()
{
    MakeContextCurrent(nullptr);
}

OrvexFrameStats MakeOrvexFrameStats(const FrameTimingStats& timing, const GfxDeviceStats* device)
{
    OrvexFrameStats stats;
    std::memset(&stats, 0, sizeof(stats));
    const int64_t times[7] = {timing.fixedBehaviourTime, timing.physicsTime, timing.behaviourTime,
                              timing.delayedCallTime,    timing.skinningTime, timing.animationTime,
                              timing.renderTime};
    for (int i = 0; i < 7; ++i)
        stats.timing[i] = uint64_t(times[i]);
    stats.fixedStepCount = timing.fixedStepCount;
    if (device == nullptr)
        return stats;
    const GfxDeviceStats::DrawStats& draws = device->GetDrawStats();
    const GfxDeviceStats::BatchStats& dynamic = device->GetDynamicBatching();
    const GfxDeviceStats::BatchStats& fixed = device->GetStaticBatching();
    stats.deviceCounts[0] = device->GetBatchingTime();
    stats.deviceCounts[1] = device->GetRenderTextureBytes();
    stats.deviceCount32 = draws.calls;
    stats.deviceCount64a = uint64_t(uint32_t(draws.vertices));
    stats.deviceCounts32a[0] = draws.drawItems;
    stats.deviceCounts32a[1] = draws.primitives;
    stats.deviceCounts32a[2] = device->GetPassCount();
    stats.deviceCount64b = uint64_t(uint32_t(device->GetScreenBytes()));
    const int32_t counts[8] = {dynamic.batches, dynamic.objects, dynamic.vertices, fixed.batches,
                               fixed.objects,   fixed.vertices,  device->GetSkinnedMeshCount(),
                               device->GetSkinnedVertexCount()};
    std::memcpy(stats.deviceCounts32b, counts, sizeof(counts));
    return stats;
}

void PresentFrameGLES()
{
    // The device that presents: the real one, on the thread that drives it.
    const GfxDevice* device = RealGraphicsDevice();
    const OrvexFrameStats stats =
        MakeOrvexFrameStats(GetPresentedFrameTimingStats(), device != nullptr ? &device->GetFrameStats() : nullptr);
    ShellPresent(&stats);
}

void ReleaseBackBufferBlit()
{
    if (gRecord.blitMade && gRecord.blit.readFramebuffer != 0 && GLES().DeleteFramebuffers != nullptr)
        GLES().DeleteFramebuffers(1, &gRecord.blit.readFramebuffer);
    gRecord.blit = BackBufferBlit();
    gRecord.blitMade = false;
}

BackBufferBlit& GetBackBufferBlit()
{
    if (!gRecord.blitMade && GLES().GenFramebuffers != nullptr)
    {
        GLES().GenFramebuffers(1, &gRecord.blit.readFramebuffer);
        gRecord.blitMade = true;
    }
    return gRecord.blit;
}

std::shared_ptr<GLContext> GetShellContext()
{
    return gRecord.shellContext;
}

std::shared_ptr<GLContext> CurrentContextForEngine()
{
    return CurrentContext();
}

void ResetContextGLES()
{
    gRecord = ContextRecord();
}
