#include <gtest/gtest.h>
#include <map>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Vendors/OfferWall/OfferWallNetwork.h"
#include "Platform/Vendors/RewardedVideo/RewardedVideoAgent.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/WeightedRotation.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyBackendMetaConfig.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace servicestest
{
namespace
{
using kvutil::VirtualCurrencyManager;

class Purse : public kvutil::VirtualCurrencyManagerDelegate
{
public:
    void OnCurrencyUpdate(const std::string& id, int32_t delta) override
    {
        events.push_back("coins:" + id + ":" + std::to_string(delta));
    }
    void OnOfferwallClosed(const std::string& id) override { events.push_back("closed:" + id); }
    void OnStampedCurrencyUpdate(const std::string& id, int32_t delta, const std::string& issued) override
    {
        events.push_back("coins:" + id + ":" + std::to_string(delta) + "@" + issued);
    }
    std::vector<std::string> events;
};

const std::map<std::string, std::string> kAccountSettings = {
    {"sponsorpay.application.identifier", "12345"},
    {"sponsorpay.security.token", "0123456789abcdef0123456789abcdef"},
    {"supersonic.application.identifier", "1a2b3c4d"},
};

class VirtualCurrencyManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
    }
    VirtualCurrencyManager& Manager() { return *VirtualCurrencyManager::Instance(); }
    void InitConfigured()
    {
        kvinternal::SetBuildSettings(&kAccountSettings);
        Manager().Init();
        DrainMainQueue();
        RewardedVideoAgent::SharedInstance().GetOfferWallDelegate()->OfferWallInitSuccess();
        purse = std::make_shared<Purse>();
        Manager().AddDelegate(purse, "DefaultVirtualCurrency");
    }
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
        {
            DrainMainQueue();
            Frame();
        }
    }
    std::shared_ptr<Purse> purse;
};

TEST_F(VirtualCurrencyManagerTest, OpensAlternateBetweenTheTwoWallsAndCurrencyRequestsAskBoth)
{
    InitConfigured();
    EXPECT_EQ(Manager().GetModuleType("Sponsorpay"), "sponsorpay");
    EXPECT_EQ(Manager().GetModuleType("SuperSonic"), "supersonic");
    EXPECT_EQ(Manager().GetModuleType("DefaultVirtualCurrency"), "metaconfig");
    OfferWallNetwork& walls = OfferWallNetwork::SharedInstance();
    RewardedVideoAgent& video = RewardedVideoAgent::SharedInstance();
    std::vector<std::string> opened;
    for (int i = 0; i < 4; ++i)
    {
        const int before = walls.GetOfferWallShows() + video.GetOfferWallShows();
        const int sponsorpay = walls.GetOfferWallShows();
        Manager().RequestOffers("DefaultVirtualCurrency");
        DrainMainQueue();
        ASSERT_EQ(walls.GetOfferWallShows() + video.GetOfferWallShows(), before + 1);
        opened.push_back(walls.GetOfferWallShows() > sponsorpay ? "Sponsorpay" : "SuperSonic");
        if (walls.IsOfferWallOpen())
            walls.CloseOfferWall(0);
        else
            video.GetOfferWallDelegate()->OfferWallClosed();
    }
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(opened[0], opened[2]);
    EXPECT_EQ(opened[1], opened[3]);
    Settle();
    EXPECT_EQ(std::count(purse->events.begin(), purse->events.end(), "closed:DefaultVirtualCurrency"), 4);
}

TEST_F(VirtualCurrencyManagerTest, SubModuleCoinsArriveUnderTheWeightedModuleWithTheirStamp)
{
    InitConfigured();
    const int32_t receiver = Manager().GetReceiverId();
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "Sponsorpay", kvinternal::MakeArguments({"15"}));
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "SuperSonic",
                                                         kvinternal::MakeArguments({"25", "T1"}));
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 2, "SuperSonic");
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "SuperSonic", kvinternal::MakeArguments({"x"}));
    Settle();
    EXPECT_EQ(purse->events, (std::vector<std::string>{"coins:DefaultVirtualCurrency:15",
                                                       "coins:DefaultVirtualCurrency:25@T1"}));
}

TEST_F(VirtualCurrencyManagerTest, WithoutAccountsTheDummyAnswersEveryWallClosedAndNeverPays)
{
    Manager().Init();
    EXPECT_EQ(Manager().GetModuleType("Sponsorpay"), "dummy");
    EXPECT_EQ(Manager().GetModuleType("DefaultVirtualCurrency"), "dummy");
    auto heard = std::make_shared<Purse>();
    Manager().AddDelegate(heard);
    Manager().RequestOffers("DefaultVirtualCurrency");
    Manager().RequestCurrencyUpdate("DefaultVirtualCurrency");
    EXPECT_TRUE(heard->events.empty());
    Frame();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"closed:DefaultVirtualCurrency"}));
}

TEST_F(VirtualCurrencyManagerTest, AnEntryNamingNoModuleStillReportsTheWallClosed)
{
    Manager().CreateModule("Walls", "metaconfig");
    Manager().SetBackendData("Walls", "backend.0", "Nowhere");
    Manager().SetBackendData("Walls", "Nowhere.weight", "3");
    Manager().Init();
    auto heard = std::make_shared<Purse>();
    Manager().AddDelegate(heard, "Walls");
    auto meta = std::dynamic_pointer_cast<kvinternal::VirtualCurrencyBackendMetaConfig>(Manager().GetModule("Walls"));
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(meta->GetBackendList().size(), 3u);
    Manager().RequestOffers("Walls");
    Settle();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"closed:Walls"}));
}
} // namespace
} // namespace servicestest
