#pragma once
// The ball's trail fading with the speed of the body it hangs under: a plain tinted one, and
// the trail renderer with its sparks that clears itself when the ball comes to rest.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/TrailRenderer.h"

namespace Game
{
class Trail : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Trail)
public:
    void Awake();
    void FixedUpdate();

    Ref<OrvexEngine::Material> material;
    OrvexEngine::Color tempColor;
};

class TrailEffect : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TrailEffect)
public:
    void Awake();
    void FixedUpdate();

    float speedThreshold = 0.0f;
    float smoothness = 1.0f;
    float targetAlpha = 0.0f;
    float tempTime = 0.0f;
    Ref<OrvexEngine::TrailRenderer> trailRenderer;
    Ref<OrvexEngine::ParticleSystem> particles;
    OrvexEngine::Color trailColor = OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);

private:
    // Called by name once the cleared trail has had a step.
    void ResetTrail();
};
} // namespace Game
