#include "Game/Effects/AutoDestroyAudioSource.h"
#include "Game/Effects/Audio.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
void AutoDestroyAudioSource::Start()
{
    Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>();
    if (!source)
        throw NullReferenceException("A self-ending audio source object has no audio source.");
    Ref<OrvexEngine::AudioClip> clip = source->get_clip();
    Invoke("DelayedDestroy", clip ? clip->get_length() : 0.0f);
}

void AutoDestroyAudioSource::DelayedDestroy()
{
    // ClearAll and the scheduled call may both reach a source in one frame.
    if (mDone)
        return;
    mDone = true;
    Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>();
    if (!source)
        throw NullReferenceException("A self-ending audio source object has no audio source.");
    Audio::OnAudioClipFinished(source->get_clip());
    OrvexEngine::Object::Destroy(get_gameObject());
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::AutoDestroyAudioSource;
ORVEX_SCRIPT_CLASS(AutoDestroyAudioSource, kGameImageName, "", "AutoDestroyAudioSource", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(DelayedDestroy);
}
