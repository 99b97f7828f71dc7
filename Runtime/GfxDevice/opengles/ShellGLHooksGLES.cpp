#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include <cstdio>
#include <memory>
#include <string>
#include "Platform/Host/EGLConnection.h"
#include "Platform/Host/GLContext.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/FramebufferCacheGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
struct Headless
{
    std::shared_ptr<GLContext> context;
    bool openedConnection = false;
    int width = 256;
    int height = 256;
    uint32_t framebuffer = 0;
    uint32_t color = 0;
    uint32_t depth = 0;
    RenderSurfaceGLES colorSurface;
    RenderSurfaceGLES depthSurface;
};

Headless gHeadless;
ShellGLHooksGLES gInstalled;
ShellGLHooksGLES gEffective;

int HeadlessRenderingAPI()
{
    return GetGfxDeviceSelection().renderingAPI;
}

bool HeadlessPrepare(int level)
{
    if (gHeadless.context != nullptr)
        return GLContext::SetCurrent(gHeadless.context);
    if (!IsEGLConnectionOpen())
    {
        std::string error;
        if (!OpenEGLConnection(kEGLPlatformSurfaceless, nullptr, &error))
        {
            ErrorString(("OpenGL ES: no EGL display: " + error).c_str());
            return false;
        }
        gHeadless.openedConnection = true;
    }
    // An ES 3 context on this host is the highest 3.x the driver has, which covers 3.1.
    gHeadless.context = GLContext::Create(level == 1 ? 2 : 3);
    if (gHeadless.context == nullptr || !GLContext::SetCurrent(gHeadless.context))
    {
        gHeadless.context.reset();
        return false;
    }
    return true;
}

bool HeadlessMakeCurrent()
{
    return GLContext::SetCurrent(gHeadless.context);
}

void HeadlessClearCurrent()
{
    GLContext::SetCurrent(nullptr);
}

bool HeadlessStateValid()
{
    return true;
}

bool HeadlessResourcesLost(bool* lost)
{
    if (lost != nullptr)
        *lost = false;
    return true;
}

void HeadlessSetupDefaultFramebuffer(FramebufferCacheGLES& cache)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    if (gHeadless.framebuffer == 0)
    {
        // No window surface: the platform framebuffer is an off-screen one of our own.
        gHeadless.color = api.CreateRenderbuffer(1, GL_RGBA8, gHeadless.width, gHeadless.height);
        gHeadless.depth = api.CreateRenderbuffer(1, GL_DEPTH24_STENCIL8, gHeadless.width, gHeadless.height);
        api.gl.GenFramebuffers(1, &gHeadless.framebuffer);
        const GLuint previous = api.GetFramebufferBinding(false);
        api.BindFramebuffer(false, gHeadless.framebuffer);
        const GLenum target = api.GetEnums().drawFramebuffer;
        api.gl.FramebufferRenderbuffer(target, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gHeadless.color);
        api.gl.FramebufferRenderbuffer(target, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gHeadless.depth);
        api.gl.FramebufferRenderbuffer(target, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gHeadless.depth);
        api.BindFramebuffer(false, previous);
    }
    RenderSurfaceGLES* color = GetDefaultColorSurfaceGLES();
    RenderSurfaceGLES* depth = GetDefaultDepthSurfaceGLES();
    color->width = depth->width = gHeadless.width;
    color->height = depth->height = gHeadless.height;
    color->colorSurface = true;
    depth->colorSurface = false;
    color->renderbuffer = gHeadless.color;
    color->internalFormat = GL_RGBA8;
    depth->renderbuffer = gHeadless.depth;
    depth->internalFormat = GL_DEPTH24_STENCIL8;
    color->backBuffer = depth->backBuffer = true;
    cache.SetDefaultSurfaces(color, depth, gHeadless.framebuffer);
}

void HeadlessPresent()
{
    if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
        api->gl.Flush();
}

void HeadlessRelease()
{
    if (gHeadless.context != nullptr && GLContext::GetCurrent() == gHeadless.context)
        if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
        {
            api->DeleteFramebuffer(gHeadless.framebuffer);
            api->DeleteRenderbuffer(gHeadless.color);
            api->DeleteRenderbuffer(gHeadless.depth);
        }
    gHeadless.framebuffer = gHeadless.color = gHeadless.depth = 0;
    GLContext::SetCurrent(nullptr);
    gHeadless.context.reset();
    if (gHeadless.openedConnection)
        CloseEGLConnection();
    gHeadless.openedConnection = false;
}

void Rebuild()
{
    const ShellGLHooksGLES& i = gInstalled;
    ShellGLHooksGLES& e = gEffective;
    e.getShellRenderingAPI = i.getShellRenderingAPI ? i.getShellRenderingAPI : HeadlessRenderingAPI;
    e.prepareShellGLContext = i.prepareShellGLContext ? i.prepareShellGLContext : HeadlessPrepare;
    e.makeShellGLContextCurrent = i.makeShellGLContextCurrent ? i.makeShellGLContextCurrent : HeadlessMakeCurrent;
    e.clearCurrentGLContext = i.clearCurrentGLContext ? i.clearCurrentGLContext : HeadlessClearCurrent;
    e.isShellGLStateValid = i.isShellGLStateValid ? i.isShellGLStateValid : HeadlessStateValid;
    e.queryShellGLResourcesLost = i.queryShellGLResourcesLost ? i.queryShellGLResourcesLost : HeadlessResourcesLost;
    e.setupDefaultFramebuffer = i.setupDefaultFramebuffer ? i.setupDefaultFramebuffer : HeadlessSetupDefaultFramebuffer;
    e.presentGLFrame = i.presentGLFrame ? i.presentGLFrame : HeadlessPresent;
    e.releaseShellGLContext = i.releaseShellGLContext ? i.releaseShellGLContext : HeadlessRelease;
}
} // namespace

void SetShellGLHooksGLES(const ShellGLHooksGLES& hooks)
{
    gInstalled = hooks;
    Rebuild();
}

const ShellGLHooksGLES& GetShellGLHooksGLES()
{
    if (gEffective.prepareShellGLContext == nullptr)
        Rebuild();
    return gEffective;
}

void ResetShellGLHooksGLES()
{
    gInstalled = ShellGLHooksGLES();
    Rebuild();
}

void SetHeadlessBackBufferSizeGLES(int width, int height)
{
    if (width > 0)
        gHeadless.width = width;
    if (height > 0)
        gHeadless.height = height;
}

int GetHeadlessBackBufferWidthGLES()
{
    return gHeadless.width;
}

int GetHeadlessBackBufferHeightGLES()
{
    return gHeadless.height;
}
