#pragma once
// A screen attached to the device: the main screen (the back end's) and external screens
// that tests or the back end connect. Connecting and disconnecting post
// "UIScreenDidConnectNotification" and "UIScreenDidDisconnectNotification" with the
// screen as object.
#include <vector>

struct HostScreenModeRecord
{
    float width = 0.0f;
    float height = 0.0f;
};

class HostScreen
{
public:
    HostScreen(float width, float height, float scale, bool hasModes = true);

    // Bounds in points.
    float GetWidth() const { return m_Width; }
    float GetHeight() const { return m_Height; }
    float GetScale() const { return m_Scale; }
    // Null where the screen does not answer it (then the scale serves).
    const float* GetNativeScale() const { return m_HasNativeScale ? &m_NativeScale : nullptr; }
    void SetNativeScale(float scale);
    // Null without modes.
    const HostScreenModeRecord* GetCurrentMode() const { return m_HasModes ? &m_CurrentMode : nullptr; }
    const HostScreenModeRecord* GetPreferredMode() const { return m_HasModes ? &m_PreferredMode : nullptr; }
    void SetCurrentMode(const HostScreenModeRecord& mode) { m_CurrentMode = mode; }
    void SetOverscanCompensation(int mode) { m_Overscan = mode; }
    int GetOverscanCompensation() const { return m_Overscan; }

private:
    float m_Width;
    float m_Height;
    float m_Scale;
    float m_NativeScale = 1.0f;
    HostScreenModeRecord m_CurrentMode;
    HostScreenModeRecord m_PreferredMode;
    int m_Overscan = 0;
    bool m_HasModes;
    bool m_HasNativeScale = false;
};

// The main screen first; the main screen exists once SetMainScreen gave it.
const std::vector<HostScreen*>& GetHostScreens();
HostScreen* GetMainHostScreen();
// The application loop installs the back end's screen; null removes every screen.
void SetMainHostScreen(HostScreen* screen);
void ConnectHostScreen(HostScreen* screen);
void DisconnectHostScreen(HostScreen* screen);
