#include "Runtime/iOS/ShellGLHooks.h"
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/iOS/ContextGLES.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"

namespace
{
int ShellRenderingAPI()
{
    // The shell's choice is 2 (ES 2) or 3 (ES 3), which the hook reads the same way.
    return OrvexSelectedRenderingAPI();
}

bool PrepareShellContext(int)
{
    // The device checks the context's version against the level it was asked for.
    return InitializeContextGLES() && CurrentContextForEngine() != nullptr;
}

bool MakeShellContextCurrent()
{
    return AcquireContext();
}

bool ShellResourcesLost(bool* lost)
{
    return HandleInvalidContextState(lost);
}

void HandMainTargetsToDevice(FramebufferCacheGLES& cache)
{
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    const OrvexDisplaySurfaceBase* surface = main != nullptr ? main->GetSurface() : nullptr;
    if (surface == nullptr || surface->engineColorBuffer == nullptr)
        return; // the view's first layout hands them over
    cache.ReplaceDefaultSurfaces(static_cast<RenderSurfaceGLES*>(surface->engineColorBuffer),
                                 static_cast<RenderSurfaceGLES*>(surface->engineDepthBuffer),
                                 FramebufferOfSurface(surface->engineColorBuffer));
}

void ReleaseShellContext()
{
    ReleaseBackBufferBlit();
    ReleaseContext();
}
} // namespace

void InstallShellGLHooks()
{
    ShellGLHooksGLES hooks;
    hooks.getShellRenderingAPI = ShellRenderingAPI;
    hooks.prepareShellGLContext = PrepareShellContext;
    hooks.makeShellGLContextCurrent = MakeShellContextCurrent;
    hooks.clearCurrentGLContext = ReleaseContext;
    hooks.isShellGLStateValid = IsContextStateValid;
    hooks.queryShellGLResourcesLost = ShellResourcesLost;
    hooks.setupDefaultFramebuffer = HandMainTargetsToDevice;
    hooks.presentGLFrame = PresentFrameGLES;
    hooks.releaseShellGLContext = ReleaseShellContext;
    SetShellGLHooksGLES(hooks);
}

void RemoveShellGLHooks()
{
    ResetShellGLHooksGLES();
}
