#include "Game/Flow/LevelPlay/TutorialShootTriggers.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Gameplay/Keeper.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

namespace Game
{
namespace
{
constexpr float kDelay = 0.3f;
constexpr const char* kShootThePlayers = "T_TUTORIAL_SHOOT_THE_PLAYERS";
constexpr const char* kShootTheGoal = "T_TUTORIAL_SHOOT_THE_GOAL";

void ShowUnlessOver(const char* key)
{
    if (LevelController::instance && LevelController::get_CurrentState() == LevelState::GAMEOVER)
        return;
    TutorialController::ShowTutorial(key);
}

// A ball on the keeper of a locked goal: the opponents come first.
void RemindOfOpponents(OrvexEngine::MonoBehaviour& trigger, bool goalWasUnlocked)
{
    if (!goalWasUnlocked)
        trigger.Invoke(ScriptString("ShowShootThePlayers"), kDelay);
}
} // namespace

void Tutorial_2::Start() { Keeper::add_OnKeeperGotShot(KeeperAction::Of<&Tutorial_2::OnKeeperGotShot>(this)); }
void Tutorial_2::OnDestroy() { Keeper::remove_OnKeeperGotShot(KeeperAction::Of<&Tutorial_2::OnKeeperGotShot>(this)); }
void Tutorial_2::OnKeeperGotShot(bool goalWasUnlocked) { RemindOfOpponents(*this, goalWasUnlocked); }
void Tutorial_2::ShowShootThePlayers() { ShowUnlessOver(kShootThePlayers); }

void Tutorial_1::Awake() { showedShotTutorial = false; }
void Tutorial_1::Start() { Keeper::add_OnKeeperGotShot(KeeperAction::Of<&Tutorial_1::OnKeeperGotShot>(this)); }
void Tutorial_1::OnDestroy() { Keeper::remove_OnKeeperGotShot(KeeperAction::Of<&Tutorial_1::OnKeeperGotShot>(this)); }
void Tutorial_1::OnKeeperGotShot(bool goalWasUnlocked) { RemindOfOpponents(*this, goalWasUnlocked); }
void Tutorial_1::ShowShootThePlayers() { ShowUnlessOver(kShootThePlayers); }
void Tutorial_1::ShowShootTheGoal() { ShowUnlessOver(kShootTheGoal); }

void Tutorial_1::Update()
{
    Ref<LevelController> level = LevelController::instance;
    if (!level)
        return;
    const LevelState state = LevelController::get_CurrentState();
    // A popup in the intro would stop time before the level's fade-in lets buttons take taps,
    // so its close button could never close it: the tutorials wait for the level to play.
    if (state == LevelState::PAUSE || state == LevelState::INTRO)
        return;
    if (!showedShotTutorial && (state == LevelState::IDLE || state == LevelState::WAITFORDRAG))
    {
        showedShotTutorial = true;
        ShowUnlessOver(kShootThePlayers);
    }
    // Also at once in a level that needs no knock-outs (both still 0).
    if (!showedGoalTutorial && level->GetKillCounter() >= level->GetRequiredKills())
    {
        showedGoalTutorial = true;
        Invoke(ScriptString("ShowShootTheGoal"), kDelay);
    }
}
} // namespace Game

using Game::Tutorial_1;
using Game::Tutorial_2;
ORVEX_SCRIPT_CLASS(Tutorial_2, kGameImageName, "", "Tutorial_2", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(OnKeeperGotShot);
    ORVEX_METHOD(ShowShootThePlayers);
}
ORVEX_SCRIPT_CLASS(Tutorial_1, kGameImageName, "", "Tutorial_1", Game::TutorialBase, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnKeeperGotShot);
    ORVEX_METHOD(ShowShootThePlayers);
    ORVEX_METHOD(ShowShootTheGoal);
    ORVEX_FIELD(showedShotTutorial);
    ORVEX_FIELD(showedGoalTutorial);
}
