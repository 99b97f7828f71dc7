#pragma once
// A window on a screen; making it key and visible shows it through the back end, which
// may give it a native window (SDL2) that the GL layers of its views are shown on.
#include "Platform/Host/HostView.h"

class HostScreen;

class HostWindow : public HostView
{
public:
    HostWindow(float width, float height);
    ~HostWindow() override;

    void SetScreen(HostScreen* screen) { m_Screen = screen; }
    HostScreen* GetScreen() const { return m_Screen; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsHidden() const { return m_Hidden; }
    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return m_Key; }
    // Null until shown, and on back ends without windows.
    void* GetNativeWindow() const { return m_NativeWindow; }

private:
    HostScreen* m_Screen = nullptr;
    void* m_NativeWindow = nullptr;
    bool m_Hidden = true;
    bool m_Key = false;
};
