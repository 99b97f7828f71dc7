#pragma once
// The iOS screen manager: sizes and orientation live in one process-wide screen state that
// the app shell's rendering view updates; resolution requests only change the size the
// engine renders at, and the content orientation follows the surface.
#include <cstdint>
#include "Runtime/Player/ScreenManager.h"

struct IPhoneScreenState
{
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    int32_t renderingWidth = 0;
    int32_t renderingHeight = 0;
    // 0 or less: no request.
    int32_t requestedWidth = -1;
    int32_t requestedHeight = -1;
    int32_t currentOrientation = kScreenOrientationUnknown;
    // kAutoRotation: the orientation follows the device.
    int32_t requestedOrientation = kScreenOrientationUnknown;
};

IPhoneScreenState& GetIPhoneScreenState();

class ScreenManagerIPhone : public ScreenManager
{
public:
    ScreenManagerIPhone();
    ~ScreenManagerIPhone() override;

    void QueueResolutionRequest(int width, int height, int fullScreen, int refreshRate) override;
    bool ChangeResolutionNow(int width, int height, bool fullScreen, int refreshRate) override;
    ScreenResolution PlatformCurrentResolution() const override;
    // 15 while the device may sleep, else -1.
    int GetSleepTimeout() const override;
    // -1 keeps the device awake; any other value lets it sleep.
    void SetSleepTimeout(int timeout) override;
    int GetWidth() const override;
    int GetHeight() const override;
    float GetDPI() const override;
    void SetRequestedOrientation(int orientation) override;
    int GetScreenOrientation() const override;
    // The orientation follows the surface only: logs and changes nothing.
    void SetScreenOrientation(int orientation) override;
};

// The rendering view's new surface: answers the content orientation derived from it.
int UpdateSurfaceSize(int width, int height, int contentOrientation);
// The main display's surface was rebuilt at this size.
void SetRenderingSize(int width, int height);
// The requested size where one is set, else the rendering size.
void GetRequestedRenderingSize(int& width, int& height);
// The requested orientation, or the current one while rotating automatically.
int EffectiveScreenOrientation();
bool IsAutoRotating();
bool IsOrientationEnabled(int orientation);
// The screen host's surface through UpdateSurfaceSize and SetRenderingSize, as the
// rendering view does after a layout; answers the new orientation.
int UpdateSurfaceFromScreenHost();
