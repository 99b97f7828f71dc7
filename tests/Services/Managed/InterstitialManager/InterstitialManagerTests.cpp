#include <gtest/gtest.h>
#include <map>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Vendors/InterstitialAds/InterstitialAd.h"
#include "Services/Managed/Core/BuildSettings.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/WeightedRotation.h"
#include "Services/Managed/InterstitialManager/InterstitialBackendMetaConfig.h"
#include "Services/Managed/InterstitialManager/InterstitialManager.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/InterstitialManager/InterstitialBackend.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdColony.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendAdmob.h"
#include "Services/iOS/InterstitialManager/InterstitialBackendSupersonic.h"
#include "Services/iOS/InterstitialManager/InterstitialManager.h"

namespace servicestest
{
namespace
{
using kvutil::InterstitialManager;

// Every event a delegate hears, as "<event>:<module>[:<value>]".
class Heard : public kvutil::InterstitialManagerDelegate
{
public:
    void OnInterstitialReceived(const std::string& id) override { events.push_back("received:" + id); }
    void OnRewardedInterstitialReceived(const std::string& id, int32_t reward) override
    {
        events.push_back("rewardedReceived:" + id + ":" + std::to_string(reward));
    }
    void OnRewardedInterstitialFinished(const std::string& id, int32_t reward) override
    {
        events.push_back("rewardedFinished:" + id + ":" + std::to_string(reward));
    }
    void OnFailedToReceiveInterstitial(const std::string& id, int32_t code) override
    {
        events.push_back("failed:" + id + ":" + std::to_string(code));
    }
    void OnPresentInterstitial(const std::string& id) override { events.push_back("present:" + id); }
    void OnInterstitialDismissed(const std::string& id) override { events.push_back("dismissed:" + id); }
    void OnLeaveApplication(const std::string& id) override { events.push_back("leave:" + id); }
    std::vector<std::string> events;
};

// A native back end that answers as a test script says and records what it was asked.
class ScriptedInterstitial : public InterstitialBackend
{
public:
    ScriptedInterstitial(std::string module, std::vector<std::string>* log)
        : m_Module(std::move(module))
        , m_Log(log)
    {
    }
    void RequestInterstitial() override
    {
        m_Log->push_back("request:" + m_Module);
        auto answer = Answers().find(m_Module);
        if (answer == Answers().end())
            return;
        if (answer->second < 0)
            InterstitialEvents::FireOnInterstitialReceived(m_Module);
        else
            InterstitialEvents::FireOnFailedToReceiveInterstitial(m_Module, answer->second);
    }
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override { m_Log->push_back("show:" + m_Module); }
    // Module to answer: -1 received, else the error code; absent: no answer.
    static std::map<std::string, int>& Answers()
    {
        static std::map<std::string, int> answers;
        return answers;
    }

private:
    std::string m_Module;
    std::vector<std::string>* m_Log;
};

const std::map<std::string, std::string> kAccountSettings = {
    {"adcolony.application.identifier", "app0000000000000000000"},
    {"adcolony.zone.identifier", "zone0000000000000000"},
    {"admob.application.identifier", "0123456789abcdef"},
    {"supersonic.application.identifier", "1a2b3c4d"},
};

class InterstitialManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
        ScriptedInterstitial::Answers().clear();
    }
    void TearDown() override
    {
        for (const char* name : {"InterstitialBackendAdColony", "InterstitialBackendAdmob", "InterstitialBackendSupersonic",
                                 "Scripted"})
            UnregisterBackendFactory(name);
        RegisterBackendFactory("InterstitialBackendAdColony", &InterstitialBackendAdColony::Create);
        RegisterBackendFactory("InterstitialBackendAdmob", &InterstitialBackendAdmob::Create);
        RegisterBackendFactory("InterstitialBackendSupersonic", &InterstitialBackendSupersonic::Create);
        ScriptedInterstitial::Answers().clear();
        ManagedServicesTest::TearDown();
    }
    InterstitialManager& Manager() { return *InterstitialManager::Instance(); }
    // Replaces the three shipped classes with recorders of the settings they are made with.
    void RecordCreations()
    {
        // The shipped classes register at the first lookup: after that they can be replaced.
        FindBackendFactory("InterstitialBackendAdmob");
        for (const char* name : {"InterstitialBackendAdColony", "InterstitialBackendAdmob", "InterstitialBackendSupersonic"})
        {
            const std::string className = name;
            RegisterBackendFactory(name, [this, className](const std::string& module, const BackendData* data) {
                created.push_back(module);
                seen[module] = data != nullptr ? *data : BackendData();
                return std::make_shared<ScriptedInterstitial>(module, &asked);
            });
        }
    }
    void UseScripted(const std::vector<std::string>& modules)
    {
        RegisterBackendFactory("Scripted", [this](const std::string& module, const BackendData*) {
            return std::make_shared<ScriptedInterstitial>(module, &asked);
        });
        kvutil::PluginRegistry::RegisterModuleType(
            std::make_shared<kvinternal::ModuleDescriptor>(
                "scripted",
                [](const std::string& id, const std::string& type) -> std::shared_ptr<kvinternal::AbstractBackendConnector> {
                    return std::make_shared<kvinternal::InterstitialConnectorObjC>(id, type, "Scripted");
                }),
            std::type_index(typeid(InterstitialManager)));
        for (const std::string& module : modules)
            Manager().CreateModule(module, "scripted");
    }
    void Settle()
    {
        for (int i = 0; i < 4; ++i)
        {
            DrainMainQueue();
            Frame();
        }
    }
    std::vector<std::string> created;
    std::map<std::string, BackendData> seen;
    std::vector<std::string> asked;
};

TEST_F(InterstitialManagerTest, ModulesAreCreatedInTheGeneratedOrderEachWithItsOwnSettings)
{
    kvinternal::SetBuildSettings(&kAccountSettings);
    RecordCreations();
    EXPECT_EQ(Manager().GetConfiguredModules().Size(), 3u);
    Manager().Init();
    EXPECT_EQ(created, (std::vector<std::string>{"SuperSonicInterstitial", "Admob", "AdColonyRewardedModule"}));
    EXPECT_EQ(seen["Admob"], (BackendData{{"admob.application.identifier", "0123456789abcdef"},
                                          {"admob.use.mediation.adcolony", "true"}}));
    EXPECT_EQ(seen["AdColonyRewardedModule"],
              (BackendData{{"adcolony.application.identifier", "app0000000000000000000"},
                           {"adcolony.reward.show.confirm.dialog", "false"},
                           {"adcolony.zone.identifier", "zone0000000000000000"}}));
    EXPECT_EQ(seen["SuperSonicInterstitial"], (BackendData{{"supersonic.application.identifier", "1a2b3c4d"},
                                                           {"supersonic.application.name", "pitchvane"},
                                                           {"supersonic.debug.logs", "false"}}));
}

TEST_F(InterstitialManagerTest, WithAKeyMissingTheDummyServesAndFailsOnceADrainLater)
{
    Manager().Init();
    EXPECT_EQ(Manager().GetModuleType("Admob"), "dummy");
    auto heard = std::make_shared<Heard>();
    Manager().AddDelegate(heard);
    Manager().RequestInterstitial("Admob");
    EXPECT_TRUE(heard->events.empty());
    EXPECT_FALSE(Manager().IsInterstitialReady("Admob"));
    Frame();
    Frame();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"failed:Admob:1"}));
}

TEST_F(InterstitialManagerTest, MobileAdsErrorsReachTheGameAsTheManagersCodes)
{
    kvinternal::SetBuildSettings(&kAccountSettings);
    Manager().Init();
    auto heard = std::make_shared<Heard>();
    Manager().AddDelegate(heard, "Admob");
    for (int sdkError : {2, 9, 42})
    {
        InterstitialAd::NetworkAnswers().loads = false;
        InterstitialAd::NetworkAnswers().errorCode = sdkError;
        Manager().RequestInterstitial("Admob");
        DrainMainQueue();
        InterstitialAd::FinishPendingLoads();
        Frame();
    }
    EXPECT_EQ(heard->events, (std::vector<std::string>{"failed:Admob:" + std::to_string(InterstitialManager::ERROR_NETWORK),
                                                       "failed:Admob:" + std::to_string(InterstitialManager::ERROR_NO_FILL),
                                                       "failed:Admob:" + std::to_string(InterstitialManager::ERROR_UNKNOWN)}));
}

TEST_F(InterstitialManagerTest, MessagesOutsideTheTableAreIgnoredAndBadArgumentsRaiseBeforeAnyDelegate)
{
    Manager().Init();
    auto heard = std::make_shared<Heard>();
    Manager().AddDelegate(heard);
    const int32_t receiver = Manager().GetReceiverId();
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 7, "M");
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, -1, "M");
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "M");
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 3, "M", kvinternal::MakeArguments({"x"}));
    kvinternal::NativeMessageHandler::FireNativeCallback(receiver, 1, "M", kvinternal::MakeArguments({"25"}));
    Frame();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"rewardedReceived:M:25"}));
}

TEST_F(InterstitialManagerTest, TheRotationPicksByWeight)
{
    std::map<std::string, int> picks;
    for (uint32_t seed = 1; seed <= 300; ++seed)
    {
        kvinternal::SetWeightedRotationSeed(seed);
        const std::vector<std::string> rotation = kvinternal::BuildWeightedRotation({"A", "B"}, {2, 1});
        ASSERT_EQ(rotation.size(), 3u);
        ++picks[rotation[1]];
    }
    // A is in the rotation twice: about two picks of three.
    EXPECT_GT(picks["A"], 170);
    EXPECT_LT(picks["A"], 230);
    EXPECT_EQ(picks["A"] + picks["B"], 300);
    EXPECT_TRUE(kvinternal::BuildWeightedRotation({"A", "B"}, {0, -3}).empty());
}

TEST_F(InterstitialManagerTest, TheWeightedModuleFallsBackOnceAndRaisesUnderItsOwnName)
{
    UseScripted({"A", "B"});
    Manager().CreateModule("Rotation", "metaconfig");
    Manager().SetBackendData("Rotation", "backend.0", "A");
    Manager().SetBackendData("Rotation", "A.weight", "1");
    Manager().SetBackendData("Rotation", "backend.1", "B");
    Manager().SetBackendData("Rotation", "B.weight", "1");
    ScriptedInterstitial::Answers() = {{"A", 0}, {"B", 3}};
    Manager().Init();
    auto heard = std::make_shared<Heard>();
    Manager().AddDelegate(heard, "Rotation");
    Manager().RequestInterstitial("Rotation");
    Manager().RequestInterstitial("Rotation");
    Settle();
    // Both asked once; the second failure is the one raised.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0], asked[1]);
    ASSERT_EQ(heard->events.size(), 1u);
    EXPECT_EQ(heard->events[0], asked[1] == "request:A" ? "failed:Rotation:0" : "failed:Rotation:3");
    // Not pending any more: a new request is forwarded.
    ScriptedInterstitial::Answers() = {{"A", -1}, {"B", -1}};
    Manager().RequestInterstitial("Rotation");
    Settle();
    EXPECT_EQ(heard->events.back(), "received:Rotation");
}

TEST_F(InterstitialManagerTest, AnEntryNamingNoModuleFailsAtOnceInsteadOfWaitingForGood)
{
    UseScripted({"A"});
    Manager().CreateModule("Rotation", "metaconfig");
    Manager().SetBackendData("Rotation", "backend.0", "Missing");
    Manager().SetBackendData("Rotation", "Missing.weight", "1");
    Manager().Init();
    auto heard = std::make_shared<Heard>();
    Manager().AddDelegate(heard, "Rotation");
    Manager().RequestInterstitial("Rotation");
    Settle();
    Manager().RequestInterstitial("Rotation");
    Settle();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"failed:Rotation:1", "failed:Rotation:1"}));
}

TEST_F(InterstitialManagerTest, AWeightedModuleWithoutUsableEntriesIsServedByTheDummy)
{
    Manager().CreateModule("Rotation", "metaconfig");
    Manager().SetBackendData("Rotation", "backend.1", "Admob");
    Manager().SetBackendData("Rotation", "Admob.weight", "1");
    Manager().Init();
    EXPECT_EQ(Manager().GetModuleType("Rotation"), "dummy");
    auto heard = std::make_shared<Heard>();
    Manager().AddDelegate(heard, "Rotation");
    Manager().ShowInterstitial("Rotation");
    Manager().RequestInterstitial("Rotation");
    Frame();
    EXPECT_EQ(heard->events, (std::vector<std::string>{"failed:Rotation:1"}));
}
} // namespace
} // namespace servicestest
