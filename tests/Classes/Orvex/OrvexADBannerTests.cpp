#include <gtest/gtest.h>
#include "Classes/Orvex/OrvexADBanner.h"
#include "Platform/Host/HostView.h"
#include "tests/Classes/Orvex/AdTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
struct LayoutRow
{
    const char* what;
    int adType;
    int layout;
    bool shown;
    float centerX;
    float centerY;
};

// Parent 320 by 480; a standard banner fits 320 by 50, a medium rectangle 300 by 250.
TEST_F(AdTest, BannerLayoutsPlaceTheCentre)
{
    const LayoutRow rows[] = {
        {"standard bottom", 0, 1, true, 160.0f, 455.0f},
        {"standard bottom, not shown", 0, 1, false, 160.0f, 530.0f},
        {"standard reads bit 0 only: 6 is top", 0, 6, true, 160.0f, 25.0f},
        {"rectangle right, centre", 1, 6, true, 170.0f, 240.0f},
        {"rectangle left, top", 1, 0, true, 150.0f, 125.0f},
        {"rectangle centre, bottom", 1, 9, true, 160.0f, 355.0f},
        {"rectangle manual both", 1, 15, true, 10.0f, 100.0f},
        {"standard manual", 0, -1, true, 160.0f, 100.0f},
        {"rectangle manual", 1, -1, true, 10.0f, 100.0f},
    };
    for (const LayoutRow& row : rows)
    {
        HostView parent(320.0f, 480.0f);
        OrvexADBanner banner(&parent, row.layout, row.adType);
        EXPECT_EQ(&parent, banner.GetView()->GetSuperview());
        EXPECT_EQ(18u, banner.GetView()->GetAutoresizingMask());
        EXPECT_FALSE(banner.AdVisible());
        banner.PositionForUserLayout(10.0f, 100.0f);
        banner.ShowBanner(true);
        banner.ShowBanner(row.shown);
        EXPECT_EQ(row.shown, banner.AdVisible()) << row.what;
        EXPECT_EQ(row.centerX, banner.GetView()->GetCenterX()) << row.what;
        EXPECT_EQ(row.centerY, banner.GetView()->GetCenterY()) << row.what;
    }
}

TEST_F(AdTest, ABannerStartsBelowItsParentAndIsShownMovedAndHidden)
{
    HostView parent(320.0f, 480.0f);
    {
        OrvexADBanner banner(&parent, 1);
        // Laid out once with the parent's size before the fit.
        EXPECT_EQ(960.0f, banner.GetView()->GetCenterY());
        EXPECT_EQ(320.0f, banner.GetView()->GetBounds().width);
        EXPECT_EQ(50.0f, banner.GetView()->GetBounds().height);

        banner.ShowBanner(true);
        EXPECT_EQ(455.0f, banner.GetView()->GetCenterY());
        banner.LayoutBanner(0);
        EXPECT_EQ(25.0f, banner.GetView()->GetCenterY());

        // Hidden during a rotation, back after it.
        banner.InterfaceWillChangeOrientation();
        EXPECT_TRUE(banner.GetView()->IsHidden());
        parent.SetBoundsSize(480.0f, 320.0f);
        banner.InterfaceDidChangeOrientation();
        EXPECT_FALSE(banner.GetView()->IsHidden());
        EXPECT_EQ(240.0f, banner.GetView()->GetCenterX());
        EXPECT_EQ(480.0f, banner.GetView()->GetBounds().width);

        banner.ShowBanner(false);
        EXPECT_EQ(320.0f + 50.0f, banner.GetView()->GetCenterY());
        banner.InterfaceWillChangeOrientation();
        banner.InterfaceDidChangeOrientation();
        EXPECT_TRUE(banner.GetView()->IsHidden());
        EXPECT_EQ(1u, parent.GetSubviews().size());
    }
    EXPECT_TRUE(parent.GetSubviews().empty());
}

TEST_F(AdTest, ALoadedBannerRaisesItsEventAndAFailedOneHidesItself)
{
    HostView parent(320.0f, 480.0f);
    OrvexADBanner banner(&parent, 1);
    banner.ShowBanner(true);
    // Loading does not show the banner: it only tells the scripts.
    EXPECT_EQ(std::vector<std::string>{"FireBannerWasLoaded"}, NextFrame());
    EXPECT_EQ(455.0f, banner.GetView()->GetCenterY());

    GetLocalAdAnswers().bannerLoads = false;
    GetLocalAdAnswers().bannerError = "No <ad> today";
    banner.GetView()->LoadAd();
    const std::string console = CaptureLog([&] { EXPECT_TRUE(NextFrame().empty()); });
    EXPECT_NE(std::string::npos, console.find("ADBannerView error: No <ad> today\n")) << console;
    EXPECT_FALSE(banner.AdVisible());
    EXPECT_EQ(530.0f, banner.GetView()->GetCenterY());
}

TEST_F(AdTest, TheBannersActionPausesTheEngineUntilItFinishes)
{
    HostView parent(320.0f, 480.0f);
    OrvexADBanner banner(&parent, 1);
    NextFrame();
    EXPECT_TRUE(banner.GetView()->TapAd(false));
    EXPECT_EQ(kPlayerPausedRenderingStopped, GetPlayerPause());
    banner.GetView()->FinishAction();
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());

    // An action that leaves the application does not pause the engine.
    EXPECT_TRUE(banner.GetView()->TapAd(true));
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());

    // A click and a load before the same frame: the click first.
    banner.GetView()->LoadAd();
    EXPECT_TRUE(banner.GetView()->TapAd(false));
    banner.GetView()->FinishAction();
    EXPECT_EQ((std::vector<std::string>{"FireBannerWasClicked", "FireBannerWasLoaded"}), NextFrame());
}
} // namespace
