#include <gtest/gtest.h>
#include <algorithm>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/DialogManager/DialogBackendMetaconfig.h"
#include "Services/Managed/DialogManager/DialogManager.h"

namespace servicestest
{
namespace
{
using kvutil::DialogManager;

class Presses : public kvutil::DialogManagerDelegate
{
public:
    void OnDialogButtonPressed(const std::string& moduleId, int32_t buttonNumber) override
    {
        heard.push_back(moduleId + ":" + std::to_string(buttonNumber));
    }
    std::vector<std::string> heard;
};

class DialogManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
        kvutil::Language::LoadFromText("\"T_INFO_HEADER\" = \"About\";\n\"T_RATING_HEADER\" = \"Rate us\";\n");
        for (const char* key : kPreferenceKeys)
            OrvexEngine::PlayerPrefs::DeleteKey(ScriptString(key));
    }
    void TearDown() override
    {
        for (const char* key : kPreferenceKeys)
            OrvexEngine::PlayerPrefs::DeleteKey(ScriptString(key));
        ManagedServicesTest::TearDown();
    }
    DialogManager& Manager() { return *DialogManager::Instance(); }
    void InitWithStoreIdentifier()
    {
        Manager().SetBackendData("MyRateMe", "rateme.application.identifier", "42");
        Manager().Init();
        DrainMainQueue();
    }
    bool Press(int index)
    {
        DrainMainQueue();
        return PressHostAlertButton(index);
    }
    static constexpr const char* kPreferenceKeys[] = {"MyRateMe.kvinternal.ratemedialog.hasRated",
                                                      "MyRateMe.kvinternal.ratemedialog.nextNotificationTime",
                                                      "MyRateMe.kvinternal.ratemedialog.timeoutIndex"};
};

TEST_F(DialogManagerTest, TheInfoDialogShowsWithDefaultTextsAndItsPressesReachTheDelegates)
{
    Manager().SetBackendData("MyInfoDialog", "info.title", "Kept");
    // A module of the game's own, without the generated settings.
    Manager().CreateModule("OwnInfo", "info");
    InitWithStoreIdentifier();
    EXPECT_EQ(Manager().GetModuleType("MyInfoDialog"), "info");
    const kvinternal::SettingsMap data = Manager().GetBackendData("MyInfoDialog");
    EXPECT_EQ(*data.Find("info.title"), "Kept");
    EXPECT_EQ(*data.Find("info.policy.url"), "https://policy.test/");
    EXPECT_EQ(*data.Find("info.back.button"), "T_INFO_OK");
    const kvinternal::SettingsMap own = Manager().GetBackendData("OwnInfo");
    ASSERT_NE(own.Find("info.title"), nullptr);
    EXPECT_EQ(*own.Find("info.title"), "About");
    ASSERT_NE(own.Find("info.use.webview"), nullptr);
    EXPECT_EQ(*own.Find("info.use.webview"), "false");
    auto presses = std::make_shared<Presses>();
    Manager().AddDelegate(presses, "MyInfoDialog");
    EXPECT_TRUE(Manager().RequestDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "MyInfoDialog"));
    EXPECT_FALSE(Manager().RequestDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "NotConfigured"));
    DrainMainQueue();
    ASSERT_EQ(GetShownHostAlerts().size(), 1u);
    EXPECT_EQ(GetShownHostAlerts()[0].title, "Kept");
    ASSERT_TRUE(Press(1));
    EXPECT_TRUE(presses->heard.empty());
    Frame();
    EXPECT_EQ(presses->heard, std::vector<std::string>{"MyInfoDialog:0"});
    EXPECT_EQ(GetHostOpenedURLs(), std::vector<std::string>{"https://policy.test/"});
}

TEST_F(DialogManagerTest, RateMeFollowsItsScheduleOnTheHostClock)
{
    const double start = clockNow;
    InitWithStoreIdentifier();
    EXPECT_EQ(Manager().GetModuleType("MyRateMe"), "rateme");
    EXPECT_FALSE(Manager().RequestDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "MyRateMe"));
    SetClock(start + 900);
    ASSERT_TRUE(Manager().RequestDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "MyRateMe"));
    ASSERT_TRUE(Press(0));
    SetClock(start + 900 + 86399);
    EXPECT_FALSE(Manager().CheckShowDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "MyRateMe"));
    SetClock(start + 900 + 86400);
    EXPECT_TRUE(Manager().CheckShowDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "MyRateMe"));
    Manager().SendDialogButtonPressed(0, "MyRateMe");
    DrainMainQueue();
    EXPECT_FALSE(Manager().CheckShowDialog(DialogManager::DIALOG_REQUEST_TYPE_CUSTOM, "MyRateMe"));
    EXPECT_TRUE(Manager().CheckShowDialog(DialogManager::DIALOG_REQUEST_TYPE_FORCED, "MyRateMe"));
}

TEST_F(DialogManagerTest, WithoutAStoreIdentifierRateMeIsServedByTheDummy)
{
    Manager().Init();
    EXPECT_EQ(Manager().GetModuleType("MyRateMe"), "dummy");
    EXPECT_FALSE(Manager().RequestDialog(DialogManager::DIALOG_REQUEST_TYPE_FORCED, "MyRateMe"));
}

TEST_F(DialogManagerTest, AnOlderInstallationsRateMeStateMovesIntoTheSettingsOnce)
{
    struct Case
    {
        const char* rated;
        bool copied;
    };
    for (const Case& test : {Case{"true", true}, Case{"False", false}})
    {
        OrvexEngine::PlayerPrefs::SetString(ScriptString(kPreferenceKeys[0]), ScriptString(test.rated));
        OrvexEngine::PlayerPrefs::SetString(ScriptString(kPreferenceKeys[1]), ScriptString("0"));
        OrvexEngine::PlayerPrefs::SetInt(ScriptString(kPreferenceKeys[2]), -1);
        InitWithStoreIdentifier();
        const kvinternal::SettingsMap data = Manager().GetBackendData("MyRateMe");
        EXPECT_EQ(data.Contains("rateme.has.rated"), test.copied) << test.rated;
        if (test.copied)
        {
            EXPECT_EQ(*data.Find("rateme.has.rated"), "true");
            EXPECT_EQ(*data.Find("rateme.next.notification.time"), "0");
            EXPECT_EQ(*data.Find("rateme.timeout.index"), "-1");
        }
        for (const char* key : kPreferenceKeys)
            EXPECT_FALSE(OrvexEngine::PlayerPrefs::HasKey(ScriptString(key))) << key;
        DialogManager::DestroyInstance();
        Frame();
    }
}

TEST_F(DialogManagerTest, AWeightedModuleSpreadsOverItsModulesAndRelaysTheirPresses)
{
    Manager().CreateModule("A", "info");
    Manager().CreateModule("B", "info");
    Manager().CreateModule("W", "metaconfig");
    Manager().SetBackendData("W", "backend.0", "A");
    Manager().SetBackendData("W", "A.weight", "3");
    Manager().SetBackendData("W", "backend.1", "B");
    Manager().SetBackendData("W", "B.weight", "1");
    InitWithStoreIdentifier();
    auto weighted = std::dynamic_pointer_cast<kvinternal::DialogBackendMetaconfig>(Manager().GetModule("W"));
    ASSERT_NE(weighted, nullptr);
    std::vector<std::string> list = weighted->GetBackendList();
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"A", "A", "A", "B"}));
    EXPECT_EQ(weighted->GetMaxAttempts(), 2);
    auto presses = std::make_shared<Presses>();
    Manager().AddDelegate(presses, "W");
    ASSERT_TRUE(Manager().RequestDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "W"));
    const std::string shown = weighted->GetCurrentBackend();
    ASSERT_TRUE(Press(0));
    Frame();
    Frame();
    EXPECT_EQ(presses->heard, std::vector<std::string>{"W:1"}) << shown;
}

TEST_F(DialogManagerTest, AWeightedModuleOutOfUntriedModulesAnswersFalse)
{
    // One module named twice: two attempts, but only one module to try.
    Manager().CreateModule("W", "metaconfig");
    Manager().SetBackendData("W", "backend.0", "MyRateMe");
    Manager().SetBackendData("W", "MyRateMe.weight", "2");
    Manager().SetBackendData("W", "backend.1", "MyRateMe");
    InitWithStoreIdentifier();
    EXPECT_FALSE(Manager().CheckShowDialog(DialogManager::DIALOG_REQUEST_TYPE_DEFAULT, "W"));
    // All weights 0: no list, so the dummy serves the module.
    DialogManager::DestroyInstance();
    Frame();
    Manager().CreateModule("Z", "metaconfig");
    Manager().SetBackendData("Z", "backend.0", "MyInfoDialog");
    Manager().Init();
    EXPECT_EQ(Manager().GetModuleType("Z"), "dummy");
}
} // namespace
} // namespace servicestest
