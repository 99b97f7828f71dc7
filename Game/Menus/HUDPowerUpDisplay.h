#pragma once
// The banner with the name of the power-up the ball just collected: it slides in, stays and
// slides out on its position tween; an achievement banner can remove it at once.
#include "Game/Gameplay/GameplayNeighbours.h"
#include "ScriptAPI/Behaviour.h"

class CCText;
class TweenPosition;

namespace Game
{
class HUDPowerUpDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(HUDPowerUpDisplay)
public:
    // The first display of a scene wins; a later one destroys its own object.
    void Awake();
    void OnDestroy();
    void Start();
    void Show(PowerUpType type);
    void Hide();
    void Reset();
    void HideImmediately();
    bool get_isShowing() const { return isShowing; }
    void set_isShowing(bool value) { isShowing = value; }

    static Ref<HUDPowerUpDisplay> instance;

    float stayTime = 2.0f;
    float duration = 0.75f;
    // The banner's text; localized through the HUD's localization link.
    Ref<CCText> uiLocalize;
    Ref<TweenPosition> positionTween;
    bool isShowing = false;
};

// The pick-ups' link to the banner of the loaded scene.
PowerUpHudLink& PowerUpBanner();
} // namespace Game
