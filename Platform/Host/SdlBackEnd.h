#pragma once
// The host with a real window: SDL2 makes the window and delivers its events; its X11
// display carries the EGL display, and a layer is shown on an EGL window surface over the
// window. Focus and minimising map to the application's life-cycle events, closing the
// window to termination; everything else goes to the input sink.
#include <cstdint>
#include "Platform/Host/HostBackEnd.h"

struct SDL_Window;

class SdlBackEnd : public HostBackEnd
{
public:
    struct Options
    {
        int windowWidth = 1024;
        int windowHeight = 768;
        int refreshRate = 60;
        const char* title = "OrvexPlayer";
    };

    SdlBackEnd();
    explicit SdlBackEnd(const Options& options);
    ~SdlBackEnd() override;

    // Whether SDL can open the display named by $DISPLAY (probes and closes again).
    static bool IsDisplayAvailable();

    const char* GetName() const override { return "SDL2"; }
    bool Open(std::string* error) override;
    void Close() override;
    bool HasGraphics() const override { return true; }
    float GetScreenWidth() const override { return float(m_Options.windowWidth); }
    float GetScreenHeight() const override { return float(m_Options.windowHeight); }
    float GetScreenScale() const override { return 1.0f; }
    void* CreateNativeWindow(float width, float height) override;
    void DestroyNativeWindow(void* window) override;
    void PumpEvents(LifecycleCallback callback, void* context) override;
    double WaitForRefresh() override;
    int GetRefreshRate() const override { return m_Options.refreshRate; }
    // The X screen saver.
    void SetIdleSleepAllowed(bool allowed) override;
    void* CreateLayerSurface(GLLayer& layer, int width, int height) override;
    void DestroyLayerSurface(void* surface) override;

    // The X11 window id of the main window, for captures; 0 before Open.
    unsigned long GetX11Window() const { return m_X11Window; }

private:
    Options m_Options;
    SDL_Window* m_Window = nullptr;
    unsigned long m_X11Window = 0;
    uint64_t m_StartTicks = 0;
    uint64_t m_RefreshIndex = 0;
    bool m_Refreshed = false;
};
