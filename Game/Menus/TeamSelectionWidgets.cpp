#include "Game/Menus/TeamSelectionWidgets.h"
#include <string>
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/Customization/TeamKits.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/JerseyShopButton.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/ScreenCarousels.h"
#include "Game/Menus/ScrollSelection.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
MenuState CurrentMenu()
{
    return MenuController::instance ? MenuController::instance->GetCurrentMenu() : MenuState::NONE;
}
} // namespace

void TeamSelectionFlag::Start()
{
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        swipeSelection = parent->GetComponent<ScrollSelection>();
    sRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    // Red, green and blue at 255 as the scene sets them; only alpha tells the two apart.
    unselectedColor = OrvexEngine::Color(255.0f, 255.0f, 255.0f, 0.5f);
    selectedColor = OrvexEngine::Color(255.0f, 255.0f, 255.0f, 1.0f);
}

bool TeamSelectionFlag::IsSelected() const
{
    return selectedObject && selectedObject.Get() == get_gameObject().Get();
}

void TeamSelectionFlag::Update()
{
    if (swipeSelection && swipeSelection->get_selectedItem().Get() != selectedObject.Get())
        selectedObject = swipeSelection->get_selectedItem();
    if (sRenderer)
    {
        const OrvexEngine::Color& wanted = IsSelected() ? selectedColor : unselectedColor;
        if (sRenderer->get_color() != wanted)
            sRenderer->set_color(wanted);
    }
    if (isClicked)
        isClickedTimer += OrvexEngine::Time::get_deltaTime();
}

void TeamSelectionFlag::OnMouseDown()
{
    if (!IsSelected())
        return;
    isClicked = true;
    isClickedTimer = 0.0f;
}

void TeamSelectionFlag::OnMouseUpAsButton()
{
    if (isClickable && IsSelected() && isClicked && isClickedTimer <= kTapSeconds &&
        CurrentMenu() == MenuState::TEAMSELECTION)
    {
        MenuController::MenuForwardButtonPressed = true;
        if (MenuEffectsLink::current != nullptr)
            MenuEffectsLink::current->PlaySound(clickSound, 1.0f, false, 0, false);
    }
    isClickedTimer = 0.0f;
    isClicked = false;
}

int32_t TeamSelectionTextDisplay::TeamOfCode(const ScriptString& code)
{
    if (code.IsNull())
        return 0;
    for (int32_t team = 1; team <= kTeamCount; ++team)
        if (code.View() == TeamIDName(TeamID(team)))
            return team;
    return 0;
}

void TeamSelectionTextDisplay::Start()
{
    text = GetComponent<CCText>();
    if (Ref<OrvexEngine::Transform> parent = get_transform()->get_parent())
        if (Ref<OrvexEngine::Transform> flags = parent->Find(ScriptString("TeamFlags")))
            swipeSelection = flags->GetComponent<ScrollSelection>();
}

void TeamSelectionTextDisplay::Update()
{
    if (!swipeSelection || swipeSelection->get_selectedItem().Get() == selectedObject.Get())
        return;
    selectedObject = swipeSelection->get_selectedItem();
    Ref<SwipeSelectionItem> item = selectedObject ? selectedObject->GetComponent<SwipeSelectionItem>() : nullptr;
    UpdateText(item ? item->GetItemId() : ScriptString());
}

void TeamSelectionTextDisplay::UpdateText(const ScriptString& itemId)
{
    if (const int32_t team = TeamOfCode(itemId))
    {
        const std::string key = "T_TEAM_" + std::string(itemId.View());
        const std::string name = HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, text, false) : key;
        if (text)
            text->set_Text(name.c_str());
        GameController::instance->set_currentTeam(team);
    }
    if (Ref<CustomizationController> customization = CustomizationController::get_Instance())
        customization->ReapplyCurrentTeam(false, false);
}

void ButtonTeamSelectionPlay::OnButtonUpdate()
{
    playSound = CurrentMenu() == MenuState::TEAMSELECTION;
}

void ButtonTeamSelectionPlay::OnButtonUp()
{
    if (CurrentMenu() == MenuState::TEAMSELECTION)
    {
        MenuController::MenuForwardButtonPressed = true;
        return;
    }
    Ref<ScrollSelectionJersey> jerseys = OrvexEngine::Object::FindObjectOfType<ScrollSelectionJersey>();
    Ref<OrvexEngine::GameObject> item = jerseys ? jerseys->get_selectedItem() : Ref<OrvexEngine::GameObject>();
    if (Ref<JerseyShopButton> button = item ? item->GetComponentInChildren<JerseyShopButton>() : nullptr)
        button->OnButtonClick();
}
} // namespace Game

using Game::ButtonTeamSelectionPlay;
using Game::TeamSelectionFlag;
using Game::TeamSelectionTextDisplay;
ORVEX_SCRIPT_CLASS(TeamSelectionFlag, kGameImageName, "", "TeamSelectionFlag", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnMouseDown);
    ORVEX_METHOD(OnMouseUpAsButton);
    ORVEX_FIELD(clickSound);
    ORVEX_FIELD(isClickable);
}
ORVEX_SCRIPT_CLASS(TeamSelectionTextDisplay, kGameImageName, "", "TeamSelectionTextDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(UpdateText);
}
ORVEX_SCRIPT_CLASS(ButtonTeamSelectionPlay, kGameImageName, "", "ButtonTeamSelectionPlay", Game::ButtonBase,
                   kTypeAttributePublic) {}
