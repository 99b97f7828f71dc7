#include <gtest/gtest.h>
#include <string>
#include "GameServicesFixture.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "Services/Managed/Core/Language.h"
#include "tests/ScriptAPI/ResourceTestFiles.h"
#include "Services/Managed/Core/Locale.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/TBLocalization.h"

namespace servicestest
{
namespace
{
using Game::SocialGamingController;

TEST_F(GameServicesTest, TheMenuWidgetsReachTheSocialGamingControllersFlagAndEvents)
{
    Game::SocialGamingLink* link = Game::SocialGamingLink::current;
    ASSERT_NE(link, nullptr);
    SocialGamingController::loggedIntoSocialGaming = true;
    EXPECT_TRUE(link->LoggedIn());
    SocialGamingController::loggedIntoSocialGaming = false;
    EXPECT_FALSE(link->LoggedIn());

    std::string heard;
    link->OnLoggedIn() += Game::SocialGamingEvent::OfCallable([&] { heard += "in "; });
    link->OnLoggedOut() += Game::SocialGamingEvent::OfCallable([&] { heard += "out "; });
    link->OnLoginFailed() += Game::SocialGamingEvent::OfCallable([&] { heard += "failed "; });
    SocialGamingController::OnLoggedIntoSocialGaming();
    SocialGamingController::OnLoggedOutOfSocialGaming();
    SocialGamingController::OnFailedToLogIntoSocialGaming();
    EXPECT_EQ("in out failed ", heard);
    SocialGamingController::ResetStatics();
}

class LanguageSwitchTest : public GameServicesTest
{
protected:
    void TearDown() override
    {
        Game::TBLocalization::ResetStatics();
        kvutil::Language::Reset();
        GameServicesTest::TearDown();
    }
};

TEST_F(LanguageSwitchTest, OneLocaleForEachPairMadeCurrentAndTheTextSystemRenewed)
{
    Game::LanguageSwitchLink* link = Game::LanguageSwitchLink::current;
    ASSERT_NE(link, nullptr);
    std::string language = "?", country = "?";
    link->DeviceLocale(language, country);
    EXPECT_EQ(kvutil::Locale::Default()->LanguageCode, language);
    EXPECT_EQ(kvutil::Locale::Default()->CountryCode, country);

    // Tables of the two languages, each naming itself.
    resourceapitest::InstalledResources files;
    std::vector<resourceapitest::TextAssetSource> sources = {{"de", "\"T_FILE\" = \"de\";\n"},
                                                             {"zh_TW", "\"T_FILE\" = \"zh_TW\";\n"}};
    const std::string path = files.WriteFile("switch.assets", resourceapitest::WriteTextAssetFile(sources));
    files.Add("data/languages/strings/de", files.IDOf(path, 1));
    files.Add("data/languages/strings/zh_tw", files.IDOf(path, 2));

    Ref<Game::TBLocalization> before = Game::TBLocalization::get_Instance();
    ASSERT_TRUE(before);
    link->ApplyLocale("Data/Languages/Strings", "de", "");
    EXPECT_EQ(kvutil::Language::Get("T_FILE"), "de");
    std::shared_ptr<kvutil::Locale> german = Game::TBLocalization::currentLocale;
    ASSERT_NE(german, nullptr);
    EXPECT_EQ("de", german->LanguageCode);
    EXPECT_EQ("", german->CountryCode);
    Settle();
    EXPECT_FALSE(before) << "the text system's instance was destroyed";

    link->ApplyLocale("Data/Languages/Strings", "zh", "TW");
    EXPECT_EQ("TW", Game::TBLocalization::currentLocale->CountryCode);
    EXPECT_EQ(kvutil::Language::Get("T_FILE"), "zh_TW");
    link->ApplyLocale("Data/Languages/Strings", "de", "");
    EXPECT_EQ(kvutil::Language::Get("T_FILE"), "de");
    EXPECT_EQ(german.get(), Game::TBLocalization::currentLocale.get()) << "the same pair, the same locale object";
    Settle();
}
} // namespace
} // namespace servicestest
