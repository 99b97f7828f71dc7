#pragma once
// The pointing-hand hints of the first levels: they fade in while the shot ball has come to
// rest after a flight, telling the player to shoot again, and out as soon as it moves or the
// level goes on. The finger is for touch and mouse, the gamepad hint for a gamepad.
#include "ScriptAPI/Behaviour.h"

class TweenAlpha;
class TweenScale;

namespace Game
{
class TutorialFinger : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TutorialFinger)
public:
    // Kept in chapter 1, levels 1 to 5 and 11; elsewhere the object removes itself.
    void Awake();
    void LateUpdate();
    void Show();
    void Hide();

    Ref<TweenAlpha> tween;
    bool show = false;
    bool prevState = false;
};

class TutorialFingerGamepad : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TutorialFingerGamepad)
public:
    // Kept in chapter 1, levels 1 to 5.
    void Awake();
    void LateUpdate();
    void Show();
    void Hide();

    Ref<TweenScale> tween;
    bool show = false;
    bool prevState = false;
};

// The shot ball lies still after a flight: in flight state, grounded, slower than 0.3 and
// airborne for more than 0.2 s before.
bool BallRestsAfterFlight();
} // namespace Game
