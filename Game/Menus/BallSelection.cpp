#include "Game/Menus/BallSelection.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/LevelDisplaysLink.h"
#include "Game/Input/Cursor.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Menus/ChildLookup.h"
#include "Game/Menus/HudServicesLink.h"
#include "Game/Menus/MenuControllerParent.h"
#include "Game/Menus/MenuNeighbours.h"
#include "Game/Menus/MenuPopup.h"
#include "Game/Menus/VSPopup.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "Services/Managed/Game/TBLocaleAdjust.h"

namespace Game
{
using OrvexEngine::Vector3;

namespace
{
void DestroyLocaleAdjust(const Ref<OrvexEngine::GameObject>& label)
{
    if (!label)
        return;
    if (Ref<TBLocaleAdjust> found = label->GetComponent<TBLocaleAdjust>())
        OrvexEngine::Object::Destroy(found);
}

Ref<IntroCamera> MainIntroCamera()
{
    Ref<OrvexEngine::Camera> main = OrvexEngine::Camera::get_main();
    return main ? main->get_gameObject()->GetComponent<IntroCamera>() : Ref<IntroCamera>();
}

void SetActive(const Ref<OrvexEngine::GameObject>& label, bool active)
{
    if (label)
        label->SetActive(active);
}
} // namespace

void BallShopButton::OnButtonAwake()
{
    Ref<OrvexEngine::Transform> parent = get_transform()->get_parent();
    selection = parent ? parent->get_gameObject()->GetComponent<BallSelection>() : Ref<BallSelection>();
    if (ballPrice != 0 && GameController::WasBallAlreadyUsed(int32_t(myBallType)))
    {
        priceText->set_Text(std::to_string(ballPrice).c_str());
        // Its adjuster would put the localized text back over the digits.
        DestroyLocaleAdjust(FindChildObject(get_gameObject(), "PriceText"));
        return;
    }
    const std::string key = "T_FREE";
    priceText->set_Text(
        (HudServicesLink::current != nullptr ? HudServicesLink::current->Get(key, priceText, false) : key).c_str());
    Ref<OrvexEngine::Transform> label = priceText->get_transform();
    const Vector3 at = label->get_localPosition();
    label->set_localPosition(Vector3(0.0f, at.y, at.z));
    if (coinIndicatorObject)
        coinIndicatorObject->SetActive(false);
    ballPrice = 0;
}

void BallShopButton::OnButtonUp()
{
    if (selection->get_currentSelectedButton().Get() == this)
        selection->SelectBall();
    selection->SetSelection(Ref<BallShopButton>(this));
}

void BallShopButton::OnButtonGamepadOrKeyboardSelect()
{
    if (selection->get_currentSelectedButton().Get() != this)
        selection->SetSelection(Ref<BallShopButton>(this));
}

void BallShopButton::SetBallSelect(bool select)
{
    if (myRenderer)
        myRenderer->set_sprite(select ? selectedBallShopButtonSprite : normalBallShopButtonSprite);
}

void BallSelection::Start()
{
    if (shopButtons.IsNull() || shopButtons.Length() == 0)
        shopButtons = get_gameObject()->GetComponentsInChildren<BallShopButton>();
    if (ballInfoPanel)
    {
        ballInfoPanelScale = ballInfoPanel->GetComponent<TweenScale>();
        if (ballInfoPanelScale)
            ballInfoPanelScale_defaultDuration = ballInfoPanelScale->duration;
    }
    ballInfoPanel_textDeception = FindChildObject(ballInfoPanel, "LabelDeceptionBall");
    ballInfoPanel_textTime = FindChildObject(ballInfoPanel, "LabelTimeBall");
    ballInfoPanel_normalBall = FindChildObject(ballInfoPanel, "LabelNormalBall");
    ballInfoPanel_textSelect = FindChildObject(ballInfoPanel, "LabelSelect");
    if (MenuControllerParent::currentMenuController)
        MenuControllerParent::currentMenuController->GamePadButtonSelectionOnStart();
    BallInfoPanelScaleIn();
}

void BallSelection::Update()
{
    if (playButtonShown || !triggerShowPlayButton || MenuControllerParent::get_inTransition())
        return;
    playButtonShown = true;
    if (playButton)
        playButton->SetActive(true);
}

void BallSelection::SetSelection(int32_t buttonId)
{
    if (shopButtons.IsNull() || buttonId < 0 || buttonId >= shopButtons.Length())
        throw ArgumentOutOfRangeException("buttonId");
    SetSelection(shopButtons.Get(buttonId));
}

void BallSelection::SetSelection(const Ref<BallShopButton>& ballShopButton)
{
    triggerShowPlayButton = true;
    currentSelectedButton = ballShopButton;
    if (MenuControllerParent::currentMenuController && ballShopButton)
        MenuControllerParent::currentMenuController->SelectGameObject(ballShopButton->get_gameObject());
    for (int32_t i = 0; !shopButtons.IsNull() && i < shopButtons.Length(); ++i)
    {
        Ref<BallShopButton> button = shopButtons.Get(i);
        const bool chosen = button.Get() == ballShopButton.Get();
        button->SetBallSelect(chosen);
        button->set_Selected(chosen);
        if (!chosen)
            continue;
        // The labels follow the button's place in the row; the first one shows without pop-in.
        if (i != 0)
            BallInfoPanelScaleIn();
        SetActive(ballInfoPanel_textSelect, false);
        SetActive(ballInfoPanel_textTime, i == 0);
        SetActive(ballInfoPanel_textDeception, i == 2);
        SetActive(ballInfoPanel_normalBall, i != 0 && i != 2);
    }
}

void BallSelection::BallInfoPanelScaleIn()
{
    Ref<TweenScale> tween = ballInfoPanelScale;
    if (!tween)
        return;
    const float factor = tween->get_tweenFactor();
    const bool enabled = tween->get_enabled();
    if ((!enabled && factor >= 1.0f) || (enabled && tween->get_direction() == UITweener::Direction::Forward))
        return;
    tween->set_enabled(true);
    tween->duration = ballInfoPanelScale_defaultDuration * (1.0f - factor);
    tween->PlayForward();
}

void BallSelection::BallInfoPanelScaleOut()
{
    Ref<TweenScale> tween = ballInfoPanelScale;
    if (!tween)
        return;
    tween->set_enabled(true);
    tween->duration = ballInfoPanelScale_defaultDuration * tween->get_tweenFactor();
    tween->PlayReverse();
}

void BallSelection::SelectBall()
{
    Ref<BallSelection> row = OrvexEngine::Object::FindObjectOfType<BallSelection>();
    Ref<BallShopButton> button = row ? row->get_currentSelectedButton() : Ref<BallShopButton>();
    Ref<GameController> game = GameController::instance;
    if (!button || !game)
        return;
    if (game->get_PlayerCoins() < button->ballPrice)
    {
        if (MenuControllerParent::currentMenuController)
            MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::NOTENOUGHMONEY, true);
        if (MenuEffectsLink::current != nullptr)
            MenuEffectsLink::current->PlaySound(lockedSound, 1.0f, true, 0, false);
        return;
    }
    game->set_PlayerCoins(game->get_PlayerCoins() - button->ballPrice);
    if (row->popup)
        row->popup->Destroy();
    if (LevelPlayLink::current != nullptr)
    {
        if (Ref<BallBase> ball = LevelPlayLink::current->get_ball())
            ball->SetBallType(button->myBallType);
    }
    // Written with the save, so the paid coins and the used ball stay together.
    GameController::SetBallUsedForFree(int32_t(button->myBallType));
    if (LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetState(LevelState::IDLE);
    if (MenusLink::current != nullptr)
        MenusLink::current->SetMenuState(IngameMenuState::NONE);
    if (Ref<IntroCamera> intro = MainIntroCamera())
        intro->EnableSkipping();
    ShowBallTutorialPopup(button);
    if (Ref<Cursor> cursor = Cursor::get_Instance())
        cursor->set_Show(false);
    ShowLevelStartTutorials();
    if (button->ballPrice != 0)
        SoccerUtilities::AnalyticsLogBallPayedEvent(button->myBallType);
    else
        SoccerUtilities::AnalyticsLogBallFreeEvent(button->myBallType);
}

void BallSelection::ShowBallTutorialPopup(const Ref<BallShopButton>& button)
{
    const char* key = nullptr;
    if (button->myBallType == BallType::TIME)
        key = "T_TUTORIAL_EXTRA_TIME_BALL";
    else if (button->myBallType == BallType::DECEPTION)
        key = "T_TUTORIAL_DECEPTION_BALL";
    if (key != nullptr && LevelDisplaysLink::current != nullptr)
        LevelDisplaysLink::current->ShowTutorialOncePerSave(key);
}

void BallSelection::ShowLevelStartTutorials()
{
    LevelDisplaysLink* level = LevelDisplaysLink::current;
    if (level == nullptr)
        return;
    level->ShowLevelStartTutorial(LevelStartTutorial::HEAVY);
    level->ShowLevelStartTutorial(LevelStartTutorial::MASCOT);
    Ref<GameController> game = GameController::instance;
    const bool firstLevel = game && game->get_currentChapter() == 1 && game->get_currentLevel() == 1;
    if (!firstLevel)
        level->ShowLevelStartTutorial(LevelStartTutorial::SEVENTH);
}
} // namespace Game

using Game::BallSelection;
using Game::BallShopButton;
ORVEX_SCRIPT_CLASS(BallShopButton, kGameImageName, "", "BallShopButton", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(SetBallSelect);
    ORVEX_FIELD(selectedBallShopButtonSprite);
    ORVEX_FIELD(normalBallShopButtonSprite);
    ORVEX_FIELD(myBallType);
    ORVEX_FIELD(ballPrice);
    ORVEX_FIELD(priceText);
    ORVEX_FIELD(coinIndicatorObject);
}
ORVEX_SCRIPT_CLASS(BallSelection, kGameImageName, "", "BallSelection", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD_OVERLOAD(SetSelection, void (BallSelection::*)(int32_t));
    ORVEX_METHOD(SelectBall);
    ORVEX_METHOD(get_currentSelectedButton);
    ORVEX_METHOD(BallInfoPanelScaleIn);
    ORVEX_METHOD(BallInfoPanelScaleOut);
    ORVEX_FIELD(shopButtons);
    ORVEX_FIELD(playButton);
    ORVEX_FIELD(ballInfoPanel);
    ORVEX_FIELD(lockedSound);
    ORVEX_FIELD(popup);
}
