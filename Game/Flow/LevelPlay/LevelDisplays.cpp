#include "Game/Flow/LevelPlay/LevelDisplays.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include "ScriptAPI/Object.h"

namespace Game
{
namespace
{
template <class T> bool ShowIfPresent()
{
    Ref<T> tutorial = OrvexEngine::Object::FindObjectOfType<T>();
    if (!tutorial)
        return false;
    tutorial->ShowTutorial();
    return true;
}
} // namespace

LevelDisplays& LevelDisplays::Shared()
{
    static LevelDisplays displays;
    return displays;
}

int32_t LevelDisplays::get_currentPlayerTeam() const
{
    return LevelController::instance ? LevelController::instance->get_PlayerOutfitType() : 0;
}

int32_t LevelDisplays::get_currentEnemyTeam() const
{
    return LevelController::instance ? LevelController::instance->get_EnemyOutfitType() : 0;
}

Ref<OrvexEngine::GameObject> LevelDisplays::get_TopLevelBorder() const
{
    return LevelController::instance ? LevelController::instance->get_TopLevelBorder() : Ref<OrvexEngine::GameObject>();
}

void LevelDisplays::PauseGame()
{
    LevelController::PauseGame();
}

void LevelDisplays::ShowTutorialOncePerSave(const std::string& key)
{
    Game::ShowTutorialOncePerSave(key);
}

bool LevelDisplays::ShowLevelStartTutorial(LevelStartTutorial which)
{
    switch (which)
    {
    case LevelStartTutorial::HEAVY:
        return ShowIfPresent<Tutorial_Heavy>();
    case LevelStartTutorial::MASCOT:
        return ShowIfPresent<Tutorial_Mascot>();
    case LevelStartTutorial::SEVENTH:
        return ShowIfPresent<Tutorial_7>();
    }
    return false;
}
} // namespace Game
