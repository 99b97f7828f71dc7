#include "Game/Flow/LevelPlay/TutorialFinger.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Input/InputController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/WidgetKit/TweenAlpha.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
constexpr float kRestSpeed = 0.3f;
constexpr float kMinFlyTime = 0.2f;

bool InFirstLevels(bool withLevel11)
{
    Ref<GameController> game = GameController::instance;
    if (!game || game->get_currentChapter() != 1)
        return false;
    const int32_t level = game->get_currentLevel();
    return (level >= 1 && level <= 5) || (withLevel11 && level == 11);
}

// Shows or hides the hint when its wish changed since the last frame.
template <class Hint> void Follow(Hint& hint, bool wanted)
{
    hint.show = wanted;
    if (hint.show == hint.prevState)
        return;
    hint.prevState = hint.show;
    if (hint.show)
        hint.Show();
    else
        hint.Hide();
}

template <class Tween> void Play(const Ref<Tween>& tween, bool forward)
{
    if (tween)
        tween->Play(forward);
}
} // namespace

bool BallRestsAfterFlight()
{
    Ref<BallBase> ball = BallBase::ballInstance;
    if (!ball || !LevelController::instance || LevelController::get_CurrentState() != LevelState::BALLMOVING)
        return false;
    return ball->isGrounded && ball->GetVelocityMagnitude() < kRestSpeed && ball->flyTime > kMinFlyTime;
}

void TutorialFinger::Awake()
{
    if (!InFirstLevels(true))
        OrvexEngine::Object::Destroy(get_gameObject());
}
void TutorialFinger::LateUpdate() { Follow(*this, !InputController::get_useGamepad() && BallRestsAfterFlight()); }
void TutorialFinger::Show() { Play(tween, true); }
void TutorialFinger::Hide() { Play(tween, false); }

void TutorialFingerGamepad::Awake()
{
    if (!InFirstLevels(false))
        OrvexEngine::Object::Destroy(get_gameObject());
}
void TutorialFingerGamepad::LateUpdate() { Follow(*this, InputController::get_useGamepad() && BallRestsAfterFlight()); }
void TutorialFingerGamepad::Show() { Play(tween, true); }
void TutorialFingerGamepad::Hide() { Play(tween, false); }
} // namespace Game

using Game::TutorialFinger;
using Game::TutorialFingerGamepad;
ORVEX_SCRIPT_CLASS(TutorialFinger, kGameImageName, "", "TutorialFinger", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(Show);
    ORVEX_METHOD(Hide);
    ORVEX_FIELD(tween);
    ORVEX_FIELD(show);
    ORVEX_FIELD(prevState);
}
ORVEX_SCRIPT_CLASS(TutorialFingerGamepad, kGameImageName, "", "TutorialFingerGamepad", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(Show);
    ORVEX_METHOD(Hide);
    ORVEX_FIELD(tween);
    ORVEX_FIELD(show);
    ORVEX_FIELD(prevState);
}
