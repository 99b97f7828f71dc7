#include "Game/Flow/LevelPlay/SceneTutorials.h"
#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include "ScriptAPI/Object.h"

namespace Game
{
SceneTutorials& SceneTutorials::Shared()
{
    static SceneTutorials tutorials;
    return tutorials;
}

void SceneTutorials::ShowPowerUpTutorial(PowerUpType type)
{
    if (type == PowerUpType::T_POWERUP_DESTRUCTION)
    {
        if (Ref<Tutorial_4> tutorial = OrvexEngine::Object::FindObjectOfType<Tutorial_4>())
            tutorial->ShowTutorial();
    }
    else if (type == PowerUpType::T_POWERUP_INVINCIBILITY)
    {
        if (Ref<Tutorial_5> tutorial = OrvexEngine::Object::FindObjectOfType<Tutorial_5>())
            tutorial->ShowTutorial();
    }
}
} // namespace Game
