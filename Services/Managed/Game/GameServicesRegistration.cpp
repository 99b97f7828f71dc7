#include "Services/Managed/Game/GameServicesRegistration.h"
#include "Services/Managed/Game/AnalyticsConsent.h"
#include "Game/Flow/GameController.h"
#include "Services/Managed/Game/InterstitialController.h"
#include "Services/Managed/Game/LoadFromWebController.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Services/Managed/Game/MainMenuServices.h"
#include "Services/Managed/Game/SocialGamingController.h"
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
}
