#include "Platform/Host/SdlBackEnd.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <EGL/egl.h>
#include <algorithm>
#include <cstdio>
#include "Platform/Host/EGLConnection.h"
#include "Platform/Host/HostInputSink.h"

namespace
{
// The refresh clock in nanoseconds.
uint64_t Nanoseconds()
{
    return uint64_t(SDL_GetPerformanceCounter() * (1e9 / double(SDL_GetPerformanceFrequency())));
}
} // namespace

SdlBackEnd::SdlBackEnd() : SdlBackEnd(Options())
{
}

SdlBackEnd::SdlBackEnd(const Options& options) : m_Options(options)
{
    m_Options.refreshRate = std::max(1, m_Options.refreshRate);
    m_Options.windowWidth = std::max(1, m_Options.windowWidth);
    m_Options.windowHeight = std::max(1, m_Options.windowHeight);
}

SdlBackEnd::~SdlBackEnd()
{
    Close();
}

bool SdlBackEnd::IsDisplayAvailable()
{
    const char* display = SDL_getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    // Only the X11 driver carries the EGL display this host uses.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const bool available = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

bool SdlBackEnd::Open(std::string* error)
{
    if (m_Window != nullptr)
        return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        if (error != nullptr)
            *error = std::string("SDL cannot open the display: ") + SDL_GetError();
        return false;
    }
    // Made at once, shown when the application's window asks for it: EGL needs the
    // window's X display before any window exists on the shell's side.
    m_Window = SDL_CreateWindow(m_Options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_Options.windowWidth, m_Options.windowHeight, SDL_WINDOW_HIDDEN);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (m_Window == nullptr || !SDL_GetWindowWMInfo(m_Window, &info) || info.subsystem != SDL_SYSWM_X11)
    {
        if (error != nullptr)
            *error = std::string("SDL cannot make an X11 window: ") + SDL_GetError();
        Close();
        return false;
    }
    m_X11Window = info.info.x11.window;
    if (!OpenEGLConnection(kEGLPlatformX11, info.info.x11.display, error))
    {
        Close();
        return false;
    }
    m_StartTicks = Nanoseconds();
    m_RefreshIndex = 0;
    m_Refreshed = false;
    return true;
}

void SdlBackEnd::Close()
{
    if (m_Window == nullptr)
        return;
    CloseEGLConnection();
    SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    m_X11Window = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void* SdlBackEnd::CreateNativeWindow(float width, float height)
{
    if (m_Window == nullptr)
        return nullptr;
    SDL_SetWindowSize(m_Window, std::max(1, int(width)), std::max(1, int(height)));
    SDL_ShowWindow(m_Window);
    return m_Window;
}

void SdlBackEnd::DestroyNativeWindow(void* window)
{
    if (window == m_Window && m_Window != nullptr)
        SDL_HideWindow(m_Window);
}

void SdlBackEnd::PumpEvents(LifecycleCallback callback, void* context)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
            callback(kHostWillTerminate, context);
        else if (event.type == SDL_APP_LOWMEMORY)
            callback(kHostDidReceiveMemoryWarning, context);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            callback(kHostWillResignActive, context);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            callback(kHostDidBecomeActive, context);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            callback(kHostDidEnterBackground, context);
        else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED)
            callback(kHostWillEnterForeground, context);
        else if (HostInputSink* sink = GetHostInputSink())
            sink->OnSDLEvent(event);
    }
    if (HostInputSink* sink = GetHostInputSink())
        sink->OnRefresh(m_RefreshIndex);
}

double SdlBackEnd::WaitForRefresh()
{
    if (m_Refreshed)
        ++m_RefreshIndex;
    m_Refreshed = true;
    const uint64_t due = m_StartTicks + m_RefreshIndex * 1000000000ull / uint64_t(m_Options.refreshRate);
    const uint64_t now = Nanoseconds();
    if (due > now)
        SDL_Delay(Uint32((due - now) / 1000000ull));
    else if (now - due > 1000000000ull / uint64_t(m_Options.refreshRate))
    {
        // Missed refreshes are skipped, as a display link skips them.
        m_RefreshIndex = (now - m_StartTicks) * uint64_t(m_Options.refreshRate) / 1000000000ull;
    }
    return double(Nanoseconds() - m_StartTicks) / 1e9;
}

void* SdlBackEnd::CreateLayerSurface(GLLayer& layer, int width, int height)
{
    if (!IsEGLConnectionOpen() || m_Window == nullptr)
        return nullptr;
    // A layer in the window shows on the window; others (external screens) on pbuffers.
    if (layer.GetNativeWindow() == m_Window)
    {
        Window native = Window(m_X11Window);
        EGLSurface surface =
            eglCreateWindowSurface(GetEGLDisplayHandle(), GetEGLConfigHandle(), EGLNativeWindowType(native), nullptr);
        if (surface == EGL_NO_SURFACE)
            std::fprintf(stderr, "[Host]Error: no window surface: %s\n", DescribeEGLError().c_str());
        return surface != EGL_NO_SURFACE ? surface : nullptr;
    }
    return CreateEGLPbufferSurface(width, height);
}

void SdlBackEnd::DestroyLayerSurface(void* surface)
{
    DestroyEGLSurface(surface);
}

void SdlBackEnd::SetIdleSleepAllowed(bool allowed)
{
    if (m_Window == nullptr)
        return;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
