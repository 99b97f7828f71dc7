#pragma once
// Alpha pulses: of one sprite (optionally following its parent's alpha, optionally carried
// across a scene change through the shared transition alpha), and one pulse for a group.
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
class GlowFX : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GlowFX)
public:
    void Awake();
    void Start();
    void Update();

    float baseBrightness = 1.0f;
    float pulseAmplitude = 1.0f;
    float pulsedSpeed = 1.0f;
    bool fadeWithParent = false;
    bool storeAlphaForTransition = false;
    bool getStoredAlphaForTransition = false;
    OrvexEngine::Color currentColor;
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
    float timer = 0.0f;
    float currentAlpha = 1.0f;
    Ref<OrvexEngine::SpriteRenderer> parentRenderer;
};

class GlowChildrenFX : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GlowChildrenFX)
public:
    void Start();
    void Update();

    float baseBrightness = 1.0f;
    float pulseAmplitude = 1.0f;
    float pulsedSpeed = 1.0f;
    OrvexEngine::Color currentColor;
    std::vector<Ref<OrvexEngine::SpriteRenderer>> spriteRenderers;
    float timer = 0.0f;
    float currentAlpha = 1.0f;
};

// The pulse's alpha at a phase: clamp(base + sin(phase) * amplitude, 0, 1).
float GlowAlpha(float baseBrightness, float pulseAmplitude, float phase);
} // namespace Game
