#include "Game/Menus/ScreenCarousels.h"
#include "Game/Flow/GameController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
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
