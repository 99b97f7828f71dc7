#pragma once
// The game's one way to play sound: a fresh source object per play, a registry of the clips
// playing in each category (0 sound effects, 1 music) so a registered clip never sounds twice
// at once in one category, and the player's sound, music and mute-all settings applied.
#include <cstdint>
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/AudioSource.h"

class ScriptString;

namespace OrvexEngine
{
class AudioClip;
class AudioSource;
}

namespace Game
{
// A registered play: its source and the volume the caller asked for, before muting.
struct AudioInfo
{
    Ref<OrvexEngine::AudioSource> audioSource;
    float volume = 1.0f;
};

class Audio
{
public:
    static void PlaySound(const Ref<OrvexEngine::AudioClip>& sound, float volume, bool allowMultiple, int32_t category,
                          bool loop);
    static void Mute(bool muted, int32_t category);
    // Silences both categories whatever the state; unmuting goes through CheckAndUnmuteAudio.
    static void MuteAll(bool state);
    static void CheckAndUnmuteAudio();
    static void OnAudioClipFinished(const Ref<OrvexEngine::AudioClip>& clip);
    // Ends every self-ending source and empties the registry.
    static void ClearAll();

    // The registry, for readers that check it.
    static bool IsRegistered(int32_t category, const Ref<OrvexEngine::AudioClip>& clip);
    static AudioInfo* Find(int32_t category, const Ref<OrvexEngine::AudioClip>& clip);

private:
    static Ref<OrvexEngine::AudioSource> CreateAudioSource(const ScriptString& name, bool autoDestroy);
};
} // namespace Game
