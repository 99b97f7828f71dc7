// The game's sound helper as a frame of effects uses it: 100 Audio::PlaySound one-shots (a
// fresh source object each, as the helper makes them) beside 100 PlayOneShot calls on one
// engine source, both on the audio kit's test pump with the same clip. The ratio of the two
// is what the helper's object per play costs.
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "Game/Effects/Audio.h"
#include "Game/Effects/AutoDestroyAudioSource.h"
#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Flow/GameFlowRegistration.h"
#include "Game/Gameplay/GameplayRegistration.h"
#include "Game/Input/GameInputRegistration.h"
#include "Game/Menus/GameMenusRegistration.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Kits/WidgetKit/WidgetKitRegistration.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingLibraryRegistration.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "bench/BenchManagers.h"
#include "bench/BenchScriptHost.h"

namespace
{
constexpr int kPlays = 100;

double gNow = 0.0;
double ScriptedNow()
{
    return gNow;
}

class SoundScene
{
public:
    SoundScene()
    {
        static const bool registered = [] {
            RegisterScriptingLibrary();
            RegisterGameFlowLibrary();
            RegisterGameInputLibrary();
            RegisterWidgetKitLibrary();
            RegisterGameMenusLibrary();
            RegisterGameplayLibrary();
            RegisterGameEffectsLibrary();
            ScriptingRuntimeStartup(0, nullptr);
            return true;
        }();
        (void)registered;
        bench::StartScriptHost(&ScriptedNow);
        AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
        bench::InstallManager(kAudioManager, ClassID(AudioManager));
        AudioManager& audio = static_cast<AudioManager&>(*ManagerByIndex(kAudioManager));
        audio.CheckConsistency();
        audio.AfterLoad(AfterLoadMode::Default);
        m_Clip = MakeClip();
        clip = Ref<OrvexEngine::AudioClip>(dynamic_cast<OrvexEngine::AudioClip*>(GetManagedWrapperOfObject(m_Clip)));
        source = NewScriptObject<OrvexEngine::GameObject>(ScriptString("one source"))->AddComponent<OrvexEngine::AudioSource>();
    }
    ~SoundScene()
    {
        EndHelperSources();
        if (source)
            OrvexEngine::Object::DestroyImmediate(source->get_gameObject());
        source = nullptr;
        clip = nullptr;
        DestroySingleObject(m_Clip);
        std::remove(m_Path.c_str());
        bench::RemoveManager(kAudioManager);
        AudioKit::SetOutputOverride(AudioKit::kOutputAutodetect, nullptr);
        bench::RemoveManager(kMonoManager);
        bench::RemoveManager(kDelayedCallManager);
        bench::RemoveManager(kTimeManager);
        SetTimeManagerRealtimeClock(nullptr);
    }
    // The helper's source objects of the last frame, gone before the next.
    static void EndHelperSources()
    {
        Game::Audio::ClearAll();
        ScriptArray<Ref<OrvexEngine::GameObject>> all = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::GameObject>();
        for (int32_t i = 0; i < all.Length(); ++i)
            if (all.Get(i)->get_name() == "[AudioSource] [AudioSource]")
                OrvexEngine::Object::DestroyImmediate(all.Get(i));
    }

    Ref<OrvexEngine::AudioClip> clip;
    Ref<OrvexEngine::AudioSource> source;

private:
    ::AudioClip* MakeClip()
    {
        std::vector<int16_t> samples(4800, 8192);
        const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(samples.data(), unsigned(samples.size()), 1, 48000);
        const std::vector<uint8_t> bank = AudioKit::WriteSoundBank({wav});
        m_Path = "/tmp/bench_sound_" + std::to_string(getpid()) + ".resource";
        std::ofstream(m_Path, std::ios::binary).write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
        auto* made = static_cast<::AudioClip*>(Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default));
        made->m_Frequency = 48000;
        made->m_Channels = 1;
        made->m_BitsPerSample = 16;
        made->m_Length = float(samples.size()) / 48000.0f;
        made->m_Resource.m_Source = m_Path;
        made->m_Resource.m_Offset = 0;
        made->m_Resource.m_Size = bank.size();
        made->AfterLoad(AfterLoadMode::Default);
        return made;
    }
    ::AudioClip* m_Clip = nullptr;
    std::string m_Path;
};

void BM_HelperOneShots(benchmark::State& state)
{
    SoundScene scene;
    for (auto _ : state)
    {
        for (int i = 0; i < kPlays; ++i)
            Game::Audio::PlaySound(scene.clip, 1.0f, true, 0, false);
        state.PauseTiming();
        SoundScene::EndHelperSources();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlays);
}
BENCHMARK(BM_HelperOneShots)->Unit(benchmark::kMicrosecond);

void BM_PlayOneShotOnOneSource(benchmark::State& state)
{
    SoundScene scene;
    for (auto _ : state)
    {
        for (int i = 0; i < kPlays; ++i)
            scene.source->PlayOneShot(scene.clip, 1.0f);
        state.PauseTiming();
        scene.source->Stop();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlays);
}
BENCHMARK(BM_PlayOneShotOnOneSource)->Unit(benchmark::kMicrosecond);
} // namespace
