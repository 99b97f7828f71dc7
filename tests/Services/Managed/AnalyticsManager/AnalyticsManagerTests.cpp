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
