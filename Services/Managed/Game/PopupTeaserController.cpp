#include "Services/Managed/Game/PopupTeaserController.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/InputController.h"
#include "Game/Menus/ChildLookup.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Debug.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Services/Managed/Game/PopupShopTeaser.h"

namespace Game
{
void PopupTeaserController::Awake()
{
    currentMenuController = this;
}

void PopupTeaserController::Start()
{
    MenuControllerParent::Start();
    if (coinDisplay)
        coinDisplay->SetActive(true);
    backgroundButtons.assign(2, nullptr);
    backgroundButtons[0] = FindChildComponent<ButtonBase>(get_gameObject(), "Panel/Buttons/ButtonYes");
    backgroundButtons[1] = FindChildComponent<ButtonBase>(get_gameObject(), "Panel/Buttons/ButtonNo");
    // The scene started on its own (not through the boot scene) has no game to count in.
    if (!GameController::instance)
    {
        OrvexEngine::Debug::LogError(ScriptString("The shop teaser needs the game controller of the boot scene."));
        return;
    }
    GameController::instance->levelPlayedSinceLastShopScreen = 0;
}

void PopupTeaserController::SetButtonsState(const std::vector<Ref<ButtonBase>>& buttonArray, bool state)
{
    for (const Ref<ButtonBase>& button : buttonArray)
    {
        if (!button)
            throw NullReferenceException("A teaser button is missing.");
        button->setEnabled(state);
    }
}

void PopupTeaserController::EnableBackgroundButtons()
{
    SetButtonsState(backgroundButtons, true);
}

void PopupTeaserController::DisableBackgroundButtons()
{
    SetButtonsState(backgroundButtons, false);
}

void PopupTeaserController::MenuRoomStateUpdate()
{
    if (popupHierarchy.empty() && InputController::get_ControlBack() && teaser)
        teaser->NotBoughtButtonAction();
}

void PopupTeaserController::GamepadButtonSelectionMenu()
{
    if (!backgroundButtons.empty() && backgroundButtons[0])
    {
        selectedObject = backgroundButtons[0]->get_gameObject();
        SelectGameObject(selectedObject);
    }
}
} // namespace Game

using Game::PopupTeaserController;
ORVEX_SCRIPT_CLASS(PopupTeaserController, kGameImageName, "", "PopupTeaserController", Game::MenuControllerParent,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_FIELD(teaser);
}
