#include <gtest/gtest.h>
#include <memory>
#include "GameServicesFixture.h"
#include "Game/Menus/HudServicesLink.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Services/Managed/Core/Language.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "ScriptAPI/GameObject.h"

namespace servicestest
{
namespace
{
namespace api = OrvexEngine;
using Game::TBLocalization;

class HudServicesTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        TBLocalization::ResetStatics();
    }
    void TearDown() override
    {
        Game::SocialGamingController::loggedIntoSocialGaming = m_LoggedIn;
        if (TBLocalization::instance)
            api::Object::DestroyImmediate(RefAs<api::Object>(TBLocalization::instance->get_gameObject()));
        TBLocalization::ResetStatics();
        GameServicesTest::TearDown();
    }

private:
    bool m_LoggedIn = Game::SocialGamingController::loggedIntoSocialGaming;
};

TEST_F(HudServicesTest, TheHudReadsTheRunsLanguageTablesAndTheLogin)
{
    Game::HudServicesLink* hud = Game::HudServicesLink::current;
    ASSERT_NE(hud, nullptr);
    kvutil::Language::LoadFromText("\"T_TEAM_BRA_SHORT\" = \"BRA\";\n\"T_FREE\" = \"Gratis\";");
    TBLocalization::currentLocale = std::make_shared<kvutil::Locale>("zh", "TW");
    EXPECT_EQ(hud->LanguageCode(), "zh");
    EXPECT_EQ(hud->Get("T_FREE", nullptr, true), "Gratis");
    EXPECT_EQ(hud->Get("T_TEAM_BRA_SHORT", nullptr, true), "BRA");
    // A key without entry reads as itself.
    EXPECT_EQ(hud->Get("T_NOT_THERE", nullptr, true), "T_NOT_THERE");
    for (bool loggedIn : {true, false})
    {
        Game::SocialGamingController::loggedIntoSocialGaming = loggedIn;
        EXPECT_EQ(hud->LoggedIntoSocialGaming(), loggedIn);
    }
}
} // namespace
} // namespace servicestest
