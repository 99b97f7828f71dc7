#pragma once
// What the application loop needs of a host: the screen, native windows and layer
// surfaces, the events of the application's life cycle and the display's refresh.
// Two back ends: SDL2 (a real window) and headless (a fixed-rate refresh, no window).
#include <cstdint>
#include <string>
#include "Platform/Host/GLLayer.h"

// The application's life-cycle events as the host reports them.
enum HostLifecycleEvent
{
    kHostWillResignActive,
    kHostDidBecomeActive,
    kHostDidEnterBackground,
    kHostWillEnterForeground,
    kHostDidReceiveMemoryWarning,
    kHostWillTerminate,
};

struct HostScreenMode
{
    float width = 0.0f;
    float height = 0.0f;
};

class HostBackEnd : public GLLayerSurfaceProvider
{
public:
    ~HostBackEnd() override {}

    virtual const char* GetName() const = 0;
    // Brings the back end up; with graphics also the EGL display. False with the reason.
    virtual bool Open(std::string* error) = 0;
    virtual void Close() = 0;
    virtual bool HasGraphics() const = 0;

    // The main screen in points and its scale.
    virtual float GetScreenWidth() const = 0;
    virtual float GetScreenHeight() const = 0;
    virtual float GetScreenScale() const = 0;

    // A native window of the size in points for a window on the main screen; null where
    // the back end shows none.
    virtual void* CreateNativeWindow(float width, float height) = 0;
    virtual void DestroyNativeWindow(void* window) = 0;

    // Takes the events that arrived: life-cycle events through the callback, input to
    // the registered input sink.
    typedef void (*LifecycleCallback)(HostLifecycleEvent event, void* context);
    virtual void PumpEvents(LifecycleCallback callback, void* context) = 0;
    // Waits for the next display refresh and answers its time in seconds since Open.
    virtual double WaitForRefresh() = 0;
    // Refreshes per second.
    virtual int GetRefreshRate() const = 0;
    // Whether the display may blank while nobody touches the input; hosts without a
    // display have nothing to keep awake.
    virtual void SetIdleSleepAllowed(bool) {}
};
