#include "Runtime/Player/HeadlessScreenHost.h"
#include "Runtime/Player/ScreenManager.h"

HeadlessScreenHost::HeadlessScreenHost(int surfaceWidth, int surfaceHeight, float dpi)
    : m_SurfaceWidth(1), m_SurfaceHeight(1), m_DPI(dpi), m_ScreenSleepAllowed(true)
{
    SetSurfaceSize(surfaceWidth, surfaceHeight);
}

bool HeadlessScreenHost::IsScreenSleepAllowed() const
{
    return m_ScreenSleepAllowed;
}

void HeadlessScreenHost::SetScreenSleepAllowed(bool allowed)
{
    m_ScreenSleepAllowed = allowed;
}

float HeadlessScreenHost::GetDeviceDPI() const
{
    return m_DPI;
}

void HeadlessScreenHost::CheckOrientationRequest() {}

int HeadlessScreenHost::GetSurfaceWidth() const
{
    return m_SurfaceWidth;
}

int HeadlessScreenHost::GetSurfaceHeight() const
{
    return m_SurfaceHeight;
}

int HeadlessScreenHost::GetContentOrientation() const
{
    return m_SurfaceHeight > m_SurfaceWidth ? kPortrait : kLandscapeLeft;
}

void HeadlessScreenHost::SetSurfaceSize(int width, int height)
{
    m_SurfaceWidth = width > 0 ? width : 1;
    m_SurfaceHeight = height > 0 ? height : 1;
}
