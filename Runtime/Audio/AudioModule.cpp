#include "Runtime/Audio/AudioModule.h"
#include <cctype>
#include <string>
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
void NoOperation() {}
} // namespace

void AudioModule::SetListenerPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerPause(pause);
}

void AudioModule::SetGlobalPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetGlobalPause(pause);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    manager->Update();
    if (SoundManager* sounds = manager->GetSoundManager())
        sounds->Update();
}

AudioClip* AudioModule::CreateAudioClipFromDownload(WWW& download, bool stream, bool compressed, int audioType)
{
    AudioClip* clip =
        static_cast<AudioClip*>(Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default));
    clip->EnsureLegacyData();
    clip->Reset();
    if (!clip->InitFromDownload(&download, nullptr, stream, compressed, audioType))
    {
        DestroySingleObject(clip);
        return nullptr;
    }
    return clip;
}

int GetSoundTypeFromExtension(const char* extension)
{
    std::string e = extension ? extension : "";
    for (char& c : e)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (e == "ogg")
        return 14;
    if (e == "mp2" || e == "mp3")
        return 13;
    if (e == "wav")
        return 20;
    if (e == "it")
        return 10;
    if (e == "xm")
        return 21;
    if (e == "s3m")
        return 17;
    if (e == "mod")
        return 12;
    return 0;
}

bool AudioModule::IsFormatSupported(const char* extension)
{
    const int type = GetSoundTypeFromExtension(extension);
    return type != 0 && type != 14;
}

AudioKit::DSP* AudioModule::GetOrCreateFilterDSP(AudioCustomFilter* filter)
{
    return filter ? filter->GetOrCreateDSP() : nullptr;
}

AudioCustomFilter* AudioModule::CreateAudioCustomFilter(MonoBehaviour* behaviour)
{
    return new AudioCustomFilter(behaviour);
}

void AudioModule::DeleteAudioCustomFilter(AudioCustomFilter* filter)
{
    delete filter;
}

AudioKit::DSP* AudioModule::GetFilterDSP(AudioCustomFilter* filter)
{
    return filter ? filter->GetDSP() : nullptr;
}

void AudioModule::SetDSPBypass(AudioKit::DSP* dsp, bool bypass)
{
    if (dsp)
        dsp->setBypass(bypass);
}

void AudioModule::AudioManagerAfterLoad(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AfterLoad(AfterLoadMode(mode));
}

void StartAudioModule(void*)
{
    static AudioModule module;
    SetAudioInterface(&module);
}

void StopAudioModule() { SetAudioInterface(nullptr); }

void RegisterAudioModule(ModuleCallbackTable& table)
{
    table.noOperation.Register(&NoOperation);
    table.initialize.Register(&StartAudioModule);
    table.cleanup.Register(&StopAudioModule);
}
