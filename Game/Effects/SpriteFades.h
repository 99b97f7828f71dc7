#pragma once
// Fades of single sprites: out and then a call (every frame while left enabled), out and then
// the object (or its parent) destroyed, and towards a target alpha on unscaled time.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Kits/WidgetKit/EventDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
class FadeOutAndCall : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FadeOutAndCall)
public:
    void Start();
    void Update();
    // Starts the fade over when the object comes back.
    void OnEnable();

    float fadeSpeed = 1.0f;
    Ref<EventDelegate> del;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    OrvexEngine::Color tempColor;
    float alphaStart = -2.0f;
};

class FadeOutAndDestroy : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FadeOutAndDestroy)
public:
    void Start();
    void Update();

    float fadeSpeed = 1.0f;
    bool destroyParent = false;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    OrvexEngine::Color tempColor;
};

class SpriteFade : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SpriteFade)
public:
    void Start();
    void Update();
    void FadeIn() { FadeIn(1.0f); }
    void FadeIn(float alpha) { targetAlpha = alpha; }
    void FadeOut() { targetAlpha = 0.0f; }
    // Up to 1, then back to 0; the time is not used.
    void FadeInOut(float time);

    float fadeSpeed = 2.0f;
    OrvexEngine::Color fadeColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    float targetAlpha = 0.0f;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    bool fadeOutAfterFadeIn = false;
};
} // namespace Game
