#include "Platform/Host/HostScreen.h"
#include <algorithm>
#include "Platform/Host/NotificationCenter.h"

namespace
{
std::vector<HostScreen*> gScreens;
}

HostScreen::HostScreen(float width, float height, float scale, bool hasModes)
    : m_Width(width), m_Height(height), m_Scale(scale), m_HasModes(hasModes)
{
    // Modes are in pixels.
    m_PreferredMode = HostScreenModeRecord{width * scale, height * scale};
    m_CurrentMode = m_PreferredMode;
}

void HostScreen::SetNativeScale(float scale)
{
    m_NativeScale = scale;
    m_HasNativeScale = true;
}

const std::vector<HostScreen*>& GetHostScreens()
{
    return gScreens;
}

HostScreen* GetMainHostScreen()
{
    return gScreens.empty() ? nullptr : gScreens.front();
}

void SetMainHostScreen(HostScreen* screen)
{
    gScreens.clear();
    if (screen != nullptr)
        gScreens.push_back(screen);
}

void ConnectHostScreen(HostScreen* screen)
{
    if (screen == nullptr || std::find(gScreens.begin(), gScreens.end(), screen) != gScreens.end())
        return;
    gScreens.push_back(screen);
    GetNotificationCenter().Post("UIScreenDidConnectNotification", screen);
}

void DisconnectHostScreen(HostScreen* screen)
{
    auto found = std::find(gScreens.begin(), gScreens.end(), screen);
    if (found == gScreens.end() || found == gScreens.begin())
        return;
    gScreens.erase(found);
    GetNotificationCenter().Post("UIScreenDidDisconnectNotification", screen);
}
