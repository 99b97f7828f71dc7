#include "Platform/Host/GLLayer.h"
#include <EGL/egl.h>
#include "Platform/Host/EGLConnection.h"
#include "Platform/Host/GLESFunctions.h"

GLLayer::GLLayer(GLLayerSurfaceProvider* provider) : m_Provider(provider)
{
}

GLLayer::~GLLayer()
{
    if (m_Surface != nullptr && m_Provider != nullptr)
        m_Provider->DestroyLayerSurface(m_Surface);
}

void GLLayer::SetBounds(float width, float height)
{
    m_BoundsWidth = width;
    m_BoundsHeight = height;
}

int GLLayer::GetPixelWidth() const
{
    const float pixels = m_BoundsWidth * m_ContentsScale;
    return pixels > 0.0f ? int(pixels) : 0;
}

int GLLayer::GetPixelHeight() const
{
    const float pixels = m_BoundsHeight * m_ContentsScale;
    return pixels > 0.0f ? int(pixels) : 0;
}

void* GLLayer::AcquireSurface(int width, int height)
{
    if (m_Provider == nullptr || width < 1 || height < 1)
        return nullptr;
    if (m_Surface != nullptr && width == m_SurfaceWidth && height == m_SurfaceHeight)
        return m_Surface;
    if (m_Surface != nullptr)
        m_Provider->DestroyLayerSurface(m_Surface);
    m_Surface = m_Provider->CreateLayerSurface(*this, width, height);
    m_SurfaceWidth = m_Surface != nullptr ? width : 0;
    m_SurfaceHeight = m_Surface != nullptr ? height : 0;
    return m_Surface;
}

bool GLLayer::ReadPresentedPixels(std::vector<uint8_t>& pixels, int& width, int& height)
{
    EGLDisplay display = GetEGLDisplayHandle();
    EGLContext context = eglGetCurrentContext();
    if (m_Surface == nullptr || m_PresentCount == 0 || context == EGL_NO_CONTEXT)
        return false;
    EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface read = eglGetCurrentSurface(EGL_READ);
    if (!eglMakeCurrent(display, m_Surface, m_Surface, context))
        return false;
    const GLESFunctions& gl = GLES();
    GLint readFramebuffer = 0;
    gl.GetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    width = m_SurfaceWidth;
    height = m_SurfaceHeight;
    pixels.assign(size_t(width) * size_t(height) * 4u, 0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
    const bool ok = gl.GetError() == GL_NO_ERROR;
    eglMakeCurrent(display, draw, read, context);
    return ok;
}
