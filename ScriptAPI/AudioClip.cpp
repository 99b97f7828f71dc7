#include "ScriptAPI/AudioClip.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<float(const AudioClip*)> gGetLength("OrvexEngine.AudioClip::get_length()");
} // namespace

float AudioClip::get_length() const
{
    return gGetLength(this);
}

void AudioClip::InvokePCMReaderCallback_Internal(const ScriptArray<float>& data)
{
    if (!m_PCMReaderCallback.IsEmpty())
        m_PCMReaderCallback(data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (!m_PCMSetPositionCallback.IsEmpty())
        m_PCMSetPositionCallback(position);
}

ORVEX_SCRIPT_CLASS(AudioClip, "OrvexEngine.dll", "OrvexEngine", "AudioClip", Object, kTypeAttributePublic)
{
    ORVEX_METHOD(get_length);
    ORVEX_METHOD(InvokePCMReaderCallback_Internal);
    ORVEX_METHOD(InvokePCMSetPositionCallback_Internal);
}

void DefineAudioClipClasses()
{
    AudioClip::StaticClass();
}
} // namespace OrvexEngine
