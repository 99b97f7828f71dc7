#include "Game/Effects/SoundComponents.h"
#include <cmath>
#include "Game/Effects/Audio.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Random.h"

namespace Game
{
void PlaySound::Start()
{
    if (playOnStart)
        Play(nullptr);
}

void PlaySound::Play(const Ref<OrvexEngine::AudioClip>& audioClip)
{
    if (!clip)
        Audio::PlaySound(audioClip, 1.0f, true, 0, false);
    else
        Audio::PlaySound(clip, volume, allowMultiple, category, loop);
}

void PreloadAudioOnStart::Awake()
{
    if (sounds.IsNull())
        throw NullReferenceException("PreloadAudioOnStart has no clip array.");
    for (int32_t i = 0; i < sounds.Length(); ++i)
        Audio::PlaySound(sounds.Get(i), 0.0f, true, 0, false);
}

void AnimationEndSound::PlayAnimationEnd()
{
    Audio::PlaySound(audioClip, 1.0f, true, 0, false);
}

void RandomAudio::Start()
{
    currentWaitTime = startDelay;
    Invoke("PlayNext", currentWaitTime);
}

void RandomAudio::PlayNext()
{
    if (audioClips.IsNull())
        throw NullReferenceException("RandomAudio has no clip array.");
    currentWaitTime = OrvexEngine::Random::Range(minPause, maxPause);
    Ref<OrvexEngine::AudioClip> picked = SoccerUtilities::GetRandomClipFromArray(audioClips);
    if (picked)
        currentWaitTime += picked->get_length();
    Audio::PlaySound(picked, volume, false, 0, false);
    Invoke("PlayNext", currentWaitTime);
}

namespace
{
LevelInformation& Clock()
{
    if (!LevelInformation::instance)
        throw NullReferenceException("The countdown sound needs the level clock.");
    return *LevelInformation::instance;
}
} // namespace

void CountdownSound::Start()
{
    nextBeepTime = float(Clock().GetGametimeSeconds());
}

void CountdownSound::Update()
{
    const LevelInformation& clock = Clock();
    const float s = float(clock.GetGametimeSeconds());
    if (!(s < nextBeepTime) || clock.GetGametimeMinutes() != 0)
        return;
    if (normalBeepTime == 0.0f)
        Audio::PlaySound(finalSecondsBeep, 1.0f, true, 0, false);
    else if (s > normalBeepTime)
    {
    }
    else if (s > finalBeepTime)
        Audio::PlaySound(normalBeep, 1.0f, true, 0, false);
    else
        Invoke("PlayFinalBeep", 0.25f);
    nextBeepTime -= 1.0f;
}

void CountdownSound::Reset(float gameTime)
{
    nextBeepTime = std::fmod(std::round(gameTime), 60.0f) - 1.0f;
}

void CountdownSound::PlayFinalBeep()
{
    const LevelInformation& clock = Clock();
    if (clock.GetGametimeMinutes() == 0 && clock.GetGametimeSeconds() == 0)
        Audio::PlaySound(finalSecondsBeep, 1.0f, true, 0, false);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::AnimationEndSound;
using Game::CountdownSound;
using Game::PlaySound;
using Game::PreloadAudioOnStart;
using Game::RandomAudio;
using Game::StartSound;
ORVEX_SCRIPT_CLASS(PlaySound, kGameImageName, "", "PlaySound", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Play);
    ORVEX_FIELD(clip);
    ORVEX_FIELD(category);
    ORVEX_FIELD(volume);
    ORVEX_FIELD(loop);
    ORVEX_FIELD(playOnStart);
    ORVEX_FIELD(allowMultiple);
}
ORVEX_SCRIPT_CLASS(PreloadAudioOnStart, kGameImageName, "", "PreloadAudioOnStart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_FIELD(sounds);
}
ORVEX_SCRIPT_CLASS(AnimationEndSound, kGameImageName, "", "AnimationEndSound", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(PlayAnimationEnd);
    ORVEX_FIELD(audioClip);
}
ORVEX_SCRIPT_CLASS(StartSound, kGameImageName, "", "StartSound", OrvexEngine::MonoBehaviour, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(RandomAudio, kGameImageName, "", "RandomAudio", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(PlayNext);
    ORVEX_FIELD(audioClips);
    ORVEX_FIELD(startDelay);
    ORVEX_FIELD(minPause);
    ORVEX_FIELD(maxPause);
    ORVEX_FIELD(volume);
}
ORVEX_SCRIPT_CLASS(CountdownSound, kGameImageName, "", "CountdownSound", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Reset);
    ORVEX_METHOD(PlayFinalBeep);
    ORVEX_FIELD(normalBeepTime);
    ORVEX_FIELD(finalBeepTime);
    ORVEX_FIELD(normalBeep);
    ORVEX_FIELD(finalSecondsBeep);
}
