#pragma once
// The carousels of the menu screens, each with its own start position: the ball row opens
// on its second ball, the team flags on the player's team, the jersey row on its fifth
// jersey and inert until the menu lets it swipe, and the vertical lists on their first item.
// A tap in the middle band of the screen (45 % to 55 % of its width) acts on the selection:
// the team and chapter rows move the main menu on, the jersey row clicks the jersey's shop
// button.
#include "Game/Menus/ScrollSelectionHorizontal.h"
#include "Game/Menus/ScrollSelectionVertical.h"

namespace Game
{
class ScrollSelectionBalls : public ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionBalls)
public:
    void Awake() override;
};

class ScrollSelectionChapterPanels : public ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionChapterPanels)
public:
    void ClickedOnSelection() override;
};

class ScrollSelectionJersey : public ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionJersey)
public:
    void ScrollSelectionInit() override;
    void ClickedOnSelection() override;
};

class ScrollSelectionTeamFlags : public ScrollSelectionHorizontal
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionTeamFlags)
public:
    void ScrollSelectionInit() override;
    void ClickedOnSelection() override;
};

class ScrollSelectionToBegin : public ScrollSelectionVertical
{
    ORVEX_SCRIPT_CLASS_BODY(ScrollSelectionToBegin)
public:
    void ScrollSelectionInit() override;
};
} // namespace Game
