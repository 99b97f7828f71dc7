#pragma once
// The system banner ad inside a parent view at a layout position, kept there across
// rotations and moved below the parent while it is not to be shown. While the ad's
// full-screen action runs the engine is paused. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include "Classes/Orvex/AdShellHooks.h"
#include "Platform/Host/AdBannerView.h"

class HostView;

class OrvexADBanner : public AdBannerViewDelegate
{
public:
    // Layout -1 is manual (the centre of PositionForUserLayout). Otherwise bits 0-1 are the
    // vertical place (0 top, 1 bottom, 2 centre, 3 manual; a standard banner reads bit 0
    // only) and bits 2-3 the horizontal one of a medium rectangle (0 left, 1 right,
    // 2 centre, 3 manual); a standard banner is always centred.
    OrvexADBanner(HostView* parent, int32_t layout, int32_t adType = 0);
    ~OrvexADBanner() override;
    OrvexADBanner(const OrvexADBanner&) = delete;
    OrvexADBanner& operator=(const OrvexADBanner&) = delete;

    AdBannerView* GetView() const { return m_View.get(); }
    void LayoutBanner(int32_t layout);
    void PositionForUserLayout(float x, float y);
    void ShowBanner(bool show);
    bool AdVisible() const { return m_ShowingBanner; }

    void InterfaceWillChangeOrientation();
    void InterfaceDidChangeOrientation();

    bool BannerViewActionShouldBegin(AdBannerView* banner, bool willLeaveApplication) override;
    void BannerViewActionDidFinish(AdBannerView* banner) override;
    void BannerViewDidLoadAd(AdBannerView* banner) override;
    void BannerViewDidFailToReceiveAd(AdBannerView* banner, const std::string& localizedDescription) override;

private:
    void LayoutBannerImpl();
    float LayoutX(float parentWidth, float width) const;
    float LayoutY(float parentHeight, float height) const;

    std::shared_ptr<AdBannerView> m_View;
    float m_UserLayoutCenter[2] = {0.0f, 0.0f};
    int32_t m_BannerLayout;
    bool m_ShowingBanner = false;
    AdViewControllerListener m_Listener;
};
