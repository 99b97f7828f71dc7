#include <gtest/gtest.h>
#include "Platform/Host/HostDevice.h"
#include "Platform/Host/HostStatusBar.h"
#include "Services/iOS/AdManager/AdBorder.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
class AdBorderTest : public NativeServicesTest
{
protected:
    void TearDown() override
    {
        ResetHostDevice();
        GetHostStatusBar() = HostStatusBar();
        NativeServicesTest::TearDown();
    }
    void Screen(float width, float height, int orientation)
    {
        GetHostDevice().screenWidth = width;
        GetHostDevice().screenHeight = height;
        GetHostStatusBar().orientation = orientation;
    }
};

TEST_F(AdBorderTest, TheAnchorPlacesTheBorderAndTheBannerInsideIt)
{
    struct Case
    {
        const char* anchor;
        float bannerWidth, bannerHeight;
        int border;
        float screenWidth, screenHeight;
        int orientation;
        HostRect frame;
        HostPoint banner;
        int horizontal, vertical;
    };
    const Case cases[] = {
        {"BottomCenter", 320, 50, 0, 320, 480, 3, {80, 270, 320, 50}, {0, 0}, 2, 1},
        {"top", 320, 50, 10, 320, 480, 1, {0, 0, 320, 60}, {0, 0}, 2, 0},
        {"bottom-left", 320, 50, 10, 320, 480, 1, {0, 420, 320, 60}, {0, 10}, 0, 1},
        {"", 320, 50, 0, 320, 480, 1, {0, 0, 320, 50}, {0, 0}, 0, 0},
        {"TopRight", 300, 250, 0, 320, 480, 1, {20, 0, 300, 250}, {0, 0}, 1, 0},
        {"middle", 320, 50, 0, 320, 480, 1, {0, 215, 320, 50}, {0, 0}, 2, 2},
    };
    for (const Case& test : cases)
    {
        Screen(test.screenWidth, test.screenHeight, test.orientation);
        std::shared_ptr<AdBorder> border =
            AdBorder::createWithSize({test.bannerWidth, test.bannerHeight}, test.anchor, "FF000000", test.border, "", "M");
        const HostRect& frame = border->GetFrame();
        EXPECT_EQ((std::vector<float>{frame.x, frame.y, frame.width, frame.height}),
                  (std::vector<float>{test.frame.x, test.frame.y, test.frame.width, test.frame.height}))
            << test.anchor;
        const HostRect banner = border->getBannerPosition(HostRect{});
        EXPECT_EQ(banner.x, test.banner.x) << test.anchor;
        EXPECT_EQ(banner.y, test.banner.y) << test.anchor;
        EXPECT_EQ(border->GetHorizontalAlignment(), test.horizontal) << test.anchor;
        EXPECT_EQ(border->GetVerticalAlignment(), test.vertical) << test.anchor;
        EXPECT_FALSE(border->isVisible());
        EXPECT_FALSE(border->GetOfflineBanner()->IsHidden());
        EXPECT_EQ(border->GetBackgroundColor() != nullptr, test.border >= 1) << test.anchor;
    }
}

TEST_F(AdBorderTest, ColourTextsAreAlphaRedGreenBlue)
{
    struct Case
    {
        const char* text;
        float alpha, red, green, blue;
    };
    const Case cases[] = {{"FF000000", 1, 0, 0, 0},     {"80FF0000", 128.0f / 255, 1, 0, 0},
                          {"0xFF00FF00", 1, 0, 1, 0},   {"00FF00", 0, 0, 1, 0},
                          {"not hex", 0, 0, 0, 0},      {"FFFFFFFF00", 1, 1, 1, 0}};
    for (const Case& test : cases)
    {
        const AdBorderColor color = AdBorder::ParseColor(test.text);
        EXPECT_FLOAT_EQ(color.alpha, test.alpha) << test.text;
        EXPECT_FLOAT_EQ(color.red, test.red) << test.text;
        EXPECT_FLOAT_EQ(color.green, test.green) << test.text;
        EXPECT_FLOAT_EQ(color.blue, test.blue) << test.text;
    }
}

TEST_F(AdBorderTest, TheOfflineImageIsTheNearestStandardSize)
{
    Screen(320, 480, 1);
    const std::vector<std::pair<AdBannerSize, std::string>> cases = {
        {{300, 250}, "offline_banner_320x50.png"},
        {{468, 60}, "offline_banner_468x60.png"},
        {{700, 100}, "offline_banner_728x90.png"},
        {{320, 50}, "offline_banner_320x50.png"}};
    for (const auto& test : cases)
        EXPECT_EQ(AdBorder::createWithSize(test.first, "", "", 0, "", "M")->getOfflineBannerImage(), test.second);
}

TEST_F(AdBorderTest, TheOfflineBannerShowsUntilAnAdArrivesAndAgainWhenLoadingFails)
{
    Screen(320, 480, 1);
    std::shared_ptr<AdBorder> border = AdBorder::createWithSize({320, 50}, "bottom", "", 0, "https://x.test/", "M");
    EXPECT_EQ(border->GetOfflineBanner()->GetLink(), "https://x.test/");
    border->adFailed();
    EXPECT_FALSE(border->GetOfflineBanner()->IsHidden());
    border->adReceived();
    EXPECT_TRUE(border->GetOfflineBanner()->IsHidden());
    auto ad = std::make_shared<HostView>();
    border->setAdView(ad);
    EXPECT_EQ(ad->GetSuperview(), border.get());
    border->adFailed();
    EXPECT_TRUE(ad->IsHidden());
    border->adReceived();
    EXPECT_FALSE(ad->IsHidden());
    auto replacement = std::make_shared<HostView>();
    border->setAdView(replacement);
    EXPECT_EQ(ad->GetSuperview(), nullptr);
    border->setVisible(true);
    EXPECT_TRUE(border->isVisible());
}

TEST_F(AdBorderTest, TheManagersAnswersAreItsCallbackIndices)
{
    AdManager_configure(9);
    AdEvents::FireOnRequestAdSuccess("B");
    AdEvents::FireOnRequestAdFailure("B", 1);
    AdEvents::FireOnPresentAd("B");
    AdEvents::FireOnDismissAd("B");
    AdEvents::FireOnLeaveApplication("B");
    std::vector<std::string> events;
    for (const ReceivedMessage& message : TakeMessages())
    {
        std::string text = std::to_string(message.method);
        for (const std::string& argument : message.Arguments())
            text += ":" + argument;
        events.push_back(text);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"0", "1:1", "2", "3", "4"}));
    EXPECT_EQ(AdManager_getAdWidth("B"), 0);
    EXPECT_FALSE(AdManager_createModule("B", "NoBannerBackend"));
}
} // namespace
} // namespace servicestest
