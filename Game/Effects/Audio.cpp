#include "Game/Effects/Audio.h"
#include <map>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Game/Effects/AutoDestroyAudioSource.h"
#include "Game/Flow/GameController.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
struct Entry
{
    Ref<OrvexEngine::AudioClip> clip;
    AudioInfo info;
};
// Keyed by the clip's wrapper: there is one per native clip.
typedef std::map<const ScriptingObject*, Entry> ClipTable;

std::map<int32_t, ClipTable>& Categories()
{
    static std::map<int32_t, ClipTable> categories;
    return categories;
}

float EffectiveVolume(float volume, int32_t category)
{
    const GameController* game = GameController::instance.Get();
    if (category == 1 && game != nullptr && !game->musicEnabled)
        return 0.0f;
    if (category == 0 && game != nullptr && !game->soundEnabled)
        return 0.0f;
    if (game != nullptr && game->allMuted)
        return 0.0f;
    return volume;
}
} // namespace

void Audio::PlaySound(const Ref<OrvexEngine::AudioClip>& sound, float volume, bool allowMultiple, int32_t category,
                      bool loop)
{
    if (!sound)
        return;
    const float effective = EffectiveVolume(volume, category);
    if (allowMultiple)
    {
        Ref<OrvexEngine::AudioSource> source = CreateAudioSource("[AudioSource]", true);
        source->set_clip(sound);
        source->set_volume(effective);
        source->Play();
        return;
    }
    ClipTable& clips = Categories()[category];
    if (clips.count(sound.Get()) != 0)
        return;
    Ref<OrvexEngine::AudioSource> source = CreateAudioSource("[AudioSource]", !loop);
    source->set_clip(sound);
    source->set_volume(effective);
    source->set_loop(loop);
    source->Play();
    Entry& entry = clips[sound.Get()];
    entry.clip = sound;
    entry.info.audioSource = source;
    entry.info.volume = volume;
}

void Audio::Mute(bool muted, int32_t category)
{
    auto found = Categories().find(category);
    if (found == Categories().end())
        return;
    for (auto& [key, entry] : found->second)
    {
        if (!entry.info.audioSource)
            continue;
        entry.info.audioSource->set_volume(muted ? 0.0f : entry.info.volume);
    }
}

void Audio::MuteAll(bool state)
{
    if (GameController::instance)
        GameController::instance->allMuted = state;
    Mute(true, 0);
    Mute(true, 1);
}

void Audio::CheckAndUnmuteAudio()
{
    const GameController* game = GameController::instance.Get();
    Mute(!(game != nullptr && game->soundEnabled), 0);
    Mute(!(game != nullptr && game->musicEnabled), 1);
    if (GameController::instance)
        GameController::instance->allMuted = false;
}

void Audio::OnAudioClipFinished(const Ref<OrvexEngine::AudioClip>& clip)
{
    for (auto& [category, clips] : Categories())
        clips.erase(clip.Get());
}

void Audio::ClearAll()
{
    ScriptArray<Ref<AutoDestroyAudioSource>> sources = OrvexEngine::Object::FindObjectsOfType<AutoDestroyAudioSource>();
    for (int32_t i = 0; i < sources.Length(); ++i)
        sources.Get(i)->DelayedDestroy();
    for (auto& [category, clips] : Categories())
        clips.clear();
}

bool Audio::IsRegistered(int32_t category, const Ref<OrvexEngine::AudioClip>& clip)
{
    return Find(category, clip) != nullptr;
}

AudioInfo* Audio::Find(int32_t category, const Ref<OrvexEngine::AudioClip>& clip)
{
    auto found = Categories().find(category);
    if (found == Categories().end())
        return nullptr;
    auto entry = found->second.find(clip.Get());
    return entry == found->second.end() ? nullptr : &entry->second.info;
}

Ref<OrvexEngine::AudioSource> Audio::CreateAudioSource(const ScriptString& name, bool autoDestroy)
{
    Ref<OrvexEngine::GameObject> holder =
        NewScriptObject<OrvexEngine::GameObject>(ScriptString("[AudioSource] ") + name);
    Ref<OrvexEngine::AudioSource> source = holder->AddComponent<OrvexEngine::AudioSource>();
    if (autoDestroy)
        holder->AddComponent<AutoDestroyAudioSource>();
    return source;
}
} // namespace Game
