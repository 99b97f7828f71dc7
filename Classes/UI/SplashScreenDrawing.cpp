#include "Classes/UI/SplashScreenDrawing.h"
#include <memory>
#include <vector>
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/OrvexRendering.h"
#include "Classes/Orvex/OrvexRenderingContextScope.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/GLContext.h"
#include "Platform/Host/GLESFunctions.h"
#include "Platform/Host/GLLayer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Image/ImageEncoding.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
void DrawImage(const HostImageView& image, const OrvexDisplaySurfaceGLES& surface)
{
    const GLESFunctions& gl = GLES();
    GLuint texture = 0;
    GLuint framebuffer = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.GetImageWidth(), image.GetImageHeight(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, image.GetImagePixels().data());
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, surface.systemFramebuffer);
    gl.Disable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(0, 0, image.GetImageWidth(), image.GetImageHeight(), 0, 0, GLint(surface.systemWidth),
                       GLint(surface.systemHeight), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.DeleteTextures(1, &texture);
    CheckGLESError(__FILE__, __LINE__);
}

bool WritePresentedPicture(GLLayer& layer, const std::string& path)
{
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (!layer.ReadPresentedPixels(pixels, width, height))
        return false;
    const ImageReference picture(width, height, width * 4, kTexFormatRGBA32, pixels.data());
    return WriteImageAsPNGFile(picture, path.c_str());
}

void FillWithColour(const LaunchInterfaceTopLevelView& view, const OrvexDisplaySurfaceGLES& surface)
{
    const GLESFunctions& gl = GLES();
    gl.BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, GLsizei(surface.systemWidth), GLsizei(surface.systemHeight));
    gl.ClearColor(view.red / 255.0f, view.green / 255.0f, view.blue / 255.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace

bool PresentSplashScreen(const std::string& picturesFolder)
{
    const SplashScreen* splash = GetSplashScreen();
    if (splash == nullptr)
        return false;
    // The launch interface's view, else the launch image.
    const LaunchInterfaceView* launchInterface = splash->GetLaunchInterfaceView().get();
    const HostImageView* image =
        launchInterface != nullptr ? launchInterface->GetImageView().get() : splash->GetImageView().get();
    if (image != nullptr && !image->HasImage())
        image = nullptr;
    if (launchInterface == nullptr && image == nullptr)
        return false;
    DisplayConnection* main = DisplayManager::Instance().GetMainDisplay();
    OrvexDisplaySurfaceGLES* surface = main != nullptr ? main->GetSurfaceGLES() : nullptr;
    if (surface == nullptr || surface->context == nullptr || surface->layer == nullptr ||
        surface->systemFramebuffer == 0 || surface->context->GetAPI() < 3)
        return false;
    const MainDisplayContextScope scope;
    const bool blits = GLES().BlitFramebuffer != nullptr;
    if (blits)
    {
        if (launchInterface != nullptr)
            FillWithColour(launchInterface->GetDescription(), *surface);
        if (image != nullptr)
            DrawImage(*image, *surface);
        PresentSurfaceGLES(surface);
    }
    bool written = true;
    if (blits && !picturesFolder.empty())
    {
        const std::string path = picturesFolder + "/frame-000000.png";
        written = WritePresentedPicture(*surface->layer, path);
        if (!written)
            ErrorString(("the splash screen's picture could not be written to " + path).c_str());
    }
    return blits && written;
}
