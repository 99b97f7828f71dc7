#include "Platform/Host/EGLConnection.h"
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include "Platform/Host/GLESFunctions.h"

namespace
{
EGLDisplay gDisplay = EGL_NO_DISPLAY;
EGLConfig gConfig = nullptr;

int PinDriver(dl_phdr_info* info, size_t, void*)
{
    const char* path = info->dlpi_name;
    const size_t length = path != nullptr ? std::strlen(path) : 0;
    static const char kDriverSuffix[] = "_dri.so";
    const size_t suffix = sizeof(kDriverSuffix) - 1;
    if (length > suffix && std::strcmp(path + length - suffix, kDriverSuffix) == 0)
        dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

// The GL driver EGL loaded stays loaded until the process ends: unloaded at eglTerminate, the
// few blocks it keeps for the process would read as leaks with nothing left to point at them.
void PinLoadedGLDrivers()
{
    dl_iterate_phdr(&PinDriver, nullptr);
}

bool Fail(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text + " (" + DescribeEGLError() + ")";
    return false;
}
} // namespace

std::string DescribeEGLError()
{
    char text[32];
    std::snprintf(text, sizeof(text), "EGL error 0x%04X", unsigned(eglGetError()));
    return text;
}

bool OpenEGLConnection(EGLPlatformKind platform, void* nativeDisplay, std::string* error)
{
    if (gDisplay != EGL_NO_DISPLAY)
        return true;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return Fail(error, "EGL has no platform displays");
    const EGLenum kind = platform == kEGLPlatformX11 ? EGL_PLATFORM_X11_KHR : EGL_PLATFORM_SURFACELESS_MESA;
    EGLDisplay display = getPlatformDisplay(kind, platform == kEGLPlatformX11 ? nativeDisplay : EGL_DEFAULT_DISPLAY,
                                            nullptr);
    if (display == EGL_NO_DISPLAY)
        return Fail(error, "no EGL display on this platform");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return Fail(error, "eglInitialize failed");
    PinLoadedGLDrivers();
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        eglTerminate(display);
        return Fail(error, "EGL cannot bind OpenGL ES");
    }
    const EGLint surfaceTypes = platform == kEGLPlatformX11 ? (EGL_WINDOW_BIT | EGL_PBUFFER_BIT) : EGL_PBUFFER_BIT;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, surfaceTypes, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
    {
        eglTerminate(display);
        return Fail(error, "no RGBA8 EGL configuration");
    }
    gDisplay = display;
    gConfig = config;
    if (!LoadGLESFunctions())
    {
        CloseEGLConnection();
        if (error != nullptr)
            *error = "the OpenGL ES library lacks entry points";
        return false;
    }
    return true;
}

void CloseEGLConnection()
{
    if (gDisplay == EGL_NO_DISPLAY)
        return;
    eglMakeCurrent(gDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglTerminate(gDisplay);
    gDisplay = EGL_NO_DISPLAY;
    gConfig = nullptr;
}

bool IsEGLConnectionOpen()
{
    return gDisplay != EGL_NO_DISPLAY;
}

void* GetEGLDisplayHandle()
{
    return gDisplay;
}

void* GetEGLConfigHandle()
{
    return gConfig;
}

void* CreateEGLPbufferSurface(int width, int height)
{
    if (!IsEGLConnectionOpen())
        return nullptr;
    const EGLint attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(gDisplay, gConfig, attributes);
    if (surface == EGL_NO_SURFACE)
    {
        std::fprintf(stderr, "[Host]Error: no %dx%d pbuffer: %s\n", width, height, DescribeEGLError().c_str());
        return nullptr;
    }
    return surface;
}

void DestroyEGLSurface(void* surface)
{
    if (surface != nullptr && IsEGLConnectionOpen())
        eglDestroySurface(gDisplay, surface);
}
