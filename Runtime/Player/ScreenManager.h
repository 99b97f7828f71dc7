#pragma once
// The engine's one object for the screen: the size it renders at, DPI, queued resolution
// requests, content orientation and the allowed orientations, the idle timeout, and the
// pointer and cursor flags of desktop platforms. This base has the platform-neutral
// behaviour; the platform's subclass overrides what the device decides.
#include <cstdint>
#include <vector>

class PlayerSettings;

enum ScreenOrientation
{
    kScreenOrientationUnknown = 0,
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeLeft = 3,
    kLandscapeRight = 4,
    kAutoRotation = 5,
};

// Bits of the enabled-orientation mask: bit (orientation - 1).
enum ScreenOrientationBit
{
    kAutorotateToPortrait = 1,
    kAutorotateToPortraitUpsideDown = 2,
    kAutorotateToLandscapeLeft = 4,
    kAutorotateToLandscapeRight = 8,
};

struct ScreenResolution
{
    int32_t width;
    int32_t height;
    int32_t refreshRate;
};

class ScreenManager
{
public:
    ScreenManager();
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Virtual operations, in this order.
    // Full screen -1 is not requested, 1 full screen, anything else windowed.
    virtual void QueueResolutionRequest(int width, int height, int fullScreen, int refreshRate);
    // Once per frame: completes a queued request from the current state, changes to it
    // and clears it; false when nothing was queued.
    virtual bool ApplyResolutionRequest();
    virtual bool ChangeResolutionNow(int width, int height, bool fullScreen, int refreshRate);
    virtual std::vector<ScreenResolution> ListResolutions() const;
    virtual ScreenResolution CurrentResolution() const;
    virtual ScreenResolution PlatformCurrentResolution() const;
    virtual bool CursorShown() const;
    virtual void ApplyCursorShown(bool shown);
    virtual bool CursorLocked() const;
    virtual void SetCursorLocked(bool locked);
    virtual int GetSleepTimeout() const;
    virtual void SetSleepTimeout(int timeout);
    virtual bool CursorInWindow() const;
    virtual void SetCursorInWindow(bool inWindow);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual float GetDPI() const;
    virtual bool IsFullScreen() const;
    virtual bool StereoOutput() const;
    virtual void SetRequestedOrientation(int orientation);
    virtual int GetScreenOrientation() const;
    virtual void SetScreenOrientation(int orientation);
    // Rounded to the nearest pixel; negative sizes become 0.
    virtual void SetScreenSize(float width, float height);
    // Sets or clears an orientation bit, then lets the view controllers re-check.
    virtual void SetOrientationEnabled(uint32_t bit, bool enabled);

    // False also unlocks the cursor.
    void SetCursorLockAllowed(bool allowed);
    bool IsCursorLockAllowed() const { return m_CursorLockAllowed; }
    // The four allowed auto-rotations of the settings.
    void EnableOrientationsFromPlayerSettings(const PlayerSettings& settings);
    // The settings' "defaultScreenOrientation" 0..3 as portrait, portrait upside down,
    // landscape right, landscape left; other values request nothing.
    void RequestDefaultOrientation(int defaultScreenOrientation);

    uint32_t GetEnabledOrientations() const { return m_EnabledOrientations; }
    int GetRequestedOrientation() const { return m_RequestedOrientation; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    int GetRequestedFullScreen() const { return m_RequestedFullScreen; }
    int GetRequestedRefreshRate() const { return m_RequestedRefreshRate; }

protected:
    int32_t m_RequestedWidth;
    int32_t m_RequestedHeight;
    int32_t m_RequestedFullScreen;
    int32_t m_RequestedRefreshRate;
    bool m_CursorLockAllowed;
    bool m_CursorInWindow;
    bool m_IsFullScreen;
    uint32_t m_Width;
    uint32_t m_Height;
    uint32_t m_EnabledOrientations;
    int32_t m_ScreenOrientation;
    int32_t m_RequestedOrientation;
};

// The platform's screen manager as the one instance.
void CreateScreenManager();
void DestroyScreenManager();
ScreenManager& GetScreenManager();
// Null outside CreateScreenManager and DestroyScreenManager.
ScreenManager* GetScreenManagerPtr();
