#include "tests/Runtime/Audio/AudioTestSupport.h"
#include <cmath>
#include <fstream>
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSoundBank.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Player/TimeManager.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace audiotest
{
std::vector<int16_t> SineClip(unsigned frames)
{
    std::vector<int16_t> s(frames);
    for (unsigned n = 0; n < frames; ++n)
        s[n] = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * 440.0 * n / 48000.0)));
    return s;
}

AudioManager* MakePumpAudioManager()
{
    AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
    AudioManager* manager =
        static_cast<AudioManager*>(Object::Produce(ClassID(AudioManager), 0, kMemManager, ObjectCreationMode::Default));
    SetManagerByIndex(kAudioManager, manager);
    return manager;
}

void DestroyPumpAudioManager(AudioManager* manager)
{
    SetManagerByIndex(kAudioManager, nullptr);
    DestroySingleObject(manager);
    AudioKit::SetOutputOverride(AudioKit::kOutputAutodetect, nullptr);
}

AudioClip* MakePumpClip(const std::vector<int16_t>& samples, int channels, const std::string& name)
{
    const std::vector<uint8_t> wav =
        AudioKit::EncodeWavPcm16(samples.data(), unsigned(samples.size()) / unsigned(channels), channels, 48000);
    const std::vector<uint8_t> bank = AudioKit::WriteSoundBank({wav});
    // The bank sits behind some other bytes of the resource file.
    std::vector<uint8_t> file(64, 0xAB);
    file.insert(file.end(), bank.begin(), bank.end());
    const std::string path = TestTempFolder("audio") + "/" + name + ".resource";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    AudioClip* made = static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default));
    made->m_Frequency = 48000;
    made->m_Channels = channels;
    made->m_BitsPerSample = 16;
    made->m_Length = float(samples.size() / unsigned(channels)) / 48000.0f;
    made->m_Resource.m_Source = path;
    made->m_Resource.m_Offset = 64;
    made->m_Resource.m_Size = bank.size();
    made->AfterLoad(AfterLoadMode::Default);
    return made;
}

std::vector<float> PumpOutput(AudioManager& manager, unsigned frames)
{
    std::vector<float> out(size_t(frames) * 2);
    EXPECT_EQ(manager.GetFMODSystem()->pumpOutput(frames, out.data()), AudioKit::kOk);
    return out;
}

void AudioFixture::SetUp()
{
    Object::InitializeAllClasses();
    Orvex::CreateBehaviourManagers();
    SetManagerByIndex(kTimeManager, Object::Produce(ClassID(TimeManager), 0, kMemManager, ObjectCreationMode::Default));
    manager = MakePumpAudioManager();
    clip = SineClip(48000);
}

void AudioFixture::StartAudio()
{
    manager->CheckConsistency();
    manager->AfterLoad(AfterLoadMode::Default);
}

void AudioFixture::TearDown()
{
    for (Orvex::GameObject* object : objects)
        DestroyGameObjectHierarchy(*object);
    objects.clear();
    for (AudioClip* made : clips)
        DestroySingleObject(made);
    clips.clear();
    DestroyPumpAudioManager(manager);
    Object* time = OptionalManagerByIndex(kTimeManager);
    SetManagerByIndex(kTimeManager, nullptr);
    DestroySingleObject(time);
}

AudioClip& AudioFixture::MakeClip(const std::vector<int16_t>& samples, int channels)
{
    AudioClip* made = MakePumpClip(samples, channels, "resource" + std::to_string(this->made++));
    clips.push_back(made);
    return *made;
}

AudioSource& AudioFixture::MakeSource(float x, float y, float z)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents("source", "AudioSource", nullptr);
    objects.push_back(&object);
    object.GetTransformPtr()->SetPosition(Vector3f(x, y, z));
    AudioSource* source = static_cast<AudioSource*>(object.GetComponentByClassID(ClassID(AudioSource)));
    source->Reset();
    return *source;
}

AudioSource& AudioFixture::MakePlayingSource(AudioClip& clip)
{
    AudioSource& source = MakeSource();
    source.SetAudioClip(&clip);
    source.Play(0.0);
    UpdateAudio();
    return source;
}

AudioListener& AudioFixture::MakeListener(float x, float y, float z)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents("listener", "AudioListener", nullptr);
    objects.push_back(&object);
    object.GetTransformPtr()->SetPosition(Vector3f(x, y, z));
    AudioListener* listener = static_cast<AudioListener*>(object.GetComponentByClassID(ClassID(AudioListener)));
    listener->AddToManager(); // takes the new position
    return *listener;
}

void AudioFixture::UpdateAudio()
{
    AudioModule module;
    module.Update();
}

std::vector<float> AudioFixture::Pump(unsigned frames)
{
    return PumpOutput(*manager, frames);
}
} // namespace audiotest
