#pragma once
// The tutorial popup as the tutorial tests see it: the keys it was filled with, in order, "-"
// for an entry that was missing.
#include <string>
#include <vector>
#include "Game/Flow/LevelPlay/TutorialController.h"

namespace tutorialtest
{
class PopupDouble : public Game::TutorialPopupLink
{
public:
    void SetContent(const Game::Tutorial* tutorial) override { shown.push_back(tutorial ? tutorial->key : "-"); }
    std::vector<std::string> shown;
};
} // namespace tutorialtest
