#include "Classes/Orvex/OrvexADBanner.h"
#include <cstdio>
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostView.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/iOS/EngineLifeCycle.h"

namespace
{
// Flexible width and flexible height.
const unsigned kFlexibleSize = 18;
const int kTouchModeRedirect = 1;
} // namespace

OrvexADBanner::OrvexADBanner(HostView* parent, int32_t layout, int32_t adType)
    : m_View(new AdBannerView(adType)), m_BannerLayout(layout)
{
    m_Listener.interfaceWillChangeOrientation = [this] { InterfaceWillChangeOrientation(); };
    m_Listener.interfaceDidChangeOrientation = [this] { InterfaceDidChangeOrientation(); };
    const AdShellHooks& hooks = GetAdShellHooks();
    if (hooks.registerListener != nullptr)
        hooks.registerListener(&m_Listener);

    const HostScreen* screen = GetMainHostScreen();
    m_View->SetContentScaleFactor(screen != nullptr ? screen->GetScale() : 1.0f);
    if (parent != nullptr)
        m_View->SetBoundsSize(parent->GetBounds().width, parent->GetBounds().height);
    m_View->SetAutoresizingMask(kFlexibleSize);
    m_View->SetDelegate(this);
    if (parent != nullptr)
        parent->AddSubview(m_View);
    LayoutBannerImpl();
    if (hooks.setViewTouchMode != nullptr)
        hooks.setViewTouchMode(m_View.get(), kTouchModeRedirect);
}

OrvexADBanner::~OrvexADBanner()
{
    const AdShellHooks& hooks = GetAdShellHooks();
    if (hooks.unregisterListener != nullptr)
        hooks.unregisterListener(&m_Listener);
    if (hooks.forgetViewTouchMode != nullptr)
        hooks.forgetViewTouchMode(m_View.get());
    m_View->SetDelegate(nullptr);
    m_View->RemoveFromSuperview();
}

void OrvexADBanner::LayoutBanner(int32_t layout)
{
    m_BannerLayout = layout;
    LayoutBannerImpl();
}

void OrvexADBanner::PositionForUserLayout(float x, float y)
{
    m_UserLayoutCenter[0] = x;
    m_UserLayoutCenter[1] = y;
    LayoutBannerImpl();
}

void OrvexADBanner::ShowBanner(bool show)
{
    m_View->SetHidden(false);
    m_ShowingBanner = show;
    LayoutBannerImpl();
}

void OrvexADBanner::InterfaceWillChangeOrientation()
{
    m_View->SetHidden(true);
}

void OrvexADBanner::InterfaceDidChangeOrientation()
{
    if (m_ShowingBanner)
        m_View->SetHidden(false);
    LayoutBannerImpl();
}

float OrvexADBanner::LayoutX(float parentWidth, float width) const
{
    const int32_t type = m_View->GetAdType();
    if (m_BannerLayout == -1)
        return type == 1 ? m_UserLayoutCenter[0] : parentWidth / 2.0f;
    if (type != 1)
        return parentWidth / 2.0f;
    switch ((m_BannerLayout >> 2) & 3)
    {
    case 0:
        return width / 2.0f;
    case 1:
        return parentWidth - width / 2.0f;
    case 2:
        return parentWidth / 2.0f;
    default:
        return m_UserLayoutCenter[0];
    }
}

float OrvexADBanner::LayoutY(float parentHeight, float height) const
{
    if (!m_ShowingBanner)
        return parentHeight + height;
    if (m_BannerLayout == -1)
        return m_UserLayoutCenter[1];
    const int32_t vertical = m_View->GetAdType() == 1 ? (m_BannerLayout & 3) : (m_BannerLayout & 1);
    switch (vertical)
    {
    case 0:
        return height / 2.0f;
    case 1:
        return parentHeight - height / 2.0f;
    case 2:
        return parentHeight / 2.0f;
    default:
        return m_UserLayoutCenter[1];
    }
}

void OrvexADBanner::LayoutBannerImpl()
{
    HostView* parent = m_View->GetSuperview();
    const float parentWidth = parent != nullptr ? parent->GetBounds().width : 0.0f;
    const float parentHeight = parent != nullptr ? parent->GetBounds().height : 0.0f;
    const float x = LayoutX(parentWidth, m_View->GetBounds().width);
    const float y = LayoutY(parentHeight, m_View->GetBounds().height);
    float fitWidth = 0.0f;
    float fitHeight = 0.0f;
    m_View->SizeThatFits(parentWidth, parentHeight, &fitWidth, &fitHeight);
    m_View->SetCenter(x, y);
    m_View->SetBoundsSize(fitWidth, fitHeight);
    if (parent != nullptr)
        parent->LayoutSubviews();
}

bool OrvexADBanner::BannerViewActionShouldBegin(AdBannerView*, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        PauseForShell(true);
    return true;
}

void OrvexADBanner::BannerViewActionDidFinish(AdBannerView*)
{
    PauseForShell(false);
    RaiseBannerClickedEvent();
}

void OrvexADBanner::BannerViewDidLoadAd(AdBannerView*)
{
    RaiseBannerLoadedEvent();
}

void OrvexADBanner::BannerViewDidFailToReceiveAd(AdBannerView*, const std::string& localizedDescription)
{
    std::printf("ADBannerView error: %s\n", localizedDescription.c_str());
    m_ShowingBanner = false;
    LayoutBannerImpl();
}
