#include <gtest/gtest.h>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/PluginRegistry.h"

namespace servicestest
{
namespace
{
using kvutil::AnalyticsManager;

class AnalyticsManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
    }
    std::vector<AnalyticsHit> Hits()
    {
        DrainMainQueue();
        AnalyticsTracker* tracker = AnalyticsLibrary::SharedInstance().FindTracker("UA-00000000-0");
        return tracker != nullptr ? tracker->GetSentHits() : std::vector<AnalyticsHit>();
    }
    static std::string Field(const AnalyticsHit& hit, const char* name)
    {
        const std::string* value = hit.Find(name);
        return value != nullptr ? *value : "<absent>";
    }
};

TEST_F(AnalyticsManagerTest, NothingIsSentBeforeInitAndAPlainEventAfterIt)
{
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    manager.LogEvent("Early");
    manager.Init();
    EXPECT_EQ(manager.GetModuleType("MyAnalytics"), "google");
    manager.LogEvent("X");
    const std::vector<AnalyticsHit> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Field(hits[0], "&ec"), "X");
    EXPECT_EQ(Field(hits[0], "&ea"), "X");
    EXPECT_EQ(Field(hits[0], "&el"), "<absent>");
    EXPECT_EQ(Field(hits[0], "&ev"), "0");
}

// Each form of event reaches the tracker as a hit with its own fields.
TEST_F(AnalyticsManagerTest, EveryFormOfEventReachesTheTrackerWithItsFields)
{
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    manager.Init();
    manager.LogEvent("V", 7);
    manager.LogEventWithParameters("C", "A", "L");
    manager.LogEventWithParameters("C", "A", "L", 3);
    manager.EnterView("Menu");
    const std::vector<AnalyticsHit> hits = Hits();
    struct Row
    {
        const char* type;
        const char* category;
        const char* action;
        const char* label;
        const char* value;
        const char* screen;
    };
    const Row rows[] = {
        {"event", "V", "V", "<absent>", "7", "<absent>"},
        {"event", "C", "A", "L", "0", "<absent>"},
        {"event", "C", "A", "L", "3", "<absent>"},
        {"screenview", "<absent>", "<absent>", "<absent>", "<absent>", "Menu"},
    };
    ASSERT_EQ(hits.size(), std::size(rows));
    for (size_t i = 0; i < hits.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Field(hits[i], "&t"), rows[i].type);
        EXPECT_EQ(Field(hits[i], "&ec"), rows[i].category);
        EXPECT_EQ(Field(hits[i], "&ea"), rows[i].action);
        EXPECT_EQ(Field(hits[i], "&el"), rows[i].label);
        EXPECT_EQ(Field(hits[i], "&ev"), rows[i].value);
        EXPECT_EQ(Field(hits[i], "&cd"), rows[i].screen);
    }
}

TEST_F(AnalyticsManagerTest, ATimedEventEndedThreeSecondsLaterTimesThreeSeconds)
{
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    manager.Init();
    manager.LogTimedEvent("T");
    DrainMainQueue();
    SetClock(clockNow + 3);
    manager.EndTimedEvent("T");
    const std::vector<AnalyticsHit> hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(Field(hits[0], "&t"), "timing");
    EXPECT_EQ(Field(hits[0], "&utt"), "3");
}

TEST_F(AnalyticsManagerTest, EachDictionaryEntryIsAnEventOfItsOwn)
{
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    manager.Init();
    kvutil::EventParameters parameters;
    parameters.Set("a", "1");
    parameters.Set("b", "2");
    parameters.Set("c", "3");
    manager.LogEventWithParameters("Shop", parameters, 9);
    manager.LogEventWithParameters("Empty", kvutil::EventParameters());
    const std::vector<AnalyticsHit> hits = Hits();
    ASSERT_EQ(hits.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Field(hits[i], "&ec"), "Shop");
        EXPECT_EQ(Field(hits[i], "&ea"), std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(Field(hits[i], "&el"), std::to_string(i + 1));
        EXPECT_EQ(Field(hits[i], "&ev"), "9");
    }
}

TEST_F(AnalyticsManagerTest, WithoutATrackingIdentifierTheDummyServesQuietly)
{
    const std::map<std::string, std::string> none;
    kvinternal::SetBuildSettings(&none);
    AnalyticsManager& manager = *AnalyticsManager::Instance();
    manager.Init();
    EXPECT_EQ(manager.GetModuleType("MyAnalytics"), "dummy");
    manager.LogEvent("X");
    EXPECT_TRUE(Hits().empty());
}
} // namespace
} // namespace servicestest
