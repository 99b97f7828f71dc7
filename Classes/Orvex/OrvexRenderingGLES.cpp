#include "Classes/Orvex/OrvexRendering.h"
#include <cstdio>
#include "Classes/OrvexAppController.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Classes/RenderingAPISelection.h"
#include "Platform/Host/AssertionHandler.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/iOS/RenderSurfacesGLES.h"

#define GLES_CHK(expr)                                                                                          \
    do                                                                                                          \
    {                                                                                                           \
        expr;                                                                                                   \
        CheckGLESError(__FILE__, __LINE__);                                                                     \
    } while (0)

namespace
{
RenderingCapabilities gCapabilities;

// Makes the surface's context current for its lifetime and puts the caller's back.
class ContextScope
{
public:
    explicit ContextScope(const std::shared_ptr<GLContext>& context) : m_Previous(CurrentContext()), m_Context(context)
    {
        m_Switched = m_Previous != m_Context;
        if (m_Switched)
            MakeContextCurrent(m_Context);
    }
    ~ContextScope()
    {
        if (m_Switched)
            MakeContextCurrent(m_Previous);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    std::shared_ptr<GLContext> m_Previous;
    std::shared_ptr<GLContext> m_Context;
    bool m_Switched;
};

bool IsAPI3(const OrvexDisplaySurfaceGLES* surface)
{
    return surface->context != nullptr && surface->context->GetAPI() >= 3;
}

// Multisampled storage of the surface's sample count and target size. Only reached with
// the multisample flag set; on OpenGL ES 2 that flag comes from the extension that
// provides the storage call, so it is that flag (not the discard one) that allows it.
// Where a driver has no extension entry the core call of the same meaning stands in.
void MultisampleStorage(const OrvexDisplaySurfaceGLES* surface, GLenum format)
{
    const GLESFunctions& gl = GLES();
    const GLsizei width = GLsizei(surface->targetWidth);
    const GLsizei height = GLsizei(surface->targetHeight);
    if (!IsAPI3(surface) && gl.RenderbufferStorageMultisampleAPPLE != nullptr)
        GLES_CHK(gl.RenderbufferStorageMultisampleAPPLE(GL_RENDERBUFFER, surface->sampleCount, format, width, height));
    else
        GLES_CHK(gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, surface->sampleCount, format, width, height));
}

void DropAttachments(const OrvexDisplaySurfaceGLES* surface, GLenum target, GLsizei count, const GLenum* attachments)
{
    const GLESFunctions& gl = GLES();
    if (IsAPI3(surface))
        GLES_CHK(gl.InvalidateFramebuffer(target, count, attachments));
    else if (gCapabilities.discardSupported && gl.DiscardFramebufferEXT != nullptr)
        GLES_CHK(gl.DiscardFramebufferEXT(target, count, attachments));
}

bool Multisampled(const OrvexDisplaySurfaceGLES* surface)
{
    return gCapabilities.multisampleSupported && surface->sampleCount > 1;
}

// The framebuffer the engine renders into and its colour storage.
uint32_t EngineFramebuffer(const OrvexDisplaySurfaceGLES* surface)
{
    if (surface->msaaFramebuffer != 0)
        return surface->msaaFramebuffer;
    if (surface->targetFramebuffer != 0)
        return surface->targetFramebuffer;
    return surface->systemFramebuffer;
}

// Deletes a named framebuffer or renderbuffer and forgets its name; 0 is left alone.
void DeleteFramebuffer(uint32_t& name)
{
    if (name == 0)
        return;
    GLES_CHK(GLES().DeleteFramebuffers(1, &name));
    name = 0;
}

void DeleteRenderbuffer(uint32_t& name)
{
    if (name == 0)
        return;
    GLES_CHK(GLES().DeleteRenderbuffers(1, &name));
    name = 0;
}
} // namespace

void CheckGLESError(const char* file, int line)
{
    const GLenum code = GLES().GetError();
    if (code != GL_NO_ERROR)
    {
        std::printf("OpenGLES error 0x%04X in %s:%i\n", unsigned(code), file, line);
        std::fflush(stdout);
    }
}

const RenderingCapabilities& GetRenderingCapabilities()
{
    return gCapabilities;
}

void SetRenderingCapabilities(const RenderingCapabilities& capabilities)
{
    gCapabilities = capabilities;
}

void InitRenderingGLES()
{
    const int api = OrvexSelectedRenderingAPI();
    if (api != apiOpenGLES2 && api != apiOpenGLES3)
    {
        HostAssertionFailure("api == apiOpenGLES2 || api == apiOpenGLES3");
        return;
    }
    InstallVideoTextureCacheGLES();
    if (api == apiOpenGLES3)
    {
        gCapabilities.discardSupported = true;
        gCapabilities.multisampleSupported = true;
        gCapabilities.packedDepthStencilSupported = true;
        return;
    }
    gCapabilities.discardSupported = HasGLESExtension("GL_EXT_discard_framebuffer");
    gCapabilities.multisampleSupported = HasGLESExtension("GL_APPLE_framebuffer_multisample");
    gCapabilities.packedDepthStencilSupported = HasGLESExtension("GL_OES_packed_depth_stencil");
}

void InitMetalCapabilities()
{
    gCapabilities = RenderingCapabilities();
    gCapabilities.multisampleSupported = true;
}

std::shared_ptr<GLContext> CreateContextSharingWith(const GLContext* master, int api)
{
    return GLContext::Create(api, master);
}

void MakeContextCurrent(const std::shared_ptr<GLContext>& context)
{
    GLContext::SetCurrent(context);
}

std::shared_ptr<GLContext> CurrentContext()
{
    return GLContext::GetCurrent();
}

void AttachLayerStorage(GLContext* context, GLLayer* layer)
{
    if (context != nullptr && layer != nullptr)
        context->RenderbufferStorageFromLayer(layer);
}

void DetachLayerStorage(GLContext* context)
{
    if (context != nullptr)
        context->RenderbufferStorageFromLayer(nullptr);
}

void BuildSystemBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    ReleaseSystemBuffersGLES(surface);
    const GLESFunctions& gl = GLES();
    surface->layer->SetOpaque(true);
    surface->layer->SetRetainedBacking(false);
    surface->colorFormat = kGLRGBA8;
    GLES_CHK(gl.GenRenderbuffers(1, &surface->systemColorRenderbuffer));
    GLES_CHK(gl.BindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    AttachLayerStorage(surface->context.get(), surface->layer);
    GLES_CHK(gl.GenFramebuffers(1, &surface->systemFramebuffer));
    BindFramebufferForShell(0, surface->systemFramebuffer);
    GLES_CHK(gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                        surface->systemColorRenderbuffer));
}

void ReleaseSystemBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    const GLESFunctions& gl = GLES();
    GLES_CHK(gl.BindRenderbuffer(GL_RENDERBUFFER, 0));
    BindFramebufferForShell(0, 0);
    if (surface->systemColorRenderbuffer != 0)
    {
        GLES_CHK(gl.BindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
        DetachLayerStorage(surface->context.get());
        GLES_CHK(gl.BindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(gl.DeleteRenderbuffers(1, &surface->systemColorRenderbuffer));
        surface->systemColorRenderbuffer = 0;
    }
    // Without other targets the depth buffer hangs on the system framebuffer.
    if (surface->targetFramebuffer == 0 && surface->msaaFramebuffer == 0)
        DeleteRenderbuffer(surface->depthRenderbuffer);
    DeleteFramebuffer(surface->systemFramebuffer);
}

void BuildTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    ReleaseTargetBuffersGLES(surface);
    const GLESFunctions& gl = GLES();
    const GLsizei width = GLsizei(surface->targetWidth);
    const GLsizei height = GLsizei(surface->targetHeight);
    const bool differs = surface->targetWidth != surface->systemWidth || surface->targetHeight != surface->systemHeight;
    if (differs || surface->useTextureCache)
    {
        if (surface->useTextureCache)
            // No CPU-readable texture cache on this host: the plain texture serves.
            std::printf("Error at CVOpenGLESTextureCacheCreate: %d\n", -1);
        GLES_CHK(gl.GenTextures(1, &surface->targetColorRT));
        GLint previous = 0;
        GLES_CHK(gl.GetIntegerv(GL_TEXTURE_BINDING_2D, &previous));
        GLES_CHK(gl.BindTexture(GL_TEXTURE_2D, surface->targetColorRT));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        GLES_CHK(gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
        GLES_CHK(gl.GenFramebuffers(1, &surface->targetFramebuffer));
        BindFramebufferForShell(0, surface->targetFramebuffer);
        GLES_CHK(gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorRT,
                                         0));
        GLES_CHK(gl.BindTexture(GL_TEXTURE_2D, GLuint(previous)));
    }
    if (Multisampled(surface))
    {
        GLES_CHK(gl.GenRenderbuffers(1, &surface->msaaColorRenderbuffer));
        GLES_CHK(gl.BindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRenderbuffer));
        GLES_CHK(gl.GenFramebuffers(1, &surface->msaaFramebuffer));
        BindFramebufferForShell(0, surface->msaaFramebuffer);
        MultisampleStorage(surface, surface->colorFormat);
        GLES_CHK(gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                            surface->msaaColorRenderbuffer));
    }
}

void ReleaseTargetBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    const GLESFunctions& gl = GLES();
    if (surface->targetColorRT != 0 && surface->cvTextureCacheTexture == nullptr)
    {
        GLES_CHK(gl.DeleteTextures(1, &surface->targetColorRT));
    }
    surface->targetColorRT = 0;
    BindFramebufferForShell(0, 0);
    BindFramebufferForShell(1, 0);
    surface->cvTextureCacheTexture = nullptr;
    surface->cvPixelBuffer = nullptr;
    surface->cvTextureCache = nullptr;
    DeleteFramebuffer(surface->targetFramebuffer);
    DeleteRenderbuffer(surface->msaaColorRenderbuffer);
    DeleteFramebuffer(surface->msaaFramebuffer);
}

void BuildDepthBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    const GLESFunctions& gl = GLES();
    ReleaseDepthBuffersGLES(surface);
    if (surface->noDepthAndStencil)
        return;
    const bool packed = gCapabilities.packedDepthStencilSupported;
    surface->depthFormat = packed ? kGLDepth24Stencil8 : kGLDepthComponent24;
    GLES_CHK(gl.GenRenderbuffers(1, &surface->depthRenderbuffer));
    GLES_CHK(gl.BindRenderbuffer(GL_RENDERBUFFER, surface->depthRenderbuffer));
    if (!Multisampled(surface))
        GLES_CHK(gl.RenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, GLsizei(surface->targetWidth),
                                        GLsizei(surface->targetHeight)));
    else
        MultisampleStorage(surface, surface->depthFormat);
    BindFramebufferForShell(0, EngineFramebuffer(surface));
    GLES_CHK(gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                        surface->depthRenderbuffer));
    if (packed)
        GLES_CHK(gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                            surface->depthRenderbuffer));
}

void ReleaseDepthBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    DeleteRenderbuffer(surface->depthRenderbuffer);
}

void WireEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    const OrvexSurfaceDescription target = {surface->targetWidth, surface->targetHeight, 1,
                                            uint32_t(surface->sampleCount), 1};
    const OrvexSurfaceDescription system = {surface->systemWidth, surface->systemHeight, 1, 1, 1};
    const uint32_t framebuffer = EngineFramebuffer(surface);
    uint32_t texture = 0, renderbuffer = 0;
    if (surface->msaaFramebuffer != 0)
        renderbuffer = surface->msaaColorRenderbuffer;
    else if (surface->targetFramebuffer != 0)
        texture = surface->targetColorRT;
    else
        renderbuffer = surface->systemColorRenderbuffer;
    surface->engineColorBuffer = CreateColorOrDepthSurfaceGLES(surface->engineColorBuffer, true, texture, renderbuffer,
                                                               surface->colorFormat, target);
    // A multisampled target resolves into the off-screen one, which the present blits up.
    if (surface->msaaFramebuffer != 0)
        SetSurfaceResolveTexture(surface->engineColorBuffer, surface->targetColorRT);
    if (surface->depthRenderbuffer != 0)
        surface->engineDepthBuffer = CreateColorOrDepthSurfaceGLES(surface->engineDepthBuffer, false, 0,
                                                                   surface->depthRenderbuffer, surface->depthFormat,
                                                                   target);
    else
        surface->engineDepthBuffer = CreateDummySurface(surface->engineDepthBuffer, false, target);
    AttachSurfacesToFramebuffer(surface->engineColorBuffer, surface->engineDepthBuffer, framebuffer);

    if (surface->msaaFramebuffer != 0 || surface->targetFramebuffer != 0)
    {
        surface->systemColorBuffer = CreateColorOrDepthSurfaceGLES(
            surface->systemColorBuffer, true, 0, surface->systemColorRenderbuffer, surface->colorFormat, system);
        surface->systemDepthBuffer = CreateDummySurface(surface->systemDepthBuffer, false, system);
        AttachSurfacesToFramebuffer(surface->systemColorBuffer, surface->systemDepthBuffer,
                                    surface->systemFramebuffer);
    }
    else
    {
        DestroySurface(surface->systemColorBuffer);
        DestroySurface(surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

void ReleaseEngineBuffersGLES(OrvexDisplaySurfaceGLES* surface)
{
    ContextScope scope(surface->context);
    DestroySurface(surface->engineColorBuffer);
    DestroySurface(surface->systemColorBuffer);
    DestroySurface(surface->engineDepthBuffer);
    DestroySurface(surface->systemDepthBuffer);
    surface->engineColorBuffer = nullptr;
    surface->systemColorBuffer = nullptr;
    surface->engineDepthBuffer = nullptr;
    surface->systemDepthBuffer = nullptr;
}

void BeginDisplayFrameGLES(OrvexDisplaySurfaceGLES*)
{
}

void EndDisplayFrameGLES(OrvexDisplaySurfaceGLES*)
{
}

void PreparePresentGLES(OrvexDisplaySurfaceGLES* surface)
{
    const GLESFunctions& gl = GLES();
    {
        ContextScope scope(surface->context);
        if (Multisampled(surface) && surface->msaaFramebuffer != 0)
        {
            const uint32_t resolved =
                surface->targetFramebuffer != 0 ? surface->targetFramebuffer : surface->systemFramebuffer;
            BindFramebufferForShell(1, surface->msaaFramebuffer);
            BindFramebufferForShell(0, resolved);
            const GLenum depthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            DropAttachments(surface, GL_READ_FRAMEBUFFER, 2, depthStencil);
            if (IsAPI3(surface) || gl.ResolveMultisampleFramebufferAPPLE == nullptr)
                GLES_CHK(gl.BlitFramebuffer(0, 0, GLint(surface->targetWidth), GLint(surface->targetHeight), 0, 0,
                                            GLint(surface->targetWidth), GLint(surface->targetHeight),
                                            GL_COLOR_BUFFER_BIT, GL_NEAREST));
            else
                GLES_CHK(gl.ResolveMultisampleFramebufferAPPLE());
        }
        if (surface->screenshotEnabled && IsScreenshotRequested())
        {
            BindFramebufferForShell(1, surface->targetFramebuffer != 0 ? surface->targetFramebuffer
                                                                       : surface->systemFramebuffer);
            CapturePendingScreenshot();
        }
    }
    RenderDelegateReceiver* delegate = GetAppRenderDelegate();
    if (delegate != nullptr && delegate->Answers(kRenderDelegateOnFrameResolved))
        delegate->OnFrameResolved();

    if (surface->targetColorRT != 0)
    {
        // The display layer always builds both system buffers with an off-screen target;
        // without them there is nothing to blit onto, so nothing is read through them.
        if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr)
            HostAssertionFailure("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        else
        {
            ContextScope scope(GetMainDisplayContext());
            BlitToBackBuffer(surface->engineColorBuffer, surface->systemColorBuffer, surface->systemDepthBuffer);
        }
    }

    if (gCapabilities.discardSupported)
    {
        ContextScope scope(surface->context);
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFramebuffer != 0)
        {
            // The blit above leaves no read framebuffer bound.
            BindFramebufferForShell(1, surface->msaaFramebuffer);
            DropAttachments(surface, GL_READ_FRAMEBUFFER, 3, all);
        }
        if (surface->targetFramebuffer != 0)
        {
            BindFramebufferForShell(0, surface->targetFramebuffer);
            DropAttachments(surface, GL_FRAMEBUFFER, 3, all);
        }
        BindFramebufferForShell(0, surface->systemFramebuffer);
        DropAttachments(surface, GL_FRAMEBUFFER, 2, all + 1);
    }
}

void PresentSurfaceGLES(OrvexDisplaySurfaceGLES* surface)
{
    if (surface->context == nullptr || surface->systemColorRenderbuffer == 0)
        return;
    ContextScope scope(surface->context);
    GLES_CHK(GLES().BindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRenderbuffer));
    surface->context->PresentRenderbuffer();
}
