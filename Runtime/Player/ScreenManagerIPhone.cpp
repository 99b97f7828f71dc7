#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/ScreenHost.h"

namespace
{
IPhoneScreenState gScreenState;

bool IsPortraitOrientation(int orientation)
{
    return orientation == kPortrait || orientation == kPortraitUpsideDown;
}

bool IsLandscapeOrientation(int orientation)
{
    return orientation == kLandscapeLeft || orientation == kLandscapeRight;
}

// A requested size is kept in the aspect of the orientation it will be shown in.
void FixRequestedAspect(int orientation)
{
    IPhoneScreenState& state = gScreenState;
    if (state.requestedWidth <= 0 || state.requestedHeight <= 0)
        return;
    const bool swap = (IsPortraitOrientation(orientation) && state.requestedHeight < state.requestedWidth) ||
                      (IsLandscapeOrientation(orientation) && state.requestedWidth < state.requestedHeight);
    if (swap)
    {
        const int32_t width = state.requestedWidth;
        state.requestedWidth = state.requestedHeight;
        state.requestedHeight = width;
    }
}
} // namespace

IPhoneScreenState& GetIPhoneScreenState()
{
    return gScreenState;
}

ScreenManagerIPhone::ScreenManagerIPhone() = default;

ScreenManagerIPhone::~ScreenManagerIPhone() = default;

void ScreenManagerIPhone::QueueResolutionRequest(int width, int height, int fullScreen, int refreshRate)
{
    ScreenManager::QueueResolutionRequest(width, height, fullScreen, refreshRate);
    gScreenState.requestedWidth = width;
    gScreenState.requestedHeight = height;
    FixRequestedAspect(EffectiveScreenOrientation());
}

bool ScreenManagerIPhone::ChangeResolutionNow(int, int, bool, int)
{
    return true;
}

ScreenResolution ScreenManagerIPhone::PlatformCurrentResolution() const
{
    return ScreenResolution{gScreenState.renderingWidth, gScreenState.renderingHeight, 60};
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    return GetScreenHost().IsScreenSleepAllowed() ? 15 : -1;
}

void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    GetScreenHost().SetScreenSleepAllowed(timeout != -1);
}

int ScreenManagerIPhone::GetWidth() const
{
    return gScreenState.renderingWidth;
}

int ScreenManagerIPhone::GetHeight() const
{
    return gScreenState.renderingHeight;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetScreenHost().GetDeviceDPI();
}

void ScreenManagerIPhone::SetRequestedOrientation(int orientation)
{
    ScreenManager::SetRequestedOrientation(orientation);
    gScreenState.requestedOrientation = orientation;
    FixRequestedAspect(EffectiveScreenOrientation());
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return gScreenState.currentOrientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    LogPrintf("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

int UpdateSurfaceSize(int width, int height, int contentOrientation)
{
    IPhoneScreenState& state = gScreenState;
    state.currentOrientation = contentOrientation;
    state.surfaceWidth = width;
    state.surfaceHeight = height;
    if (contentOrientation == kScreenOrientationUnknown)
        return kScreenOrientationUnknown;

    // The surface's aspect wins over what the view reports.
    if (IsPortraitOrientation(contentOrientation) && height < width)
        state.currentOrientation = contentOrientation == kPortrait ? kLandscapeLeft : kLandscapeRight;
    else if (IsLandscapeOrientation(contentOrientation) && width < height)
        state.currentOrientation = contentOrientation == kLandscapeLeft ? kPortraitUpsideDown : kPortrait;

    FixRequestedAspect(state.currentOrientation);
    if (state.requestedOrientation != kAutoRotation)
        state.requestedOrientation = state.currentOrientation;
    state.renderingWidth = state.requestedWidth > 0 ? state.requestedWidth : width;
    state.renderingHeight = state.requestedHeight > 0 ? state.requestedHeight : height;
    return state.currentOrientation;
}

void SetRenderingSize(int width, int height)
{
    gScreenState.renderingWidth = width;
    gScreenState.renderingHeight = height;
    // Screen cameras divide the window rect; it follows the surface.
    if (CameraManager* cameras = GetCameraManagerPtr())
        cameras->SetWindowRect(Rectf(0, 0, float(width), float(height)));
}

void GetRequestedRenderingSize(int& width, int& height)
{
    width = gScreenState.requestedWidth > 0 ? gScreenState.requestedWidth : gScreenState.renderingWidth;
    height = gScreenState.requestedHeight > 0 ? gScreenState.requestedHeight : gScreenState.renderingHeight;
}

int EffectiveScreenOrientation()
{
    return gScreenState.requestedOrientation == kAutoRotation ? gScreenState.currentOrientation
                                                              : gScreenState.requestedOrientation;
}

bool IsAutoRotating()
{
    return gScreenState.requestedOrientation == kAutoRotation;
}

bool IsOrientationEnabled(int orientation)
{
    // Only orientations 1 to 5 have a bit; anything else would shift out of range.
    if (orientation < kPortrait || orientation > kAutoRotation)
        return false;
    ScreenManager* manager = GetScreenManagerPtr();
    return manager != nullptr && (manager->GetEnabledOrientations() & (1u << (orientation - 1))) != 0;
}

int UpdateSurfaceFromScreenHost()
{
    const ScreenHost& host = GetScreenHost();
    const int orientation =
        UpdateSurfaceSize(host.GetSurfaceWidth(), host.GetSurfaceHeight(), host.GetContentOrientation());
    int width = 0;
    int height = 0;
    GetRequestedRenderingSize(width, height);
    SetRenderingSize(width, height);
    return orientation;
}
