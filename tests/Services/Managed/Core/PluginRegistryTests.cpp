#include <gtest/gtest.h>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/LoadedLevelState.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/LoadedObjectQueues.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Core/CoreFrameworkObject.h"
#include "Services/Managed/Core/LambdaReceiver.h"
#include "Services/Managed/Core/NativeMessageHandler.h"
#include "Services/Managed/Core/PluginList.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Core/Utility.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"

namespace servicestest
{
namespace
{
using kvutil::PluginRegistry;

class PluginRegistryTest : public ManagedServicesTest
{
protected:
    static int CountCoreFrameworkObjects()
    {
        int count = 0;
        const ScriptArray<Ref<kvutil::CoreFrameworkObject>> cores =
            OrvexEngine::Object::FindObjectsOfType<kvutil::CoreFrameworkObject>();
        for (int32_t i = 0; i < cores.Length(); ++i)
            count += cores.Get(i)->get_gameObject()->get_name() == "kvutil::CoreFramework";
        return count;
    }
};

// Single-scene loads as the player completes them, with the manager table as start-up
// leaves it (the fixture makes its managers in code): what a load adds to the table and to
// the kept-objects list is undone afterwards.
class SceneLoads
{
public:
    SceneLoads() : m_Table(GetManagerTable()), m_Level(GetLoadedLevelState()) { SetupManagerClassIDs(); }
    ~SceneLoads()
    {
        ManagerTable& table = GetManagerTable();
        for (int i = 0; i < kManagerCount; ++i)
            if (table.managers[i] != nullptr && table.managers[i] != m_Table.managers[i])
                DestroySingleObject(table.managers[i]);
        table = m_Table;
        GetLoadedLevelState() = m_Level;
    }
    void Load(int index)
    {
        LoadedObjectQueues loaded;
        CompleteLevelLoad(index, "level" + std::to_string(index), loaded);
    }

private:
    const ManagerTable m_Table;
    const LoadedLevelState m_Level;
};

std::shared_ptr<kvinternal::AbstractBackendConnector> NoConnector(const std::string&, const std::string&)
{
    return nullptr;
}

void RegisterTwiceForDialogs()
{
    for (int i = 0; i < 2; ++i)
        PluginRegistry::RegisterModuleType(std::make_shared<kvinternal::ModuleDescriptor>("twice", &NoConnector),
                                           std::type_index(typeid(kvutil::DialogManager)));
}

bool gFailOnce = true;
void FailsTheFirstTime()
{
    if (gFailOnce)
    {
        gFailOnce = false;
        RegisterTwiceForDialogs();
    }
    PluginRegistry::RegisterPlugin(kvutil::PluginDescriptor("Flaky", "1.0", ""));
}

TEST_F(PluginRegistryTest, StartupBuildsTheFrameworkOnceAndDumpsTheRegistryInTableOrder)
{
    PluginRegistry::Startup();
    PluginRegistry::Startup();
    EXPECT_TRUE(PluginRegistry::IsInitialized());
    EXPECT_EQ(CountCoreFrameworkObjects(), 1);
    // The one-shot receiver registered first and once.
    EXPECT_EQ(kvinternal::LambdaReceiver::Instance().GetReceiverId(), 1);
    EXPECT_EQ(PluginRegistry::GetMessageBufferSize(), 32768);
    TakeEngineLog();
    PluginRegistry::DumpRegistry();
    const std::vector<std::string> log = TakeEngineLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("AdManager Version: 2.0.0\nAnalyticsBackend-Google Version: 2.0.0\n", 0), 0u) << log[0];
    std::vector<std::string> names;
    for (const kvutil::PluginDescriptor& plugin : PluginRegistry::GetRegisteredPlugins())
        names.push_back(plugin.Name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "AdManager", "AnalyticsBackend-Google", "AnalyticsManager", "DialogBackend-Info",
                         "DialogBackend-RateMe", "DialogManager", "DialogBackend-MetaConfig", "ExpansionFileManager",
                         "ExternalLibrary-AdColony", "ExternalLibrary-Admob", "ExternalLibrary-GoogleAnalytics",
                         "ExternalLibrary-Sponsorpay", "ExternalLibrary-Supersonic", "InterstitialdBackend-AdColony",
                         "InterstitialdBackend-AdMob", "InterstitialBackend-Supersonic", "InterstitialManager",
                         "InterstitialdBackend-MetaConfig", "MoreGamesBackend-RichMoreGames", "MoreGamesManager",
                         "SocialGamingBackend-Gamecenter", "SocialGamingManager",
                         "VirtualCurrencyBackend-Sponsorpay", "VirtualCurrencyBackend-Supersonic",
                         "VirtualCurrencyManager", "VirtualCurrencyBackend-MetaConfig"}));
    std::vector<std::pair<std::string, std::string>> libraries;
    for (const kvutil::PluginDescriptor& plugin : PluginRegistry::GetRegisteredPlugins())
        if (plugin.Name.rfind("ExternalLibrary-", 0) == 0)
        {
            libraries.emplace_back(plugin.Name, plugin.Version);
            EXPECT_EQ(plugin.DisclaimerMacro, "");
        }
    EXPECT_EQ(libraries, (std::vector<std::pair<std::string, std::string>>{
                             {"ExternalLibrary-AdColony", "2.5.1"},
                             {"ExternalLibrary-Admob", "7.3.1"},
                             {"ExternalLibrary-GoogleAnalytics", "3.12"},
                             {"ExternalLibrary-Sponsorpay", "7.2.2"},
                             {"ExternalLibrary-Supersonic", "6.1.1"}}));
}

TEST_F(PluginRegistryTest, TheCoreFrameworkObjectSurvivesSceneLoadsAndDrainsEachFrame)
{
    PluginRegistry::Startup();
    const Ref<OrvexEngine::GameObject> sceneObject =
        NewScriptObject<OrvexEngine::GameObject>(ScriptString("SceneObject"));
    // The managers live on persistent objects of their own too.
    kvutil::DialogManager* dialogs = kvutil::DialogManager::Instance();
    dialogs->Init();
    {
        SceneLoads loads;
        loads.Load(1);
        loads.Load(2);
    }
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(sceneObject));
    EXPECT_EQ(CountCoreFrameworkObjects(), 1);
    EXPECT_EQ(kvutil::DialogManager::Instance(), dialogs);
    EXPECT_TRUE(dialogs->IsInitialized);
    bool delivered = false;
    const int32_t handler = kvinternal::LambdaReceiver::CreateReceiver(
        [&delivered](const kvinternal::MessageArguments&, const kvinternal::MessageData&) { delivered = true; }, true);
    kvinternal::NativeMessageHandler::FireNativeCallback(kvinternal::LambdaReceiver::Instance().GetReceiverId(),
                                                         handler, "");
    EXPECT_FALSE(delivered);
    Frame();
    EXPECT_TRUE(delivered);
}

TEST_F(PluginRegistryTest, ADuplicateModuleTypeFailsWithItsMessagePerManager)
{
    PluginRegistry::Startup();
    try
    {
        RegisterTwiceForDialogs();
        FAIL() << "no error";
    }
    catch (const ArgumentException& error)
    {
        EXPECT_EQ(std::string(error.get_Message().View()),
                  "The module type twice has already been registered for this manager class");
    }
    // "metaconfig" of the dialogs and of another manager coexist.
    PluginRegistry::RegisterModuleType(std::make_shared<kvinternal::ModuleDescriptor>("metaconfig", &NoConnector),
                                       std::type_index(typeid(kvutil::ExpansionFileManager)));
    EXPECT_NE(PluginRegistry::GetModuleTemplates(std::type_index(typeid(kvutil::DialogManager)))->Find("metaconfig"),
              nullptr);
    EXPECT_EQ(PluginRegistry::GetModuleTemplates(std::type_index(typeid(int))), nullptr);
}

TEST_F(PluginRegistryTest, AFailedStartupLeavesNothingHalfMadeAndARetryStartsClean)
{
    gFailOnce = true;
    const kvinternal::PluginClass plugins[] = {{"Flaky", &FailsTheFirstTime}};
    kvinternal::SetPluginListOverride(plugins, 1);
    EXPECT_THROW(PluginRegistry::Startup(), ArgumentException);
    EXPECT_FALSE(PluginRegistry::IsInitialized());
    EXPECT_TRUE(PluginRegistry::GetRegisteredPlugins().empty());
    EXPECT_EQ(PluginRegistry::GetModuleTemplates(std::type_index(typeid(kvutil::DialogManager))), nullptr);
    PluginRegistry::Startup();
    EXPECT_TRUE(PluginRegistry::IsInitialized());
    EXPECT_EQ(CountCoreFrameworkObjects(), 1);
    EXPECT_EQ(PluginRegistry::GetRegisteredPlugins().size(), 1u);
    // The one-shot receiver was registered once: the next receiver gets id 2.
    kvinternal::LambdaReceiver probe;
    const int32_t next = kvinternal::NativeMessageHandler::RegisterMessageReceiver(&probe);
    EXPECT_EQ(next, 2);
    kvinternal::NativeMessageHandler::UnregisterMessageReceiver(next);
}

TEST_F(PluginRegistryTest, TypedReadersFallBackToTheDefault)
{
    kvinternal::SettingsMap data;
    data.Set("x", "12");
    data.Set("bad", "12a");
    data.Set("flag", "TRUE");
    data.Set("f", "2.5");
    EXPECT_EQ(kvutil::Utility::GetIntegerProperty("x", data, 5), 12);
    EXPECT_EQ(kvutil::Utility::GetIntegerProperty("bad", data, 5), 5);
    EXPECT_EQ(kvutil::Utility::GetIntegerProperty("absent", data, 5), 5);
    EXPECT_TRUE(kvutil::Utility::GetBooleanProperty("flag", data, false));
    EXPECT_FALSE(kvutil::Utility::GetBooleanProperty("x", data, false));
    EXPECT_FLOAT_EQ(kvutil::Utility::GetFloatProperty("f", data, 0.0f), 2.5f);
    EXPECT_EQ(kvutil::Utility::GetStringProperty("absent", data, "d"), "d");
}
} // namespace
} // namespace servicestest
