#include "Services/Managed/Game/GameServicesRegistration.h"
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
#include "Services/Managed/Game/SocialGamingController.h"
#include "Services/Managed/Game/LocaleSetting.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"
#include "Services/Managed/Game/TBLocalization.h"
#include "Services/Managed/Game/TBLocalize.h"
#include "Services/Managed/Game/TBScaleFit.h"
#include "Services/Managed/Game/TutorialPopup.h"
#include "Services/Managed/Game/VirtualCurrencyController.h"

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
    if (Game::GameServicesLink::current == nullptr)
        Game::GameServicesLink::current = &Game::ManagedGameServices::Shared();
    Game::TutorialPopup::StaticClass();
    if (Game::TutorialPopupLink::current == nullptr)
        Game::TutorialPopupLink::current = &Game::MenuTutorialPopup::Shared();
}
