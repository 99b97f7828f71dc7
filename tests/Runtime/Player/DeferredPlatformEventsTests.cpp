#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Player/DeferredPlatformEvents.h"

namespace
{
std::vector<std::string> gCalls;

class DeferredPlatformEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetPlatformEventMethods();
        gCalls.clear();
        PlatformEventMethods methods;
        methods.displaysUpdated = [] { gCalls.push_back("FireDisplaysUpdated"); };
        methods.bannerWasClicked = [] { gCalls.push_back("FireBannerWasClicked"); };
        methods.bannerWasLoaded = [] { gCalls.push_back("FireBannerWasLoaded"); };
        methods.interstitialWasLoaded = [] { gCalls.push_back("FireInterstitialWasLoaded"); };
        SetPlatformEventMethods(methods);
    }
    void TearDown() override
    {
        DeliverPlatformEvents();
        SetPlatformEventMethods(m_Saved);
    }

    PlatformEventMethods m_Saved;
};
} // namespace

TEST_F(DeferredPlatformEventsTest, RaisedEventsAreDeliveredOnceInTheirFixedOrder)
{
    RaiseInterstitialLoadedEvent();
    RaiseBannerLoadedEvent();
    RaiseDisplaysChangedEvent();
    RaiseDisplaysChangedEvent();
    RaiseBannerClickedEvent();
    DeliverPlatformEvents();
    EXPECT_EQ((std::vector<std::string>{"FireDisplaysUpdated", "FireBannerWasClicked", "FireBannerWasLoaded",
                                        "FireInterstitialWasLoaded"}),
              gCalls);
    gCalls.clear();
    DeliverPlatformEvents();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(DeferredPlatformEventsTest, AnEventWithoutAMethodIsDroppedNotKept)
{
    PlatformEventMethods methods = GetPlatformEventMethods();
    methods.bannerWasClicked = nullptr;
    SetPlatformEventMethods(methods);
    RaiseBannerClickedEvent();
    DeliverPlatformEvents();
    EXPECT_TRUE(gCalls.empty());
    // Installed later, the method does not get the dropped event.
    methods.bannerWasClicked = [] { gCalls.push_back("FireBannerWasClicked"); };
    SetPlatformEventMethods(methods);
    DeliverPlatformEvents();
    EXPECT_TRUE(gCalls.empty());
}
