#pragma once
// The audio output's settings seen from scripts: the event told when the output was
// reconfigured, which the engine raises by name.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"

namespace OrvexEngine
{
typedef ScriptDelegate<void(bool)> AudioConfigurationChangeHandler;

class AudioSettings : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(AudioSettings)
public:
    // Does nothing while nobody subscribed.
    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged);

    static AudioConfigurationChangeHandler OnAudioConfigurationChanged;
};

void DefineAudioSettingsClasses();
} // namespace OrvexEngine
