#pragma once
// The small sound components designers put on scene objects: a configurable player, a
// silent warm-up of clips, an animation-event target, a random ambient player and the level
// clock's countdown beeps. All of them play through the sound helper.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class PlaySound : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlaySound)
public:
    void Start();
    // Without a clip of its own, plays the argument as a one-shot.
    void Play(const Ref<OrvexEngine::AudioClip>& audioClip);

    Ref<OrvexEngine::AudioClip> clip;
    int32_t category = 0;
    float volume = 0.0f;
    bool loop = false;
    bool playOnStart = false;
    bool allowMultiple = false;
};

class PreloadAudioOnStart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PreloadAudioOnStart)
public:
    void Awake();
    ScriptArray<Ref<OrvexEngine::AudioClip>> sounds;
};

class AnimationEndSound : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationEndSound)
public:
    void PlayAnimationEnd();
    Ref<OrvexEngine::AudioClip> audioClip;
};

class StartSound : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(StartSound)
};

// Random clips after random pauses, on scaled time.
class RandomAudio : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RandomAudio)
public:
    void Start();
    // One turn of the loop: the clip after the wait, then the next turn.
    void PlayNext();

    ScriptArray<Ref<OrvexEngine::AudioClip>> audioClips;
    float startDelay = 0.0f;
    float minPause = 0.0f;
    float maxPause = 0.0f;
    float volume = 1.0f;
    float currentWaitTime = 0.0f;
};

// Beeps through the last minute of the level clock.
class CountdownSound : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CountdownSound)
public:
    void Start();
    void Update();
    void Reset(float gameTime);
    void PlayFinalBeep();

    float normalBeepTime = 0.0f;
    float finalBeepTime = 0.0f;
    Ref<OrvexEngine::AudioClip> normalBeep;
    Ref<OrvexEngine::AudioClip> finalSecondsBeep;
    float nextBeepTime = 0.0f;
};
} // namespace Game
