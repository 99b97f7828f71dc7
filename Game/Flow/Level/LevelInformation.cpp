#include "Game/Flow/Level/LevelInformation.h"
#include <cmath>
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game
{
namespace
{
using OrvexEngine::Mathf;

void ResetCountdown(float seconds)
{
    if (LevelSceneLink::current != nullptr)
        LevelSceneLink::current->ResetCountdownSound(seconds);
}
} // namespace

Ref<LevelInformation> LevelInformation::instance;

void LevelInformation::Awake() { instance = this; }

void LevelInformation::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void LevelInformation::Start()
{
    if (LevelControllerLink* level = LevelControllerLink::current)
    {
        gameTime = float(level->get_maxPlayTime());
        maxTime = Mathf::RoundToInt(gameTime);
        cup1Time = level->get_Cup1Time();
        cup2Time = level->get_Cup2Time();
        cup3Time = level->get_Cup3Time();
    }
    CalcCurrentGameTime();
}

void LevelInformation::Update()
{
    LevelControllerLink* level = LevelControllerLink::current;
    if (level != nullptr && gameTime > 0.0f && !stopedGameTime && level->get_GameStarted())
    {
        LevelState state = level->get_currentState();
        if (state != LevelState::INTRO && state != LevelState::PAUSE && state != LevelState::GOAL)
            CalcCurrentGameTime();
    }
    MenusLink* menus = MenusLink::current;
    bool offerShowing = menus != nullptr && menus->get_currentIngameMenuState() == IngameMenuState::EXTRATIME;
    if (!gameOverCreated && extraTimeCreated && gameTime == 0.0f && LevelSceneLink::userHasNotBoughtExtratime &&
        !offerShowing)
    {
        gameOverCreated = true;
        if (!killedBall)
        {
            if (LevelSceneLink::current != nullptr)
                LevelSceneLink::current->KillBall();
            killedBall = true;
        }
    }
}

void LevelInformation::CalcCurrentGameTime()
{
    gameTime -= OrvexEngine::Time::get_deltaTime();
    minutes = CalcMinutes(gameTime);
    seconds = CalcSeconds(gameTime);
    if (gameTime <= 0.0f)
    {
        gameTime = 0.0f;
        if (MenusLink::current != nullptr)
            MenusLink::current->SetMenuState(IngameMenuState::EXTRATIME);
        extraTimeCreated = true;
    }
}

int32_t LevelInformation::GetCurrentGametime() const { return Mathf::RoundToInt(gameTime); }

int32_t LevelInformation::GetCurrentCups() const { return CupTimeScript::CupsFor(gameTime, cup1Time, cup2Time, cup3Time); }

int32_t LevelInformation::GetLeftTimeMilliseconds() const { return Mathf::RoundToInt(gameTime * 100.0f); }

int32_t LevelInformation::GetPastGameTimeMilliseconds() const { return maxTime * 100 - GetLeftTimeMilliseconds(); }

int32_t LevelInformation::GetPastTime() const { return maxTime - Mathf::RoundToInt(gameTime); }

int32_t LevelInformation::CalcMinutes(float time) { return Mathf::RoundToInt(time) / 60; }

int32_t LevelInformation::CalcSeconds(float time) { return Mathf::RoundToInt(time) % 60; }

ScriptString LevelInformation::GetLeaderBoardID()
{
    Ref<GameController> controller = GameController::instance;
    int32_t chapter = controller ? controller->get_currentChapter() : 0;
    int32_t level = controller ? controller->get_currentLevel() : 0;
    return ScriptString("qrt_lvl_" + std::to_string(chapter) + "_" + std::to_string(level));
}

void LevelInformation::SetGameTime(float newTime)
{
    gameTime = newTime;
    ResetCountdown(newTime);
    CalcCurrentGameTime();
}

void LevelInformation::AddToGameTime(float additionalTime)
{
    if (LevelControllerLink* level = LevelControllerLink::current)
    {
        LevelState state = level->get_currentState();
        if (state == LevelState::GOAL || state == LevelState::GAMEOVER)
            return;
    }
    gameTime = std::max(0.0f, std::ceil(gameTime) + additionalTime);
    if (MenusLink::current != nullptr)
        MenusLink::current->TimeWobble(additionalTime >= 1.0f);
    ResetCountdown(gameTime);
    CalcCurrentGameTime();
}
} // namespace Game

using Game::LevelInformation;
using Game::LevelSelection;
using Game::LevelTimes;
ORVEX_SCRIPT_CLASS(LevelInformation, kGameImageName, "", "LevelInformation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(GetCurrentGametimeAsFloat);
    ORVEX_METHOD(GetCurrentGametime);
    ORVEX_METHOD(GetGametimeMinutes);
    ORVEX_METHOD(GetGametimeSeconds);
    ORVEX_METHOD(GetCurrentCups);
    ORVEX_METHOD(GetLeftTimeMilliseconds);
    ORVEX_METHOD(GetPastGameTimeMilliseconds);
    ORVEX_METHOD(GetPastTime);
    ORVEX_METHOD(CalcMinutes);
    ORVEX_METHOD(CalcSeconds);
    ORVEX_METHOD(GetLeaderBoardID);
    ORVEX_METHOD(SetGameTime);
    ORVEX_METHOD(SetExtraTimeCreated);
    ORVEX_METHOD(AddToGameTime);
    ORVEX_METHOD(get_levelID);
    ORVEX_METHOD(set_levelID);
    ORVEX_FIELD(stopedGameTime);
    ORVEX_FIELD(levelID);
}
ORVEX_SCRIPT_CLASS(LevelTimes, kGameImageName, "", "LevelTimes", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
}
ORVEX_SCRIPT_CLASS(LevelSelection, kGameImageName, "", "LevelSelection", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(levelButtonPrefab);
}
