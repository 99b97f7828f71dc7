#include "Services/Managed/Game/MainMenuServices.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Services/Managed/AnalyticsManager/AnalyticsManager.h"
#include "Services/Managed/Game/InterstitialController.h"

namespace Game
{
namespace
{
class MainMenu final : public MainMenuServicesLink
{
public:
    void EnterView(const char* view, const char* module) override
    {
        kvutil::AnalyticsManager::Instance()->EnterView(view, module);
    }
    void SetInterstitialCanBeShownInNextLoadingScreen(bool value) override
    {
        InterstitialController::interstitialCanBeShownInNextLoadingScreen = value;
    }
};
} // namespace

MainMenuServicesLink& MainMenuServices()
{
    static MainMenu mainMenu;
    return mainMenu;
}
} // namespace Game
