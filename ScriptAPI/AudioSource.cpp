#include "ScriptAPI/AudioSource.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<float(const AudioSource*)> gGetVolume("OrvexEngine.AudioSource::get_volume()");
InternalCallBinding<void(AudioSource*, float)> gSetVolume("OrvexEngine.AudioSource::set_volume(System.Single)");
InternalCallBinding<void(AudioSource*, float)> gSetPitch("OrvexEngine.AudioSource::set_pitch(System.Single)");
InternalCallBinding<Ref<AudioClip>(const AudioSource*)> gGetClip("OrvexEngine.AudioSource::get_clip()");
InternalCallBinding<void(AudioSource*, AudioClip*)>
    gSetClip("OrvexEngine.AudioSource::set_clip(OrvexEngine.AudioClip)");
InternalCallBinding<void(AudioSource*, uint64_t)> gPlay("OrvexEngine.AudioSource::Play(System.UInt64)");
InternalCallBinding<void(AudioSource*)> gStop("OrvexEngine.AudioSource::Stop()");
InternalCallBinding<void(AudioSource*, AudioClip*, float)>
    gPlayOneShot("OrvexEngine.AudioSource::PlayOneShot(OrvexEngine.AudioClip,System.Single)");
InternalCallBinding<void(AudioSource*, bool)> gSetLoop("OrvexEngine.AudioSource::set_loop(System.Boolean)");
} // namespace

float AudioSource::get_volume() const
{
    return gGetVolume(this);
}

void AudioSource::set_volume(float value)
{
    gSetVolume(this, value);
}

void AudioSource::set_pitch(float value)
{
    gSetPitch(this, value);
}

Ref<AudioClip> AudioSource::get_clip() const
{
    return gGetClip(this);
}

void AudioSource::set_clip(const Ref<AudioClip>& value)
{
    gSetClip(this, value.Get());
}

void AudioSource::Play(uint64_t delay)
{
    gPlay(this, delay);
}

void AudioSource::Play()
{
    gPlay(this, uint64_t(0));
}

void AudioSource::Stop()
{
    gStop(this);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale)
{
    gPlayOneShot(this, clip.Get(), volumeScale);
}

void AudioSource::set_loop(bool value)
{
    gSetLoop(this, value);
}

ORVEX_SCRIPT_CLASS(AudioSource, "OrvexEngine.dll", "OrvexEngine", "AudioSource", Behaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(get_volume);
    ORVEX_METHOD(set_volume);
    ORVEX_METHOD(set_pitch);
    ORVEX_METHOD(get_clip);
    ORVEX_METHOD(set_clip);
    ORVEX_METHOD_OVERLOAD(Play, void (AudioSource::*)(uint64_t));
    ORVEX_METHOD_OVERLOAD(Play, void (AudioSource::*)());
    ORVEX_METHOD(Stop);
    ORVEX_METHOD(PlayOneShot);
    ORVEX_METHOD(set_loop);
}

void DefineAudioSourceClasses()
{
    AudioSource::StaticClass();
}
} // namespace OrvexEngine
