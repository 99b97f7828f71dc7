#include "EffectsSceneTestSupport.h"
#include <string>
#include "Game/Effects/Audio.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Effects/SpriteLoader.h"
#include "Game/Menus/ButtonBase.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"

namespace effectstest
{
void PumpAudio::Start()
{
    audio = audiotest::MakePumpAudioManager();
    audio->CheckConsistency();
    audio->AfterLoad(AfterLoadMode::Default);
}

void PumpAudio::EndSources()
{
    Game::Audio::ClearAll();
    // The helper's source objects are made by the game, not by the test.
    ScriptArray<Ref<OrvexEngine::GameObject>> all = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::GameObject>();
    for (int32_t i = 0; i < all.Length(); ++i)
    {
        if (all.Get(i)->get_name() == "[AudioSource] [AudioSource]")
            OrvexEngine::Object::DestroyImmediate(all.Get(i));
    }
}

void PumpAudio::Shutdown()
{
    for (::AudioClip* clip : m_Clips)
        DestroySingleObject(clip);
    m_Clips.clear();
    audiotest::DestroyPumpAudioManager(audio);
    audio = nullptr;
}

Ref<OrvexEngine::AudioClip> PumpAudio::Clip(const std::vector<int16_t>& samples)
{
    ::AudioClip* clip = audiotest::MakePumpClip(samples, 1, "effects" + std::to_string(m_Clips.size()));
    m_Clips.push_back(clip);
    return Ref<OrvexEngine::AudioClip>(dynamic_cast<OrvexEngine::AudioClip*>(GetManagedWrapperOfObject(clip)));
}

std::vector<float> PumpAudio::Mix(unsigned frames)
{
    AudioModule().Update();
    const std::vector<float> both = audiotest::PumpOutput(*audio, frames);
    std::vector<float> left(frames);
    for (unsigned n = 0; n < frames; ++n)
        left[n] = both[n * 2];
    return left;
}

int CountObjects(const char* name)
{
    int count = 0;
    ScriptArray<Ref<OrvexEngine::GameObject>> all = OrvexEngine::Object::FindObjectsOfType<OrvexEngine::GameObject>();
    for (int32_t i = 0; i < all.Length(); ++i)
        count += all.Get(i)->get_name() == name;
    return count;
}

void EffectsSceneTest::SetUp()
{
    MenusSceneTest::SetUp();
    pump.Start();
}

void EffectsSceneTest::TearDown()
{
    Game::Audio::ClearAll();
    Game::SpriteLoader::Flush();
    Game::Fade::instance = nullptr;
    Game::LetterBox::Instance = nullptr;
    Game::ButtonBase::set_buttonsAllowed(true);
    pump.EndSources();
    MenusSceneTest::TearDown();
    pump.Shutdown();
}
} // namespace effectstest
