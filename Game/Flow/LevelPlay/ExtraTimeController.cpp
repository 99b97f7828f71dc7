#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include <algorithm>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
namespace
{
constexpr int32_t kNormalCamera = 0;
constexpr int32_t kOverviewCamera = 5;
constexpr int32_t kNotEnoughMoneyPopup = 7;
constexpr int32_t kNoPopup = 13;
constexpr float kTimebarEmptyX = -3.2f;

void SetBuyButton(bool enabled)
{
    if (IngameMenuLink::current != nullptr)
        IngameMenuLink::current->SetBuyButtonEnabled(enabled);
}

void SwitchCamera(int32_t type)
{
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->SwitchCameraType(type);
}
} // namespace

Ref<ExtraTimeController> ExtraTimeController::instance;
LevelEvent ExtraTimeController::BuySuccessfully;

void ExtraTimeController::Awake()
{
    if (!instance)
        instance = this;
    else
        DebugQRT::Log(ScriptValue(ScriptString("2 Extratime Panels? Really?")));
}

void ExtraTimeController::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void ExtraTimeController::Start() { timebar_minPosition = kTimebarEmptyX; }

void ExtraTimeController::OnEnable()
{
    levelStateAfterExtraTime = LevelController::get_CurrentState();
    LevelController::SetState(LevelState::PAUSE);
    SwitchCamera(kOverviewCamera);
    SoccerUtilities::SetCoinDisplayVisiblity(true);
    timeToBuyLeftTimer = TIME_TO_BUY_EXTRATIME;
    boughtExtraTime = false;
    SetBuyButton(true);
}

bool ExtraTimeController::get_timebar_shouldBeUpdated() const
{
    const bool inTransition = IngameMenuLink::current != nullptr && IngameMenuLink::current->get_inTransition();
    const bool popupOpen = IngameMenuLink::current != nullptr && IngameMenuLink::current->get_currentPopupOpened() != kNoPopup;
    const bool snapped = MenusLink::current != nullptr && MenusLink::current->get_currentlySnapped();
    return !inTransition && !timerWasZero && !boughtExtraTime && !snapped && !popupOpen;
}

void ExtraTimeController::Update()
{
    if (!get_timebar_shouldBeUpdated())
        return;
    if (timeToBuyLeftTimer <= 0.0f)
    {
        SetBuyButton(false);
        timerWasZero = true;
        CloseActionNotBought();
        return;
    }
    const float step = std::clamp(SoccerUtilities::get_iDT() * kTimerSpeed, 0.0f, kMaxStep);
    timeToBuyLeftTimer -= step;
    UpdateTimebar(timeToBuyLeftTimer / TIME_TO_BUY_EXTRATIME * 10.0f);
}

void ExtraTimeController::UpdateTimebar(float percent)
{
    if (!timebarForeground)
        return;
    Ref<OrvexEngine::Transform> bar = timebarForeground->get_transform();
    OrvexEngine::Vector3 scale = bar->get_localScale();
    bar->set_localScale(OrvexEngine::Vector3(percent, scale.y, scale.z));
    const float c = std::clamp(percent / 10.0f, 0.0f, 1.0f);
    const float m = timebar_minPosition;
    const float y = timebarBackground ? timebarBackground->get_transform()->get_position().y : bar->get_position().y;
    bar->set_position(OrvexEngine::Vector3(m - c * m, y, 0.0f));
}

void ExtraTimeController::ResetCounter()
{
    if (GameController::get_currentGameState() == GameState::INGAME && instance)
    {
        instance->timeToBuyLeftTimer = TIME_TO_BUY_EXTRATIME;
        instance->UpdateTimebar(10.0f);
    }
}

void ExtraTimeController::BuyButtonPressed()
{
    Ref<GameController> game = GameController::instance;
    Ref<LevelController> level = LevelController::instance;
    const int32_t coins = (game ? game->get_PlayerCoins() : 0) + (level ? level->coinsInCurrentLevel : 0);
    if (coins < COST_EXTRATIME)
        NotEnoughMoneyAction();
    else
        EnoughMoneyAction();
}

void ExtraTimeController::NotEnoughMoneyAction()
{
    if (MenusLink::current != nullptr)
        MenusLink::current->ShowPopup(kNotEnoughMoneyPopup);
}

void ExtraTimeController::CloseAction()
{
    SwitchCamera(kNormalCamera);
    if (IngameMenuLink::current != nullptr)
        IngameMenuLink::current->CloseExtraTime();
    LevelController::SetState(levelStateAfterExtraTime);
}

void ExtraTimeController::CloseActionBought()
{
    CloseAction();
    SetBuyButton(false);
    boughtExtraTime = true;
    timeToBuyLeftTimer = TIME_TO_BUY_EXTRATIME;
    SoccerUtilities::AnalyticsLogEventWithLevelIdentifier("BOUGHT_EXTRATIME");
    if (EffectsLink::current != nullptr)
        EffectsLink::current->PlaySound(kachingSound, 1.0f, true, 0, false);
    ResetCounter();
    SubstractCoins();
    if (Ref<LevelInformation> clock = LevelInformation::instance)
    {
        clock->SetGameTime(kExtraSeconds);
        clock->SetExtraTimeCreated(false);
    }
    if (IngameMenuLink::current != nullptr)
    {
        IngameMenuLink::current->HideAll();
        IngameMenuLink::current->SetHudVisible(true, true);
    }
    if (LevelHudLink::current != nullptr)
        LevelHudLink::current->ResumeScrolling();
    if (Ref<LevelController> level = LevelController::instance)
        level->shootingBlocked = false;
}

void ExtraTimeController::SubstractCoins()
{
    Ref<LevelController> level = LevelController::instance;
    Ref<GameController> game = GameController::instance;
    if (!level || !game)
        return;
    if (level->coinsInCurrentLevel >= COST_EXTRATIME)
    {
        level->coinsInCurrentLevel -= COST_EXTRATIME;
    }
    else
    {
        game->set_PlayerCoins(game->get_PlayerCoins() + level->coinsInCurrentLevel - COST_EXTRATIME);
        level->coinsInCurrentLevel = 0;
    }
    game->SavePlayerCoins();
}

void ExtraTimeController::CloseActionNotBought()
{
    levelStateAfterExtraTime = LevelState::GAMEOVER;
    CloseAction();
    LevelSceneLink::userHasNotBoughtExtratime = true;
    SoccerUtilities::ResumeTime();
    if (IngameMenuLink::current != nullptr)
        IngameMenuLink::current->SetLevelLostTriggers();
    if (MenusLink::current != nullptr)
        MenusLink::current->SetMenuState(IngameMenuState::LOST);
}
} // namespace Game

using Game::ExtraTimeController;
ORVEX_SCRIPT_CLASS(ExtraTimeController, kGameImageName, "", "ExtraTimeController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(EnoughMoneyAction);
    ORVEX_METHOD(NotEnoughMoneyAction);
    ORVEX_METHOD(BuyButtonPressed);
    ORVEX_METHOD(CloseAction);
    ORVEX_METHOD(CloseActionBought);
    ORVEX_METHOD(CloseActionNotBought);
    ORVEX_METHOD(SubstractCoins);
    ORVEX_METHOD(UpdateTimebar);
    ORVEX_METHOD(ResetCounter);
    ORVEX_METHOD(get_timebar_shouldBeUpdated);
    ORVEX_FIELD(kachingSound);
    ORVEX_FIELD(timebarForeground);
    ORVEX_FIELD(timebarBackground);
}
