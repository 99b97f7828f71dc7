#include <gtest/gtest.h>
#include <algorithm>
#include "GameServicesFixture.h"
#include "Game/Flow/GameController.h"
#include "Platform/Host/HostMainQueue.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/MessageArgumentReaders.h"
#include "Services/Managed/DialogManager/DialogManager.h"
#include "Services/Managed/Game/BackendInit.h"
#include "Services/Managed/Game/MoreGamesLink.h"
#include "tests/Services/Managed/ServiceGlobals.h"

namespace servicestest
{
namespace
{
using Game::BackendInit;

class MoreGamesDouble : public Game::MoreGamesLink
{
public:
    void AddDelegate(Game::GameController& controller) override
    {
        calls.push_back(&controller == Game::GameController::instance.Get() ? "delegate game" : "delegate other");
    }
    void Init() override { calls.push_back("init"); }
    void DisplayMoreGames(const std::string& moduleIdentifier) override { calls.push_back("display " + moduleIdentifier); }
    std::vector<std::string> calls;
};

class BackendInitTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        savedMoreGames = Game::MoreGamesLink::current;
        Game::MoreGamesLink::current = &moreGames;
    }
    void TearDown() override
    {
        Game::MoreGamesLink::current = savedMoreGames;
        GameServicesTest::TearDown();
    }
    bool Logged(const std::string& text)
    {
        const std::vector<std::string> log = TakeLog();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    MoreGamesDouble moreGames;
    Game::MoreGamesLink* savedMoreGames = nullptr;
};

struct AnalyticsCase
{
    bool consent;
    bool analyticsInitialised;
};

class BackendInitAnalyticsTest : public BackendInitTest, public ::testing::WithParamInterface<AnalyticsCase>
{
};

TEST_P(BackendInitAnalyticsTest, StartsTheManagersTheGameNeedsFromTheFirstFrame)
{
    UseSettings({{BackendInit::kStoreIdentifierSetting, "123456789"}});
    Game::GameController& controller = StartController();
    controller.SetAnalyticsEnabled(GetParam().consent);
    BackendInit::Init(controller);

    EXPECT_EQ(kvutil::AnalyticsManager::HasInstance() && kvutil::AnalyticsManager::Instance()->GetIsInitialized(),
              GetParam().analyticsInitialised);
    kvutil::DialogManager& dialogs = *kvutil::DialogManager::Instance();
    EXPECT_TRUE(dialogs.GetIsInitialized());
    EXPECT_EQ(dialogs.GetConfiguredModuleType(BackendInit::kRateMeModule), "rateme");
    EXPECT_EQ(dialogs.GetBackendData(BackendInit::kRateMeModule).Find("rateme.application.identifier") != nullptr
                  ? *dialogs.GetBackendData(BackendInit::kRateMeModule).Find("rateme.application.identifier")
                  : std::string("missing"),
              "123456789");
    ASSERT_TRUE(dialogs.HasBackendData(BackendInit::kInfoDialogModule, "info.custom.text"));
    EXPECT_EQ(*dialogs.GetBackendData(BackendInit::kInfoDialogModule).Find("info.custom.text"),
              BackendInit::FontLicenseText());
    // The page is asked for last, once its listener and the module are in place.
    EXPECT_EQ(moreGames.calls, (std::vector<std::string>{"delegate game", "init", "display MyMoreGames"}));
}

INSTANTIATE_TEST_SUITE_P(Consent, BackendInitAnalyticsTest,
                         ::testing::Values(AnalyticsCase{true, true}, AnalyticsCase{false, false}));

struct LicenseCase
{
    const char* table;
    const char* expected;
};

class FontLicenseTest : public BackendInitTest, public ::testing::WithParamInterface<LicenseCase>
{
};

TEST_P(FontLicenseTest, EveryTextEndsWithTheSeparator)
{
    kvutil::Language::LoadFromText(GetParam().table);
    EXPECT_EQ(BackendInit::FontLicenseText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FontLicenseTest,
    ::testing::Values(
        LicenseCase{"", "T_FONT_LICENSE_TITAN_ONE\n \nT_FONT_LICENSE_MPLUS_2P_BOLD\n \nT_FONT_LICENSE_GARUDA\n \n"
                        "T_FONT_LICENSE_BM_HANNA\n \nT_FONT_LICENSE_AR_PL_UMING_CN\n \n"
                        "T_FONT_LICENSE_AR_PL_NEWSUNG\n \n"},
        LicenseCase{"\"T_FONT_LICENSE_TITAN_ONE\" = \"a\";\n\"T_FONT_LICENSE_MPLUS_2P_BOLD\" = \"b\";\n"
                    "\"T_FONT_LICENSE_GARUDA\" = \"c\";\n\"T_FONT_LICENSE_BM_HANNA\" = \"d\";\n"
                    "\"T_FONT_LICENSE_AR_PL_UMING_CN\" = \"e\";\n\"T_FONT_LICENSE_AR_PL_NEWSUNG\" = \"f\";\n",
                    "a\n \nb\n \nc\n \nd\n \ne\n \nf\n \n"},
        LicenseCase{"\"T_FONT_LICENSE_GARUDA\" = \"\";\n",
                    "T_FONT_LICENSE_TITAN_ONE\n \nT_FONT_LICENSE_MPLUS_2P_BOLD\n \n\n \nT_FONT_LICENSE_BM_HANNA\n \n"
                    "T_FONT_LICENSE_AR_PL_UMING_CN\n \nT_FONT_LICENSE_AR_PL_NEWSUNG\n \n"}));

TEST_F(BackendInitTest, WithoutAStoreIdentifierTheRateMeModuleExistsWithoutItAndSaysSo)
{
    Game::GameController& controller = StartController();
    TakeLog();
    BackendInit::Init(controller);
    EXPECT_TRUE(Logged("No store application identifier is set"));
    kvutil::DialogManager& dialogs = *kvutil::DialogManager::Instance();
    EXPECT_EQ(dialogs.GetConfiguredModuleType(BackendInit::kRateMeModule), "rateme");
    EXPECT_FALSE(dialogs.HasBackendData(BackendInit::kRateMeModule, "rateme.application.identifier"));
}

TEST_F(BackendInitTest, DialogButtonsReachTheGameController)
{
    Game::GameController& controller = StartController();
    BackendInit::Init(controller);
    menus.calls.clear();
    kvutil::DialogManager::Instance()->OnNativeMessageReceived(
        kvutil::DialogManager::CALLBACK_FIRE_ON_DIALOG_BUTTON_PRESSED, BackendInit::kRateMeModule,
        kvinternal::MakeArguments({"1"}), std::nullopt);
    EXPECT_EQ(menus.calls, (std::vector<std::string>{"ButtonsAllowed 1"}));
}

TEST_F(BackendInitTest, WithoutAMoreGamesModuleThePlayButtonAnswersOnceAtTheNextDrain)
{
    Game::GameController& controller = StartController();
    ClearHostMainQueue();
    BackendInit::Init(controller);
    const size_t withModule = GetHostMainQueuePendingCount();
    DestroyServiceManagers();
    ClearHostMainQueue();
    Game::MoreGamesLink::current = nullptr;
    BackendInit::Init(controller);
    EXPECT_EQ(GetHostMainQueuePendingCount(), withModule + 1);
    Settle();
    EXPECT_EQ(GetHostMainQueuePendingCount(), 0u);
}
} // namespace
} // namespace servicestest
