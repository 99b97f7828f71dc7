#include "Runtime/Scripting/Bindings/AudioNatives.h"
#include <cmath>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/AudioClip.h"

namespace
{
// Play's delay counts samples at this rate, whatever the output runs at.
constexpr double kLegacyDelayRate = 44100.0;

::AudioSource& SourceOf(const ScriptingObject* self)
{
    return NativeAs<::AudioSource>(self);
}

// Warnings of a call name the source when it is still there.
::AudioSource* OptionalSourceOf(const ScriptingObject* self)
{
    return static_cast<::AudioSource*>(OptionalNativeOfClass(self, ClassID(AudioSource)));
}

float AudioClipGetLength(const ScriptingObject* self)
{
    return NativeAs<::AudioClip>(self).GetLength();
}

float AudioSourceGetVolume(const ScriptingObject* self)
{
    return SourceOf(self).GetVolume();
}

void AudioSourceSetVolume(ScriptingObject* self, float value)
{
    SourceOf(self).SetVolume(value);
}

void AudioSourceSetPitch(ScriptingObject* self, float value)
{
    if (std::isinf(value))
    {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!", OptionalSourceOf(self));
        return;
    }
    if (std::isnan(value))
    {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", OptionalSourceOf(self));
        return;
    }
    SourceOf(self).SetPitch(value);
}

Ref<OrvexEngine::AudioClip> AudioSourceGetClip(const ScriptingObject* self)
{
    Ref<ScriptingObject> wrapper = WrapperOf(SourceOf(self).GetAudioClip());
    return Ref<OrvexEngine::AudioClip>(dynamic_cast<OrvexEngine::AudioClip*>(wrapper.Get()));
}

void AudioSourceSetClip(ScriptingObject* self, ScriptingObject* clip)
{
    ::AudioSource& source = SourceOf(self);
    source.SetAudioClip(static_cast<::AudioClip*>(OptionalNativeOfClass(clip, ClassID(AudioClip))));
}

void AudioSourcePlay(ScriptingObject* self, uint64_t delay)
{
    if (delay > 0)
        WarningStringObject("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            OptionalSourceOf(self));
    SourceOf(self).Play(-double(delay) / kLegacyDelayRate);
}

void AudioSourceStop(ScriptingObject* self)
{
    SourceOf(self).Stop(true);
}

void AudioSourcePlayOneShot(ScriptingObject* self, ScriptingObject* clip, float volumeScale)
{
    ::AudioClip* native = static_cast<::AudioClip*>(OptionalNativeOfClass(clip, ClassID(AudioClip)));
    if (native == nullptr)
        return;
    SourceOf(self).PlayOneShot(*native, volumeScale);
}

void AudioSourceSetLoop(ScriptingObject* self, bool value)
{
    SourceOf(self).SetLoop(value);
}

// Found by name as every engine call into scripts is; the invocation logs a handler's
// exception.
void InvokeAudioSettingsConfigurationChanged(bool deviceWasChanged)
{
    ScriptingInvocation invocation("OrvexEngine.dll", "OrvexEngine", "AudioSettings",
                                   "InvokeOnAudioConfigurationChanged");
    invocation.AddBoolean(deviceWasChanged);
    invocation.InvokeIfMethodFound();
}
ScriptingObject* AudioClipScriptObject(::AudioClip& clip)
{
    return GetManagedWrapperOfObject(&clip);
}

const AudioFilterScriptHost kFilterHost = {
    [](MonoBehaviour* behaviour) { return behaviour->GetEnabled(); },
    [](MonoBehaviour* behaviour) { return behaviour->GetInstance(); },
    [](MonoBehaviour* behaviour) -> ManagedMethod {
        ManagedClass klass = behaviour->GetManagedClass();
        return klass ? ManagedClassFindMethod(klass, "OnAudioFilterRead", 2) : nullptr;
    },
    [](MonoBehaviour* behaviour) { return int32_t(behaviour->GetInstanceID()); },
    [](Orvex::Component& component, bool create) -> AudioKit::DSP* {
        if (!IsDerivedFromClassID(component.GetClassID(), ClassID(MonoBehaviour)))
            return nullptr;
        MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(component);
        return create ? behaviour.GetOrCreateAudioFilterDSP() : behaviour.GetAudioFilterDSP();
    },
};
} // namespace

void RegisterAudioNatives()
{
    RegisterInternalCall("OrvexEngine.AudioClip::get_length", &AudioClipGetLength);
    RegisterInternalCall("OrvexEngine.AudioSource::get_volume", &AudioSourceGetVolume);
    RegisterInternalCall("OrvexEngine.AudioSource::set_volume", &AudioSourceSetVolume);
    RegisterInternalCall("OrvexEngine.AudioSource::set_pitch", &AudioSourceSetPitch);
    RegisterInternalCall("OrvexEngine.AudioSource::get_clip", &AudioSourceGetClip);
    RegisterInternalCall("OrvexEngine.AudioSource::set_clip", &AudioSourceSetClip);
    RegisterInternalCall("OrvexEngine.AudioSource::Play", &AudioSourcePlay);
    RegisterInternalCall("OrvexEngine.AudioSource::Stop", &AudioSourceStop);
    RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot", &AudioSourcePlayOneShot);
    RegisterInternalCall("OrvexEngine.AudioSource::set_loop", &AudioSourceSetLoop);
    SetAudioConfigurationChangedInvoker(&InvokeAudioSettingsConfigurationChanged);
    SetAudioClipScriptObjectFunction(&AudioClipScriptObject);
    SetAudioFilterScriptHost(&kFilterHost);
}
