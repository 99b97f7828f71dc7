#include "Runtime/iOS/RenderSurfacesGLES.h"
#include <map>
#include "Classes/Orvex/DisplayManager.h"
#include "Platform/Host/GLESFunctions.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/iOS/ContextGLES.h"

// The ES device's own record, so that the device reads the shell's surfaces as it reads
// its own; the shell's textures are plain GL names, not engine textures.
struct ShellRenderSurfaceGLES : RenderSurfaceGLES
{
    uint32_t glTexture = 0;
    uint32_t resolveTexture = 0;
};

namespace
{
struct FramebufferContents
{
    RenderSurfaceBase* color;
    RenderSurfaceBase* depth;
};

// Which framebuffer each colour and depth pair is the contents of.
std::map<uint32_t, FramebufferContents>& FramebufferCache()
{
    static std::map<uint32_t, FramebufferContents> cache;
    return cache;
}

ShellRenderSurfaceGLES* Fill(RenderSurfaceBase* existing, bool color, const OrvexSurfaceDescription& description)
{
    ShellRenderSurfaceGLES* surface = static_cast<ShellRenderSurfaceGLES*>(existing);
    if (surface == nullptr)
        surface = ORVEX_NEW(ShellRenderSurfaceGLES, kMemGfxDevice)();
    else
        *surface = ShellRenderSurfaceGLES();
    surface->width = int32_t(description.width);
    surface->height = int32_t(description.height);
    surface->depth = int32_t(description.depth);
    surface->samples = int32_t(description.samples);
    surface->colorSurface = color;
    return surface;
}

void ForgetSurface(const RenderSurfaceBase* surface)
{
    auto& cache = FramebufferCache();
    for (auto it = cache.begin(); it != cache.end();)
    {
        if (it->second.color == surface || it->second.depth == surface)
            it = cache.erase(it);
        else
            ++it;
    }
}

// The ES device when it draws on this thread, on the shell's context.
GfxDeviceGLES* ShellDrivenDeviceGLES()
{
    GfxDeviceGLES* gles = GetCurrentGfxDeviceGLES();
    return gles != nullptr && static_cast<GfxDevice*>(gles) == ActiveGraphicsDevice() ? gles : nullptr;
}

void BindPairFramebuffer(RenderSurfaceBase* color)
{
    BindFramebufferForShell(0, FramebufferOfSurface(color));
}
} // namespace

RenderSurfaceBase* CreateColorOrDepthSurfaceGLES(RenderSurfaceBase* surface, bool color, uint32_t texture,
                                                 uint32_t renderbuffer, uint32_t format,
                                                 const OrvexSurfaceDescription& description)
{
    ShellRenderSurfaceGLES* result = Fill(surface, color, description);
    result->glTexture = texture;
    result->renderbuffer = renderbuffer;
    result->internalFormat = format;
    return result;
}

void SetSurfaceResolveTexture(RenderSurfaceBase* surface, uint32_t texture)
{
    if (surface != nullptr)
        static_cast<ShellRenderSurfaceGLES*>(surface)->resolveTexture = texture;
}

RenderSurfaceBase* CreateDummySurface(RenderSurfaceBase* surface, bool color, const OrvexSurfaceDescription& description)
{
    ShellRenderSurfaceGLES* result = Fill(surface, color, description);
    result->flags |= kSurfaceDummy;
    return result;
}

void DestroySurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    ForgetSurface(surface);
    if (GfxDeviceGLES* gles = ShellDrivenDeviceGLES())
    {
        const RenderTargetSetupGLES& target = gles->GetCurrentContext().GetDefaultSetup();
        if (target.color[0] == surface || target.depth == surface)
            gles->SetPlatformDefaultTarget(nullptr, nullptr, 0);
    }
    if (GfxDevice* device = ActiveGraphicsDevice())
    {
        if (device->GetBackBufferColorSurface() == surface)
            device->SetBackBufferColorSurface(nullptr);
        if (device->GetBackBufferDepthSurface() == surface)
            device->SetBackBufferDepthSurface(nullptr);
    }
    ORVEX_DELETE(static_cast<ShellRenderSurfaceGLES*>(surface), kMemGfxDevice);
}

uint32_t GetSurfaceTexture(const RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<const ShellRenderSurfaceGLES*>(surface)->glTexture : 0;
}

uint32_t GetSurfaceRenderbuffer(const RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<const ShellRenderSurfaceGLES*>(surface)->renderbuffer : 0;
}

bool IsDummySurface(const RenderSurfaceBase* surface)
{
    return surface != nullptr && (surface->flags & kSurfaceDummy) != 0;
}

void AttachSurfacesToFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    ForgetSurface(color);
    FramebufferCache()[framebuffer] = FramebufferContents{color, depth};
    // A rebuilt surface keeps its records: the device's default target follows its new framebuffer.
    if (GfxDeviceGLES* gles = ShellDrivenDeviceGLES())
        if (gles->GetCurrentContext().GetDefaultSetup().color[0] == color)
            gles->SetPlatformDefaultTarget(color, depth, framebuffer);
}

uint32_t FramebufferOfSurface(const RenderSurfaceBase* color)
{
    if (color == nullptr)
        return 0;
    for (const auto& entry : FramebufferCache())
        if (entry.second.color == color)
            return entry.first;
    return 0;
}

void SetMainRenderTargets(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color == nullptr)
        return;
    GfxDevice* device = ActiveGraphicsDevice();
    GfxDeviceGLES* real = GetCurrentGfxDeviceGLES();
    if (real != nullptr && device != nullptr && static_cast<GfxDevice*>(real) != device && !IsRealGfxDeviceThread())
    {
        // Behind a render thread the shell's surfaces are the real device's own: it takes them
        // while this thread holds the context, and the client keeps its back-buffer records.
        device->AcquireThreadOwnership();
        real->SetPlatformDefaultTarget(color, depth, FramebufferOfSurface(color));
        BindPairFramebuffer(color);
        device->ReleaseThreadOwnership();
        SetRenderingSize(color->width, color->height);
        return;
    }
    if (GfxDeviceGLES* gles = ShellDrivenDeviceGLES())
        gles->SetPlatformDefaultTarget(color, depth, FramebufferOfSurface(color));
    else if (device != nullptr)
    {
        device->SetBackBufferColorSurface(color);
        device->SetBackBufferDepthSurface(depth);
    }
    BindPairFramebuffer(color);
    SetRenderingSize(color->width, color->height);
    if (device != nullptr)
    {
        GfxRenderTargetSetup setup;
        setup.color[0] = color;
        setup.depth = depth;
        setup.colorCount = 1;
        device->SetRenderTargets(setup);
    }
}

void StartShellFrame(RenderSurfaceBase* color, RenderSurfaceBase*)
{
    BindPairFramebuffer(color);
    ShellStartFrameRendering();
}

void EndShellFrame()
{
}

void PrepareScreenshotTargets(RenderSurfaceBase* color, RenderSurfaceBase*)
{
    BindPairFramebuffer(color);
}

void BlitToBackBuffer(RenderSurfaceBase* engineColor, RenderSurfaceBase* systemColor, RenderSurfaceBase*)
{
    uint32_t texture = GetSurfaceTexture(engineColor);
    if (texture == 0 && engineColor != nullptr)
        texture = static_cast<const ShellRenderSurfaceGLES*>(engineColor)->resolveTexture;
    const uint32_t target = FramebufferOfSurface(systemColor);
    if (texture == 0 || systemColor == nullptr)
        return;
    // The engine's off-screen picture scaled onto the system buffer.
    const GLESFunctions& gl = GLES();
    const GLuint source = GetBackBufferBlit().readFramebuffer;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl.BlitFramebuffer(0, 0, engineColor->width, engineColor->height, 0, 0, systemColor->width, systemColor->height,
                       GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void DetachCamerasFromSurface(RenderSurfaceBase*, RenderSurfaceBase*)
{
    // No camera module in this build holds a target: waiting for the GPU is all there is.
    if (GLES().Finish != nullptr)
        GLES().Finish();
}

void RequestRenderingResolution(unsigned width, unsigned height)
{
    LogPrintf("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->QueueResolutionRequest(int(width), int(height), 1, -1);
}

void BindFramebufferForShell(int kind, uint32_t framebuffer)
{
    if (GLES().BindFramebuffer == nullptr)
        return;
    GLES().BindFramebuffer(kind == 1 ? GL_READ_FRAMEBUFFER : GL_DRAW_FRAMEBUFFER, framebuffer);
}

bool HasGLESExtension(const char* name)
{
    return HasCurrentGLESExtension(name);
}

void FinishRenderingForShell()
{
    if (GfxDevice* device = ActiveGraphicsDevice())
        device->FinishRendering();
}
