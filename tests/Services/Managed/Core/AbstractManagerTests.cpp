#include <gtest/gtest.h>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/AnalyticsManager/AnalyticsConnector.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/Managed/MoreGamesManager/MoreGamesConnector.h"
#include "Services/Managed/SocialGamingManager/SocialGamingConnector.h"
#include "Services/Managed/VirtualCurrencyManager/VirtualCurrencyManager.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "Services/iOS/AnalyticsManager/AnalyticsManager.h"
#include "Services/iOS/DialogManager/DialogManager.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileManager.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/MoreGamesManager/MoreGamesManager.h"
#include "Services/iOS/SocialGamingManager/SocialGamingReports.h"
#include "Services/iOS/VirtualCurrencyManager/VirtualCurrencyManager.h"

namespace servicestest
{
namespace
{
using kvutil::ExpansionFileManager;

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// A connector that records what the manager base asks of it.
class ProbeConnector : public kvinternal::ExpansionFileConnector
{
public:
    ProbeConnector(const std::string& id, const std::string& type, bool creates)
        : ExpansionFileConnector(id, type, "")
        , m_Creates(creates)
    {
    }
    bool Create() override
    {
        Calls().push_back("create " + ModuleIdentifier);
        return m_Creates;
    }
    void Init() override { Calls().push_back("init " + ModuleIdentifier); }
    void Dispose() override { Calls().push_back("dispose " + ModuleIdentifier); }
    void CheckForExpansionFiles() override { Calls().push_back("check " + ModuleIdentifier); }

private:
    bool m_Creates;
};

class Listener : public kvutil::ExpansionFileManagerDelegate
{
public:
    void OnExpansionFileAvailable(const std::string& moduleIdentifier) override { heard.push_back(moduleIdentifier); }
    std::vector<std::string> heard;
};

class AbstractManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        Calls().clear();
        kvutil::PluginRegistry::Startup();
        const auto type = std::type_index(typeid(ExpansionFileManager));
        for (const char* name : {"probe", "failing"})
            kvutil::PluginRegistry::RegisterModuleType(
                std::make_shared<kvinternal::ModuleDescriptor>(
                    name, [](const std::string& id, const std::string& moduleType) {
                        return std::make_shared<ProbeConnector>(id, moduleType, moduleType != "failing");
                    }),
                type);
        kvutil::PluginRegistry::RegisterModuleType(
            std::make_shared<kvinternal::ModuleDescriptor>(
                "metaconfig",
                [](const std::string& id, const std::string& moduleType) {
                    return std::make_shared<ProbeConnector>(id, moduleType, true);
                }),
            type);
    }
    ExpansionFileManager& Manager() { return *ExpansionFileManager::Instance(); }
    // The message of looking up the empty identifier; empty when nothing is raised.
    std::string EmptyIdentifierError()
    {
        try
        {
            Manager().GetModule("");
        }
        catch (const ArgumentException& error)
        {
            return std::string(error.get_Message().View());
        }
        return std::string();
    }
};

TEST_F(AbstractManagerTest, WithoutModulesOneDummyModuleServesEveryCall)
{
    Manager().Init();
    EXPECT_EQ(Manager().GetModules(), std::vector<std::string>{"DummyModule"});
    EXPECT_EQ(Manager().GetModuleType(""), "dummy");
    auto listener = std::make_shared<Listener>();
    Manager().AddDelegate(listener);
    Manager().CheckForExpansionFiles();
    EXPECT_TRUE(listener->heard.empty());
    Frame();
    EXPECT_EQ(listener->heard, std::vector<std::string>{"DummyModule"});
}

TEST_F(AbstractManagerTest, OrdinaryModulesAreMadeInReverseAndSpreadingOnesLast)
{
    Manager().CreateModule("A", "probe");
    Manager().CreateModule("B", "metaconfig");
    Manager().CreateModule("C", "probe");
    Manager().CreateModule("D", "metaconfig");
    // Reconfiguring keeps the place.
    Manager().CreateModule("A", "probe");
    Manager().Init();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create C", "create A", "create B", "create D", "init C", "init A",
                                                 "init B", "init D"}));
    EXPECT_EQ(EmptyIdentifierError(), "There are 4 modules registered, but no module identifier has been provided");
    EXPECT_EQ(Manager().GetModule("nobody"), nullptr);
    EXPECT_EQ(Manager().GetModuleType("nobody"), "");
}

TEST_F(AbstractManagerTest, WithTwoModulesAnEmptyIdentifierNamesTheCount)
{
    Manager().CreateModule("A", "probe");
    Manager().CreateModule("B", "probe");
    Manager().Init();
    EXPECT_EQ(EmptyIdentifierError(), "There are 2 modules registered, but no module identifier has been provided");
    EXPECT_NE(Manager().GetModule("B"), nullptr);
}

TEST_F(AbstractManagerTest, AModuleThatFailsToCreateBecomesADummyOfTheSameIdentifier)
{
    Manager().CreateModule("Bad", "failing");
    Manager().CreateModule("Unknown", "no-such-type");
    Manager().Init();
    EXPECT_EQ(Manager().GetModuleType("Bad"), "dummy");
    EXPECT_EQ(Manager().GetModuleType("Unknown"), "dummy");
    // The failed connector is disposed after its dummy took its place.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create Bad", "dispose Bad"}));
}

TEST_F(AbstractManagerTest, ConfigurationIsFixedOnceInitialisedAndOtherPlatformsAreIgnored)
{
    Manager().CreateModule("A", "probe");
    Manager().CreateModule("Android", "probe", kvutil::Platform::ANDROID);
    Manager().CreateModule("Phone", "probe", kvutil::Platform::IOS);
    Manager().SetBackendData("A", "k", "1");
    Manager().SetBackendData("A", "k", "2");
    Manager().SetBackendData("A", "other", "x", kvutil::Platform::ANDROID);
    Manager().Init();
    Manager().SetBackendData("A", "k", "3");
    Manager().CreateModule("Late", "probe");
    EXPECT_EQ(Manager().GetBackendData("A").Size(), 1u);
    EXPECT_EQ(*Manager().GetBackendData("A").Find("k"), "2");
    EXPECT_EQ(Manager().GetModules(), (std::vector<std::string>{"Phone", "A"}));
    EXPECT_TRUE(Manager().GetConfiguredModules().Contains("Late"));
}

TEST_F(AbstractManagerTest, DelegatesOfAModuleReplaceTheDefaultsEvenWhenEmptied)
{
    Manager().CreateModule("M", "dummy-type");
    Manager().Init();
    auto fallback = std::make_shared<Listener>();
    auto own = std::make_shared<Listener>();
    Manager().AddDelegate(fallback);
    Manager().AddDelegate(own, "M");
    Manager().AddDelegate(own, "M");
    Manager().CheckForExpansionFiles("M");
    Frame();
    EXPECT_EQ(own->heard, std::vector<std::string>{"M"});
    EXPECT_TRUE(Manager().RemoveDelegate(own, "M"));
    EXPECT_FALSE(Manager().RemoveDelegate(own, "M"));
    Manager().CheckForExpansionFiles("M");
    Frame();
    EXPECT_EQ(own->heard.size(), 1u);
    EXPECT_TRUE(fallback->heard.empty());
    // A message with another callback index is ignored.
    kvinternal::NativeMessageHandler::FireNativeCallback(Manager().GetReceiverId(), 1, "");
    Frame();
    EXPECT_TRUE(fallback->heard.empty());
}

TEST_F(AbstractManagerTest, AfterDisposeANewManagerReadsTheGeneratedConfigurationAgain)
{
    kvutil::DialogManager* first = kvutil::DialogManager::Instance();
    EXPECT_EQ(first->GetConfiguredModules().Size(), 2u);
    first->CreateModule("Extra", "info");
    first->Init();
    first->Dispose();
    EXPECT_FALSE(first->IsInitialized);
    kvutil::DialogManager* second = kvutil::DialogManager::Instance();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->GetConfiguredModules().Contains("Extra"));
    EXPECT_TRUE(second->GetConfiguredModules().Contains("MyInfoDialog"));
    EXPECT_TRUE(second->GetConfiguredModules().Contains("MyRateMe"));
    Frame();
}
template <class Connector> std::shared_ptr<kvinternal::AbstractBackendConnector> MakeNative()
{
    return std::make_shared<Connector>("Probe", "probe", "NoSuchBackend");
}

// Only the first live native connector of a service configures its native manager; once the
// last one is disposed, the next configures it again.
TEST_F(AbstractManagerTest, TheFirstLiveNativeConnectorOfAServiceConfiguresItsManagerOnce)
{
    struct Service
    {
        const char* name;
        std::shared_ptr<kvinternal::AbstractBackendConnector> (*make)();
        NativeModuleManager& native;
        const int32_t& count;
    };
    const Service services[] = {
        {"ads", &MakeNative<kvinternal::AdConnectorObjC>, GetNativeAdManager(),
         kvinternal::AdConnectorObjC::sConnectorCount},
        {"analytics", &MakeNative<kvinternal::AnalyticsConnectorObjC>, GetNativeAnalyticsManager(),
         kvinternal::AnalyticsConnectorObjC::sConnectorCount},
        {"dialogs", &MakeNative<kvinternal::DialogConnectorObjC>, GetNativeDialogManager(),
         kvinternal::DialogConnectorObjC::sConnectorCount},
        {"expansion files", &MakeNative<kvinternal::ExpansionFileConnectorObjC>, GetNativeExpansionFileManager(),
         kvinternal::ExpansionFileConnectorObjC::sConnectorCount},
        {"interstitials", &MakeNative<kvinternal::InterstitialConnectorObjC>, GetNativeInterstitialManager(),
         kvinternal::InterstitialConnectorObjC::sConnectorCount},
        {"more games", &MakeNative<kvinternal::MoreGamesConnectorObjC>, GetNativeMoreGamesManager(),
         kvinternal::MoreGamesConnectorObjC::sConnectorCount},
        {"social gaming", &MakeNative<kvinternal::SocialGamingConnectorObjC>, GetNativeSocialGamingManager(),
         kvinternal::SocialGamingConnectorObjC::sConnectorCount},
        {"virtual currency", &MakeNative<kvinternal::VirtualCurrencyConnectorObjC>,
         GetNativeVirtualCurrencyManager(), kvinternal::VirtualCurrencyConnectorObjC::sConnectorCount},
    };
    for (const Service& service : services)
    {
        SCOPED_TRACE(service.name);
        std::shared_ptr<kvinternal::AbstractBackendConnector> first = service.make();
        EXPECT_TRUE(service.native.IsConfigured());
        // Unconfigured behind the first one's back: a second live connector leaves it so.
        service.native.Reset();
        std::shared_ptr<kvinternal::AbstractBackendConnector> second = service.make();
        EXPECT_FALSE(service.native.IsConfigured());
        EXPECT_EQ(service.count, 2);
        first->Dispose();
        second->Dispose();
        EXPECT_EQ(service.count, 0);
        std::shared_ptr<kvinternal::AbstractBackendConnector> third = service.make();
        EXPECT_TRUE(service.native.IsConfigured());
        third->Dispose();
        service.native.Reset();
    }
}
} // namespace
} // namespace servicestest
