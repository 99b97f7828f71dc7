#include <gtest/gtest.h>
#include <thread>
#include "tests/Classes/Orvex/AdTestSupport.h"

namespace
{
std::vector<std::thread::id>& DeliveryThreads()
{
    static std::vector<std::thread::id> threads;
    return threads;
}

// Events raised by the shell's callbacks reach the frame on the main thread, each once, in
// the fixed order, whatever thread produced them and in whatever order.
TEST_F(AdTest, EventsQueuedOffTheMainThreadAreDeliveredOnItInOrder)
{
    PlatformEventMethods methods = GetPlatformEventMethods();
    methods.displaysUpdated = [] {
        DeliveryThreads().push_back(std::this_thread::get_id());
        Events().push_back("FireDisplaysUpdated");
    };
    SetPlatformEventMethods(methods);
    DeliveryThreads().clear();

    std::thread producer([] {
        DispatchToMainQueue([] { RaiseInterstitialLoadedEvent(); });
        DispatchToMainQueue([] { RaiseBannerLoadedEvent(); });
        DispatchToMainQueue([] { RaiseDisplaysChangedEvent(); });
        DispatchToMainQueue([] { RaiseBannerClickedEvent(); });
        DispatchToMainQueue([] { RaiseDisplaysChangedEvent(); });
    });
    producer.join();
    // Nothing arrives before the main loop turns.
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ((std::vector<std::string>{"FireDisplaysUpdated", "FireBannerWasClicked", "FireBannerWasLoaded",
                                        "FireInterstitialWasLoaded"}),
              NextFrame());
    ASSERT_EQ(1u, DeliveryThreads().size());
    EXPECT_EQ(std::this_thread::get_id(), DeliveryThreads()[0]);
    // Each was delivered once.
    EXPECT_TRUE(NextFrame().empty());
}

TEST_F(AdTest, AnEventWithoutAScriptingMethodIsDropped)
{
    PlatformEventMethods methods = GetPlatformEventMethods();
    methods.bannerWasClicked = nullptr;
    SetPlatformEventMethods(methods);
    RaiseBannerClickedEvent();
    RaiseBannerLoadedEvent();
    EXPECT_EQ(std::vector<std::string>{"FireBannerWasLoaded"}, NextFrame());
    methods.bannerWasClicked = [] { Events().push_back("FireBannerWasClicked"); };
    SetPlatformEventMethods(methods);
    EXPECT_TRUE(NextFrame().empty());
}
} // namespace
