// The texture cache of video frames on OpenGL ES: each frame becomes a texture in the main
// display's share group, so the graphics device can sample it.
#include <vector>
#include "Classes/Orvex/CMVideoSampling.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Classes/Orvex/OrvexRenderingContextScope.h"
#include "Platform/Host/CaptureDevice.h"
#include "Platform/Host/GLESFunctions.h"

namespace
{
// Runs with the main display's context current; false without one.
template <class Operation> bool WithMainDisplayContext(Operation operation)
{
    const MainDisplayContextScope scope;
    if (!scope.IsCurrent())
        return false;
    operation(GLES());
    CheckGLESError(__FILE__, __LINE__);
    return true;
}

uintptr_t CreateFrameTexture(const CaptureSampleBuffer& frame)
{
    const size_t texels = size_t(frame.width) * frame.height;
    if (texels == 0 || frame.pixels.size() < texels * 4)
        return 0;
    // Frames are BGRA; OpenGL ES takes a BGRA source only with an RGBA-incompatible internal
    // format on some drivers, so the channels are swapped here.
    std::vector<uint8_t> rgba(texels * 4);
    for (size_t i = 0; i < texels; ++i)
    {
        rgba[i * 4 + 0] = frame.pixels[i * 4 + 2];
        rgba[i * 4 + 1] = frame.pixels[i * 4 + 1];
        rgba[i * 4 + 2] = frame.pixels[i * 4 + 0];
        rgba[i * 4 + 3] = frame.pixels[i * 4 + 3];
    }
    GLuint texture = 0;
    WithMainDisplayContext([&](const GLESFunctions& gl) {
        gl.GenTextures(1, &texture);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(frame.width), GLsizei(frame.height), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, rgba.data());
        gl.BindTexture(GL_TEXTURE_2D, 0);
    });
    return texture;
}

void ReleaseFrameTexture(uintptr_t texture)
{
    const GLuint name = GLuint(texture);
    WithMainDisplayContext([name](const GLESFunctions& gl) { gl.DeleteTextures(1, &name); });
}
} // namespace

void InstallVideoTextureCacheGLES()
{
    VideoTextureCache cache;
    cache.createTexture = &CreateFrameTexture;
    cache.releaseTexture = &ReleaseFrameTexture;
    SetVideoTextureCache(cache);
}
