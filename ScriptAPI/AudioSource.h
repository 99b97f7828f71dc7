#pragma once
// The component that plays clips, seen from scripts; each member is one internal call.
#include <cstdint>
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class AudioSource : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AudioSource)
public:
    float get_volume() const;
    void set_volume(float value);
    // Infinite and NaN values are refused with a warning.
    void set_pitch(float value);
    Ref<AudioClip> get_clip() const;
    void set_clip(const Ref<AudioClip>& value);
    // delay: samples at 44100 Hz; a non-zero delay warns that PlayDelayed is the way.
    void Play(uint64_t delay);
    void Play();
    void Stop();
    // A null or destroyed clip does nothing.
    void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale);
    void set_loop(bool value);
};

void DefineAudioSourceClasses();
} // namespace OrvexEngine
