#pragma once
// A looping sound whose loudness follows the speed of its object's 2D body, optionally only
// while the object touches ground; silent while sound effects are switched off.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class SpeedBasedAudio : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SpeedBasedAudio)
public:
    void Awake();
    void FixedUpdate();

    Ref<OrvexEngine::AudioClip> audioClip;
    float minimumSpeed = 0.0f;
    float maximumSpeed = 0.0f;
    float fadeInLerpFactor = 0.0f;
    float fadeOutLerpFactor = 0.0f;
    bool onlyWhenGrounded = false;
    Ref<OrvexEngine::AudioSource> audioSource;
    bool replayAudioClip = false;

private:
    // Ground within a tenth below the bottom of the renderer's bounds, other than its own.
    bool Grounded() const;
};
} // namespace Game
