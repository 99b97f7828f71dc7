#include "Game/Menus/IngameButtons.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/Cursor.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/IngameMenuController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
constexpr int32_t kLastLevel = 10;
constexpr int32_t kExtraTimePrice = 100;

GameController& TheGame()
{
    if (!GameController::instance)
        throw NullReferenceException("There is no game controller.");
    return *GameController::instance;
}

bool TeaserDue(const GameController& game)
{
    return game.shopScreenCounter > 4 && game.levelPlayedSinceLastShopScreen > 2;
}

// Sound effects back to their volume when they are on; silent when they are off.
void RestoreSoundEffects()
{
    if (EffectsLink::current != nullptr)
        EffectsLink::current->Mute(!TheGame().soundEnabled, 0);
}

void LoadMainMenu()
{
    SoccerUtilities::LoadLevel("MainMenu", true);
}

// Play-on from the finished or the lost panel.
void PlayNextLevel(ButtonBase& button)
{
    GameController& game = TheGame();
    if (TeaserDue(game))
    {
        game.shopScreenCounter = 0;
        if (game.get_currentLevel() < kLastLevel)
        {
            game.set_currentLevel(game.get_currentLevel() + 1);
            game.ShowShopTeaser(LevelSceneName(game.get_currentChapter(), game.get_currentLevel()));
        }
        else
        {
            game.mainMenuJumper = "ChapterSelection";
            button.FadeOutAndCallMethod(Func{"GotoMainMenuWithShopScreen"});
        }
        return;
    }
    if (game.get_currentLevel() < kLastLevel)
    {
        game.set_currentLevel(game.get_currentLevel() + 1);
        SoccerUtilities::LoadLevel(LevelSceneName(game.get_currentChapter(), game.get_currentLevel()), true);
        return;
    }
    game.mainMenuJumper = "ChapterSelection";
    if (game.levelPlayedSinceLastShopScreen < 3)
        LoadMainMenu();
    else
        button.FadeOutAndCallMethod(Func{"GotoMainMenuWithShopScreen"});
}
} // namespace

ScriptString LevelSceneName(int32_t chapter, int32_t level)
{
    return ScriptString("Chapter_" + std::to_string(chapter) + "_Level_" + std::to_string(level));
}

void ButtonExtraTimeGetIt::OnButtonUp()
{
    const int32_t levelCoins = LevelControllerLink::current != nullptr ? LevelControllerLink::current->GetCoinsCurrentLevel() : 0;
    const Ref<EventDelegate>& action = TheGame().get_PlayerCoins() + levelCoins < kExtraTimePrice ? notEnoughCoinsAction
                                                                                                : enoughCoinsAction;
    if (action)
        action->Execute();
}

void ButtonFinishPlay::OnButtonUp() { PlayNextLevel(*this); }
void ButtonFinishPlay::GotoMainMenuWithShopScreen() { TheGame().ShowShopTeaser("MainMenu"); }

void ButtonLostPlay::OnButtonStart()
{
    const GameController& game = TheGame();
    if (game.get_currentLevel() == kLastLevel ||
        !game.CheckLevelUnlockStatus(game.get_currentChapter(), game.get_currentLevel() + 1))
        DisableThisButton();
}

void ButtonLostPlay::OnButtonUp() { PlayNextLevel(*this); }
void ButtonLostPlay::GotoMainMenuWithShopScreen() { TheGame().ShowShopTeaser("MainMenu"); }

void ButtonLostPlay::DisableThisButton()
{
    const Ref<ButtonBase> neighbour =
        otherButtonsPositionsScripts.IsNull() || otherButtonsPositionsScripts.Length() < 2 ? Ref<ButtonBase>()
                                                                                         : otherButtonsPositionsScripts.Get(1);
    if (!neighbour || !buttonLocalHighscoreHolder)
        throw NullReferenceException("The lost panel's play button needs its neighbour and the highscore holder.");
    neighbour->onRight = buttonLocalHighscoreHolder->get_gameObject();
    buttonLocalHighscoreHolder->onLeft = neighbour->get_gameObject();
}

void ButtonPausePlay::OnButtonUp()
{
    IngameMenuController::SetMenuState(IngameMenuState::NONE);
    RestoreSoundEffects();
    if (Cursor::get_Instance())
        Cursor::get_Instance()->set_Show(false);
}

void ButtonPauseRestart::OnButtonUp()
{
    SoccerUtilities::AnalyticsLogEventWithLevelIdentifier("LEVEL_RESTART");
    RestoreSoundEffects();
    GameController& game = TheGame();
    game.restartedLevel = true;
    SoccerUtilities::ResumeTime();
    if (TeaserDue(game))
    {
        game.shopScreenCounter = 0;
        game.ShowShopTeaser(OrvexEngine::Application::get_loadedLevelName());
    }
    else
        SoccerUtilities::ReloadLevel();
}

void ButtonPauseMainMenu::OnButtonUp()
{
    SoccerUtilities::ResumeTime();
    RestoreSoundEffects();
    GameController& game = TheGame();
    const bool newChapter = LevelControllerLink::current != nullptr && LevelControllerLink::current->get_newChapterUnlocked();
    game.mainMenuJumper = newChapter ? "ChapterSelection" : "LevelSelection";
    SoccerUtilities::ResetPhysic2DLayers();
    if (game.shopScreenCounter < 5 || game.levelPlayedSinceLastShopScreen <= 2)
        FadeOutAndCallMethod(Func{"GotoMainMenu"});
    else
    {
        game.shopScreenCounter = 0;
        FadeOutAndCallMethod(Func{"GotoMainMenuWithShopScreen"});
    }
}

void ButtonPauseMainMenu::GotoMainMenu() { LoadMainMenu(); }
void ButtonPauseMainMenu::GotoMainMenuWithShopScreen() { TheGame().ShowShopTeaser("MainMenu"); }

void ButtonVSMainMenu::OnButtonUp()
{
    SoccerUtilities::ResumeTime();
    RestoreSoundEffects();
    TheGame().mainMenuJumper = "LevelSelection";
    SoccerUtilities::ResetPhysic2DLayers();
    FadeOutAndCallMethod(Func{"GotoMainMenu"});
}

void ButtonVSMainMenu::GotoMainMenu() { LoadMainMenu(); }
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::ButtonExtraTimeGetIt;
using Game::ButtonFinishPlay;
using Game::ButtonLostPlay;
using Game::ButtonPauseMainMenu;
using Game::ButtonPausePlay;
using Game::ButtonPauseRestart;
using Game::ButtonVSMainMenu;
ORVEX_SCRIPT_CLASS(ButtonExtraTimeGetIt, kGameImageName, "", "ButtonExtraTimeGetIt", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(enoughCoinsAction);
    ORVEX_FIELD(notEnoughCoinsAction);
}
ORVEX_SCRIPT_CLASS(ButtonFinishPlay, kGameImageName, "", "ButtonFinishPlay", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(GotoMainMenuWithShopScreen);
}
ORVEX_SCRIPT_CLASS(ButtonLostPlay, kGameImageName, "", "ButtonLostPlay", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(GotoMainMenuWithShopScreen);
    ORVEX_METHOD(DisableThisButton);
    ORVEX_FIELD(otherButtonsPositionsScripts);
    ORVEX_FIELD(buttonLocalHighscoreHolder);
}
ORVEX_SCRIPT_CLASS(ButtonPauseMainMenu, kGameImageName, "", "ButtonPauseMainMenu", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(GotoMainMenu);
    ORVEX_METHOD(GotoMainMenuWithShopScreen);
}
ORVEX_SCRIPT_CLASS(ButtonPausePlay, kGameImageName, "", "ButtonPausePlay", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_FIELD(panelIngame);
}
ORVEX_SCRIPT_CLASS(ButtonPauseRestart, kGameImageName, "", "ButtonPauseRestart", Game::ButtonBase, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(ButtonVSMainMenu, kGameImageName, "", "ButtonVSMainMenu", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(GotoMainMenu);
    ORVEX_METHOD(KlickThisButton);
}
