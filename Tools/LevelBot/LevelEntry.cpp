#include "Tools/LevelBot/LevelEntry.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"

bool EnterLevelDirectly(int chapter, int level)
{
    const Ref<Game::GameController> game = Game::GameController::instance;
    if (!game)
        return false;
    for (int32_t l = 0; l <= 10; ++l)
        for (int32_t c = 1; c <= 10; ++c)
            game->UnlockLevel(c, l, true);
    game->set_currentChapter(chapter);
    game->set_currentLevel(level);
    const std::string scene = "Chapter_" + std::to_string(chapter) + "_Level_" + std::to_string(level);
    Game::SoccerUtilities::LoadLevel(scene.c_str(), true);
    return true;
}
