#include "Classes/UI/MainScreen.h"
#include "Classes/Orvex/DisplayManager.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostView.h"

HostRect GetMainScreenBounds()
{
    HostRect bounds;
    if (const HostScreen* screen = GetMainHostScreen())
    {
        bounds.width = screen->GetWidth();
        bounds.height = screen->GetHeight();
    }
    return bounds;
}

float GetMainScreenScale()
{
    const HostScreen* screen = GetMainHostScreen();
    return screen != nullptr ? screen->GetScale() : 1.0f;
}

float GetMainScreenNativeScale()
{
    return GetScreenScale(GetMainHostScreen());
}
