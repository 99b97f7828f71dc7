#include "Platform/Host/GLContext.h"
#include <EGL/egl.h>
#include <map>
#include "Platform/Host/EGLConnection.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"

// Renderbuffer names are shared by the contexts of a group, so is their layer storage.
struct GLShareGroup
{
    std::map<GLuint, GLLayer*> layerStorage;
};

namespace
{
thread_local std::shared_ptr<GLContext> tCurrent;

GLuint BoundRenderbuffer()
{
    GLint name = 0;
    GLES().GetIntegerv(GL_RENDERBUFFER_BINDING, &name);
    return GLuint(name);
}
} // namespace

std::shared_ptr<GLContext> GLContext::Create(int api, const GLContext* shareWith)
{
    if (!IsEGLConnectionOpen())
        return nullptr;
    if (shareWith != nullptr)
        api = shareWith->m_API;
    if (api != 2 && api != 3)
        return nullptr;
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, api, EGL_NONE};
    EGLContext context = eglCreateContext(GetEGLDisplayHandle(), GetEGLConfigHandle(),
                                          shareWith != nullptr ? shareWith->m_Context : EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    std::shared_ptr<GLContext> result(new GLContext());
    result->m_Context = context;
    result->m_API = api;
    result->m_ShareGroup = shareWith != nullptr ? shareWith->m_ShareGroup : std::make_shared<GLShareGroup>();
    return result;
}

GLContext::~GLContext()
{
    if (m_Context != nullptr && IsEGLConnectionOpen())
    {
        if (eglGetCurrentContext() == m_Context)
            eglMakeCurrent(GetEGLDisplayHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(GetEGLDisplayHandle(), m_Context);
    }
}

bool GLContext::SetCurrent(const std::shared_ptr<GLContext>& context)
{
    if (!IsEGLConnectionOpen())
    {
        tCurrent.reset();
        return context == nullptr;
    }
    EGLContext handle = context != nullptr ? context->m_Context : EGL_NO_CONTEXT;
    if (!eglMakeCurrent(GetEGLDisplayHandle(), EGL_NO_SURFACE, EGL_NO_SURFACE, handle))
        return false;
    tCurrent = context;
    return true;
}

std::shared_ptr<GLContext> GLContext::GetCurrent()
{
    return tCurrent;
}

bool GLContext::RenderbufferStorageFromLayer(GLLayer* layer)
{
    if (tCurrent.get() != this)
        return false;
    const GLuint renderbuffer = BoundRenderbuffer();
    if (renderbuffer == 0)
        return false;
    const GLESFunctions& gl = GLES();
    if (layer == nullptr)
    {
        // Storage of one pixel stands for none: the name stays valid, nothing is shown.
        m_ShareGroup->layerStorage.erase(renderbuffer);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1, 1);
        return gl.GetError() == GL_NO_ERROR;
    }
    const int width = layer->GetPixelWidth();
    const int height = layer->GetPixelHeight();
    if (width < 1 || height < 1)
        return false;
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    if (gl.GetError() != GL_NO_ERROR)
        return false;
    m_ShareGroup->layerStorage[renderbuffer] = layer;
    return true;
}

bool GLContext::PresentRenderbuffer()
{
    if (tCurrent.get() != this)
        return false;
    const GLuint renderbuffer = BoundRenderbuffer();
    auto found = m_ShareGroup->layerStorage.find(renderbuffer);
    if (renderbuffer == 0 || found == m_ShareGroup->layerStorage.end())
        return false;
    GLLayer& layer = *found->second;
    const GLESFunctions& gl = GLES();
    GLint width = 0, height = 0;
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    EGLSurface surface = layer.AcquireSurface(width, height);
    if (surface == nullptr)
        return false;

    GLint readFramebuffer = 0, drawFramebuffer = 0;
    gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    gl.GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    GLuint source = 0;
    gl.GenFramebuffers(1, &source);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.FramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);

    EGLDisplay display = GetEGLDisplayHandle();
    bool ok = eglMakeCurrent(display, surface, surface, m_Context);
    if (ok)
    {
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.BlitFramebuffer(0, 0, width, height, 0, 0, layer.GetSurfaceWidth(), layer.GetSurfaceHeight(),
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ok = gl.GetError() == GL_NO_ERROR && eglSwapBuffers(display, surface);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context);
    }
    gl.DeleteFramebuffers(1, &source);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFramebuffer));
    if (ok)
        layer.CountPresent();
    return ok;
}
