#include <gtest/gtest.h>
#include <thread>
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"

namespace
{
TEST(AnalyticsTrackerTest, HitsCarryTheTrackerFieldsUntilCleared)
{
    AnalyticsTracker tracker("UA-1");
    tracker.Set("&cd", "Menu");
    tracker.Send(MakeAnalyticsScreenViewHit());
    tracker.Set("&cd", "");
    const std::string label = "L";
    tracker.Send(MakeAnalyticsEventHit("C", "A", &label, 4));
    const std::vector<AnalyticsHit> hits = tracker.GetSentHits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(*hits[0].Find("&cd"), "Menu");
    EXPECT_EQ(*hits[0].Find("&tid"), "UA-1");
    EXPECT_EQ(hits[1].Find("&cd"), nullptr);
    EXPECT_EQ(*hits[1].Find("&el"), "L");
    EXPECT_EQ(*hits[1].Find("&ev"), "4");
    EXPECT_EQ(MakeAnalyticsTimingHit("C", 1.5, "N", nullptr).Find("&utl"), nullptr);
}

TEST(AnalyticsTrackerTest, SendingFromManyThreadsKeepsEveryHitWhole)
{
    AnalyticsTracker tracker("UA-2");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&tracker, t] {
            for (int i = 0; i < 100; ++i)
                tracker.Send(MakeAnalyticsEventHit(std::to_string(t), std::to_string(i), nullptr, i));
        });
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<AnalyticsHit> hits = tracker.GetSentHits();
    ASSERT_EQ(hits.size(), 800u);
    for (const AnalyticsHit& hit : hits)
        EXPECT_EQ(*hit.Find("&ea"), *hit.Find("&ev"));
}

TEST(AnalyticsTrackerTest, TheSharedLibraryKeepsOneTrackerPerIdentifier)
{
    AnalyticsLibrary& library = AnalyticsLibrary::SharedInstance();
    AnalyticsTracker& first = library.TrackerWithTrackingId("UA-3");
    EXPECT_EQ(&library.TrackerWithTrackingId("UA-3"), &first);
    EXPECT_EQ(library.FindTracker("UA-4"), nullptr);
    library.Reset();
    EXPECT_EQ(library.FindTracker("UA-3"), nullptr);
}
} // namespace
