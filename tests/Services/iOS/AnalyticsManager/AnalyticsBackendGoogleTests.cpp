#include <gtest/gtest.h>
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/iOS/AnalyticsManager/AnalyticsManager.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
const char kTracking[] = "UA-00000000-0";

class AnalyticsBackendGoogleTest : public NativeServicesTest
{
protected:
    void CreateModule(bool withIdentifier = true)
    {
        AnalyticsManager_configure(0);
        FrameworkWrapper_initDictionary();
        if (withIdentifier)
            FrameworkWrapper_insertInDictionary("google.application.identifier", kTracking);
        FrameworkWrapper_insertInDictionary("google.debug.logs", "false");
        ASSERT_EQ(AnalyticsManager_createModule("MyAnalytics", "AnalyticsBackendGoogle"), withIdentifier);
        AnalyticsManager_initModule("MyAnalytics");
    }
    std::vector<AnalyticsHit> Hits()
    {
        DrainMainQueue();
        AnalyticsTracker* tracker = AnalyticsLibrary::SharedInstance().FindTracker(kTracking);
        return tracker != nullptr ? tracker->GetSentHits() : std::vector<AnalyticsHit>();
    }
    static std::string Field(const AnalyticsHit& hit, const char* name)
    {
        const std::string* value = hit.Find(name);
        return value != nullptr ? *value : "<absent>";
    }
};

TEST_F(AnalyticsBackendGoogleTest, PlainEventsUseTheNameAsCategoryAndActionWithoutLabel)
{
    CreateModule();
    AnalyticsManager_logEvent("MyAnalytics", "X");
    AnalyticsManager_logEventWithValue("MyAnalytics", "N", 5);
    AnalyticsManager_logEventWithParameters("MyAnalytics", "C", "A", "L");
    const std::vector<AnalyticsHit> hits = Hits();
    ASSERT_EQ(hits.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"event", "X", "X", "<absent>", "0"}, {"event", "N", "N", "<absent>", "5"}, {"event", "C", "A", "L", "0"}};
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_EQ((std::vector<std::string>{Field(hits[i], "&t"), Field(hits[i], "&ec"), Field(hits[i], "&ea"),
                                             Field(hits[i], "&el"), Field(hits[i], "&ev")}),
                  expected[i]);
}

TEST_F(AnalyticsBackendGoogleTest, TimedEventsMeasureWholeSecondsFromTheLastStart)
{
    CreateModule();
    SetClock(1000.7);
    AnalyticsManager_logTimedEvent("MyAnalytics", "T");
    DrainMainQueue();
    SetClock(1001.2);
    AnalyticsManager_logTimedEvent("MyAnalytics", "T");
    DrainMainQueue();
    SetClock(1004.9);
    AnalyticsManager_endTimedEvent("MyAnalytics", "T");
    // Started with parameters: the end reports the stored action and label.
    AnalyticsManager_logTimedEventWithParameters("MyAnalytics", "C", "act", "lab");
    AnalyticsManager_endTimedEvent("MyAnalytics", "C");
    // No start: nothing to measure.
    AnalyticsManager_endTimedEvent("MyAnalytics", "never");
    const std::vector<AnalyticsHit> hits = Hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Field(hits[0], "&t"), "timing");
    EXPECT_EQ(Field(hits[0], "&utc"), "T");
    EXPECT_EQ(Field(hits[0], "&utt"), "3");
    EXPECT_EQ(Field(hits[0], "&utv"), "T");
    EXPECT_EQ(Field(hits[0], "&utl"), "<absent>");
    EXPECT_EQ(Field(hits[1], "&utc"), "C");
    EXPECT_EQ(Field(hits[1], "&utt"), "0");
    EXPECT_EQ(Field(hits[1], "&utv"), "act");
    EXPECT_EQ(Field(hits[1], "&utl"), "lab");
}

TEST_F(AnalyticsBackendGoogleTest, ScreenViewsLeaveNoScreenNameOnLaterHits)
{
    CreateModule();
    AnalyticsManager_enterView("MyAnalytics", "Menu");
    AnalyticsManager_logEvent("MyAnalytics", "X");
    const std::vector<AnalyticsHit> hits = Hits();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Field(hits[0], "&t"), "screenview");
    EXPECT_EQ(Field(hits[0], "&cd"), "Menu");
    EXPECT_EQ(Field(hits[1], "&cd"), "<absent>");
}

TEST_F(AnalyticsBackendGoogleTest, DisposeDropsRunningTimedEventsAndLaterCallsReachNobody)
{
    CreateModule();
    AnalyticsManager_logTimedEvent("MyAnalytics", "T");
    AnalyticsManager_disposeModule("MyAnalytics");
    AnalyticsManager_endTimedEvent("MyAnalytics", "T");
    EXPECT_TRUE(Hits().empty());
}

TEST_F(AnalyticsBackendGoogleTest, WithoutTrackingIdentifierCreationFailsAndKeepsItOutOfTheLog)
{
    CreateModule(false);
    const std::vector<std::string> log = TakeSystemLog();
    EXPECT_EQ(log, (std::vector<std::string>{
                       "AnalyticsBackendGoogle(MyAnalytics): init:", "    ERROR initializing the plugin",
                       "    Missing application identifier, use google.application.identifier to set a valid identifier",
                       "Failed to create backend AnalyticsBackendGoogle"}));
    // With debug logs on, the set-up lines never show the identifier itself.
    AnalyticsManager_configure(0);
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("google.application.identifier", kTracking);
    FrameworkWrapper_insertInDictionary("google.debug.logs", "true");
    ASSERT_TRUE(AnalyticsManager_createModule("Loud", "AnalyticsBackendGoogle"));
    AnalyticsManager_initModule("Loud");
    DrainMainQueue();
    for (const std::string& line : TakeSystemLog())
        EXPECT_EQ(line.find(kTracking), std::string::npos) << line;
}
} // namespace
} // namespace servicestest
