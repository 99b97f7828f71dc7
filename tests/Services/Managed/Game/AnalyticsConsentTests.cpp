#include <gtest/gtest.h>
#include <algorithm>
#include "ShopTestSupport.h"
#include "Game/Flow/SaveData/SaveDataController.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/OverlayController.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Game/Flow/GameController.h"
#include "Platform/Host/HostDeviceEffects.h"
#include "Platform/Vendors/Analytics/AnalyticsTracker.h"
#include "Runtime/iOS/DeviceServices.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Game/AnalyticsConsent.h"
#include "Services/Managed/Game/PopupShopTeaser.h"
#include "Services/Managed/Game/PopupTeaserController.h"

namespace servicestest
{
namespace
{
using Game::AnalyticsPopup;

const char* const kTracking = "UA-00000000-0";

class AnalyticsConsentTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        UseSettings({{"google.application.identifier", kTracking}});
        ResetHostDeviceEffects();
        controller = &StartController();
    }
    void TearDown() override
    {
        ResetHostDeviceEffects();
        GameServicesTest::TearDown();
    }
    size_t Hits()
    {
        AnalyticsTracker* tracker = AnalyticsLibrary::SharedInstance().FindTracker(kTracking);
        return tracker != nullptr ? tracker->GetSentHits().size() : 0;
    }
    std::string Saved() { return ReadFile(SavePath()); }
    Game::GameController* controller = nullptr;
};

TEST_F(AnalyticsConsentTest, AnswersAreSavedAtOnceAndANoStopsHitsInThisRun)
{
    kvutil::AnalyticsManager::Instance()->Init();
    Settle();
    kvutil::AnalyticsManager::Instance()->LogEvent("before");
    Settle();
    const size_t before = Hits();
    ASSERT_GT(before, 0u);
    AnalyticsPopup& popup = AddFlowScript<AnalyticsPopup>("AnalyticsPopup");
    popup.OnDialogButtonPress(false);
    EXPECT_NE(Saved().find("analyticsEnabled=\"false\""), std::string::npos) << Saved();
    EXPECT_NE(Saved().find("askedForAnalytics=\"true\""), std::string::npos);
    kvutil::AnalyticsManager::Instance()->LogEvent("after");
    Settle();
    EXPECT_EQ(Hits(), before);
    popup.OnDialogButtonPress(true);
    EXPECT_NE(Saved().find("analyticsEnabled=\"true\""), std::string::npos);
    EXPECT_TRUE(controller->GetAnalyticsEnabled());
}

TEST_F(AnalyticsConsentTest, TheQuestionComesOnlyUntilAnswered)
{
    AddFlowScript<Game::RequestAnalyticsPermissionOnSceneStart>("Ask");
    Wait(0.4);
    EXPECT_EQ(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 6"), 0);
    Wait(0.2);
    EXPECT_EQ(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 6"), 1);
    controller->SetAnalyticsAsked(true);
    AddFlowScript<Game::RequestAnalyticsPermissionOnSceneStart>("AskAgain");
    Wait(1.0);
    EXPECT_EQ(std::count(menus.calls.begin(), menus.calls.end(), "ShowPopup 6"), 1);
}

TEST_F(AnalyticsConsentTest, AnswerButtonsWithoutTheirPopupDoNothing)
{
    Game::ButtonAnalyticsYes& yes = AddFlowScript<Game::ButtonAnalyticsYes>("Yes");
    yes.OnButtonStart();
    yes.OnButtonUp();
    EXPECT_FALSE(yes.analyticsPopup);
    EXPECT_EQ(Saved().find("askedForAnalytics=\"true\""), std::string::npos);
}

TEST_F(AnalyticsConsentTest, ThePrivacyPageIsRefusedOverPlainHttp)
{
    Game::ButtonAnalyticsPrivacyPolicy& button = AddFlowScript<Game::ButtonAnalyticsPrivacyPolicy>("Privacy");
    auto refused = [this] {
        const std::vector<std::string> log = TakeLog();
        return std::count_if(log.begin(), log.end(), [](const std::string& line) {
            return line.find("The privacy policy address is not a secure web address") != std::string::npos;
        });
    };
    TakeLog();
    ClearOpenedURLs();
    UseSettings({{"privacy.policy.url", "http://maker.test/privacy/"}});
    button.OnButtonUp();
    EXPECT_EQ(refused(), 1);
    EXPECT_TRUE(GetHostOpenedURLs().empty());
    EXPECT_TRUE(GetOpenedURLs().empty());
    UseSettings({{"privacy.policy.url", "http://127.0.0.1/privacy/"}, {"privacy.policy.allow.http", "true"}});
    button.OnButtonUp();
    EXPECT_EQ(refused(), 0);
    UseSettings({{"privacy.policy.url", "https://maker.test/privacy/"}});
    button.OnButtonUp();
    EXPECT_EQ(refused(), 0);
    // The system is handed the page: the shell's record of what it opened.
    EXPECT_EQ(GetOpenedURLs(), (std::vector<std::string>{"http://127.0.0.1/privacy/", "https://maker.test/privacy/"}));
    ClearOpenedURLs();
}

// The consent popup on the current menu controller's popup stack (the teaser scene's
// controller with its two background buttons), beside a second controller made after it.
class ConsentPopupTest : public ShopSceneTest
{
protected:
    void SetUp() override
    {
        ShopSceneTest::SetUp();
        AddInputController();
        game = &StartController();
        Game::SaveDataController::get_Instance().add_SuccessEvent(Game::SaveDataEvent::OfCallable([this] {
            written.push_back(ReadFile(SavePath()));
            depthAtWrite.push_back(menu ? menu->PopupDepth() : -1);
        }));
        // The overlay the first popup of a stack darkens the screen with.
        Ref<OrvexEngine::GameObject> overlay = New("ScreenOverlay");
        overlay->AddComponent<OrvexEngine::SpriteRenderer>()->set_enabled(false);
        overlay->AddComponent<Game::OverlayController>();
        menu = MakeMenu("Menu");
        other = MakeMenu("OtherMenu");
        // The current controller is not the one made last (a search finds the newest first).
        Game::MenuControllerParent::currentMenuController = menu;
    }
    Ref<Game::PopupTeaserController> MakeMenu(const char* name)
    {
        Ref<OrvexEngine::GameObject> root = New(name);
        Ref<OrvexEngine::GameObject> buttons = Under(Under(root, "Panel"), "Buttons");
        Script<Game::PopupShopButtonYes>(Under(buttons, "ButtonYes"));
        Script<Game::PopupShopButtonNo>(Under(buttons, "ButtonNo"));
        Ref<OrvexEngine::GameObject> prefab = New("PopupAnalytics");
        prefab->SetActive(false);
        Script<AnalyticsPopup>(prefab);
        Script<Game::ButtonAnalyticsYes>(Under(prefab, "ButtonYes"));
        Script<Game::ButtonAnalyticsNo>(Under(prefab, "ButtonNo"));
        Ref<Game::PopupTeaserController> made = Script<Game::PopupTeaserController>(root);
        made->popupAnalyticsPrefab = prefab;
        Settle(1);
        return made;
    }
    Game::GameController* game = nullptr;
    Ref<Game::PopupTeaserController> other;
    Ref<Game::PopupTeaserController> menu;
    std::vector<std::string> written;
    std::vector<int32_t> depthAtWrite;
};

TEST_F(ConsentPopupTest, TheAnswerIsOnDiskBeforeThePopupThatAskedCloses)
{
    struct Case
    {
        const char* button;
        const char* enabled;
    };
    for (const Case& c : {Case{"ButtonYes", "true"}, Case{"ButtonNo", "false"}})
    {
        SCOPED_TRACE(c.button);
        other->ShowPopup(Game::MenuPopup::ANALYTICS, true);
        menu->ShowPopup(Game::MenuPopup::ANALYTICS, true);
        Wait(0.5);
        ASSERT_EQ(menu->PopupDepth(), 1);
        written.clear();
        depthAtWrite.clear();
        Ref<OrvexEngine::GameObject> popup = menu->GetPopupInstance(Game::MenuPopup::ANALYTICS);
        Ref<Game::ButtonBase> button = Game::FindChildComponent<Game::ButtonBase>(popup, c.button);
        ASSERT_TRUE(button);
        button->OnButtonUp();
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(depthAtWrite[0], 1) << "written while the popup is still open";
        EXPECT_NE(written[0].find(std::string("analyticsEnabled=\"") + c.enabled + "\""), std::string::npos)
            << written[0];
        EXPECT_NE(written[0].find("askedForAnalytics=\"true\""), std::string::npos) << written[0];
        EXPECT_EQ(menu->PopupDepth(), 0) << "the controller that showed it closes it";
        EXPECT_EQ(other->PopupDepth(), 1) << "the other controller's popup stays";
        other->CloseLastPopup(true);
        Wait(0.5);
    }
}
} // namespace
} // namespace servicestest
