#include "Game/Menus/VSPopup.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/Cursor.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace Game
{
void VSPopup::Start()
{
    if (Ref<OrvexEngine::Camera> main = OrvexEngine::Camera::get_main())
    {
        if (Ref<IntroCamera> intro = main->get_gameObject()->GetComponent<IntroCamera>())
            intro->DisableSkipping();
    }
    if (Ref<Cursor> cursor = Cursor::get_Instance())
        cursor->set_Show(true);
    if (Ref<CCText> label = FindChildComponent<CCText>(get_gameObject(), "Panel/BasePanel/LabelCup"))
    {
        const std::string key = "T_LEVEL_PACK_TITLE_CUPS";
        std::string title = HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, label, false) : key;
        label->set_Text(title.c_str());
        Ref<GameController> game = GameController::instance;
        if (game)
            title += "\n" + std::to_string(game->get_currentChapter()) + "-" + std::to_string(game->get_currentLevel());
        label->set_Text(title.c_str());
    }
    if (HUDPanel::Instance)
        HUDPanel::SetVisibleCoinShop(true);
    MenuControllerParent::set_inTransition(true);
}

void VSPopup::Skip()
{
    for (int32_t i = 0; !enableObjectsOnBuyScreen.IsNull() && i < enableObjectsOnBuyScreen.Length(); ++i)
    {
        if (Ref<OrvexEngine::GameObject> shown = enableObjectsOnBuyScreen.Get(i))
            shown->SetActive(true);
    }
}

void VSPopup::Destroy()
{
    OrvexEngine::Object::Destroy(get_gameObject());
    EnableHUD();
}

void VSPopup::EnableHUD()
{
    SoccerUtilities::SetIngameHUDVisibility(true);
}
} // namespace Game

using Game::VSPopup;
ORVEX_SCRIPT_CLASS(VSPopup, kGameImageName, "", "VSPopup", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Skip);
    ORVEX_METHOD(Destroy);
    ORVEX_METHOD(EnableHUD);
    ORVEX_FIELD(enableObjectsOnBuyScreen);
}
