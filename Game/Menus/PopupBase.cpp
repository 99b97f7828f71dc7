#include "Game/Menus/PopupBase.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/Cursor.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
Ref<EventDelegate> Handler(PopupBase* self, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString(method));
}

void ShowCursor(bool visible)
{
    if (Cursor::get_Instance())
        Cursor::get_Instance()->set_Show(visible);
}
} // namespace

void PopupBase::Start()
{
    Ref<OrvexEngine::Transform> panelTransform = get_transform()->Find("Panel");
    Ref<OrvexEngine::Transform> overlayTransform = get_transform()->Find("Overlay");
    if (!panelTransform || !overlayTransform)
        throw NullReferenceException("A popup needs the children \"Panel\" and \"Overlay\".");
    panel = panelTransform->get_gameObject();
    tweenScale = panel->GetComponent<TweenScale>();
    overlayTween = overlayTransform->get_gameObject()->GetComponent<TweenAlphaSprite>();
    if (!tweenScale || !overlayTween)
        throw NullReferenceException("A popup's panel needs a scale tween and its overlay a sprite alpha tween.");
    show = false;
    if (deactivatePanelOnStart)
        panel->SetActive(false);
    overlayTween->get_gameObject()->SetActive(false);
    PopupStart();
}

void PopupBase::Update()
{
    PopupUpdate();
}

void PopupBase::Open()
{
    show = true;
    mHiding = false;
    mOpenedOverPause = false;
    panel->SetActive(true);
    overlayTween->get_gameObject()->SetActive(true);
    tweenScale->AddOnFinished(Handler(this, "OnShowTweenFinished"));
    tweenScale->PlayForward();
    overlayTween->PlayForward();
}

void PopupBase::Show()
{
    if (show)
        return;
    ShowCursor(true);
    Open();
    if (!IngameMenuController::instance)
        return;
    // Over the pause menu the level stays as the pause menu left it, now and at closing.
    mOpenedOverPause = IngameMenuController::get_currentIngameMenuState() == IngameMenuState::PAUSE;
    if (!mOpenedOverPause)
    {
        SoccerUtilities::SetIngameHUDVisibility(false);
        if (LevelControllerLink::current != nullptr)
            LevelControllerLink::current->SetState(LevelState::PAUSE);
        SoccerUtilities::StopTime();
    }
}

void PopupBase::ShowWithoutCheck()
{
    if (show)
        return;
    Open();
    SoccerUtilities::StopTime();
}

void PopupBase::Hide()
{
    if (!show || mHiding)
        return;
    mHiding = true;
    if (GameController::get_currentGameState() == GameState::INGAME)
        ShowCursor(false);
    tweenScale->AddOnFinished(Handler(this, "OnHideTweenFinished"));
    tweenScale->PlayReverse();
    overlayTween->PlayReverse();
}

void PopupBase::OnShowTweenFinished()
{
    tweenScale->RemoveOnFinished(Handler(this, "OnShowTweenFinished"));
}

void PopupBase::OnHideTweenFinished()
{
    tweenScale->RemoveOnFinished(Handler(this, "OnHideTweenFinished"));
    show = false;
    mHiding = false;
    panel->SetActive(false);
    overlayTween->get_gameObject()->SetActive(false);
    if (mOpenedOverPause)
    {
        mOpenedOverPause = false;
        OnPopupHideFinished();
        return;
    }
    SoccerUtilities::SetIngameHUDVisibility(true);
    if (LevelControllerLink::current != nullptr)
        LevelControllerLink::current->SetLastState();
    SoccerUtilities::ResumeTime();
    OnPopupHideFinished();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PopupBase;
ORVEX_SCRIPT_CLASS(PopupBase, kGameImageName, "", "PopupBase", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(GetShow);
    ORVEX_METHOD(OnPopupHideFinished);
    ORVEX_METHOD(Hide);
    ORVEX_METHOD(Show);
    ORVEX_METHOD(ShowWithoutCheck);
    ORVEX_METHOD(PopupStart);
    ORVEX_METHOD(PopupUpdate);
    ORVEX_METHOD(OnShowTweenFinished);
    ORVEX_METHOD(OnHideTweenFinished);
    ORVEX_FIELD(deactivatePanelOnStart);
}
