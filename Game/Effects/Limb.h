#pragma once
// Body parts that come off a knocked-out figure and fly as bodies of their own, and what a
// part does once it is off (fading out and going).
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
class LimbBehaviour : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LimbBehaviour)
public:
    void TriggerBehaviour() { triggered = true; }
    bool get_triggered() const { return triggered; }

protected:
    bool triggered = false;
};

class LB_FadeOut : public LimbBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LB_FadeOut)
public:
    void Start();
    void Update();

    Ref<OrvexEngine::SpriteRenderer> mySpriteRenderer;
    ScriptArray<Ref<OrvexEngine::SpriteRenderer>> childSpriteRenderer;
    float currentAlpha = 1.0f;
    float fadeTime = 1.5f;
    float fadeTimer = 0.0f;
};

class Limb : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Limb)
public:
    // Once only: later calls leave the flying part alone.
    void Remove(OrvexEngine::Vector2 burstVelocity, OrvexEngine::Vector2 burstPosition);

    Ref<OrvexEngine::GameObject> replacement;
    Ref<Limb> limbToRemove;
    Ref<LimbBehaviour> myBehaviour;
    Ref<OrvexEngine::MonoBehaviour> attachedEnemy;
    float impactThreshold = 0.0f;
    bool triggered = false;
    Ref<OrvexEngine::GameObject> limbInstance;
    Ref<Limb> limb;
    Ref<LimbBehaviour> limbBehaviour;
};
} // namespace Game
