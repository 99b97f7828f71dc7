#include "Runtime/iOS/ContextGLES.h"
#include <cstring>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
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
    // The camera manager's window rectangle comes with the camera module, not built.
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

void PresentFrameGLES()
{
    OrvexFrameStats stats;
    std::memset(&stats, 0, sizeof(stats));
    const FrameTimingStats timing = GetPresentedFrameTimingStats();
    const int64_t times[7] = {timing.fixedBehaviourTime, timing.physicsTime, timing.behaviourTime,
                              timing.delayedCallTime,    timing.skinningTime, timing.animationTime,
                              timing.renderTime};
    for (int i = 0; i < 7; ++i)
        stats.timing[i] = uint64_t(times[i]);
    stats.fixedStepCount = timing.fixedStepCount;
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
