#include "Game/Flow/LevelPlay/TutorialTriggers.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
namespace
{
constexpr float kDelay = 0.3f;

bool LevelOver() { return LevelController::instance && LevelController::get_CurrentState() == LevelState::GAMEOVER; }

bool ScrollHintsAllowed() { return InputController::get_currentControlState() != ControlState::MOUSE_RELATIVE; }

bool AlreadyShown(const char* key)
{
    Ref<GameController> game = GameController::instance;
    if (!game)
        return false;
    for (const TutorialSaveData& entry : game->get_GetTutorialSaveData())
        if (entry.id && *entry.id == key)
            return entry.timesShowed > 0;
    return false;
}

void Show(const char* key)
{
    if (!LevelOver())
        TutorialController::ShowTutorial(key);
}

void ShowOnce(const char* key)
{
    if (!LevelOver())
        ShowTutorialOncePerSave(key);
}
} // namespace

void Tutorial_Heavy::ShowTutorial() { Show("T_TUTORIAL_HEAVY"); }
void Tutorial_Mascot::ShowTutorial() { Show("T_TUTORIAL_MASCOT"); }

void Tutorial_4::ShowTutorial() { Invoke(ScriptString("ShowDelayed"), kDelay); }
void Tutorial_4::ShowDelayed() { ShowOnce("T_TUTORIAL_KNOCKOUT_BALL"); }

void Tutorial_5::ShowTutorial() { Invoke(ScriptString("ShowDelayed"), kDelay); }
void Tutorial_5::ShowDelayed() { ShowOnce("T_TUTORIAL_HEAVY_METALL_BALL"); }

void Tutorial_7::ShowTutorial()
{
    if (!ScrollHintsAllowed())
        return;
    if (AlreadyShown("T_SCROLL"))
    {
        if (Ref<Tutorial_8> zoom = OrvexEngine::Object::FindObjectOfType<Tutorial_8>())
            zoom->ShowTutorial();
        return;
    }
    Invoke(ScriptString("ShowDelayed"), kDelay);
}
void Tutorial_7::ShowDelayed() { ShowOnce("T_SCROLL"); }

void Tutorial_8::ShowTutorial()
{
    if (ScrollHintsAllowed())
        Invoke(ScriptString("ShowDelayed"), kDelay);
}
void Tutorial_8::ShowDelayed() { ShowOnce("T_ZOOM"); }
} // namespace Game

using Game::Tutorial_4;
using Game::Tutorial_5;
using Game::Tutorial_7;
using Game::Tutorial_8;
using Game::Tutorial_Heavy;
using Game::Tutorial_Mascot;
using Game::TutorialBase;
ORVEX_SCRIPT_CLASS(TutorialBase, kGameImageName, "", "TutorialBase", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnTutorialAwake);
}
ORVEX_SCRIPT_CLASS(Tutorial_Heavy, kGameImageName, "", "Tutorial_Heavy", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ShowTutorial);
}
ORVEX_SCRIPT_CLASS(Tutorial_Mascot, kGameImageName, "", "Tutorial_Mascot", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ShowTutorial);
}
ORVEX_SCRIPT_CLASS(Tutorial_4, kGameImageName, "", "Tutorial_4", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ShowTutorial);
    ORVEX_METHOD(ShowDelayed);
}
ORVEX_SCRIPT_CLASS(Tutorial_5, kGameImageName, "", "Tutorial_5", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ShowTutorial);
    ORVEX_METHOD(ShowDelayed);
}
ORVEX_SCRIPT_CLASS(Tutorial_7, kGameImageName, "", "Tutorial_7", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ShowTutorial);
    ORVEX_METHOD(ShowDelayed);
}
ORVEX_SCRIPT_CLASS(Tutorial_8, kGameImageName, "", "Tutorial_8", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(ShowTutorial);
    ORVEX_METHOD(ShowDelayed);
}
