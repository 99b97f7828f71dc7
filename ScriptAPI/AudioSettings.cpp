#include "ScriptAPI/AudioSettings.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
AudioConfigurationChangeHandler AudioSettings::OnAudioConfigurationChanged;

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    if (!OnAudioConfigurationChanged.IsEmpty())
        OnAudioConfigurationChanged(deviceWasChanged);
}

ORVEX_SCRIPT_CLASS(AudioSettings, "OrvexEngine.dll", "OrvexEngine", "AudioSettings", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(InvokeOnAudioConfigurationChanged);
}

void DefineAudioSettingsClasses()
{
    AudioSettings::StaticClass();
}
} // namespace OrvexEngine
