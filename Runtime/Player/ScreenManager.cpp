#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ScreenHost.h"
#include "Runtime/Player/ScreenManagerIPhone.h"

namespace
{
ScreenManager* gScreenManager = nullptr;

uint32_t RoundToPixels(float size)
{
    // A negative size has no pixel count; it would not convert to unsigned.
    return size > 0.0f ? static_cast<uint32_t>(size + 0.5f) : 0u;
}
} // namespace

ScreenManager::ScreenManager()
    : m_RequestedWidth(-1), m_RequestedHeight(-1), m_RequestedFullScreen(-1), m_RequestedRefreshRate(-1),
      m_CursorLockAllowed(true), m_CursorInWindow(false), m_IsFullScreen(false), m_Width(0), m_Height(0),
      m_EnabledOrientations(0), m_ScreenOrientation(kPortrait), m_RequestedOrientation(kScreenOrientationUnknown)
{
}

ScreenManager::~ScreenManager() = default;

void ScreenManager::QueueResolutionRequest(int width, int height, int fullScreen, int refreshRate)
{
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFullScreen = fullScreen;
    m_RequestedRefreshRate = refreshRate;
}

bool ScreenManager::ApplyResolutionRequest()
{
    if (m_RequestedWidth == -1 && m_RequestedHeight == -1 && m_RequestedFullScreen == -1 &&
        m_RequestedRefreshRate == -1)
        return false;
    const int width = m_RequestedWidth != -1 ? m_RequestedWidth : GetWidth();
    const int height = m_RequestedHeight != -1 ? m_RequestedHeight : GetHeight();
    const bool fullScreen = m_RequestedFullScreen != -1 ? m_RequestedFullScreen == 1 : IsFullScreen();
    const int refreshRate = m_RequestedRefreshRate != -1 ? m_RequestedRefreshRate : PlatformCurrentResolution().refreshRate;
    ChangeResolutionNow(width, height, fullScreen, refreshRate);
    m_RequestedWidth = -1;
    m_RequestedHeight = -1;
    m_RequestedFullScreen = -1;
    m_RequestedRefreshRate = -1;
    return true;
}

bool ScreenManager::ChangeResolutionNow(int, int, bool, int)
{
    return false;
}

std::vector<ScreenResolution> ScreenManager::ListResolutions() const
{
    return std::vector<ScreenResolution>();
}

ScreenResolution ScreenManager::CurrentResolution() const
{
    return PlatformCurrentResolution();
}

ScreenResolution ScreenManager::PlatformCurrentResolution() const
{
    return ScreenResolution{GetWidth(), GetHeight(), 0};
}

bool ScreenManager::CursorShown() const
{
    return true;
}

void ScreenManager::ApplyCursorShown(bool) {}

bool ScreenManager::CursorLocked() const
{
    return false;
}

void ScreenManager::SetCursorLocked(bool) {}

int ScreenManager::GetSleepTimeout() const
{
    return -1;
}

void ScreenManager::SetSleepTimeout(int) {}

bool ScreenManager::CursorInWindow() const
{
    return m_CursorInWindow;
}

void ScreenManager::SetCursorInWindow(bool inWindow)
{
    m_CursorInWindow = inWindow;
    ApplyCursorShown(CursorShown());
}

int ScreenManager::GetWidth() const
{
    return static_cast<int>(m_Width);
}

int ScreenManager::GetHeight() const
{
    return static_cast<int>(m_Height);
}

float ScreenManager::GetDPI() const
{
    return 0.0f;
}

bool ScreenManager::IsFullScreen() const
{
    return m_IsFullScreen;
}

bool ScreenManager::StereoOutput() const
{
    return false;
}

void ScreenManager::SetRequestedOrientation(int orientation)
{
    m_RequestedOrientation = orientation;
}

int ScreenManager::GetScreenOrientation() const
{
    return m_ScreenOrientation;
}

void ScreenManager::SetScreenOrientation(int orientation)
{
    m_ScreenOrientation = orientation;
}

void ScreenManager::SetScreenSize(float width, float height)
{
    m_Width = RoundToPixels(width);
    m_Height = RoundToPixels(height);
}

void ScreenManager::SetOrientationEnabled(uint32_t bit, bool enabled)
{
    if (enabled)
        m_EnabledOrientations |= bit;
    else
        m_EnabledOrientations &= ~bit;
    GetScreenHost().CheckOrientationRequest();
}

void ScreenManager::SetCursorLockAllowed(bool allowed)
{
    m_CursorLockAllowed = allowed;
    if (!allowed)
        SetCursorLocked(false);
}

void ScreenManager::EnableOrientationsFromPlayerSettings(const PlayerSettings& settings)
{
    SetOrientationEnabled(kAutorotateToPortrait, settings.IsAllowedAutorotation(0));
    SetOrientationEnabled(kAutorotateToPortraitUpsideDown, settings.IsAllowedAutorotation(1));
    SetOrientationEnabled(kAutorotateToLandscapeRight, settings.IsAllowedAutorotation(2));
    SetOrientationEnabled(kAutorotateToLandscapeLeft, settings.IsAllowedAutorotation(3));
}

void ScreenManager::RequestDefaultOrientation(int defaultScreenOrientation)
{
    static const int kRequested[4] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    if (defaultScreenOrientation >= 0 && defaultScreenOrientation < 4)
        SetRequestedOrientation(kRequested[defaultScreenOrientation]);
}

void CreateScreenManager()
{
    gScreenManager = new ScreenManagerIPhone();
}

void DestroyScreenManager()
{
    delete gScreenManager;
    gScreenManager = nullptr;
}

ScreenManager& GetScreenManager()
{
    return *gScreenManager;
}

ScreenManager* GetScreenManagerPtr()
{
    return gScreenManager;
}
