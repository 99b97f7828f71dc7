#pragma once
// Crowd reactions: a cheer when an opponent is knocked out, a boo for a footballer, at most
// one per two seconds of game time. It leaves both death events when it is destroyed, so a
// manager of an unloaded scene never reacts again.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class AudioEventManager : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AudioEventManager)
public:
    static constexpr float GENERIC_AUDIO_COOLDOWN_TIME = 2.0f;

    void Start();
    void Update();
    void OnDestroy();
    void PlayCheerSoundOnEnemyDeath(Ref<OrvexEngine::GameObject> dead);
    void PlayBooSoundOnPlayerDeath(Ref<OrvexEngine::GameObject> dead);
    void StartGenericCoolDown();

    ScriptArray<Ref<OrvexEngine::AudioClip>> cheers;
    ScriptArray<Ref<OrvexEngine::AudioClip>> boos;
    float volume = 1.0f;
    float genericAudioCooldown = 0.0f;
    bool genericDeathAllowed = true;

private:
    void React(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips);
    void Unsubscribe();
    bool mSubscribed = false;
};
} // namespace Game
