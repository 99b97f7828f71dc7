#pragma once
// The screen host of the shell: the rendering view's surface size and content orientation,
// the device's DPI from its generation, the view controllers' orientation check and the
// host's idle sleep. The application delegate installs it while it lives.
#include "Runtime/Player/ScreenHost.h"

class OrvexAppController;

class ShellScreenHost : public ScreenHost
{
public:
    explicit ShellScreenHost(OrvexAppController& controller) : m_Controller(controller) {}

    bool IsScreenSleepAllowed() const override { return m_SleepAllowed; }
    void SetScreenSleepAllowed(bool allowed) override;
    float GetDeviceDPI() const override;
    void CheckOrientationRequest() override;
    // In pixels; 0 before the rendering view exists.
    int GetSurfaceWidth() const override;
    int GetSurfaceHeight() const override;
    int GetContentOrientation() const override;

private:
    OrvexAppController& m_Controller;
    bool m_SleepAllowed = true;
};
