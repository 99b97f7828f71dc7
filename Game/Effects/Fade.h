#pragma once
// The game's full-screen fade: one overlay object kept across scene loads, faded over the
// screen before a scene change (buttons blocked meanwhile) and away after it (buttons
// allowed again at its end). Calls before an instance exists do nothing.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class TweenAlphaSprite;

class Fade : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Fade)
public:
    void Awake();
    void Start();
    static void FadeOut(float duration);
    static void FadeIn(float speed);
    static void SetValue(float value);
    static Ref<Fade> get_instance() { return instance; }
    Ref<TweenAlphaSprite> get_overlayTween() const { return overlayTween; }
    // Clears the instance; nothing calls it.
    void Destroy();
    void OnFadeOutTweenFinished();
    void OnFadeInTweenFinished();

    Ref<OrvexEngine::GameObject> overlay;
    static Ref<Fade> instance;

private:
    // The overlay's tween, found on first need when a fade comes before Start.
    TweenAlphaSprite& Tween();
    Ref<TweenAlphaSprite> overlayTween;
};

// Fades the screen in when its scene starts.
class FadeInOnStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FadeInOnStart)
public:
    void Start();
};
} // namespace Game
