#include "Services/Managed/Game/GameServicesRegistration.h"
#include "Game/Menus/HudServicesLink.h"
#include "Services/Managed/Game/HudServices.h"
#include "Services/Managed/Game/AnalyticsConsent.h"
#include "Game/Flow/GameController.h"
#include "Services/Managed/Game/ExpansionLoader.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/LoadFromWebController.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Services/Managed/Game/MainMenuServices.h"
#include "Game/Menus/MenuWidgetsNeighbours.h"
#include "Services/Managed/Game/MenuWidgetsServices.h"
#include "Services/Managed/Game/ManagedGameServices.h"
#include "Services/Managed/Game/ManagedMoreGames.h"
#include "Services/Managed/Game/MoregamesController.h"
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/LocaleSetting.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "Services/Managed/Game/TBLocalize.h"
#include "Services/Managed/Game/TBScaleFit.h"
#include "Services/Managed/Game/TutorialPopup.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"
#include "Services/Managed/Game/ButtonVSSuperSonic.h"
#include "Services/Managed/Game/SuperSonicButtonHolder.h"
#include "Services/Managed/Game/PopupShopTeaser.h"
#include "Services/Managed/Game/PopupTeaserController.h"
#include "Services/Managed/Game/NotEnoughMoneyPopup.h"
#include "Services/Managed/Game/CoinShopButtons.h"
#include "Services/Managed/Game/CoinShopScript.h"
#include "Services/Managed/Game/ScrollSelectionCoinShop.h"
#include "Services/Managed/Game/SpinnerDisplayLoading.h"
#include "Services/Managed/Game/TextSettingScript.h"
#include "Game/Flow/LevelPlay/LevelPlayNeighbours.h"
#include "Game/Menus/OptionButtons.h"
#include "Services/Managed/Game/InterstitialLinks.h"
#include "Services/Managed/Game/OptionsServices.h"

void RegisterGameServicesLibrary()
{
    Game::InterstitialController::StaticClass();
    Game::VirtualCurrencyController::StaticClass();
    Game::LoadFromWebController::StaticClass();
    Game::SocialGamingController::StaticClass();
    Game::RequestAnalyticsPermissionOnSceneStart::StaticClass();
    Game::AnalyticsPopup::StaticClass();
    Game::ButtonAnalyticsYes::StaticClass();
    Game::ButtonAnalyticsNo::StaticClass();
    Game::ButtonAnalyticsPrivacyPolicy::StaticClass();
    Game::GameController::interstitialControllerStarter = &Game::InterstitialController::Start;
    Game::GameController::virtualCurrencyControllerStarter = &Game::VirtualCurrencyController::Start;
    if (Game::MainMenuServicesLink::current == nullptr)
        Game::MainMenuServicesLink::current = &Game::MainMenuServices();
    if (Game::SocialGamingLink::current == nullptr)
        Game::SocialGamingLink::current = &Game::MenuSocialGaming();
    if (Game::LanguageSwitchLink::current == nullptr)
        Game::LanguageSwitchLink::current = &Game::MenuLanguageSwitch();
    Game::ExpansionLoader::StaticClass();
    Game::TBLocalization::StaticClass();
    Game::TBLocalize::StaticClass();
    Game::LocaleSetting::StaticClass();
    Game::TBLocaleAdjust::StaticClass();
    Game::TBScaleFit::StaticClass();
    Game::SuperSonicButtonHolder::StaticClass();
    Game::ButtonVSSuperSonic::StaticClass();
    Game::PopupShopTeaser::StaticClass();
    Game::PopupShopButtonYes::StaticClass();
    Game::PopupShopButtonNo::StaticClass();
    Game::PopupTeaserController::StaticClass();
    Game::NEM_Script::StaticClass();
    Game::NEM_package::StaticClass();
    Game::NEM_ShopButton::StaticClass();
    Game::NEM_Close::StaticClass();
    Game::CoinShopScript::StaticClass();
    Game::ScrollSelectionCoinShop::StaticClass();
    Game::TextSettingScript::StaticClass();
    Game::SpinnerDisplayLoading::StaticClass();
    Game::PurchasePlusButton::StaticClass();
    Game::Button_Facebook_CoinShop::StaticClass();
    Game::ButtonCShopClose::StaticClass();
    Game::DebugMoneyMakerButton::StaticClass();
    if (Game::GameServicesLink::current == nullptr)
        Game::GameServicesLink::current = &Game::ManagedGameServices::Shared();
    // The HUD's and the displays' texts come from the run's language tables.
    if (Game::HudServicesLink::current == nullptr)
        Game::HudServicesLink::current = &Game::HudServices();
    Game::TutorialPopup::StaticClass();
    if (Game::TutorialPopupLink::current == nullptr)
        Game::TutorialPopupLink::current = &Game::MenuTutorialPopup::Shared();
    Game::MoregamesController::StaticClass();
    if (Game::MoreGamesLink::current == nullptr)
        Game::MoreGamesLink::current = &Game::ManagedMoreGames::Shared();
    // The loading screen's interstitials and the options' vibration.
    if (Game::InterstitialLink::current == nullptr)
        Game::InterstitialLink::current = &Game::LevelInterstitials();
    if (Game::OptionsServicesLink::current == nullptr)
        Game::OptionsServicesLink::current = &Game::OptionsServices();
}
