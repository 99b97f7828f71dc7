#include "Services/Managed/Game/SuperSonicButtonHolder.h"
#include <algorithm>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Services/Managed/Game/InterstitialController.h"

namespace Game
{
namespace
{
Ref<EventDelegate> Callback(SuperSonicButtonHolder* holder, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(holder), ScriptString(method));
}
} // namespace

void SuperSonicButtonHolder::Start()
{
    RegisterInterstitialDelegate();
    InterstitialController::RequestRewardedInterstitial();
    timeLeft = buttonShowTime;
}

void SuperSonicButtonHolder::RegisterInterstitialDelegate()
{
    InterstitialController::OnVideoInterstitialReady +=
        RewardedInterstitialRecievedEvent::Of<&SuperSonicButtonHolder::OnVideoInterstitialIsReady>(this);
    isRegisteredForInterstitialDelegate = true;
}

void SuperSonicButtonHolder::UnregisterInterstitialDelegate()
{
    if (!isRegisteredForInterstitialDelegate)
        return;
    InterstitialController::OnVideoInterstitialReady -=
        RewardedInterstitialRecievedEvent::Of<&SuperSonicButtonHolder::OnVideoInterstitialIsReady>(this);
    isRegisteredForInterstitialDelegate = false;
}

void SuperSonicButtonHolder::OnVideoInterstitialIsReady(int32_t)
{
    superSonicBox->SetActive(true);
    superSonicBox->get_transform()->set_localScale(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    tweenButtonAnimationScale->AddOnFinished(Callback(this, "StartTimer"));
}

void SuperSonicButtonHolder::StartTimer()
{
    tweenButtonAnimationScale->RemoveOnFinished(Callback(this, "StartTimer"));
    timerRunning = true;
}

void SuperSonicButtonHolder::Update()
{
    if (!timerRunning)
        return;
    // Float steps leave a few millionths over where whole frames fit the show time; those
    // count as none, so 250 capped frames make exactly 5 seconds.
    if (timeLeft > kTimeLeftTolerance)
    {
        timeLeft -= std::clamp(SoccerUtilities::get_iDT(), 0.0f, kMaxFrameTime);
        UpdateTimebar(timeLeft / buttonShowTime);
        return;
    }
    PlayButtonAnimationAndDestroy();
    timerRunning = false;
}

void SuperSonicButtonHolder::UpdateTimebar(float percent)
{
    const OrvexEngine::Vector3 scale = timeBarForeground->get_localScale();
    timeBarForeground->set_localScale(OrvexEngine::Vector3(std::clamp(percent, 0.0f, 1.0f), scale.y, scale.z));
}

void SuperSonicButtonHolder::PlayButtonAnimationAndDestroy()
{
    tweenButtonAnimationScale->delay = 0.0f;
    tweenButtonAnimationScale->PlayReverse();
    tweenButtonAnimationScale->AddOnFinished(Callback(this, "DestroyButtonOnAnimationFinished"));
}

void SuperSonicButtonHolder::DestroyButtonOnAnimationFinished()
{
    OrvexEngine::Object::Destroy(get_gameObject());
}

void SuperSonicButtonHolder::OnSupersonicButtonPressed()
{
    InterstitialController::ShowRewardedInterstitial();
    PlayButtonAnimationAndDestroy();
}

void SuperSonicButtonHolder::OnDestroy()
{
    UnregisterInterstitialDelegate();
}
} // namespace Game

using Game::SuperSonicButtonHolder;
ORVEX_SCRIPT_CLASS(SuperSonicButtonHolder, kGameImageName, "", "SuperSonicButtonHolder", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(OnSupersonicButtonPressed);
    ORVEX_METHOD(OnVideoInterstitialIsReady);
    ORVEX_METHOD(StartTimer);
    ORVEX_METHOD(UpdateTimebar);
    ORVEX_METHOD(PlayButtonAnimationAndDestroy);
    ORVEX_METHOD(DestroyButtonOnAnimationFinished);
    ORVEX_FIELD(superSonicBox);
    ORVEX_FIELD(tweenButtonAnimationScale);
    ORVEX_FIELD(debugTestEditor);
    ORVEX_FIELD(isRegisteredForInterstitialDelegate);
    ORVEX_FIELD(timerRunning);
    ORVEX_FIELD(timeLeft);
    ORVEX_FIELD(buttonShowTime);
    ORVEX_FIELD(timeBarForeground);
    ORVEX_FIELD(timeBarBackground);
    ORVEX_FIELD(fullWidth);
}
