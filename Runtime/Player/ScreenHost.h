#pragma once
// What the screen manager asks of the platform: the idle-timer switch, the device's DPI,
// a re-check of the device orientation after the allowed orientations changed, and the
// size and content orientation of the main rendering surface. Windowed hosts install
// their own; without one the headless host answers.
class ScreenHost
{
public:
    virtual ~ScreenHost() {}

    // Whether the device may dim and sleep when idle.
    virtual bool IsScreenSleepAllowed() const = 0;
    virtual void SetScreenSleepAllowed(bool allowed) = 0;
    virtual float GetDeviceDPI() const = 0;
    // The view controllers look at the device orientation again.
    virtual void CheckOrientationRequest() = 0;
    // The main rendering surface in pixels and the orientation of its content.
    virtual int GetSurfaceWidth() const = 0;
    virtual int GetSurfaceHeight() const = 0;
    virtual int GetContentOrientation() const = 0;
};

// The installed host, or the process's headless host when none is installed.
ScreenHost& GetScreenHost();
// Null goes back to the headless host.
void SetScreenHost(ScreenHost* host);
