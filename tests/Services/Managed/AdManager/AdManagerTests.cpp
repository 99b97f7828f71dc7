#include <gtest/gtest.h>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/iOS/AdManager/AdBackend.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"

namespace servicestest
{
namespace
{
using kvutil::AdManager;

class Heard : public kvutil::AdManagerDelegate
{
public:
    void OnAdReceived(const std::string& id) override { events.push_back("received:" + id); }
    void OnAdFailed(const std::string& id, int32_t code) override
    {
        events.push_back("failed:" + id + ":" + std::to_string(code));
    }
    void OnPresentAd(const std::string& id) override { events.push_back("present:" + id); }
    void OnAdDismissed(const std::string& id) override { events.push_back("dismissed:" + id); }
    void OnLeaveApplication(const std::string& id) override { events.push_back("leave:" + id); }
    std::vector<std::string> events;
};

// A banner back end that counts requests, keeps the visibilities asked and answers 320 x 50.
class CountingBanner : public AdBackend
{
public:
    void RequestAd() override { ++Requests(); }
    void SetAdVisibility(bool visible) override { Visibilities().push_back(visible); }
    int32_t GetAdWidth() override { return 320; }
    int32_t GetAdHeight() override { return 50; }
    static int& Requests()
    {
        static int requests = 0;
        return requests;
    }
    static std::vector<bool>& Visibilities()
    {
        static std::vector<bool> visibilities;
        return visibilities;
    }
};

class AdManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
        CountingBanner::Requests() = 0;
        CountingBanner::Visibilities().clear();
    }
    void TearDown() override
    {
        UnregisterBackendFactory("CountingBanner");
        ManagedServicesTest::TearDown();
    }
    AdManager& Manager() { return *AdManager::Instance(); }
    void InitWithBanner()
    {
        RegisterBackendFactory("CountingBanner", [](const std::string&, const BackendData*) {
            return std::make_shared<CountingBanner>();
        });
        kvutil::PluginRegistry::RegisterModuleType(
            std::make_shared<kvinternal::ModuleDescriptor>(
                "banner",
                [](const std::string& id, const std::string& type) -> std::shared_ptr<kvinternal::AbstractBackendConnector> {
                    return std::make_shared<kvinternal::AdConnectorObjC>(id, type, "CountingBanner");
                }),
            std::type_index(typeid(AdManager)));
        Manager().CreateModule("Banner", "banner");
        Manager().Init();
        heard = std::make_shared<Heard>();
        Manager().AddDelegate(heard, "Banner");
    }
    int Requests()
    {
        DrainMainQueue();
        return CountingBanner::Requests();
    }
    void Fail(int code)
    {
        AdEvents::FireOnRequestAdFailure("Banner", code);
        Frame();
    }
    // Game time in steps the frame clock takes whole.
    void Wait(double seconds)
    {
        for (int step = 0; step < static_cast<int>(seconds * 5.0 + 0.5); ++step)
            Frame(0.2);
    }
    std::shared_ptr<Heard> heard;
};

TEST_F(AdManagerTest, ANetworkFailureBeforeAnyAdAsksAgainOnceFortySecondsLater)
{
    InitWithBanner();
    Manager().RequestAd("Banner");
    EXPECT_EQ(Requests(), 1);
    EXPECT_TRUE(Manager().GetAdVisibility("Banner"));
    Fail(AdManager::ERROR_NETWORK);
    Wait(20);
    Fail(AdManager::ERROR_NETWORK);
    Wait(19);
    EXPECT_EQ(Requests(), 1);
    Wait(3);
    EXPECT_EQ(Requests(), 2);
    Wait(60);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(heard->events, (std::vector<std::string>{"failed:Banner:1", "failed:Banner:1"}));
}

TEST_F(AdManagerTest, NoReRequestForOtherFailuresAfterAnAdOrWhileHidden)
{
    InitWithBanner();
    Manager().RequestAd("Banner");
    Fail(AdManager::ERROR_NO_FILL);
    Wait(45);
    EXPECT_EQ(Requests(), 1);
    Manager().SetAdVisibility(false, "Banner");
    Fail(AdManager::ERROR_NETWORK);
    Wait(45);
    EXPECT_EQ(Requests(), 1);
    Manager().RequestAd("Banner");
    AdEvents::FireOnRequestAdSuccess("Banner");
    Frame();
    Fail(AdManager::ERROR_NETWORK);
    Wait(45);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(Manager().GetAdDimension("Banner").x, 320.0f);
    EXPECT_EQ(Manager().GetAdDimension("Banner").y, 50.0f);
}

TEST_F(AdManagerTest, HidingWithinTheWaitCancelsTheReRequest)
{
    InitWithBanner();
    Manager().RequestAd("Banner");
    Fail(AdManager::ERROR_NETWORK);
    EXPECT_TRUE(Manager().IsAdFixScheduled("Banner"));
    Wait(10);
    Manager().SetAdVisibility(false, "Banner");
    Manager().SetAdVisibility(true, "Banner");
    Wait(45);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(CountingBanner::Visibilities(), (std::vector<bool>{false, true}));
}

TEST_F(AdManagerTest, WithoutModulesTheDummyFailsNoFillADrainLater)
{
    Manager().Init();
    auto dummy = std::make_shared<Heard>();
    Manager().AddDelegate(dummy);
    Manager().RequestAd();
    EXPECT_TRUE(dummy->events.empty());
    Frame();
    EXPECT_EQ(dummy->events, (std::vector<std::string>{"failed:DummyModule:2"}));
    EXPECT_FALSE(Manager().GetAdVisibility());
    EXPECT_EQ(Manager().GetAdDimension().x, 0.0f);
    kvinternal::NativeMessageHandler::FireNativeCallback(Manager().GetReceiverId(), 7, "DummyModule");
    Frame();
    EXPECT_EQ(dummy->events.size(), 1u);
}
} // namespace
} // namespace servicestest
