#pragma once
// The screen host of runs without a window: a fixed surface size, content upright
// (portrait for a surface higher than wide, landscape left otherwise), an idle timer that
// is only remembered, and no device orientation to re-check.
#include "Runtime/Player/ScreenHost.h"

class HeadlessScreenHost : public ScreenHost
{
public:
    enum
    {
        kDefaultWidth = 1024,
        kDefaultHeight = 768,
    };

    HeadlessScreenHost(int surfaceWidth = kDefaultWidth, int surfaceHeight = kDefaultHeight, float dpi = 0.0f);

    bool IsScreenSleepAllowed() const override;
    void SetScreenSleepAllowed(bool allowed) override;
    float GetDeviceDPI() const override;
    void CheckOrientationRequest() override;
    int GetSurfaceWidth() const override;
    int GetSurfaceHeight() const override;
    int GetContentOrientation() const override;

    // Sizes below 1 become 1.
    void SetSurfaceSize(int width, int height);

private:
    int m_SurfaceWidth;
    int m_SurfaceHeight;
    float m_DPI;
    bool m_ScreenSleepAllowed;
};
