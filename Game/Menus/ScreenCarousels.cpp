#include "Game/Menus/ScreenCarousels.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/InputController.h"
#include "Game/Input/ScreenInfo.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/MenuController.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
namespace
{
// Strictly inside the middle tenth of the visible width, seen by the main camera.
bool TapInMiddleBand()
{
    const float x =
        SoccerUtilities::ScreenToWorldPoint2D(OrvexEngine::Camera::get_main(), InputController::TouchPosition(0)).x;
    const float left = ScreenInfo::get_cameraLeft();
    const float width = ScreenInfo::GetScreenWidth();
    return left + 0.45f * width < x && x < left + 0.55f * width;
}
} // namespace

void ScrollSelectionChapterPanels::ClickedOnSelection()
{
    if (TapInMiddleBand())
        MenuController::MenuForwardButtonPressed = true;
}

void ScrollSelectionTeamFlags::ClickedOnSelection()
{
    if (TapInMiddleBand())
        MenuController::MenuForwardButtonPressed = true;
}

void ScrollSelectionJersey::ClickedOnSelection()
{
    if (!TapInMiddleBand() || MainMenuItemsLink::current == nullptr)
        return;
    if (Ref<OrvexEngine::GameObject> item = get_selectedItem())
        MainMenuItemsLink::current->ClickJerseyShopButton(item);
}

void ScrollSelectionBalls::Awake()
{
    ScrollSelectionHorizontal::Awake();
    ScrollToItem(1, true);
}

void ScrollSelectionJersey::ScrollSelectionInit()
{
    ScrollToItem(4, true);
    SetSwipeEnabled(false);
}

void ScrollSelectionTeamFlags::ScrollSelectionInit()
{
    // Teams count from 1.
    ScrollToItem(GameController::instance->get_currentTeam() - 1, true);
}

void ScrollSelectionToBegin::ScrollSelectionInit()
{
    // Ten spacings beyond the start: the first frame's clamping puts item 0 at its limit.
    ScrollToItem(-10, true);
}
} // namespace Game

using Game::ScrollSelectionBalls;
using Game::ScrollSelectionChapterPanels;
using Game::ScrollSelectionJersey;
using Game::ScrollSelectionTeamFlags;
using Game::ScrollSelectionToBegin;
ORVEX_SCRIPT_CLASS(ScrollSelectionBalls, kGameImageName, "", "ScrollSelectionBalls", Game::ScrollSelectionHorizontal,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
}
ORVEX_SCRIPT_CLASS(ScrollSelectionChapterPanels, kGameImageName, "", "ScrollSelectionChapterPanels",
                   Game::ScrollSelectionHorizontal, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ScrollSelectionJersey, kGameImageName, "", "ScrollSelectionJersey", Game::ScrollSelectionHorizontal,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ScrollSelectionTeamFlags, kGameImageName, "", "ScrollSelectionTeamFlags", Game::ScrollSelectionHorizontal,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ScrollSelectionToBegin, kGameImageName, "", "ScrollSelectionToBegin", Game::ScrollSelectionVertical,
                   kTypeAttributePublic) {}
